/*
 * Drives small interface components on hand-built objects in a running test app, then reads back
 * the widget, material or event state they leave behind. Time moves only when a test steps frames,
 * so clicks, fading and particle lifetimes follow exact numbers. Components that act on being
 * enabled are added to an inactive object, configured, and only then activated. The list of
 * followers is static and shared between tests, so the fixture empties it at the end.
 */
#include <gtest/gtest.h>

#include "gui/helpers/ControlTemplateLinker.h"
#include "gui/helpers/ParticlesMonitor.h"
#include "gui/helpers/SetRenderQueue.h"
#include "gui/helpers/SmallHelpers.h"
#include "gui/helpers/UIFollowObject.h"
#include "gui/helpers/UITabs.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/scenes/Time.h"
#include "support/TestSupport.h"

namespace {

class WidgetHelpersTest : public qmtest::AppTest {
protected:
    // The sorter's list outlives a test, and followers left in it would point at objects of an app
    // that is gone.
    ~WidgetHelpersTest() override { UIFollowObjectSorter::list.clear(); }
    engine::Camera* MakeCamera() {
        auto* go = engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<engine::Camera>();
    }
    // A label following an object `distance` units in front of the camera.
    UIFollowObject* Follower(engine::Camera* cam, float distance, int depth) {
        auto* target = engine::GameObject::Create("Target");
        target->transform()->SetPosition({0, 0, distance});
        auto* go = engine::GameObject::Create("Label");
        go->AddComponent<engine::ui::UIWidget>()->SetDepth(depth);
        // Kept inactive until the camera, the target and the distance flag are set, so the
        // follower does not start up without them.
        go->SetActive(false);
        auto* f = go->AddComponent<UIFollowObject>();
        f->mainCamera.Set(cam);
        f->attach.Set(target);
        f->checkDistance = true;
        go->SetActive(true);
        return f;
    }
};

// The second is counted from the first release: 0, 0.5, 0.9 fires, while 0, 0.9, 1.2 does not,
// although its last two are close together. With four releases the third one fires and the fourth
// begins a new count, so the total stays 1.
TEST_F(WidgetHelpersTest, ThreeReleasesWithinOneSecondOfTheFirstFireOneTripleClick) {
    for (auto [times, fired] :
         {std::pair{std::vector<float>{0, 0.5f, 0.9f}, 1}, std::pair{std::vector<float>{0, 0.9f, 1.2f}, 0},
          std::pair{std::vector<float>{0, 0.3f, 0.6f, 0.9f}, 1}}) {
        auto* go = engine::GameObject::Create("Trigger");
        go->AddComponent<engine::BoxCollider>();
        auto* t = go->AddComponent<UIEventTriggerAdvanced>();
        int clicks = 0;
        t->onTripleClick.Add([&] { ++clicks; });
        const float start = engine::Time::unscaledTime();
        for (float at : times) {
            // Steps by the gap between the wanted moment and the present clock. The clock runs on
            // from one case to the next, which is why the times are offset by start.
            app().Step(start + at - engine::Time::unscaledTime());
            t->OnPress(true);
            t->OnPress(false);
        }
        EXPECT_EQ(clicks, fired) << times.size() << " releases ending at " << times.back();
    }
}

TEST_F(WidgetHelpersTest, FollowersFadeWithDistanceAndNearerLabelsDrawOnTop) {
    auto* cam = MakeCamera();
    for (auto [distance, alpha] : {std::pair{17.5f, 0.5f}, std::pair{20.1f, 0.f}, std::pair{10.f, 1.f}}) {
        auto* f = Follower(cam, distance, 0);
        app().Step();
        EXPECT_NEAR(f->GetComponent<engine::ui::UIWidget>()->alpha(), alpha, 1e-5f) << distance;
        f->gameObject()->SetActive(false);
    }
    // The followers from the fading part have depth 0 and must not take part in the sort below.
    UIFollowObjectSorter::list.clear();
    auto* far = Follower(cam, 3, 30);
    auto* mid = Follower(cam, 2, 10);
    auto* near = Follower(cam, 1, 20);
    // Sorting hands out consecutive depths from the smallest one in use, farthest label first.
    // Depths 30, 10 and 20 at distances 3, 2 and 1 become 10, 11 and 12, so the nearest ends on
    // top.
    UIFollowObjectSorter::Sort();
    EXPECT_EQ(far->GetComponent<engine::ui::UIWidget>()->depth(), 10);
    EXPECT_EQ(mid->GetComponent<engine::ui::UIWidget>()->depth(), 11);
    EXPECT_EQ(near->GetComponent<engine::ui::UIWidget>()->depth(), 12);
}

TEST_F(WidgetHelpersTest, ALinkedControlFitsItsPlaceholderAndCentresOnItForAnyPivot) {
    struct Case {
        engine::ui::Pivot pivot;
        bool fitHeight;
        engine::Vector3 position;
        int height;
    };
    // A control centred on a 200 by 100 holder has its bottom left corner at (-100, -50), half of
    // each side, and its centre at (0, 0). The second case turns height fitting off and keeps the
    // control's own 30.
    for (const Case& c : {Case{engine::ui::Pivot::BottomLeft, true, {-100, -50, 0}, 100},
                          Case{engine::ui::Pivot::Center, false, {0, 0, 0}, 30}}) {
        auto* holder = engine::GameObject::Create("Holder");
        holder->AddComponent<engine::ui::UIWidget>()->SetDimensions(200, 100);
        auto* tpl = engine::GameObject::Create("Control");
        auto* w = tpl->AddComponent<engine::ui::UIWidget>();
        w->SetDimensions(40, 30);
        w->SetPivot(c.pivot);
        auto* linker = holder->AddComponent<ControlTemplateLinker>();
        linker->templateObject.Set(tpl);
        linker->fitHeight = c.fitHeight;
        ASSERT_TRUE(linker->Link());
        auto* control = linker->LoadedControl();
        EXPECT_EQ(control->gameObject()->name(), "Control");
        EXPECT_EQ(control->width(), 200);
        EXPECT_EQ(control->height(), c.height) << "fitWidth only keeps its own height";
        EXPECT_EQ(control->transform()->localPosition(), c.position);
    }
    // Without a template there is nothing to link, and Link reports that by returning false.
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<ControlTemplateLinker>();
    EXPECT_FALSE(empty->Link());
}

TEST_F(WidgetHelpersTest, SelectTabActivatesOnlyAnExistingInactiveTab) {
    auto* root = engine::GameObject::Create("Tabs");
    std::vector<UITabItem*> items;
    for (int i = 0; i < 3; ++i) {
        auto* tab = engine::GameObject::Create("Tab" + std::to_string(i), root->transform());
        tab->AddComponent<engine::ui::UIWidget>()->SetDepth(5);
        items.push_back(tab->AddComponent<UITabItem>());
    }
    auto* tabs = root->AddComponent<UITabs>();
    tabs->tabPaths = {"Tab0", "Tab1", "Tab2"};
    tabs->Init();
    // Only indices 0 to 2 exist, so this call must leave the tabs as they are.
    tabs->SelectTab(5);
    for (auto* t : items) EXPECT_FALSE(t->IsActive());
    tabs->SelectTab(1);
    EXPECT_EQ(std::vector<bool>({items[0]->IsActive(), items[1]->IsActive(), items[2]->IsActive()}),
              std::vector<bool>({false, true, false}));
    // The active tab is lifted by 2, from 5 to 7, and must drop back to exactly 5 when another is
    // chosen; otherwise repeated switching would push depths ever higher.
    EXPECT_EQ(items[1]->GetComponent<engine::ui::UIWidget>()->depth(), 7);
    EXPECT_EQ(items[0]->GetComponent<engine::ui::UIWidget>()->color(), items[0]->inActiveColor);
    tabs->OnTabSelected(items[2]);
    EXPECT_FALSE(items[1]->IsActive());
    EXPECT_EQ(items[1]->GetComponent<engine::ui::UIWidget>()->depth(), 5);
}

TEST_F(WidgetHelpersTest, AParticlesMonitorStopsItsSystemsOnceTheyHaveLivedOut) {
    auto* go = engine::GameObject::Create("Effect");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.5f;
    auto* monitor = go->AddComponent<ParticlesMonitor>();
    // The object has to survive the end of the effect, since the checks below still read its
    // components.
    monitor->destroyOnClear = false;
    int stopped = 0;
    monitor->OnStopped.Add([&](ParticlesMonitor*) { ++stopped; });
    monitor->StartMonitor();
    // Emission lasts 0.5 s and a particle lives 0.5 s, so the last one dies by about 1 s. Five
    // frames reach 0.5 s with particles alive, and ten more reach 1.5 s, well past the end.
    Frames(5, 0.1f);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(stopped, 0);
    Frames(10, 0.1f);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(monitor->enabled());
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(WidgetHelpersTest, ARenderQueueGoesOnPrivateCopiesOfTheMaterials) {
    auto* go = engine::GameObject::Create("Glow");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>();
    // The empty slot is deliberate: one material is left afterwards, so null entries are dropped
    // instead of copied.
    r->SetSharedMaterials({shared, nullptr});
    go->SetActive(false);
    auto* q = go->AddComponent<SetRenderQueue>();
    q->renderQueue = 3100;
    go->SetActive(true);
    ASSERT_EQ(r->sharedMaterials().size(), 1u);
    EXPECT_NE(r->sharedMaterials()[0], shared);
    EXPECT_EQ(r->sharedMaterials()[0]->renderQueue, 3100);
    EXPECT_EQ(shared->renderQueue, -1) << "the shared material is left alone";
    // A later change applies at once, with no need to switch the object off and on.
    q->SetRenderingQueue(3200);
    EXPECT_EQ(r->sharedMaterials()[0]->renderQueue, 3200);
}

TEST_F(WidgetHelpersTest, AVisibilityTriggerHearsWhenACameraStartsAndStopsSeeingItsObject) {
    auto* cam = MakeCamera();
    cam->SetOrthographic(true);
    cam->transform()->SetPosition({0, 0, -10});
    auto* go = engine::GameObject::Create("Seen");
    go->AddComponent<engine::MeshRenderer>();
    auto* trigger = go->AddComponent<VisibilityTrigger>();
    std::vector<bool> heard;
    trigger->OnVisible.Add([&](VisibilityTrigger*, bool v) { heard.push_back(v); });
    app().Step();
    go->transform()->SetPosition({1000, 0, 0});
    app().Step();
    // The extra step sees no change, so the handler must stay silent; it hears changes, not a
    // report for each frame.
    app().Step();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
