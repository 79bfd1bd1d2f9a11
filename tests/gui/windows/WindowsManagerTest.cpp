/*
 * Drives a WindowsManager against JSON templates that the tests write into a resources folder of
 * their own. A typical test writes templates, creates the manager through Manager, makes windows
 * through Make, and then steps the application or raises a static event such as the back key.
 * Where the starting orientation matters, the screen size is set before Manager, because the
 * manager takes its first sample there. Results are read from window states, ids, object names and
 * the captured log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/windows/WindowsTestSupport.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/InputManager.h"

namespace {

using guitest::CountingStarter;
using O = DeviceScreenOrientation;
using State = ViewController::WindowState;

// A window whose Init fails.
class ThrowingWindow : public ViewController {
public:
    static void Describe(engine::Schema<ThrowingWindow>& s) { s.Base<ViewController>(); }
    // The base Init completes before the throw, so the failure comes from a window that is
    // otherwise set up. The text of the exception ends up in the log line that the init failure
    // test looks for.
    void Init() override {
        ViewController::Init();
        throw std::runtime_error("boom");
    }
};
// Templates pick their script by this string, so it has to equal the type that the init failure
// test writes into its template.
QM_COMPONENT(ThrowingWindow, "ThrowingWindowForTests");

class WindowsManagerTest : public guitest::WindowsFixture {
protected:
    void SetUp() override { UseTestResources(); }
    // Gives null when the manager returns no reference, as it does for a kind without a template.
    // The reference is dropped on return, so callers hold a bare pointer and wrap it in
    // engine::Ref where the window may be destroyed under them.
    ViewController* Make(WindowsManager* wm, const std::string& group, const std::string& name) {
        auto ref = wm->CreateWindow(std::make_shared<CountingStarter>(group, name));
        return ref ? ref->View() : nullptr;
    }
};

TEST_F(WindowsManagerTest, TemplatePathsAreTriedPlatformAndSuffixFirst) {
    // The platform folder outranks the layout suffix, so Android/MessageBox beats
    // Common/MessageBox_l. The first loop shows that the four flag combinations give paths from
    // this list; the precedence itself is proved by the loop that writes the files.
    const std::vector<std::string> order = {"GUI/Common/Android/MessageBox_l", "GUI/Common/Android/MessageBox",
                                            "GUI/Common/MessageBox_l", "GUI/Common/MessageBox"};
    CountingStarter starter("Common", "MessageBox");
    for (bool platform : {true, false})
        for (bool layout : {true, false})
            EXPECT_NE(std::find(order.begin(), order.end(),
                                WindowsManager::GetWindowTemplatePath(starter, platform, layout, O::Landscape)),
                      order.end());
    EXPECT_EQ(WindowsManager::LoadWindowTemplateSafe(starter, O::Landscape), nullptr);  // none exists yet
    // Written from the last to the first: each new file wins over those written before it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        WriteTemplate(*it, Window("MessageBox"));
        // A template loaded in the previous round must not answer for the file just written. The
        // pointer tpl ends with each round, so this test no longer holds the old template here.
        engine::Resources::UnloadUnusedAssets();
        auto tpl = WindowsManager::LoadWindowTemplateSafe(starter, O::Landscape);
        ASSERT_NE(tpl, nullptr) << *it;
        // The extension makes the match exact: GUI/Common/MessageBox alone would also be found
        // inside GUI/Common/MessageBox_l.json.
        EXPECT_NE(tpl->path.find(*it + ".json"), std::string::npos) << tpl->path;
    }
}

TEST_F(WindowsManagerTest, LayoutComesFromTheTemplateName) {
    WriteTemplate("GUI/Test/Rot_l", Window("Rot_l"));
    WriteTemplate("GUI/Test/Plain", Window("Plain"));
    SetScreen(1920, 1080);
    auto* wm = Manager(false);
    // A 1920 by 1080 screen is landscape, so asking for Rot finds Rot_l and the suffix sets the
    // layout. Plain has no suffix and stays Unknown, whatever the screen is.
    EXPECT_EQ(Make(wm, "Test", "Rot")->Layout, O::Landscape);
    EXPECT_EQ(Make(wm, "Test", "Plain")->Layout, O::Unknown);
    // The suffix is also recognised in front of a (Clone) ending, so such a name needs no trimming
    // by the caller.
    EXPECT_EQ(WindowsManager::GetWindowOrientation(std::string("MessageBox_p(Clone)")), O::Portrait);
    EXPECT_EQ(Make(wm, "Test", "Missing"), nullptr);
}

TEST_F(WindowsManagerTest, IdsTakeTheSmallestFreeNumber) {
    WriteTemplate("GUI/Test/Win", Window("Win"));
    auto* wm = Manager(false);
    auto* a = Make(wm, "Test", "Win");
    auto* b = Make(wm, "Test", "Win");
    auto* c = Make(wm, "Test", "Win");
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(b->ID, 1);
    EXPECT_EQ(c->ID, 2);
    a->Show();  // keeps the kind cached while b goes
    // No frame runs between this and the next creation, so number 1 has to be free at once. Ids 0
    // and 2 remain in use, and the new window takes 1 rather than 3.
    b->DestroyWindow(true);
    EXPECT_EQ(Make(wm, "Test", "Win")->ID, 1);
    // A key is the group, an underscore, the name, an exclamation mark and the id. The bad keys
    // below have no id, a non-numeric id, two ids, an empty id or an unknown kind, and each must
    // give null.
    EXPECT_EQ(wm->GetWindow("Test_Win!2"), c);
    for (const char* bad : {"Test_Win", "Test_Win!x", "Test_Win!2!1", "Test_Win!", "Other!0"})
        EXPECT_EQ(wm->GetWindow(bad), nullptr) << bad;
}

TEST_F(WindowsManagerTest, InitFailureIsLoggedAndTheWindowStillReturned) {
    WriteTemplate("GUI/Test/Bad", Window("Bad", nlohmann::json::object(), "ThrowingWindowForTests"));
    auto* wm = Manager(false);
    auto* w = Make(wm, "Test", "Bad");
    ASSERT_NE(w, nullptr);
    // The exception does not leave CreateWindow: the caller still gets the window, but it is left
    // inactive.
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_TRUE(log_.Contains("Failed to init view controller for starter (Test_Bad):boom"));
}

// One row of the back key table. The process and block flags go into the top window's template;
// the closed flags say which windows must be hidden afterwards.
struct BackCase {
    const char* name;
    bool topProcesses, topBlocks;
    bool topClosed, lowerClosed;
};

class BackKeyTest : public WindowsManagerTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, GoesToTheTopmostWindowThatTakesIt) {
    const auto& p = GetParam();
    // Without animations a close finishes inside Raise, which is why the states are checked with
    // no step after it.
    WriteTemplate("GUI/Test/Lower", Window("Lower", {{"AnimatedShow", false}, {"AnimatedClose", false}}));
    WriteTemplate("GUI/Test/Top", Window("Top", {{"AnimatedShow", false},
                                                 {"AnimatedClose", false},
                                                 {"ProcessBackButton", p.topProcesses},
                                                 {"InputBlockNeeded", p.topBlocks}}));
    auto* wm = Manager(false);
    auto* lower = Make(wm, "Test", "Lower");
    auto* top = Make(wm, "Test", "Top");
    lower->Show();
    top->Show();
    app().Step();
    // Guards the premise of the test: the front of VisibleViews is the topmost window, here the
    // one shown last.
    ASSERT_EQ(wm->VisibleViews().front(), top);
    InputManager::OnBackButtonPressed.Raise();
    EXPECT_EQ(top->State() == State::Hidden, p.topClosed);
    EXPECT_EQ(lower->State() == State::Hidden, p.lowerClosed);
}

// A top window that processes the key closes and the lower one stays. One that does not process it
// but blocks input swallows the key, so neither closes. One that does neither lets the key
// through, and the lower window closes.
INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest,
                         ::testing::Values(BackCase{"TopAnswers", true, true, true, false},
                                           BackCase{"TopBlocks", false, true, false, false},
                                           BackCase{"TopTransparent", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsManagerTest, BackKeyIgnoresShowingWindowsAndSceneLoads) {
    WriteTemplate("GUI/Test/Win", Window("Win"));
    auto* wm = Manager(false);
    auto* w = Make(wm, "Test", "Win");
    // The show animation is left on, so the window is still Showing when the key arrives.
    w->Show();
    InputManager::OnBackButtonPressed.Raise();
    EXPECT_EQ(w->State(), State::Showing);
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    // This state is static and shared, so it goes back to Idle before the last key press. The same
    // visible window then takes the key and, being animated, enters Hiding instead of going
    // straight to Hidden.
    LevelsManager::levelLoadingState = LevelsManager::LoadingState::LevelWillBeLoaded;
    InputManager::OnBackButtonPressed.Raise();
    EXPECT_EQ(w->State(), State::Visible);
    LevelsManager::levelLoadingState = LevelsManager::LoadingState::Idle;
    InputManager::OnBackButtonPressed.Raise();
    EXPECT_EQ(w->State(), State::Hiding);
}

TEST_F(WindowsManagerTest, RotationRebuildsLandscapeWindowsAsPortraitOnes) {
    WriteTemplate("GUI/Test/Rot_l", Window("Rot_l", {{"AnimatedShow", false}}));
    WriteTemplate("GUI/Test/Rot_p", Window("Rot_p", {{"AnimatedShow", false}}));
    WriteTemplate("GUI/Test/Plain", Window("Plain", {{"AnimatedShow", false}}));
    SetScreen(1920, 1080);
    auto* wm = Manager(true);
    ASSERT_EQ(wm->CurrentOrientation(), O::Landscape);
    ASSERT_NE(wm->UIRoot(), nullptr);
    // The manager's two sizes swap roles with the orientation: the root's manual width equals
    // UIHeight now and UIWidth after the turn.
    EXPECT_EQ(wm->UIRoot()->manualWidth, wm->UIHeight());

    auto* plain = Make(wm, "Test", "Plain");
    // The reference is kept because it must outlive the view: after the turn the same ref has to
    // lead to the portrait window.
    auto ref = wm->CreateWindow(plain, std::make_shared<CountingStarter>("Test", "Rot"));
    auto* rot = ref->View();
    // A Ref turns false when its object is destroyed, which the raw pointer rot cannot show.
    engine::Ref<ViewController> landscape(rot);
    plain->Show();
    rot->Show();
    app().Step();
    ASSERT_EQ(rot->State(), State::Visible);
    // Read before the turn, since rot must not be dereferenced once the landscape window is gone.
    const int depth = rot->Depth();
    const int plainDepth = plain->Depth();
    int closedSeen = 0;
    rot->OnWindowClosed.Add([&](ViewController*) { ++closedSeen; });
    int changed = 0;
    WindowsManager::OnDeviceOrientationChanged.Add([&] { ++changed; });

    SetScreen(1080, 1920);
    app().Step();
    EXPECT_TRUE(log_.Contains("Orientation changed to Portrait"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(wm->CurrentOrientation(), O::Portrait);
    EXPECT_EQ(wm->UIRoot()->manualWidth, wm->UIWidth());
    auto* now = ref->View();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(landscape) << "the landscape window is destroyed";
    EXPECT_EQ(now->gameObject()->name(), "Rot_p");
    EXPECT_EQ(now->Layout, O::Portrait);
    // The replacement takes over parent and depth, so the stacking is unchanged. Plain has no
    // orientation suffix and survives as the same object under id 0.
    EXPECT_EQ(now->Parent.Get(), plain);
    EXPECT_EQ(now->Depth(), depth);
    EXPECT_EQ(plain->Depth(), plainDepth);
    EXPECT_EQ(wm->GetWindow("Test_Plain", 0), plain);
    app().Step();
    EXPECT_EQ(now->State(), State::Visible);
    now->CloseSingle();
    EXPECT_TRUE(StepUntil([&] { return closedSeen == 1; }));  // the old subscriber came along
}

TEST_F(WindowsManagerTest, RotationReplacesAHiddenKeptWindowByAPreloadedOne) {
    // With DestroyOnClose off, Close hides the window and marks it preloaded. Animations are off
    // too, so the mark can be checked right after Close.
    const nlohmann::json kept = {{"DestroyOnClose", false}, {"AnimatedShow", false}, {"AnimatedClose", false}};
    WriteTemplate("GUI/Test/Keep_l", Window("Keep_l", kept));
    WriteTemplate("GUI/Test/Keep_p", Window("Keep_p", kept));
    SetScreen(1920, 1080);
    auto* wm = Manager(true);
    auto starter = std::make_shared<CountingStarter>("Test", "Keep");
    engine::Ref<ViewController> old(wm->CreateWindow(starter)->View());
    old->Show();
    app().Step();
    old->Close();
    ASSERT_TRUE(old->IsPreloaded);

    SetScreen(1080, 1920);
    app().Step();
    EXPECT_FALSE(old);
    // The hidden window is rebuilt in the same step and stays hidden and preloaded. Were the
    // landscape one kept, the next creation would hand out the wrong layout.
    auto hidden = wm->GetAllWindows("Test_Keep", false);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]->gameObject()->name(), "Keep_p");
    EXPECT_TRUE(hidden[0]->IsPreloaded);
    EXPECT_FALSE(hidden[0]->gameObject()->activeSelf());
    EXPECT_EQ(wm->CreateWindow(starter)->View(), hidden[0]);
}

TEST_F(WindowsManagerTest, ScriptsInsideAWindowFindIt) {
    WriteTemplate("GUI/Test/Win", Window("Win"));
    auto* wm = Manager(false);
    auto* w = Make(wm, "Test", "Win");
    // Body is the child that the template helper puts into the window, so the script sits below
    // the window's own object.
    auto* inner = w->transform()->Find("Body")->gameObject()->AddComponent<SceneBehaviourEx>();
    EXPECT_EQ(inner->GetViewController(), w);
    auto* outside = engine::GameObject::Create("Outside")->AddComponent<SceneBehaviourEx>();
    EXPECT_EQ(outside->GetViewController(), nullptr);
}

TEST_F(WindowsManagerTest, SceneLoadStartForgetsWindowsAndDestroysThoseThatAsk) {
    WriteTemplate("GUI/Test/Win", Window("Win"));
    WriteTemplate("GUI/Test/Stay", Window("Stay", {{"DestroyOnLevelEnd", false}}));
    auto* wm = Manager(false);
    engine::Ref<ViewController> goes(Make(wm, "Test", "Win"));
    engine::Ref<ViewController> stays(Make(wm, "Test", "Stay"));
    LevelsManager::OnLevelEnding.Raise();
    EXPECT_FALSE(goes);
    EXPECT_TRUE(stays);
    EXPECT_TRUE(wm->LoadedTemplates().empty());
    // The surviving Stay window had id 0, yet the new one gets 0 as well, because the manager no
    // longer counts windows from before the scene change.
    EXPECT_EQ(Make(wm, "Test", "Stay")->ID, 0);
}

TEST_F(WindowsManagerTest, PreloadedWindowIsHandedOutByTheNextCreation) {
    WriteTemplate("GUI/Test/Win", Window("Win"));
    auto* wm = Manager(false);
    auto starter = std::make_shared<CountingStarter>("Test", "Win");
    auto* pre = wm->PreloadWindow(starter);
    ASSERT_NE(pre, nullptr);
    EXPECT_TRUE(pre->IsPreloaded);
    // Preloading builds the window without calling SetupModels; that call comes once, when the
    // window is handed out.
    EXPECT_EQ(starter->setups, 0);
    EXPECT_EQ(wm->PreloadWindow(starter), nullptr);  // already cached
    EXPECT_EQ(wm->CreateWindow(starter)->View(), pre);
    EXPECT_EQ(starter->setups, 1);
}

TEST_F(WindowsManagerTest, LocksFollowTheOrientationUnlessBlocked) {
    SetScreen(1920, 1080);
    auto* wm = Manager(true);
    // Locking in landscape turns portrait autorotation off. Unlocking turns it on again, and the
    // blocked manager below starts from that value and must leave it alone.
    wm->LockOrientation();
    EXPECT_FALSE(ScreenRotation::autorotateToPortrait);
    EXPECT_TRUE(ScreenRotation::autorotateToLandscapeLeft);
    wm->UnlockOrientation();
    EXPECT_TRUE(ScreenRotation::autorotateToPortrait);

    InstancesManager::ResetForTests();
    auto* blocked = Manager(false);
    blocked->LockOrientation();
    EXPECT_TRUE(ScreenRotation::autorotateToPortrait);
    SetScreen(1080, 1920);
    Frames(2);
    EXPECT_EQ(blocked->CurrentOrientation(), O::Landscape);  // the first sample stays
}

TEST_F(WindowsManagerTest, SquareScreenCountsAsPortrait) {
    // Equal sides are the boundary case: landscape needs a width greater than the height.
    SetScreen(1024, 1024);
    EXPECT_EQ(Manager(false)->CurrentOrientation(), O::Portrait);
}

}  // namespace
