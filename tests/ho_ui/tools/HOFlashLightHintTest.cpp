// The night flashlight in a night play: the lit hole under the dragged flashlight, its move areas, riding on a
// pendant, wrong taps, its end and the scene's end, and templates that cannot start it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "PendantSupport.h"
#include "core/startup/LevelsManager.h"
#include "ho_ui/tools/GUIFlashLightDetector.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "platform/engine/objects/Camera.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/InputHelper.h"
#include "scene/OrthoCameraZoomer.h"
#include "support/TestSupport.h"

using namespace pendanttest;
using engine::TouchPhase;

namespace {

// Holds a night play with the flashlight. The mode is set in the constructor, before a test calls
// PlayAtNight, because the mode at the start of the play decides whether there is a flashlight; a
// test may still change it in between.
class FlashLightNight : public PendantWorld {
protected:
    FlashLightNight() {
        Mode({modestest::SM::HONightGame});
        MakeZoomer({1024, 768});
    }
    void PlayAtNight() { Play({{"Cup", {}, 100, 0, 40}, {"Key", {}, 300, 250, 40}, {"Hat", {}, 250, -250, 40}}); }
    HOFlashLightHint* Light() { return HOFlashLightHint::Instance(); }
    // The detector is drawn by the GUI camera, so its place is given in screen points, which
    // WorldAt can turn into a scene position.
    Vector3 DetectorScreen() {
        auto* d = Light()->Detector();
        return Cam(gui)->WorldToScreenPoint(d->transform()->position());
    }
};

}  // namespace

TEST_F(FlashLightNight, TheHoleFollowsTheDraggedFlashlightEveryFrame) {
    PlayAtNight();
    auto* light = Light();
    ASSERT_TRUE(light && light->Detector()) << "made from its template";
    auto* d = light->Detector();
    EXPECT_EQ(GUIFlashLightDetector::Instance(), d);
    EXPECT_EQ(d->Mover()->GetDetector(), d) << "the template links its detector";
    auto* hole = light->SceneDetector();
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->name(), "FlashLightSceneHole");
    EXPECT_EQ(d->SceneDetector(), hole);
    EXPECT_FALSE(SceneCam()->GetComponent<OrthoCameraZoomer>()->CanMove()) << "no panning by touch at night";
    for (const Vector2 world : {Vector2{100, 0}, Vector2{-200, 150}, Vector2{250, -200}}) {
        Finger(world, TouchPhase::Began);
        Tick(1);
        Finger(world, TouchPhase::Ended);
        Tick(1);
        const Vector3 s = DetectorScreen();
        const Vector2 under = WorldAt({s.x, s.y});
        // Only x is compared with the finger; y is off by the detector's local offset, which is
        // checked after the loop.
        EXPECT_NEAR(under.x, world.x, 1) << world.x;
        EXPECT_NEAR(hole->transform()->position().x, under.x, 1e-3) << world.x;
        EXPECT_NEAR(hole->transform()->position().y, under.y, 1e-3) << world.x;
        EXPECT_FLOAT_EQ(hole->transform()->position().z, GUIFlashLightDetector::HoleDepth);
    }
    // The drawn light stands off the finger by the detector's local offset.
    const Vector3 s = DetectorScreen();
    // The loop's last touch was at (250, -200), so the difference in screen y is the offset alone.
    EXPECT_NEAR(s.y - SceneCam()->WorldToScreenPoint({250, -200, 0}).y, d->transform()->localPosition().y, 1);
}

TEST_F(FlashLightNight, ItsMoveAreasTakeItsLocalOffsetAsTopAndBottomInsets) {
    PlayAtNight();
    auto* light = Light();
    auto* d = light->Detector();
    ASSERT_TRUE(d);
    // The second row tells the axes apart: with a at 1, the local x of 30 lowers the top limit by
    // 30 and the local y of 10 raises the bottom one by 10. In the first row x is 0, so the top
    // gets no extra inset.
    for (const Vector3 local : {Vector3{0, 60, 0}, Vector3{30, 10, 0}}) {
        d->transform()->SetLocalPosition(local);
        const Vector3 p{512, 384, 0};
        // The local position has to be set before this call, which works the areas out from it.
        d->SetUpMoveAreas(d->HalfSize(), p);
        const engine::Bounds box = light->GetSuitableBoundsArea(p);
        float a = engine::ui::UIRoot::GetPixelSizeAdjustment(d->gameObject());
        // A scale of zero or less would spoil the divisions below, so 1 stands in for it.
        if (a <= 0) a = 1;
        const engine::Vector2 half = d->HalfSize();
        EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Left].x, box.min().x + half.x / a) << local.x;
        EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Right].x, box.max().x - half.x / a) << local.x;
        EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Top].y, box.max().y - half.y / a - local.x / a) << local.x;
        EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Bottom].y, box.min().y + half.y / a + local.y / a) << local.x;
    }
}

TEST_F(FlashLightNight, APendantCarriesItAndGivesItBackUnderItsPanel) {
    PlayAtNight();
    auto* light = Light();
    ASSERT_TRUE(light && light->Mover());
    auto* mover = light->Mover();
    // Remembered before the pendant takes the mover, to compare with the parent it gets back.
    engine::Ref<engine::Transform> home = mover->transform()->parent();
    ASSERT_TRUE(home && home->GetComponent<engine::ui::UIPanel>()) << "under its hint-area panel";
    StartPendant();
    Tick(1);
    auto* pendant = Pendant()->SelfObject();
    ASSERT_TRUE(pendant);
    EXPECT_EQ(mover->transform()->parent(), pendant->transform());
    // While mounted the mover is off, and the light's place comes from its parent, the pendant.
    EXPECT_FALSE(mover->enabled());
    Finger({100, 0}, TouchPhase::Began);
    Tick(3);
    const Vector3 pendantAt = pendant->transform()->position();
    EXPECT_NEAR(mover->transform()->position().x, pendantAt.x, 1e-3) << "the light follows the pendant";
    Finger({100, 0}, TouchPhase::Ended);
    // Ending the pendant's hint undoes the mounting: the mover gets its old parent, the panel's
    // origin and its own finger following back.
    hm->FinishHint();
    Tick(1);
    EXPECT_EQ(mover->transform()->parent(), home.Get());
    EXPECT_EQ(mover->transform()->localPosition(), Vector3{}) << "at the panel's origin";
    EXPECT_TRUE(mover->enabled());
    for (int i = 0; i < 3; ++i) hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 0) << "never counted at night, also after a pendant";
    Finger({-200, 100}, TouchPhase::Began);
    Tick(2);
    const Vector3 s = DetectorScreen();
    EXPECT_NEAR(WorldAt({s.x, s.y}).x, -200, 1) << "it follows the finger again";
}

TEST_F(FlashLightNight, WrongTapsStopCountingTwoFramesAfterTheStart) {
    PlayAtNight();
    // As if something had switched counting on again before the flashlight's frames ran out.
    game->SuspendTapFailureCounter();
    auto* sink = hoa->BackgroundInputSink();
    // The tap handler is joined by hand so that the first tap counts, which shows that taps do
    // reach the counter before the flashlight silences them.
    sink->OnUp.Add(game.get(), &HOGame::Background_OnUp);
    sink->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 1);
    Tick(2);
    sink->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 1);
}

TEST_F(FlashLightNight, ItsEndAndTheScenesEndLeaveNoInstances) {
    PlayAtNight();
    auto* light = Light();
    ASSERT_TRUE(light && light->Detector());
    // A Ref turns false once its object is destroyed, so these two can still be asked after the
    // scene has ended, when raw pointers could not.
    engine::Ref<engine::GameObject> hole = light->SceneDetector();
    engine::Ref<engine::GameObject> moverObject = light->Mover()->gameObject();
    game->Dispose();
    EXPECT_EQ(HOFlashLightHint::Instance(), nullptr);
    EXPECT_TRUE(hole) << "its objects stay until the scene ends";
    Tick(1);
    EXPECT_TRUE(hole);
    // Disposing the game cleared the flashlight's instance but left its objects; they and the
    // detector's instance are gone one frame after this event.
    LevelsManager::OnLevelEnding.Raise();
    Tick(1);
    EXPECT_EQ(GUIFlashLightDetector::Instance(), nullptr);
    EXPECT_FALSE(hole);
    EXPECT_FALSE(moverObject);
}

TEST_F(FlashLightNight, OutsideNightThereIsNone) {
    // Replaces the night mode from the constructor before the play starts.
    Mode({});
    PlayAtNight();
    Tick(2);
    EXPECT_EQ(HOFlashLightHint::Instance(), nullptr);
    EXPECT_EQ(GUIFlashLightDetector::Instance(), nullptr);
}

TEST_F(FlashLightNight, ATemplateThatCannotStartItLeavesTheNightLit) {
    struct Case {
        const char* what;
        std::string light, hole;
    };
    // Both paths are static and shared by the whole test run, so they are copied here and put back
    // in each pass right after the start, before the checks.
    const std::string lightPath = HOFlashLightHint::TemplatePath, holePath = HOFlashLightHint::HoleTemplatePath;
    // The second row names a template that has no detector. The third has a good flashlight and
    // fails on the hole, so nothing of the flashlight may stay behind either.
    for (const Case& c : {Case{"no flashlight template", "GUI/HO/FlashLight/Nothing", holePath},
                          Case{"a flashlight without its detector", "GUI/HO/Hint/Pendant", holePath},
                          Case{"no hole template", lightPath, "GUI/HO/FlashLight/Nothing"}}) {
        qmtest::QuietLog quiet;
        qmtest::LogCapture log;
        HOFlashLightHint::TemplatePath = c.light;
        HOFlashLightHint::HoleTemplatePath = c.hole;
        HOFlashLightHint light;
        light.StartHint(nullptr);
        HOFlashLightHint::TemplatePath = lightPath;
        HOFlashLightHint::HoleTemplatePath = holePath;
        EXPECT_TRUE(log.Contains("The night flashlight cannot start")) << c.what;
        EXPECT_EQ(HOFlashLightHint::Instance(), nullptr) << c.what;
        EXPECT_EQ(GUIFlashLightDetector::Instance(), nullptr) << c.what;
        EXPECT_FALSE(light.SceneDetector()) << c.what;
        Tick(1);
        EXPECT_TRUE(gui->transform()->Find("FlashLight(Clone)") == nullptr) << c.what;
    }
}

namespace {

// Night differences: two halves with their copy cameras (the HUD's screen area left out of the split).
class FlashLightNightDifferences : public PendantWorld {
protected:
    FlashLightNightDifferences() {
        Mode({modestest::SM::HODiffGame, modestest::SM::HONightGame});
        hud_ = std::exchange(HOGame::hudScreenAreaRight, nullptr);
        MakeZoomer({2048, 768});
        Play(qmtest::GridObjects(6));
        // Waits until input leaves OFF, for at most 200 frames, so that a play that never opens
        // input cannot hang the run.
        for (int i = 0; i < 200 && InputHelper::State() == InputHelper::StateOfInput::OFF; ++i) Tick(1);
    }
    // The area is static and outlives the fixture, so it has to go back for the tests that follow.
    ~FlashLightNightDifferences() override { HOGame::hudScreenAreaRight = std::move(hud_); }

private:
    decltype(HOGame::hudScreenAreaRight) hud_;
};

}  // namespace

TEST_F(FlashLightNightDifferences, CrossingToTheOtherHalfMountsItOnThePendantAgain) {
    auto* light = HOFlashLightHint::Instance();
    ASSERT_TRUE(light && light->Detector());
    EXPECT_TRUE(light->Detector()->IsAssignMoveAreasInDynamic());
    StartPendant();
    Tick(2);
    auto* pendant = Pendant()->SelfObject();
    ASSERT_TRUE(pendant);
    auto* mover = light->Mover();
    EXPECT_EQ(mover->transform()->parent(), pendant->transform());
    // One finger goes from x 700 to x 200 without lifting, so the half changes in mid-drag while
    // the pendant runs.
    engine::Input::InjectTouch(0, {700, 400}, TouchPhase::Began);
    Tick(1);
    // The half the flashlight is in shows in its camera, so the pointer from before the crossing
    // is kept to compare.
    const auto* before = light->Detector()->SuitableCamera();
    engine::Input::InjectTouch(0, {200, 400}, TouchPhase::Moved);
    Tick(2);
    EXPECT_NE(light->Detector()->SuitableCamera(), before) << "the flashlight follows the finger's half";
    EXPECT_EQ(mover->transform()->parent(), pendant->transform()) << "and rides on the pendant there";
    EXPECT_FALSE(mover->enabled());
}
