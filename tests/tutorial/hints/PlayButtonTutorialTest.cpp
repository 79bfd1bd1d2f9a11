// The play-button hint waits for its quest's dismissal and for the drops in flight, then ends at one press.
#include <gtest/gtest.h>

#include "platform/engine/resources/Resources.h"
#include "player/drops/DropController.h"
#include "quests/QuestTestSupport.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"
#include "tutorial/hints/PlayButtonTutorial.h"

namespace {

using questtest::Record;
using State = QuestModel::QuestState;

// Puts a play-button hint into a small quest world and checks what brings it up and what ends it.
// SetUp loads two quests, sets the awaited one in progress and only then creates the button and
// the step. Dismiss changes the quest and raises the game controller's event, Step lets the hint
// react, and a raised onClick stands for the player's press. Input state and tutorial progress are
// shared beyond one test, so TearDown resets both.
class PlayButtonTutorialTest : public questtest::QuestWorld {
protected:
    void SetUp() override {
        for (const char* f :
             {"GUI/Tutorial/ArrowWindow.json", "GUI/Tutorial/Messages/BaseTargetTutorialMessageWithButton.json"})
            Copy(f);
        Load(Record("Root", R"({"name":"Root"})") +
             Record("Meeting_funnel", R"({"name":"Meeting_funnel","Parents":["Root"]})"));
        Start();
        // The quest has to be under way before the hint is created, because a hint whose quest is
        // still open is the starting point of both tests.
        Quest("Meeting_funnel")->State = State::InProgress;
        auto* button = engine::GameObject::Create("Play");
        play = button->AddComponent<engine::ui::UIButton>();
        step = engine::GameObject::Create("Hint")->AddComponent<PlayButtonTutorial>();
        // The button is linked before the first Step, so the hint has its target when it first
        // runs.
        step->playButton.Set(play);
        Step();
    }
    void TearDown() override {
        InputHelper::ResetForTests();
        TutorialController::Dispose();
    }
    void Dismiss() {
        // The state changes before the event goes out, so a listener that looks at the quest finds
        // it already dismissed.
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
    // The drop is in flight before the dismissal. In the other order the hint could show at once
    // and the input lock would not be seen.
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
    // If the callback were still attached, this second press would run the completion again on a
    // finished hint.
    play->onClick.Raise();  // the callback went with its first call
}

TEST_F(PlayButtonTutorialTest, AnotherQuestsDismissalOrTheExecutersLaunchShowNothing) {
    // Two other ways in are tried first, the executer and a direct Launch, and then the dismissal
    // of a quest the hint does not wait for. None of them may use up the wait.
    TutorialController::ExecuteCurrent();
    step->Launch(TutorialController::FindByName("PlayButtonTutorial"));
    GC()->OnQuestDismissed.Raise(Quest("Root"));
    Step();
    Step();
    EXPECT_FALSE(step->Active);
    EXPECT_TRUE(step->WaitingForQuest());
}

// The hint as the town ships it: the main interface's play button and its hint, the quest the hint waits for
// being one of the town's own.
class ShippedPlayButtonHintTest : public questtest::QuestWorld {
protected:
    void SetUp() override {
        for (const char* f :
             {"GUI/Tutorial/ArrowWindow.json", "GUI/Tutorial/Messages/BaseTargetTutorialMessageWithButton.json"})
            Copy(f);
        const auto main = nlohmann::json::parse(
            engine::files::ReadAll(shipped_ + "/GUI/MainInterface/MainInterfaceWindow.json").value_or("{}"));
        // Builds a cut-down interface holding the shipped hint and the Play button, so the test
        // runs on the real data without the rest of the window.
        nlohmann::json root = {{"name", "Main"}, {"children", nlohmann::json::array()}};
        for (const auto& child : main["children"]) {
            if (child["name"] == "PlayButtonHint") {
                root["children"].push_back(child);
                // The quest name is read from the hint's own component, so the test follows the
                // data when the hint is given another quest.
                for (const auto& c : child["components"])
                    if (c["type"] == "PlayButtonTutorial") quest = c.value("QuestName", "");
            }
            if (child["name"] != "Right") continue;
            nlohmann::json right = child;
            // The Right node keeps its own settings but loses its children, and Play alone is put
            // back under it.
            right["children"] = nlohmann::json::array();
            for (const auto& button : child["children"])
                if (button["name"] == "Play") right["children"].push_back(button);
            root["children"].push_back(right);
        }
        // Stops here if no hint was found or it names no quest, as the records below are built
        // from that name.
        ASSERT_FALSE(quest.empty()) << "the main interface holds a play-button hint with its quest";
        WriteFile("Test/PlayHint.json", root.dump());
        // The quest is registered under the name just read, as a child of Root, so the hint finds
        // it in this small world.
        Load(Record("Root", R"({"name":"Root"})") + Record(quest, R"({"name":")" + quest + R"(","Parents":["Root"]})"));
        Start();
        Quest(quest)->State = State::InProgress;
        auto tpl = engine::Resources::LoadTemplate("Test/PlayHint");
        ASSERT_TRUE(tpl);
        main_ = engine::Resources::Instantiate(*tpl);
        step = main_->GetComponentInChildren<PlayButtonTutorial>();
        ASSERT_TRUE(step);
        Step();
    }
    void TearDown() override {
        InputHelper::ResetForTests();
        TutorialController::Dispose();
    }

    std::string quest;
    engine::GameObject* main_ = nullptr;
    PlayButtonTutorial* step = nullptr;
};

TEST_F(ShippedPlayButtonHintTest, WaitsForTheTownsFirstQuestThenPointsAtThePlayButtonUntilItIsPressed) {
    const auto quests = engine::files::ReadAll(shipped_ + "/CGS/StaticQuestData.txt").value_or("");
    // The line break before and the @ after make this a match on a whole name at the start of a
    // line. A quest called Meeting would not be found in a line starting with Meeting_funnel@.
    EXPECT_NE(quests.find("\n" + quest + "@"), std::string::npos) << quest << " is a quest of the town";
    auto* play = step->playButton.Get(step);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->gameObject()->name(), "Play");
    // The arrow must point at the same object whose click ends the hint.
    EXPECT_EQ(step->ArrowTarget(), play->gameObject());
    ASSERT_TRUE(step->WaitingForQuest());

    Quest(quest)->State = State::Dismissed;
    GC()->OnQuestDismissed.Raise(Quest(quest));
    // No drop is in flight here, so two steps after the dismissal are enough for the hint to show.
    Step(2);
    EXPECT_TRUE(step->Active) << "the hint shows once its quest is dismissed";
    play->onClick.Raise();
    EXPECT_TRUE(TutorialController::IsComplete("PlayButtonTutorial"));
    EXPECT_FALSE(step->Active);
}

}  // namespace
