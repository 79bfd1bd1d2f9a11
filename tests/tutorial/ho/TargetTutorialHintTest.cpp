// The tool hint explains the tool at its first press while the player holds it, with the play's timer paused
// until the message closes; the night and timer steps leave plays they do not fit.
#include <gtest/gtest.h>

#include "gui/tutorial/TutorialMessage.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/tools/HOBulbHint.h"
#include "platform/ui/widgets/UIButton.h"
#include "player/ItemModel.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"
#include "tutorial/ho/TargetTutorialHint.h"

namespace {

class TargetTutorialHintTest : public qmtest::LaunchWorld {
protected:
    void SetUp() override {
        // The first frame and the input lock's first use start the game's managers, whose game state then
        // serves: the stages are read from it.
        Frames(1);
        InputHelper::SwitchOFF();
        InputHelper::SwitchON();
        TutorialController::Dispose();
        for (const char* name : {"TargetTutorialHint", "TargetTutorialNightHint", "TargetTutorialTime"})
            TutorialController::FindByName(name)->Complete = false;
        game = Play(0);
        game->OnPauseTimer.Add([this](bool paused) { pauses.push_back(paused); });
    }
    void TearDown() override { TutorialController::Dispose(); }
    void HoldBulbs(int count) {
        const auto inventory = PlayerController::Instance()->Inventory();
        if (auto entry = inventory->GetInventoryItem(HOBulbHint::Path))
            entry->Count = count;
        else
            inventory->AddInventoryItem(CurrentGameState::Instance()->GetModel<ItemModel>(HOBulbHint::Path), count,
                                        false);
    }
    // The bulb's button with the step on it; the button's own click counts in `uses`.
    template <class Step>
    Step* MakeOnButton(const std::string& stage) {
        auto* object = engine::GameObject::Create(HOBulbHint::Path);
        object->SetActive(false);
        button = object->AddComponent<engine::ui::UIButton>();
        button->onClick.Add([this] { ++uses; });
        auto* step = object->AddComponent<Step>();
        step->Name = stage;
        step->MessageId = "ID_Text_Tutorial.BulbHint";
        object->SetActive(true);
        return step;
    }
    bool Done(const std::string& stage) { return TutorialController::IsComplete(stage); }

    std::shared_ptr<qmtest::ScoredGame> game;
    std::vector<bool> pauses;
    engine::ui::UIButton* button = nullptr;
    int uses = 0;
};

TEST_F(TargetTutorialHintTest, AHeldToolsFirstPressExplainsItWithTheTimerPausedThenTheToolWorksAndTheButtonIsItsOwn) {
    HoldBulbs(2);
    auto* step = MakeOnButton<TargetTutorialHint>("TargetTutorialHint");
    button->onClick.Raise();
    EXPECT_EQ(uses, 0) << "the press explains";
    EXPECT_EQ(pauses, std::vector<bool>{true});
    ASSERT_TRUE(TutorialMessage::Current()) << "the message is open";
    EXPECT_TRUE(step->Explaining());
    button->onClick.Raise();  // pressed again while the message is open: nothing more
    EXPECT_EQ(uses, 0);

    TutorialMessage::HideWindow();
    Frames(60);

    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(uses, 1) << "the tool is used once as pressed";
    EXPECT_TRUE(Done("TargetTutorialHint"));
    button->onClick.Raise();
    EXPECT_EQ(uses, 2) << "the button's own clicks are back";
}

TEST_F(TargetTutorialHintTest, WithTheToolAtZeroThePressActsAsUsualAndTheStageWaits) {
    HoldBulbs(0);
    MakeOnButton<TargetTutorialHint>("TargetTutorialHint");
    button->onClick.Raise();
    button->onClick.Raise();
    EXPECT_EQ(uses, 2);
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(Done("TargetTutorialHint"));
}

TEST_F(TargetTutorialHintTest, TheNightHintWithoutNightAndTheTimerStepInAnUntimedPlayLeaveWithTheirStagesOpen) {
    ASSERT_FALSE(game->IsTimeRemaining());
    HoldBulbs(2);
    const engine::Ref<TargetTutorialNightHint> night(MakeOnButton<TargetTutorialNightHint>("TargetTutorialNightHint"));
    const engine::Ref<TargetTutorialTime> time(engine::GameObject::Create("Timer")->AddComponent<TargetTutorialTime>());
    Frames(2);
    EXPECT_FALSE(night);
    EXPECT_FALSE(time);
    button->onClick.Raise();
    EXPECT_EQ(uses, 1) << "the button keeps its own clicks";
    EXPECT_FALSE(Done("TargetTutorialNightHint"));
    EXPECT_FALSE(Done("TargetTutorialTime"));
}

}  // namespace
