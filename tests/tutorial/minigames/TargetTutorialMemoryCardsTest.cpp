// The memory-card battle's tutorial steps over a battle scene like the shipped one: the wave, the rigged
// match and mismatch, the last message waiting for the mismatch and a touch, and the battle's own stage.
#include "tutorial/minigames/TargetTutorialMemoryCards.h"

#include <gtest/gtest.h>

#include <string>

#include "core/startup/InputEvents.h"
#include "core/text/Randomizer.h"
#include "gui/tutorial/TutorialMessage.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "platform/engine/resources/Resources.h"
#include "player/GameController.h"
#include "town/map/MapController.h"
#include "town/npc/NPCGenerator.h"
#include "tutorial/TutorialController.h"

namespace {

using MiniGames::MemoryCards::Board;
using MiniGames::MemoryCards::Card;
using MiniGames::MemoryCards::MemoryCardsGame;

// Listed in step order and read from 0, so step 1's stage is kStages[0] and step 4's is
// kStages[3].
constexpr const char* kStages[] = {"TargetTutorialMemoryCards1", "TargetTutorialMemoryCards2",
                                   "TargetTutorialMemoryCards3", "TargetTutorialMemoryCards4"};
constexpr const char* kGameStage = "TargetTutorialMemoryCardsGame";

// Steps count from 1 here, unlike the array: Message(2) reads kStages[1] and gives
// "ID_Text_Tutorial.TargetTutorialMemoryCards2Message". The step must lie between 1 and 4.
std::string Message(int step) { return std::string("ID_Text_Tutorial.") + kStages[step - 1] + "Message"; }

// The card template, the kills row's board and the tutorial's small one; with `steps`, the tutorial steps on
// the activator and its children as the shipped scene has them.
std::string Scene(bool steps) {
    // Builds one inactive board node as JSON, its slots filled row by row. Slot i sits in column i
    // % columns and row i / columns, so on the 4x5 board Slot6 is in column 2, row 1, at [220,
    // -140, 0]. The separator goes before each slot but the first, which keeps the list valid
    // without a trailing comma.
    auto board = [](const std::string& name, int columns, int rows) {
        std::string slots;
        for (int i = 0; i < columns * rows; ++i)
            slots += std::string(i ? ", " : "") + R"({"name": "Slot)" + std::to_string(i) + R"(", "position": [)" +
                     std::to_string(110 * (i % columns)) + ", " + std::to_string(-140 * (i / columns)) + ", 0]}";
        return R"({"name": ")" + name +
               R"(", "active": false, "components": [{"type": "MemoryCardsBoard", "CountX": )" +
               std::to_string(columns) + R"(, "CountY": )" + std::to_string(rows) + R"(}], "children": [)" + slots +
               "]}";
    };
    // Either branch continues the activator's still open component list, so the first starts with
    // a comma and both must close the list and the activator's object. The NextTutorial paths
    // depend on the node that holds them: the activator names its child "Tutorial2" directly,
    // while the children reach a sibling through "../". The fourth step names no next one and ends
    // the chain.
    const std::string tutorial = steps
                                     ? R"(, {"type": "TargetTutorialMemoryCards1", "Name": "TargetTutorialMemoryCards1",
        "NextTutorial": "Tutorial2"}], "children": [
        {"name": "Tutorial2", "components": [{"type": "TargetTutorialMemoryCards2",
          "Name": "TargetTutorialMemoryCards2", "NextTutorial": "../Tutorial3"}]},
        {"name": "Tutorial3", "components": [{"type": "TargetTutorialMemoryCards3",
          "Name": "TargetTutorialMemoryCards3", "NextTutorial": "../Tutorial4"}]},
        {"name": "Tutorial4", "components": [{"type": "TargetTutorialMemoryCards4",
          "Name": "TargetTutorialMemoryCards4"}]},
        {"name": "TutorialGame", "components": [{"type": "TargetTutorialMemoryCardsGame",
          "Name": "TargetTutorialMemoryCardsGame"}]}]})"
                                     : "]}";
    // The activator finds its roots, the stun object, the card template and the boards by relative
    // path, so renaming or moving a node here means changing those strings too. The closing "]}"
    // after `tutorial` ends the scene's root, not the activator.
    return R"({"name": "MemoryCardsGame_scene", "children": [
      {"name": "Templates", "children": [
        {"name": "Card", "active": false, "components": [{"type": "MemoryCard", "frontSprite": "Front",
           "backSprite": "Back", "activeSprite": "Active"}],
         "children": [{"name": "Front", "components": [{"type": "UISprite"}]},
                      {"name": "Back", "components": [{"type": "UISprite"}]},
                      {"name": "Active", "components": [{"type": "UISprite"}]}]}, )" +
           board("Board-4x5", 4, 5) + ", " + board("Board-2x3", 2, 3) + R"(]},
      {"name": "MonsterRoot"}, {"name": "PlayerRoot"}, {"name": "Stun", "active": false},
      {"name": "Activator", "components": [{"type": "MemoryCardsGameActivator", "MonsterRoot": "../MonsterRoot",
        "PlayerRoot": "../PlayerRoot", "charachterStun": "../Stun", "cardTemplate": "../Templates/Card",
        "layouts": ["../Templates/Board-4x5", "../Templates/Board-2x3"]})" +
           tutorial + "]}";
}

class TargetTutorialMemoryCardsTest : public qmtest::HUDWorld {
protected:
    TargetTutorialMemoryCardsTest() {
        GameController::Instance();
        record_ = std::make_shared<NPCData::NPCState>();
        record_->NPCPath = "NPC.Enemies.Grumbler";
        record_->NPCName = "Grumbler";
        // The record is replaced by the one AddState returns, so the map controller below gets the
        // state as the NPC data handed it back.
        record_ = NPCGenerator::Instance()->npcData()->AddState(record_);
        MapController::Instance()->attackedMonster = record_;
        TutorialController::Dispose();  // the stages as the static data has them: all open
    }
    // Undoes what the constructor and Build left in the singletons, so that no test sees another's
    // battle. The scene objects go first, while the game they belong to still exists. The launcher
    // and `battle` both share ownership of that game, so both pointers have to be reset before the
    // controller factory is cleared.
    ~TargetTutorialMemoryCardsTest() override {
        TutorialMessage::HideWindow();
        if (auto* go = extra_.Get()) engine::GameObject::DestroyImmediate(go);
        if (auto* go = scene_.Get()) engine::GameObject::DestroyImmediate(go);
        launcher->Game.reset();
        battle.reset();
        MiniGameControllerFactory::DisposeCurrent();
        MapController::Instance()->attackedMonster.reset();
        MapController::Instance()->attackItemsSpent.clear();
        MapController::Instance()->attackEnergySpent = 0;
        TutorialController::Dispose();
    }
    void Build(bool steps) {
        // A fixed seed makes the deal the same in each run.
        Randomizer::InitState(3);
        ASSERT_TRUE(MiniGameControllerFactory::Create(MiniGameType::MemoryCards));
        auto tpl = engine::Resources::ParseTemplate(Scene(steps), "battle");
        ASSERT_TRUE(tpl);
        auto* go = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(go);
        scene_ = go;
        // The launcher's game is looked up only after the scene is instantiated. The cast gives
        // null if it is of another type, which the next check catches.
        battle = std::dynamic_pointer_cast<MemoryCardsGame>(launcher->Game);
        ASSERT_TRUE(battle && battle->Board());
        Step(1);
    }
    // An empty path means the activator itself, where the first step lives; other paths are looked
    // up below it. The result is null when the node or the component is absent. Build must have
    // run, since scene_ is used unchecked.
    template <class T>
    T* StepOn(const std::string& path) const {
        auto* activator = scene_->transform()->Find("Activator");
        auto* at = path.empty() ? activator : (activator ? activator->Find(path) : nullptr);
        return at ? at->gameObject()->GetComponent<T>() : nullptr;
    }
    // The placeholder lets a test compare against "no window" as it does against any message id.
    std::string Shown() const {
        auto* window = TutorialMessage::Current();
        return window ? window->StringID() : std::string("(none)");
    }
    // A closed card whose picture is (or is not) `id`'s.
    Card* Closed(int id, bool same) const {
        // Takes the first fit in the board's order, or null when there is none. The comparison
        // with `same` turns the id test round: Closed(5, true) wants a closed card with id 5,
        // Closed(5, false) a closed card with any other id.
        for (const auto& ref : battle->Board()->Cards())
            if (auto* c = ref.Get(); c && c->State() == Card::StateType::Closed && (c->Id() == id) == same) return c;
        return nullptr;
    }
    // Asks for a closed card whose id differs from 0, so a card with id 0 would be passed over.
    Card* AnyClosed() const { return Closed(0, false); }

    // References rather than plain pointers, since the destructor has to find out whether each
    // object still exists before destroying it.
    engine::Ref<engine::GameObject> scene_, extra_;
    std::shared_ptr<MemoryCardsGame> battle;
    std::shared_ptr<NPCData::NPCState> record_;
};

}  // namespace

TEST_F(TargetTutorialMemoryCardsTest, TheStepsRigAMatchThenAMismatchAndTheLastMessageWaitsForItAndATouch) {
    Build(true);
    EXPECT_TRUE(battle->IsTutorial());
    EXPECT_EQ(battle->Layout(), "Board-2x3");
    auto* step1 = StepOn<TargetTutorialMemoryCards1>("");
    auto* step4 = StepOn<TargetTutorialMemoryCards4>("Tutorial4");
    ASSERT_TRUE(step1 && step4);
    // Build has run one frame by now: the step exists but holds its message back until the board's
    // wave is over.
    EXPECT_TRUE(step1->WaitingForWave());
    EXPECT_FALSE(step1->Active) << "the cards are still falling in";

    Seconds(2.f);
    ASSERT_EQ(battle->Board()->State(), Board::StateType::Idle);
    EXPECT_TRUE(step1->Active);
    EXPECT_EQ(Shown(), Message(1));

    Card* first = AnyClosed();
    // The stage is checked straight after the tap with no frame between, so it has to complete
    // inside the tap itself. The half second that follows is for the next message to show.
    ASSERT_TRUE(first && battle->Board()->Tap(first));
    EXPECT_TRUE(TutorialController::IsComplete(kStages[0]));
    Seconds(0.5f);
    EXPECT_EQ(Shown(), Message(2));
    // A card of another picture: the rig gives it the first one's.
    Card* second = Closed(first->Id(), false);
    ASSERT_TRUE(second && battle->Board()->Tap(second));
    // Again no time has passed since the tap, so the new id was given during the call. `second`
    // was picked for having a different id, which means only the rig can make the two equal.
    EXPECT_EQ(second->Id(), first->Id()) << "the match is rigged before the card turns";
    EXPECT_TRUE(TutorialController::IsComplete(kStages[1]));
    Seconds(0.5f);
    EXPECT_EQ(first->State(), Card::StateType::Matched);
    EXPECT_FLOAT_EQ(battle->MonsterHealth()->Value(), 2.f);
    EXPECT_EQ(Shown(), Message(3));

    Card* third = AnyClosed();
    // The matched pair is no longer closed, so this picks among the cards still in play.
    ASSERT_TRUE(third && battle->Board()->Tap(third));
    EXPECT_TRUE(TutorialController::IsComplete(kStages[2]));
    Seconds(0.5f);
    // The twin of the third: the rig swaps another picture in.
    Card* fourth = Closed(third->Id(), true);
    // The twin is searched by the ids the cards have now, after the first rig has changed them.
    // Left alone this pair would match, so the differing ids checked next prove the swap.
    ASSERT_TRUE(fourth && battle->Board()->Tap(fourth));
    EXPECT_NE(fourth->Id(), third->Id()) << "the mismatch is rigged before the card turns";
    // The tap only starts the mismatch. The fourth step must stay silent until it has played out,
    // which the half second below allows for.
    EXPECT_FALSE(step4->Active) << "no message before the mismatch";
    EXPECT_NE(Shown(), Message(4));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(battle->PlayerHealth()->Value(), 14.f);
    EXPECT_TRUE(step4->Active);
    EXPECT_TRUE(step4->WaitingForTouch());
    EXPECT_EQ(Shown(), Message(4));
    // Showing the last message is not enough to finish its stage; that takes the touch raised
    // below.
    EXPECT_FALSE(TutorialController::IsComplete(kStages[3]));

    // Raised on the event directly, with no card tapped. The stage completes within the call, but
    // the window needs the second that follows to disappear.
    InputEvents::OnTouchStarted.Raise(0, {10, 10}, nullptr);
    EXPECT_TRUE(TutorialController::IsComplete(kStages[3])) << "any touch ends it";
    EXPECT_FALSE(step4->WaitingForTouch());
    Seconds(1.f);
    EXPECT_EQ(Shown(), "(none)");
}

TEST_F(TargetTutorialMemoryCardsTest, TheFirstStepStartedOnAnIdleBoardLaunchesAtOnce) {
    Build(false);
    EXPECT_FALSE(battle->IsTutorial()) << "no step on the activator: the kills row's board";
    // Lets the wave finish with no step listening, so the step added later cannot rely on the
    // wave's event and has to look at the board's state instead.
    Seconds(3.f);
    ASSERT_EQ(battle->Board()->State(), Board::StateType::Idle);
    extra_ = engine::GameObject::Create("LateStep");
    // The frame after adding the component lets the step start; the checks below describe it after
    // that frame.
    auto* step = extra_->AddComponent<TargetTutorialMemoryCards1>();
    Step(1);
    EXPECT_FALSE(step->WaitingForWave()) << "the wave has already sent its event";
    EXPECT_TRUE(step->Active);
    EXPECT_TRUE(step->ListeningToTaps());
    EXPECT_EQ(Shown(), Message(1));
    Card* card = AnyClosed();
    ASSERT_TRUE(card && battle->Board()->Tap(card));
    EXPECT_TRUE(TutorialController::IsComplete(kStages[0]));
}

TEST_F(TargetTutorialMemoryCardsTest, TheBattlesStageCompletesWhenABattleIsBuiltAndStaysOpenWithout) {
    // The step alone on a plain object, before Build has created any controller or scene, shows
    // that starting it does not complete the stage by itself.
    extra_ = engine::GameObject::Create("NoBattle");
    extra_->AddComponent<TargetTutorialMemoryCardsGame>();
    Step(1);
    EXPECT_FALSE(TutorialController::IsComplete(kGameStage)) << "no battle is being built";

    // This scene carries the same step on its TutorialGame node, next to a real battle.
    Build(true);
    Step(1);
    EXPECT_TRUE(TutorialController::IsComplete(kGameStage));
}
