/*
 * Follows windows through their states, from Hidden to Showing, Visible, Hiding and back, and
 * checks what goes with them: events, sounds, colliders, the performance count, closing chains,
 * reuse of kept windows and height fitting. SetUp writes window templates that differ in their
 * flags and then gets a manager; Make creates a window from one of them by name. Tests call Show
 * or a close method and step frames, because much of the work is spread over animations or put off
 * to the next frame.
 */
#include <gtest/gtest.h>

#include "core/startup/BatteryManager.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/engine/scenes/Time.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"

namespace {

using guitest::CountingStarter;
using State = ViewController::WindowState;

class ViewControllerTest : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        // The sound checks count playing voices by clip name, so setup stops here if there is no
        // audio to play.
        ASSERT_NE(UseShippedAudio(), nullptr);
        UseTestResources();
        // Flags left out keep the defaults of Window. Win animates both ways, Quick animates
        // neither way and is destroyed on close, and the two Kept templates survive closing.
        WriteTemplate("GUI/Test/Win", Window("Win"));
        WriteTemplate("GUI/Test/Kept", Window("Kept", {{"DestroyOnClose", false}, {"AnimatedClose", false}}));
        WriteTemplate("GUI/Test/KeptAnimated", Window("KeptAnimated", {{"DestroyOnClose", false}}));
        WriteTemplate("GUI/Test/Quick", Window("Quick", {{"AnimatedShow", false}, {"AnimatedClose", false}}));
        wm = Manager(false);
    }
    // The name picks the template, so "Quick" loads GUI/Test/Quick and the manager then knows the
    // window as Test_Quick. Returns null when no window was created.
    ViewController* Make(const std::string& name, ViewController* parent = nullptr) {
        auto ref = wm->CreateWindow(parent, std::make_shared<CountingStarter>("Test", name));
        return ref ? ref->View() : nullptr;
    }
    // Body is looked up by name on each call, so it must still be a direct child of the window.
    engine::BoxCollider* BodyCollider(ViewController* w) {
        return w->transform()->Find("Body")->gameObject()->GetComponent<engine::BoxCollider>();
    }
    WindowsManager* wm = nullptr;
};

TEST_F(ViewControllerTest, ShowOnShowingOrVisibleWindowDoesNothing) {
    auto* w = Make("Win");
    ASSERT_NE(w, nullptr);
    int shows = 0;
    w->OnShowWindow.Add([&](ViewController*) { ++shows; });
    auto* battery = InstancesManager::BatteryManager();
    // The counter is shared by the whole process, so the checks compare against this starting
    // value and not against 0.
    const int boosts = battery->PerformanceRefCounter();

    w->Show();
    EXPECT_EQ(w->State(), State::Showing);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(VoicesPlaying("window_open"), 1);
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts + 1);

    // A repeated Show must not take a second boost: the end of the animation gives back just one,
    // and the count would stay raised.
    w->Show();  // while Showing
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(VoicesPlaying("window_open"), 1);
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts + 1);

    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts);
    // The first sound has to be over, or a voice started by the next Show could not be told from
    // it.
    Frames(30);  // the open sound has ended
    ASSERT_EQ(VoicesPlaying("window_open"), 0);
    w->Show();  // while Visible
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(VoicesPlaying("window_open"), 0);
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts);
}

TEST_F(ViewControllerTest, AnimatedShowScalesFromHalfWithOvershootAndPlaysOpenSound) {
    auto* w = Make("Win");
    int shown = 0, sizeInit = 0;
    w->OnWindowWasShown.Add([&](ViewController*) { ++shown; });
    w->OnActualSizeInit.Add([&](ViewController*) { ++sizeInit; });
    w->Show();
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(w->CachedPanel()->alpha(), 0.01f);  // invisible for one frame
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 1);
    EXPECT_EQ(VoicesPlaying("window_open"), 1);
    // The size is known one frame after Show; until then the window is active but almost
    // transparent.
    EXPECT_EQ(sizeInit, 0);

    app().Step();
    EXPECT_EQ(sizeInit, 1);
    // The tolerance leaves room for the part of the animation already played in this step.
    EXPECT_NEAR(w->transform()->localScale().x, 0.5f, 0.05f);
    float peak = 0;
    const float start = engine::Time::time();
    // The two-second limit makes a window that gets stuck fail the state check below instead of
    // looping forever.
    while (w->State() != State::Visible && engine::Time::time() - start < 2.f) {
        app().Step();
        peak = std::max(peak, w->transform()->localScale().x);
    }
    EXPECT_EQ(w->State(), State::Visible);
    EXPECT_GT(peak, 1.0f);  // ease-out-back overshoots
    // Time runs from the size-init step, so the hidden first frame is not part of ShowTime.
    EXPECT_NEAR(engine::Time::time() - start, w->ShowTime, 0.05f);
    EXPECT_FLOAT_EQ(w->transform()->localScale().x, 1.f);
    EXPECT_EQ(shown, 1);
}

TEST_F(ViewControllerTest, CollidersAreOffWhileAnimatingExceptTheBackground) {
    auto* w = Make("Win");
    ASSERT_NE(w->Background(), nullptr);
    auto* bgCollider = w->Background()->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(bgCollider, nullptr);
    w->Show();
    app().Step();  // the size-init step
    EXPECT_FALSE(BodyCollider(w)->enabled());
    EXPECT_TRUE(bgCollider->enabled());
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    EXPECT_TRUE(BodyCollider(w)->enabled());

    w->CloseSingle();
    // Closing switches the body's collider off within the call, while a show does so one step
    // later.
    EXPECT_FALSE(BodyCollider(w)->enabled());
    EXPECT_TRUE(bgCollider->enabled());
    EXPECT_EQ(VoicesPlaying("window_close"), 1);
}

TEST_F(ViewControllerTest, InterruptedAnimationsGiveBackTheirBoostAndColliders) {
    auto* w = Make("KeptAnimated");
    ASSERT_NE(w, nullptr);
    auto* battery = InstancesManager::BatteryManager();
    const int boosts = battery->PerformanceRefCounter();
    w->Show();
    app().Step();  // colliders off for the show
    ASSERT_FALSE(BodyCollider(w)->enabled());
    // The interrupted show gives its boost back as the hide takes its own, so the count stays at
    // one above the start; two above would mean a boost was lost.
    w->CloseSingle();  // a close during the show
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts + 1);
    app().Step();
    w->Show();  // a show during the hide
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts + 1);
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts);
    // The later animations began with this collider already off. Had they remembered that as the
    // state to restore, the body would stay dead to taps.
    EXPECT_TRUE(BodyCollider(w)->enabled());
    w->CloseSingle();
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Hidden; }));
    EXPECT_EQ(battery->PerformanceRefCounter(), boosts);
}

TEST_F(ViewControllerTest, BackgroundTapClosesOnlyAVisibleWindow) {
    auto* w = Make("Win");
    auto* bg = w->Background()->gameObject();
    w->Show();
    engine::ui::UICamera::Click(bg);
    EXPECT_EQ(w->State(), State::Showing);
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    engine::ui::UICamera::Click(bg);
    EXPECT_EQ(w->State(), State::Hiding);
    int closes = 0;
    // The listener is added once hiding has begun, so it counts only a second close, which the tap
    // must not cause.
    w->OnHideWindow.Add([&](ViewController*) { ++closes; });
    engine::ui::UICamera::Click(bg);
    EXPECT_EQ(closes, 0);
}

TEST_F(ViewControllerTest, WindowShownDuringItsHideAnimationEndsVisible) {
    auto* w = Make("Win");
    w->Show();
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    w->CloseSingle();
    // Five frames put the hide partway, so Show has to take over from a running animation.
    Frames(5);
    w->Show();
    EXPECT_EQ(w->State(), State::Showing);
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    // The extra frames give the abandoned hide time to finish, showing that it no longer switches
    // the window off.
    Frames(60);
    EXPECT_EQ(w->State(), State::Visible);
    EXPECT_TRUE(w->gameObject()->activeSelf());
}

TEST_F(ViewControllerTest, NotAnimatedShowIsVisibleOneFrameLater) {
    auto* w = Make("Quick");
    w->Show();
    EXPECT_EQ(w->State(), State::Showing);
    // Without an opening animation there is no opening sound either.
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 0);
    app().Step();
    EXPECT_EQ(w->State(), State::Visible);
    w->CloseSingle();
    // The state is Hidden as soon as the call returns; the window itself goes away in the next
    // step.
    EXPECT_EQ(w->State(), State::Hidden);
    app().Step();
    EXPECT_EQ(wm->GetWindow("Test_Quick", 0), nullptr);  // destroyed on close
}

TEST_F(ViewControllerTest, CloseAllChainClosesParentsEvenWhenAlreadyHidden) {
    // Only the child carries the chain flag. It is also kept on close, so the test can go on using
    // it after it has been hidden.
    WriteTemplate("GUI/Test/Chain", Window("Chain", {{"CloseAllChainOnClose", true},
                                                     {"AnimatedShow", false},
                                                     {"AnimatedClose", false},
                                                     {"DestroyOnClose", false}}));
    auto* grand = Make("Quick");
    auto* parent = Make("Quick", grand);
    auto* child = Make("Chain", parent);
    for (auto* w : {grand, parent, child}) w->Show();
    app().Step();
    // The close climbs through Parent from child to parent to grand, although neither of those has
    // the flag in its template.
    child->Close();
    EXPECT_EQ(child->State(), State::Hidden);
    EXPECT_EQ(parent->State(), State::Hidden);
    EXPECT_EQ(grand->State(), State::Hidden);

    auto* other = Make("Quick");
    child->Parent = other;
    other->Show();
    app().Step();
    // The child has nothing left to hide, yet the chain must still reach its new parent.
    child->Close();  // hidden itself already
    EXPECT_EQ(other->State(), State::Hidden);
}

TEST_F(ViewControllerTest, KeptWindowIsReusedAndItsHierarchyRestored) {
    auto starter = std::make_shared<CountingStarter>("Test", "Kept");
    int created = 0;
    WindowsManager::OnWindowCreated.Add([&](ViewController*) { ++created; });
    auto* w = wm->CreateWindow(starter)->View();
    // The snapshot exists before the first Show, so it holds the hierarchy as the template built
    // it, and closing returns to that.
    ASSERT_TRUE(w->HasSnapshot());
    auto* body = w->transform()->Find("Body");
    w->Show();
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));

    // While shown: a new child, a child moved away, and a child switched off.
    auto* added = engine::GameObject::Create("Added", w->transform());
    auto* elsewhere = engine::GameObject::Create("Elsewhere");
    body->SetParent(elsewhere->transform());
    auto* inner = engine::GameObject::Create("Inner", body);
    (void)inner;
    // These references turn false when their objects are destroyed, which a raw pointer could not
    // show.
    engine::Ref<engine::GameObject> addedRef(added), innerRef(inner);
    body->gameObject()->SetActive(false);

    int closed = 0;
    WindowsManager::OnWindowClosed.Add([&](ViewController*) { ++closed; });
    w->Close();
    EXPECT_EQ(w->State(), State::Hidden);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(w->IsPreloaded);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_TRUE(w->Deinitialized());
    // Moved and switched-off children are put back inside Close. Added objects need one more step
    // to disappear, and that includes Inner, whose parent Body is itself kept.
    EXPECT_EQ(body->parent(), w->transform());
    EXPECT_TRUE(body->gameObject()->activeSelf());
    app().Step();
    EXPECT_FALSE(addedRef);
    EXPECT_FALSE(innerRef);

    auto again = wm->CreateWindow(starter);
    // The kept window comes back instead of a new one, yet it passes through setup again and
    // raises OnWindowCreated again, so both counts reach 2.
    EXPECT_EQ(again->View(), w);
    EXPECT_FALSE(w->IsPreloaded);
    EXPECT_EQ(starter->setups, 2);
    EXPECT_EQ(created, 2);
    EXPECT_FALSE(w->Deinitialized());
}

TEST_F(ViewControllerTest, DepthSetterRaisesOnlyOnChange) {
    auto* w = Make("Win");
    int changes = 0;
    w->OnDepthChanged.Add([&](ViewController*) { ++changes; });
    // Setting the depth it already has must stay silent, so that listeners do not react to
    // nothing.
    w->SetDepth(w->Depth());
    EXPECT_EQ(changes, 0);
    w->SetDepth(w->Depth() + 3);
    EXPECT_EQ(changes, 1);
}

TEST_F(ViewControllerTest, FitHeightScalesTallChildrenInLandscapeAndRestoresInPortrait) {
    auto tall = Window("Tall", {{"FitHeight", true}, {"AnimatedShow", false}});
    tall["children"][0]["components"][0]["height"] = 2000;
    tall["children"][0]["position"] = {0, 300, 0};
    WriteTemplate("GUI/Test/Tall", tall);
    SetScreen(1920, 1080);
    // The screen size is set first and the managers are then rebuilt, so the new one starts out in
    // landscape.
    InstancesManager::ResetForTests();
    wm = Manager(true);
    ASSERT_EQ(wm->CurrentOrientation(), DeviceScreenOrientation::Landscape);
    auto* w = Make("Tall");
    auto* body = w->transform()->Find("Body");
    w->Show();
    app().Step();
    const float H = static_cast<float>(wm->UIRoot()->manualHeight);
    // The body is shrunk to 95% of the root's height: if H were 1000, the scale would be 950 /
    // 2000 = 0.475.
    EXPECT_NEAR(body->localScale().y, 0.95f * H / 2000.f, 1e-4f);
    const auto b = engine::ui::uimath::CalculateRelativeWidgetBounds(w->transform(), body);
    // A body that fills the whole 95% band fits between these limits only when centred, so its
    // offset of 300 has to be changed along with the scale.
    EXPECT_LE(b.max().y, 0.95f * H / 2 + 0.5f);
    EXPECT_GE(b.min().y, -0.95f * H / 2 - 0.5f);

    SetScreen(1080, 1920);
    // The frames let the manager notice the new screen size and lay the window out again.
    Frames(2);
    auto* rebuilt = wm->GetWindow("Test_Tall", 0);
    ASSERT_NE(rebuilt, nullptr);  // an orientation-free window is not rebuilt
    EXPECT_EQ(rebuilt, w);
    // Portrait brings back the template's own scale and offset, so these must have been remembered
    // before the fitting changed them.
    EXPECT_FLOAT_EQ(body->localScale().y, 1.f);
    EXPECT_FLOAT_EQ(body->localPosition().y, 300.f);
}

}  // namespace
