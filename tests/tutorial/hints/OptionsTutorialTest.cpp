// The options hint waits for 9 quiet seconds with no window open, then ends at the next touch.
#include <gtest/gtest.h>

#include "core/startup/InputEvents.h"
#include "tutorial/TutorialTestSupport.h"
#include "tutorial/hints/OptionsTutorial.h"

namespace {

class OptionsTutorialTest : public tutorialtest::TutorialTest {
protected:
    OptionsTutorialTest() {
        NewGame({tutorialtest::Stage("OptionsTutorial", false)});
        OptionsTutorial::playerLevel = [this] { return level; };
        OptionsTutorial::windowOpen = [this] { return window; };
    }
    ~OptionsTutorialTest() override {
        OptionsTutorial::playerLevel = nullptr;
        OptionsTutorial::windowOpen = nullptr;
    }
    // Quarter-second frames keep the idle spans exact.
    void Seconds(float s) { Frames(static_cast<int>(s * 4), 0.25f); }
    static void Touch() {
        InputEvents::OnTouchStarted.Raise(0, engine::Vector2{1, 1}, nullptr);
        InputEvents::OnTouchEnded.Raise(0, false, engine::Vector2{1, 1}, nullptr);
    }
    engine::Ref<OptionsTutorial> Make() {
        engine::Ref<OptionsTutorial> step(engine::GameObject::Create("Options")->AddComponent<OptionsTutorial>());
        Frames(1);
        return step;
    }
    bool Done() { return TutorialController::IsComplete("OptionsTutorial"); }

    int level = 6;
    bool window = false;
};

TEST_F(OptionsTutorialTest, BelowLevelSixTheStepGoesAndItsStageStaysOpen) {
    level = 5;
    auto step = Make();
    EXPECT_FALSE(step);
    Seconds(10);
    Touch();
    EXPECT_FALSE(Done());
}

TEST_F(OptionsTutorialTest, IdleWithAWindowOpenIsDroppedAndTheNextQuietSpanShowsTheHint) {
    auto step = Make();
    ASSERT_TRUE(step);
    TutorialController::ExecuteCurrent();  // the scene's executer: the hint still waits for quiet
    window = true;
    Seconds(9.5f);
    EXPECT_FALSE(step->Waiting()) << "the monitor fired";
    Touch();
    EXPECT_FALSE(Done()) << "not shown with the window open";

    window = false;
    Seconds(8.5f);
    Touch();  // a touch before the span ends starts it again
    Seconds(8.5f);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->Waiting());
    Seconds(1);
    EXPECT_FALSE(step->Waiting()) << "shown";
    EXPECT_FALSE(Done());
    InputEvents::OnTouchEnded.Raise(0, true, engine::Vector2{5000, 5000}, nullptr);
    EXPECT_TRUE(Done()) << "any touch end completes it, wherever it lands";
}

}  // namespace
