// The opening's steps without template references: the quest window openers, the wait for the first reward's
// experience and the quest pad click that skips the next quest's window.
#include <gtest/gtest.h>

#include "ho/launch/LaunchTestSupport.h"
#include "quests/ui/QuestsList.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"
#include "tutorial/opening/TargetTutorial10.h"
#include "tutorial/opening/TargetTutorial2_0.h"

namespace {

class OpeningStepsTest : public qmtest::LaunchWorld {
protected:
    void SetUp() override {
        // The first frame and the input lock's first use start the game's managers, whose game state then
        // serves: the stages are read from it.
        Frames(1);
        InputHelper::SwitchOFF();
        InputHelper::SwitchON();
        // Comes after the managers are up, so that the stages are read again from the running game
        // state, and before the subscription below.
        TutorialController::Dispose();
        // Records every report in order, repeats included, which lets the tests count completions
        // as well as name them.
        completed_ = TutorialController::CompleteTutorial.Add(
            [this](const TutorialController::Stage& stage) { completions.push_back(stage->Name()); });
    }
    // The listener captures this fixture, so it is removed before the fixture goes away.
    void TearDown() override {
        TutorialController::CompleteTutorial.Remove(completed_);
        InputHelper::ResetForTests();
        TutorialController::Dispose();
    }
    // Marks the stages as not complete so that their steps can run. Each name must exist, as the
    // lookup's result is used unchecked.
    static void Open(std::initializer_list<const char*> stages) {
        for (const char* name : stages) TutorialController::FindByName(name)->Complete = false;
    }
    template <class Step>
    static Step* Make() {
        return engine::GameObject::Create("Step")->AddComponent<Step>();
    }

    std::vector<std::string> completions;

private:
    engine::Connection completed_{};
};

TEST_F(OpeningStepsTest, TheQuestWindowOpenersFinishAtOnceAndLogAWindowThatDoesNotOpen) {
    struct Case {
        const char* stage;
        std::function<TutorialTarget*()> make;
        const char* quest;
        InputHelper::StateOfInput input;  // after the launch, input having been on
    };
    // The two openers share their behaviour but leave the input differently: after Tutorial2_0 it
    // is off, after Tutorial11_0 it is on.
    const Case cases[] = {
        {"Tutorial2_0", [] { return Make<TargetTutorial2_0>(); }, "ArriveAtHarbour", InputHelper::StateOfInput::OFF},
        {"Tutorial11_0", [] { return Make<TargetTutorial11_0>(); }, "LanternsLit", InputHelper::StateOfInput::ON},
    };
    for (const Case& c : cases) {
        qmtest::QuietLog quiet;
        qmtest::LogCapture log;
        // The list is shared by the rows, so it is emptied to hold just this step's report.
        completions.clear();
        // Each row starts from input on. Without this the second would inherit the off state left
        // by the first, and its expected value would prove less.
        InputHelper::SwitchON();
        Open({c.stage});
        auto* step = c.make();
        step->Launch(step->Tutorial());
        // Read directly after Launch with no frame run: the stage completes even though the window
        // fails to open, so the tutorial is not held up.
        EXPECT_EQ(completions, std::vector<std::string>{step->Name}) << c.stage;
        EXPECT_EQ(InputHelper::State(), c.input) << c.stage;
        // No main interface in this world: the window cannot open.
        EXPECT_TRUE(log.Contains(step->Name + " cannot open the window of quest |" + c.quest + "|")) << c.stage;
        Frames(1);
    }
}

TEST_F(OpeningStepsTest, TheFirstRewardsExperienceFinishesTheWaitOnce) {
    Open({"Tutorial10_0"});
    auto* step = Make<TargetTutorial10_0>();
    auto profile = PlayerController::Instance()->PlayerInfo();
    // The experience changes before the launch, so a step that listened from its creation would
    // report here.
    profile->SetExperience(profile->Experience() + 1);
    EXPECT_TRUE(completions.empty()) << "not listening before its launch";
    step->Launch(step->Tutorial());
    step->Launch(step->Tutorial());  // launched again: one listener
    profile->SetExperience(profile->Experience() + 5);
    profile->SetExperience(profile->Experience() + 5);
    // Two launches and two gains of 5 could give up to four reports; a single one shows that there
    // was one listener and that it stopped after the first gain.
    EXPECT_EQ(completions, std::vector<std::string>{"Tutorial10_0"});
}

TEST_F(OpeningStepsTest, AQuestPadClickReportsTheStageTwiceAndSkipsTheNextQuestsWindow) {
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    Open({"Tutorial10", "Tutorial11_0"});
    // Input starts off, so finding it on later shows that the step switched it.
    InputHelper::SwitchOFF();
    // References, since frames run between the checks and a step may be destroyed in one of them.
    // That is why `step` is tested again before it is used.
    const engine::Ref<TargetTutorial11_0> opener(Make<TargetTutorial11_0>());
    const engine::Ref<TargetTutorial10> step(Make<TargetTutorial10>());
    step->Launch(step->Tutorial());
    Frames(1);
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->Active) << "the arrow comes two frames later";
    Frames(2);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->Active);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF);
    // Brings the count to 1 + 2 + 8 = 11 frames since the launch, just past the ten the step
    // waits.
    Frames(8);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON) << "input ten frames after the launch";

    QuestsList::OnQuestItemClicked.Raise(nullptr);
    QuestsList::OnQuestItemClicked.Raise(nullptr);  // no longer listening

    // The first click yields all three entries: the step's own stage, the next quest's opener
    // stage, then its own again. The second click adds nothing.
    EXPECT_EQ(completions, (std::vector<std::string>{"Tutorial10", "Tutorial11_0", "Tutorial10"}));
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->Active);
    // Passes whether the opener has been destroyed or merely never became active.
    EXPECT_FALSE(opener && opener->Active);
    EXPECT_FALSE(log.Contains("cannot open the window of quest")) << "the next quest's window is not asked for";
}

}  // namespace
