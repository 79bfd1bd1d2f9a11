// The flare: one item spent, the tool ended at once, the ten-second countdown on the button's badge and, at
// night, the flashlight's hole widened and its flashlight frozen while the scene may be panned by touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PendantSupport.h"
#include "core/timers/Timer.h"
#include "ho_ui/hud/HOHintOverlays.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/GUIFlashLightDetector.h"
#include "ho_ui/tools/HOFlareHint.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "scene/OrthoCameraZoomer.h"

using namespace pendanttest;

namespace {

// Quarter-second frames: the sequence's 2 s, 6 s and 2 s legs end on frame edges.
constexpr float kQuarter = 0.25f;

// Builds a play with the flare's button by hand, so the tests read the countdown from the button's
// own badge and the hole from the flashlight. HoleScale and Frozen go through the flashlight's
// instance and so need a night play; the badge readers need PlayIn to have run.
class FlarePlay : public PendantWorld {
protected:
    // The mode is set before the play starts. The method returns void because ASSERT_TRUE leaves
    // its function with a plain return.
    void PlayIn(std::initializer_list<modestest::SM> modes) {
        Mode(modes);
        MakeZoomer({1024, 768});
        Play({{"Cup", {}, 100, 0, 40}, {"Key", {}, 300, 250, 40}});
        auto* hudObject = engine::GameObject::Create("Hud", gui->transform());
        auto* hud = hudObject->AddComponent<HOMainPanelViewController>();
        const auto tpl =
            engine::Resources::LoadTemplate(HOMainPanelViewController::HintTemplatePath + HOFlareHint::Path);
        ASSERT_TRUE(tpl);
        auto* button = engine::Resources::Instantiate(*tpl, hudObject->transform());
        button->SetName(HOFlareHint::Path);
        hud->HintElements.emplace_back(button->GetComponent<HOHintVisualElement>());
        game->MainPanelViewController = hud;
        badge = button->GetComponent<HOHintVisualElementTimer>();
        ASSERT_TRUE(badge) << "the flare's button carries the countdown badge";
    }
    HOFlareHint* Flare() { return dynamic_cast<HOFlareHint*>(hm->GetHint(HOFlareHint::Path)); }
    bool BadgeShown() { return badge->timerMount.Get(badge)->gameObject()->activeSelf(); }
    std::string BadgeText() { return badge->timerLabel.Get(badge)->text(); }
    float HoleScale() { return HOFlashLightHint::Instance()->SceneDetector()->transform()->localScale().x; }
    // True only with both parts off, so a false result means that at least one of them is on
    // again.
    bool Frozen() {
        auto* light = HOFlashLightHint::Instance();
        return !light->Mover()->enabled() && !light->Detector()->enabled();
    }
    bool CanPan() { return SceneCam()->GetComponent<OrthoCameraZoomer>()->CanMove(); }
    HOHintVisualElementTimer* badge = nullptr;
};

}  // namespace

// The hole's scale goes from 1 to 15 over 2 s, stays there for 6 s and goes back over 2 s. The
// tool itself ends in the press, so the sequence and the timer run on without it.
TEST_F(FlarePlay, AtNightTheHoleGrowsHoldsAndShrinksWhileTheFlashlightIsFrozen) {
    PlayIn({modestest::SM::HONightGame});
    ASSERT_TRUE(Flare()) << "the registry binds the flare to the beetle's item";
    ASSERT_TRUE(HOFlashLightHint::Instance() && HOFlashLightHint::Instance()->SceneDetector());
    Tick(1);
    hm->StartHint(HOFlareHint::Path);
    EXPECT_FALSE(hm->IsProcess()) << "it ends at once";
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Played("booster_flashlight"));
    ASSERT_TRUE(Flare()->CountDown());
    EXPECT_EQ(Flare()->CountDown()->Name(), "FlareHintTimer");
    EXPECT_EQ(Flare()->CountDown()->TickInterval(), 1000);
    EXPECT_FLOAT_EQ(Flare()->CountDown()->DurationSec(), 10);
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(BadgeText(), "10");
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(CanPan()) << "panning by touch while it is frozen";
    struct Step {
        float at;  // seconds since the press
        float scale;
        bool frozen;
    };
    float now = 0;
    // Half way through a 2 s leg the scale is 1 + 14 / 2 = 8, at 1 s growing and at 9 s shrinking.
    // The last row is one frame past 10 s, when the closing step has run.
    for (const Step& s : {Step{1, 8, true}, Step{2, 15, true}, Step{5, 15, true}, Step{8, 15, true}, Step{9, 8, true},
                          Step{10.25f, 1, false}}) {
        // Rows hold times since the press, so only the difference is ticked: from 2 s to 5 s is 3
        // / 0.25 = 12 frames. Rounding keeps a float error from losing a frame.
        Tick(int(std::lround((s.at - now) / kQuarter)), kQuarter);
        now = s.at;
        // While growing or shrinking the scale moves 14 / 8 = 1.75 per frame, so a leg one frame
        // early or late falls outside 0.6.
        EXPECT_NEAR(HoleScale(), s.scale, 0.6f) << s.at << " s";
        EXPECT_FLOAT_EQ(HOFlashLightHint::Instance()->SceneDetector()->transform()->localScale().z, 1) << s.at;
        EXPECT_EQ(Frozen(), s.frozen) << s.at << " s";
        if (s.at == 5) {
            EXPECT_EQ(BadgeText(), "5");
        }
    }
    EXPECT_FALSE(CanPan()) << "panning by touch is off again";
    EXPECT_FALSE(BadgeShown()) << "the countdown is over";
    EXPECT_FALSE(Flare()->CountDown());
}

TEST_F(FlarePlay, ASecondFlareRunsASecondSequenceWhileTheBadgeCountsTheFirstDown) {
    PlayIn({modestest::SM::HONightGame});
    Tick(1);
    hm->StartHint(HOFlareHint::Path);
    Tick(16, kQuarter);  // 4 s: wide
    // Kept to show that the second press leaves this very timer running, with 10 - 4 = 6 s to go.
    Timer* first = Flare()->CountDown();
    hm->StartHint(HOFlareHint::Path);
    EXPECT_EQ(finished, 2) << "the registry accepts it";
    EXPECT_EQ(Flare()->CountDown(), first) << "a timer of the same name does not start";
    EXPECT_EQ(BadgeText(), "6");
    Tick(25, kQuarter);  // 10.25 s
    EXPECT_FALSE(Frozen()) << "the first sequence's end thaws the flashlight";
    // The second sequence began at 4 s, so at 10.25 s it is in its hold, which lasts from 6 s to
    // 12 s and does not bring the hole back to 15.
    EXPECT_NEAR(HoleScale(), 1, 1e-3) << "the first sequence shrank the hole; the second holds it there";
    EXPECT_FALSE(BadgeShown()) << "the first countdown is over";
    auto* hole = HOFlashLightHint::Instance()->SceneDetector();
    // The second sequence's last leg runs from 12 s to 14 s, so a tween is alive at 12.5 s and
    // gone at 14.5 s.
    Tick(9, kQuarter);  // 12.5 s
    EXPECT_TRUE(engine::TweenEngine::isTweening(hole)) << "the second sequence's last leg";
    Tick(8, kQuarter);  // 14.5 s
    EXPECT_FALSE(engine::TweenEngine::isTweening(hole));
    EXPECT_FALSE(Frozen());
}

TEST_F(FlarePlay, WithoutAFlashlightTheCountdownAndTheSoundStillRun) {
    PlayIn({});
    ASSERT_EQ(HOFlashLightHint::Instance(), nullptr);
    hm->StartHint(HOFlareHint::Path);
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_TRUE(Played("booster_flashlight"));
    EXPECT_TRUE(BadgeShown());
    // 41 quarters are 10.25 s, one frame past the countdown's end.
    Tick(41, kQuarter);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(FlarePlay, TheFlashlightEndingMidwayLeavesTheClosingStepNothingToDo) {
    PlayIn({modestest::SM::HONightGame});
    Tick(1);
    hm->StartHint(HOFlareHint::Path);
    Tick(4, kQuarter);
    auto* light = HOFlashLightHint::Instance();
    // Taken before the flashlight ends, since its instance is null afterwards while the detector
    // object lives on.
    engine::Ref<GUIFlashLightDetector> detector = light->Detector();
    game->Dispose();  // the night addition ends the flashlight
    ASSERT_EQ(HOFlashLightHint::Instance(), nullptr);
    // This makes 11 s since the press, past the closing step at 10 s.
    Tick(40, kQuarter);
    ASSERT_TRUE(detector);
    EXPECT_FALSE(detector->enabled()) << "no flashlight to thaw: the closing step does nothing";
}

TEST_F(FlarePlay, DisposingStopsTheCountdownWithoutItsFinish) {
    PlayIn({modestest::SM::HONightGame});
    hm->StartHint(HOFlareHint::Path);
    ASSERT_TRUE(Flare()->CountDown());
    hm->Dispose();
    // The badge is hidden by the disposal itself, with no frame ticked in between.
    EXPECT_FALSE(BadgeShown());
    EXPECT_FALSE(BaseGameController::Instance()->GetTimer("FlareHintTimer"));
}
