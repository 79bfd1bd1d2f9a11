/*
 * Sets up a memory card battle that tests can play card by card. The fixture puts a monster's
 * record under attack; Build turns the JSON from Scene into live objects and picks the finished
 * game up from the launcher. A test then calls Settle to wait for the board and Attempt to turn
 * two cards chosen by Pair. Much of the state lies in singletons, so the destructor takes the
 * scene down and resets them for the next test.
 */
#pragma once
// A battle on the shipped demo world without its scene: a scene like the shipped one written as a template,
// the attacked monster a record of its own, the battle window opened for real.
#include <memory>
#include <string>
#include <utility>

#include "core/text/Randomizer.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/memorycards/BattleFailedView.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/memorycards/MemoryCardsView.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerInfoModifiers.h"
#include "town/map/MapController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace memorycardstest {

using MiniGames::MemoryCards::BattleFailedView;
using MiniGames::MemoryCards::Board;
using MiniGames::MemoryCards::Card;
using MiniGames::MemoryCards::MemoryCardsGame;

// A battle scene like the shipped one: the card and two board templates beside the activator.
inline std::string Scene() {
    auto board = [](const std::string& name, int columns, int rows) {
        std::string slots;
        // Slots run row by row from the top left, 110 units apart across and 140 down: in the 4x5
        // board slot 6 is column 2, row 1, at (220, -140). The first slot gets no comma before it,
        // which keeps the JSON valid.
        for (int i = 0; i < columns * rows; ++i)
            slots += std::string(i ? ", " : "") + R"({"name": "Slot)" + std::to_string(i) + R"(", "position": [)" +
                     std::to_string(110 * (i % columns)) + ", " + std::to_string(-140 * (i / columns)) + ", 0]}";
        return R"({"name": ")" + name +
               R"(", "active": false, "components": [{"type": "MemoryCardsBoard", "CountX": )" +
               std::to_string(columns) + R"(, "CountY": )" + std::to_string(rows) + R"(, "Offset": [5, -20, 0]}],
                   "children": [)" +
               slots + "]}";
    };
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
        "layouts": ["../Templates/Board-4x5", "../Templates/Board-2x3"]}]}]})";
}

class MemoryCardsWorld : public qmtest::HUDWorld {
protected:
    MemoryCardsWorld() {
        GameController::Instance();
        record_ = std::make_shared<NPCData::NPCState>();
        record_->NPCPath = "NPC.Enemies.Grumbler";
        record_->NPCName = "Grumbler";
        record_ = NPCGenerator::Instance()->npcData()->AddState(record_);
        MapController::Instance()->attackedMonster = record_;
        // The hook is static: a test may put its own in its place, and the destructor brings this
        // one back.
        savedOffer_ = BattleFailedView::openBuyOffer;
    }
    ~MemoryCardsWorld() override {
        BattleFailedView::openBuyOffer = savedOffer_;
        if (auto m = PlayerController::Instance()->Modifiers()) m->MonsterKill = false;
        // scene_ gives null when Build never ran or the scene is already gone. The scene goes
        // before the references to the game are dropped, so the game is still alive while its
        // objects are destroyed.
        if (auto* go = scene_.Get()) engine::GameObject::DestroyImmediate(go);
        launcher->Game.reset();
        battle.reset();
        MiniGameControllerFactory::DisposeCurrent();
        MapController::Instance()->attackedMonster.reset();
        MapController::Instance()->attackItemsSpent.clear();
        MapController::Instance()->attackEnergySpent = 0;
    }
    // The scene wakes (the game is built) and starts; then the cards fall in until the board takes taps.
    void Build(int seed = 3) {
        // Seeded before the scene exists, because the game is built while the scene is
        // instantiated; the same seed then repeats the same random choices.
        Randomizer::InitState(seed);
        ASSERT_TRUE(MiniGameControllerFactory::Create(MiniGameType::MemoryCards));
        auto tpl = engine::Resources::ParseTemplate(Scene(), "battle");
        ASSERT_TRUE(tpl);
        auto* go = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(go);
        scene_ = go;
        battle = std::dynamic_pointer_cast<MemoryCardsGame>(launcher->Game);
        // A failed fatal check leaves only Build, not the test that called it, so battle can still
        // be null when the caller goes on.
        ASSERT_TRUE(battle);
        Step(1);
    }
    void Settle() {
        Seconds(2.f);
        ASSERT_EQ(battle->Board()->State(), Board::StateType::Idle);
    }
    // Two closed cards with the same (or different) pictures.
    std::pair<Card*, Card*> Pair(bool same) const {
        // Returns the first fitting pair in board order. With closed cards of ids 1, 2, 1, a true
        // flag gives the first and third, a false one the first and second. If nothing fits, both
        // pointers are null and Attempt fails before tapping.
        const auto& cards = battle->Board()->Cards();
        for (const auto& a : cards)
            for (const auto& b : cards)
                if (a.Get() != b.Get() && a->State() == Card::StateType::Closed &&
                    b->State() == Card::StateType::Closed && (a->Id() == b->Id()) == same)
                    return {a.Get(), b.Get()};
        return {nullptr, nullptr};
    }
    // Taps both cards and waits until they have turned and been checked.
    void Attempt(bool same) {
        // Both cards are chosen before the first tap, since Pair passes over a card that is no
        // longer closed.
        auto [a, b] = Pair(same);
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(battle->Board()->Tap(a));
        Seconds(0.3f);
        ASSERT_TRUE(battle->Board()->Tap(b));
        Seconds(0.3f);
    }
    std::string PlayerLabel() const {
        auto* view = battle->View();
        // A missing view or label becomes a readable text, so a comparison fails with a message
        // instead of a crash on null.
        auto* label = view ? view->playerHealthLabel.Get(view) : nullptr;
        return label ? label->text() : "(no label)";
    }

    engine::Ref<engine::GameObject> scene_;
    std::shared_ptr<MemoryCardsGame> battle;
    std::shared_ptr<NPCData::NPCState> record_;
    decltype(BattleFailedView::openBuyOffer) savedOffer_;
};

}  // namespace memorycardstest
