/*
 * Checks the queue that shows listed windows one at a time by priority, and the switch that hides
 * the map while a covering window is open. The queue tests load a priority list through a small
 * game state, call Show, step the application and read window states; closing or destroying the
 * shown window moves the queue on. The map tests build a map object with one animated child and
 * balance hides against shows. The windows are unanimated, so a close takes effect within the
 * call.
 */
#include <gtest/gtest.h>

#include "core/state/CurrentGameState.h"
#include "gui/windows/DisableWithoutAnimations.h"
#include "gui/windows/QMViewController.h"
#include "gui/windows/WindowsTestSupport.h"
#include "scene/SceneLayersManager.h"

namespace {

using guitest::CountingStarter;
using State = ViewController::WindowState;

// Queue priorities: QueueLow is listed with 5, QueueHigh with 3.
class QueueLow : public QMViewController {
public:
    static void Describe(engine::Schema<QueueLow>& s) { s.Base<QMViewController>(); }
};
class QueueHigh : public QMViewController {
public:
    static void Describe(engine::Schema<QueueHigh>& s) { s.Base<QMViewController>(); }
};
// The priority list and the templates refer to windows by these registered strings, not by the C++
// class names. The two classes add no behaviour; they exist to be distinct kinds in the list.
QM_COMPONENT(QueueLow, "QueueLowForTests");
QM_COMPONENT(QueueHigh, "QueueHighForTests");

// A game state whose static data is the priority list only.
class PriorityGameState : public CurrentGameState {
public:
    void LoadStaticData() override {
        // The model sits in a Settings node below the static root, and the tree is complete before
        // SetStaticDataRoot receives it.
        auto root = std::make_shared<DataNode>(StaticRootName);
        auto settings = std::make_shared<DataNode>("Settings");
        auto model = std::make_shared<WindowPrioritySettingsModel>();
        model->Priority = {WindowPrioritySettingsModel::PriorityInfo::CreatePriorityInfo("QueueLowForTests", 5),
                           WindowPrioritySettingsModel::PriorityInfo::CreatePriorityInfo("QueueHighForTests", 3)};
        settings->AddNode(model);
        root->AddNode(settings);
        SetStaticDataRoot(root);
    }
};

class WindowsQueueTest : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        UseTestResources();
        // DestroyOnLevelEnd is off so that the scene change test can still read the states of its
        // windows after OnLevelEnding; with it on, those pointers would dangle.
        const nlohmann::json quick = {{"AnimatedShow", false}, {"AnimatedClose", false}, {"DestroyOnLevelEnd", false}};
        WriteTemplate("GUI/Test/Low", Window("Low", quick, "QueueLowForTests"));
        WriteTemplate("GUI/Test/High", Window("High", quick, "QueueHighForTests"));
        // Free uses the plain base type, which is not in the priority list, and so stands for
        // windows that bypass the queue.
        WriteTemplate("GUI/Test/Free", Window("Free", quick, "QMViewController"));
        wm = Manager(false);
        state = std::make_shared<PriorityGameState>();
        state->Init(false);
        ASSERT_TRUE(CurrentGameState::IsExist());
    }
    // The fixture's static reset does not cover the game state, so it is disposed of here, before
    // the fixture's destructor takes down the application.
    void TearDown() override { CurrentGameState::Dispose(); }
    QMViewController* Make(const std::string& name) {
        auto ref = wm->CreateWindow<QMViewController>(nullptr, std::make_shared<CountingStarter>("Test", name));
        return ref ? ref->View() : nullptr;
    }
    WindowsManager* wm = nullptr;
    std::shared_ptr<PriorityGameState> state;
};

TEST_F(WindowsQueueTest, PriorityModelComesFromTheStaticData) {
    auto* model = WindowsQueue::Instance()->PriorityModel.get();
    ASSERT_NE(model, nullptr);
    auto* low = Make("Low");
    auto* free = Make("Free");
    EXPECT_EQ(model->GetPriority(low), 5);
    // A window missing from the list still gets a defined priority, the lowest one, instead of an
    // error.
    EXPECT_EQ(model->GetPriority(free), WindowPrioritySettingsModel::LowestPriority);
    EXPECT_TRUE(model->IsWindowInclude("QueueHighForTests"));
    EXPECT_FALSE(model->IsWindowInclude("QueueHigh"));
}

TEST_F(WindowsQueueTest, LowestNumberAskedInTheSameFrameShowsFirst) {
    auto* low = Make("Low");
    auto* high = Make("High");
    // Low asks first, but the choice falls in the next step, when both are waiting, so 3 beats 5.
    // Showing at once would let the call order win over the priority.
    low->Show();
    high->Show();
    EXPECT_EQ(low->State(), State::None);
    EXPECT_EQ(high->State(), State::None);
    app().Step();
    EXPECT_EQ(high->State(), State::Showing);
    EXPECT_EQ(low->State(), State::None);
    Frames(3);
    EXPECT_EQ(low->State(), State::None);
    high->Close();
    EXPECT_EQ(low->State(), State::Showing);  // at once, no frame delay
}

TEST_F(WindowsQueueTest, UnlistedWindowShowsAtOnceAndListedOnesWaitForTheShownOne) {
    auto* low = Make("Low");
    low->Show();
    app().Step();
    ASSERT_EQ(low->State(), State::Showing);
    auto* high = Make("High");
    high->Show();
    high->Show();  // queued once
    // The count includes the window already shown: low and high make 2. A second entry for high
    // would make it 3.
    EXPECT_EQ(WindowsQueue::Instance()->WaitingCount(), 2u);
    auto* free = Make("Free");
    free->Show();
    // Checked without a step, while low is still open: an unlisted window neither waits for the
    // queue nor holds it up.
    EXPECT_EQ(free->State(), State::Showing);
    Frames(2);
    EXPECT_EQ(high->State(), State::None);
    low->Close();
    EXPECT_EQ(high->State(), State::Showing);
}

TEST_F(WindowsQueueTest, SceneChangeDropsTheWaitingWindows) {
    auto* low = Make("Low");
    auto* high = Make("High");
    low->Show();
    high->Show();
    LevelsManager::OnLevelEnding.Raise();
    // Several frames pass to show that the dropped requests do not come back later. The window
    // made afterwards proves that the queue still accepts new ones.
    Frames(3);
    EXPECT_EQ(low->State(), State::None);
    EXPECT_EQ(high->State(), State::None);
    auto* next = Make("High");
    next->Show();
    app().Step();
    EXPECT_EQ(next->State(), State::Showing);
}

TEST_F(WindowsQueueTest, ShownWindowDestroyedInsteadOfClosedDoesNotStallTheQueue) {
    auto* high = Make("High");
    auto* low = Make("Low");
    high->Show();
    low->Show();
    app().Step();
    ASSERT_EQ(high->State(), State::Showing);
    // Close is never called on high, so the queue has to learn of its end from the destruction
    // itself. Otherwise low would wait forever for a window that no longer exists.
    engine::GameObject::DestroyImmediate(high->gameObject());
    EXPECT_EQ(low->State(), State::Showing);
}

TEST_F(WindowsQueueTest, WaitingWindowDestroyedLeavesWithoutHoldingUpOthers) {
    auto* first = Make("High");
    auto* doomed = Make("High");
    auto* last = Make("Low");
    for (auto* w : {first, doomed, last}) w->Show();
    app().Step();
    // The doomed window has priority 3 and would come before last with 5. Once it is destroyed,
    // closing first must pass straight on to last, with no step in between.
    doomed->DestroyWindow(true);
    first->Close();
    EXPECT_EQ(last->State(), State::Showing);
}

// ---- the map switch

class MapSwitchTest : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        map = engine::GameObject::Create("Map");
        auto* layer = map->AddComponent<SceneLayer>();
        sw = map->AddComponent<DisableWithoutAnimations>();
        auto* anim = engine::GameObject::Create("Clouds", map->transform());
        anim->transform()->SetPosition({5, 6, 0});
        // The entry has to match the name of the child object, since the switch finds its animated
        // objects by name.
        sw->animationList = {"Clouds"};
        clouds = anim;
        layer->style = SceneLayer::LayerType::Scene;
    }
    engine::GameObject* map = nullptr;
    DisableWithoutAnimations* sw = nullptr;
    engine::Ref<engine::GameObject> clouds;
};

TEST_F(MapSwitchTest, HidesAreCountedAndAnimatedObjectsParkedOutside) {
    // Two hides need two shows, so the first Show below leaves the map inactive.
    sw->Hide();
    sw->Hide();
    EXPECT_FALSE(map->activeSelf());
    EXPECT_TRUE(clouds->activeInHierarchy());
    // Without a parent the clouds stay active while the map is off, so their animation is not
    // interrupted by the hide.
    EXPECT_EQ(clouds->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(clouds->transform()->position().x, sw->HideTarget.x);
    clouds->transform()->SetPosition(clouds->transform()->position() + engine::Vector3{1, 0, 0});  // moved while parked
    sw->Show();
    EXPECT_FALSE(map->activeSelf());
    sw->Show();
    EXPECT_TRUE(map->activeSelf());
    EXPECT_EQ(clouds->transform()->parent(), map->transform());
    // Movement made while parked is kept on return: the clouds started at x 5 and moved by 1, so
    // they come back at 6.
    EXPECT_FLOAT_EQ(clouds->transform()->position().x, 6.f);
    sw->Show();  // one show too many changes nothing
    EXPECT_EQ(sw->NumHide(), 0);
    EXPECT_TRUE(map->activeSelf());
}

TEST_F(MapSwitchTest, OnlyAWindowThatHidTheMapShowsItAgain) {
    UseTestResources();
    // The back and mainWindow fields name the template's Body child, and turnOffMap makes the
    // window hide the map when it shows.
    auto tpl = Window("Cover",
                      {{"turnOffMap", true},
                       {"AnimatedShow", false},
                       {"AnimatedClose", false},
                       {"back", "Body"},
                       {"mainWindow", "Body"}},
                      "QMViewController");
    WriteTemplate("GUI/Test/Cover", tpl);
    auto* wm = Manager(false);
    auto* a = wm->CreateWindow<QMViewController>(nullptr, std::make_shared<CountingStarter>("Test", "Cover"))->View();
    auto* b = wm->CreateWindow<QMViewController>(nullptr, std::make_shared<CountingStarter>("Test", "Cover"))->View();
    a->Show();
    app().Step();
    EXPECT_EQ(sw->NumHide(), 1);
    EXPECT_TRUE(a->HidesMap());
    b->CloseSingle();  // never shown: must not bring the map back
    b->CloseSingle();
    EXPECT_EQ(sw->NumHide(), 1);
    EXPECT_FALSE(map->activeSelf());
    // The one hide belongs to a, so its close brings the count from 1 to 0. Had the closes of b
    // counted, the map would have come back while a still covered it.
    a->CloseSingle();
    EXPECT_EQ(sw->NumHide(), 0);
    EXPECT_TRUE(map->activeSelf());
}

}  // namespace
