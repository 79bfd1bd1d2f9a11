#include <gtest/gtest.h>

#include "HOGameSupport.h"
#include "core/timers/Timer.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "scene/ColliderWorker.h"
#include "scene/InputSink.h"

using namespace qmtest;

namespace {

class HOGameTest : public HOGameWorld {
protected:
    static bool Tappable(HOVisualObject* v) {
        auto* c = ColliderWorker::GetCollider(v->gameObject());
        return c && c->enabled();
    }
    void Tap(HOVisualObject* v) { v->gameObject()->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM(); }
    void TapBackground(int times) {
        for (int i = 0; i < times; ++i) hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    }
};

TEST_F(HOGameTest, InitSortsTheSceneIntoPlayDecorationAndRest) {
    Completions(2);
    int initialized = 0;
    Start(GridObjects(12), false);
    game->OnInitialized.Add([&] { ++initialized; });
    EXPECT_FALSE(game->Playable());
    game->Init();

    EXPECT_TRUE(log_.Contains("Location Locations.Harbour"));
    EXPECT_TRUE(log_.Contains("Location Play Count = 3"));
    EXPECT_EQ(game->HOObjects().size(), 6u);
    ASSERT_EQ(game->HOVisualObjects().size(), 6u);
    // Decorations stay as plain sprites under the activator, without a collider; the other four are gone.
    int scenery = 0, left = 0;
    for (int i = 0; i < 12; ++i) {
        auto* t = hoa->transform()->Find(GridName(i));
        if (t && !t->gameObject()->GetComponent<HOObject>()) {
            ++scenery;
            EXPECT_EQ(t->gameObject()->GetComponent<HOVisualObject>(), nullptr);
            EXPECT_EQ(ColliderWorker::GetCollider(t->gameObject()), nullptr);
        }
    }
    for (auto* o : game->HOObjects()) left += o->VisualObject ? 1 : 0;
    EXPECT_EQ(scenery, 2);
    EXPECT_EQ(left, 6);
    // The four objects left without a variant go at the end of the frame.
    Frames(1);
    EXPECT_EQ(hoa->transform()->childCount(), 6 + 2 + 1);  // the background besides

    // The first four of the play order take taps; the rest wait.
    ASSERT_EQ(game->HOVisualObjectsWithOrder.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Tappable(game->HOVisualObjectsWithOrder[i].Get()), i < 4) << i;
    EXPECT_EQ(game->HOActiveObjects().size(), 4u);
    EXPECT_TRUE(game->Playable());
    EXPECT_TRUE(Played("ho_start"));
    EXPECT_EQ(initialized, 1);
}

}  // namespace

namespace {

// The cubic curve of a flight from s to e, sampled finely.
float DistanceToFlightCurve(engine::Vector3 p, engine::Vector3 s, engine::Vector3 e) {
    const engine::Vector3 c1{(s.x + e.x) / 2, s.y, s.z}, c2{e.x, (s.y + e.y) / 2, s.z};
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i) {
        const float t = float(i) / 2000.f, u = 1 - t;
        const auto q = s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + e * (t * t * t);
        best = std::min(best, (q - p).Magnitude());
    }
    return best;
}

TEST_F(HOGameTest, TapRunsTheFoundSequenceAndTheNextObjectComesIn) {
    Start(GridObjects(8));
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<TestFindPanel>();
    game->HOPanelViewController = panel;
    auto* visual = game->HOVisualObjectsWithOrder[0].Get();
    auto* obj = visual->MyHOObject();
    const auto fifth = game->HOVisualObjectsWithOrder[4];
    ASSERT_FALSE(Tappable(fifth.Get()));

    bool listedDuringStart = false, animatingDuringStart = true;
    int starts = 0, ends = 0;
    game->OnObjectStartAction.Add([&](HOObject* o) {
        ++starts;
        const auto active = game->HOActiveObjects();
        listedDuringStart = std::find(active.begin(), active.end(), o) != active.end();
        animatingDuringStart = game->InAnimation();
    });
    game->OnObjectEndAction.Add([&](HOObject* o) {
        EXPECT_EQ(o, obj);
        ++ends;
    });
    const auto scale = visual->transform()->localScale();
    Tap(visual);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(listedDuringStart);
    EXPECT_FALSE(animatingDuringStart);
    EXPECT_TRUE(game->InAnimation());
    EXPECT_FALSE(Tappable(visual));
    Tap(visual);  // the collider is off: a real touch misses; a raised click is refused too
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(panel->shown, std::vector<HOObject*>{obj});
    ASSERT_TRUE(visual->RoundParticles);
    EXPECT_TRUE(visual->RoundParticles->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(Played("ho_found_1") || Played("ho_found_3"));

    // The pulse peaks at 1.33 times the scale after 0.3 s.
    Frames(18);
    EXPECT_NEAR(visual->transform()->localScale().x, scale.x * 1.33f, 0.02f);
    // After 0.5 s the pulse settles back over 0.33 s, then the copy flies for 0.5 s.
    Frames(12 + 20 + 2);
    ASSERT_TRUE(visual->RemovableObject);
    auto* copy = visual->RemovableObject.Get();
    EXPECT_TRUE(Played("ho_item_fly"));
    const auto from = copy->transform()->position();
    Frames(15);
    EXPECT_EQ(ends, 0);
    const auto mid = copy->transform()->position();
    // Halfway the copy reads at a glance: near twice its size (the template's is 1) and nearly opaque.
    EXPECT_GT(copy->transform()->localScale().x, 1.7f);
    EXPECT_GT(copy->GetComponent<engine::ui::UISprite>()->alpha(), 0.85f);
    EXPECT_LT(DistanceToFlightCurve(mid, from, {panel->slot.x, panel->slot.y, from.z}), 0.01f);
    EXPECT_GT((mid - from).Magnitude(), 0.1f);
    Frames(16);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(visual->RemovableObject);

    // The panel's entry is erased: the find is recorded and the next queued object comes in.
    game->OnObjectChangedFromGUI(obj);
    const auto& used = location->HOData()->UsedObject;
    EXPECT_EQ(std::count(used.begin(), used.end(), obj->name()), 1);
    EXPECT_TRUE(Tappable(fifth.Get()));
    EXPECT_EQ(game->HOObjects().size(), 5u);
}

TEST_F(HOGameTest, WrongTapsCostTimeOnlyInARunOfTen) {
    Start(GridObjects(8));
    int alerts = 0;
    game->OnTimerAlert.Add([&] { ++alerts; });
    auto timer = game->GetTimer();
    ASSERT_TRUE(timer);
    const auto duration = timer->DurationMs();
    auto remaining = timer->RemainingTimeMs();

    TapBackground(9);
    EXPECT_EQ(timer->RemainingTimeMs(), remaining);
    TapBackground(1);
    EXPECT_EQ(timer->RemainingTimeMs(), remaining - 5000);
    EXPECT_EQ(timer->DurationMs(), duration);
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(Played("AcessDeniedBuzz"));

    // Nine, a find, nine more: nothing.
    remaining = timer->RemainingTimeMs();
    TapBackground(9);
    Tap(game->HOVisualObjectsWithOrder[0].Get());
    TapBackground(9);
    EXPECT_EQ(timer->RemainingTimeMs(), remaining);
    EXPECT_EQ(alerts, 1);
}

TEST_F(HOGameTest, NightPlaysNeverCountWrongTaps) {
    UniversalController::Instance()->HOSceneAndGUIModifier()->Add(SceneAndGUIModifier::SceneModifier::HONightGame);
    Start(GridObjects(8));
    game->ActivateTapFailureCounter();
    TapBackground(25);
    EXPECT_EQ(game->failureTapCounter, 0);
}

TEST_F(HOGameTest, TheLastFindWinsAndPausesTheTimer) {
    int wins = 0;
    HOGame::onWin = [&] { ++wins; };
    settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, 2, 0)};
    location->HOData()->InActiveObjectsInScene = 0;
    Start(GridObjects(2));
    for (auto* o : game->HOObjects()) {
        o->ForcedStart();
        game->OnObjectChangedFromGUI(o);
    }
    EXPECT_TRUE(game->IsComplete());
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(game->GetTimer()->Paused());
    HOGame::onWin = nullptr;
}

}  // namespace

// The scene camera leaves the HUD's right-hand strip free and ends on a whole pixel.
TEST(HOGameViewport, TheSceneCameraLeavesTheHUDStripFreeOnAWholePixel) {
    struct Case {
        float W, right, width;
    } cases[] = {
        {1920, -253.125f, 1666.f / 1920},  // 240 interface pixels of a 1024 high root on 1080 lines, floored
        {1024, -256, 768.f / 1024},
        {1920, 0, 1},     // no strip: the whole screen
        {800, -5000, 0},  // a strip wider than the screen leaves nothing, not a negative width
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HOGame::FittedViewportWidth(c.W, c.right), c.width) << c.W;
}
