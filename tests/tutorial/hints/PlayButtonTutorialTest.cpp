// The play-button hint waits for its quest's dismissal and for the drops in flight, then ends at one press.
#include <gtest/gtest.h>

#include "player/drops/DropController.h"
#include "quests/QuestTestSupport.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"
#include "tutorial/hints/PlayButtonTutorial.h"

namespace {

using questtest::Record;
using State = QuestModel::QuestState;

class PlayButtonTutorialTest : public questtest::QuestWorld {
protected:
    void SetUp() override {
        for (const char* f :
             {"GUI/Tutorial/ArrowWindow.json", "GUI/Tutorial/Messages/BaseTargetTutorialMessageWithButton.json"})
            Copy(f);
        Load(Record("Root", R"({"name":"Root"})") +
             Record("Meeting_funnel", R"({"name":"Meeting_funnel","Parents":["Root"]})"));
        Start();
        Quest("Meeting_funnel")->State = State::InProgress;
        auto* button = engine::GameObject::Create("Play");
        play = button->AddComponent<engine::ui::UIButton>();
        step = engine::GameObject::Create("Hint")->AddComponent<PlayButtonTutorial>();
        step->playButton.Set(play);
        Step();
    }
    void TearDown() override {
        InputHelper::ResetForTests();
        TutorialController::Dispose();
    }
    void Dismiss() {
        Quest("Meeting_funnel")->State = State::Dismissed;
        GC()->OnQuestDismissed.Raise(Quest("Meeting_funnel"));
    }
    bool Done() { return TutorialController::IsComplete("PlayButtonTutorial"); }

    engine::ui::UIButton* play = nullptr;
    PlayButtonTutorial* step = nullptr;
};

TEST_F(PlayButtonTutorialTest, ADismissalWhileDropsFlyLocksInputUntilTheLastLandsThenOnePressCompletes) {
    ASSERT_TRUE(step->WaitingForQuest());
    auto* drops = DropController::Instance();
    drops->AddDrop("Items.Resources.Coins", 5);
    ASSERT_TRUE(drops->HasActiveDrops());
    Dismiss();
    Step();
    Step();
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF) << "locked while the drop flies";
    EXPECT_FALSE(step->Active);
    drops->RemoveDrop("Items.Resources.Coins");
    Step();
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    EXPECT_TRUE(step->Active) << "the hint shows once the last drop landed";
    EXPECT_FALSE(step->WaitingForQuest());
    EXPECT_FALSE(Done());
    play->onClick.Raise();
    EXPECT_TRUE(Done());
    EXPECT_FALSE(step->Active);
    play->onClick.Raise();  // the callback went with its first call
}

TEST_F(PlayButtonTutorialTest, AnotherQuestsDismissalOrTheExecutersLaunchShowNothing) {
    TutorialController::ExecuteCurrent();
    step->Launch(TutorialController::FindByName("PlayButtonTutorial"));
    GC()->OnQuestDismissed.Raise(Quest("Root"));
    Step();
    Step();
    EXPECT_FALSE(step->Active);
    EXPECT_TRUE(step->WaitingForQuest());
}

}  // namespace
