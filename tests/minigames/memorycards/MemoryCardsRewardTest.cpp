// The battle's controller joins the factory, and its reward fills the monster's drops with the guaranteed
// rewards and at most one chance reward.
#include <gtest/gtest.h>

#include "ho/LocationTestSupport.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/memorycards/MemoryCardsGameController.h"
#include "player/GameController.h"
#include "town/map/MapController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace {

using MiniGames::MemoryCards::MemoryCardsGame;
using MiniGames::MemoryCards::MemoryCardsGameController;

class MemoryCardsRewardTest : public qmtest::LocationWorld {
protected:
    MemoryCardsRewardTest() {
        GameController::Instance();
        // A fresh state is made only when state_ is no longer the current one, and it goes into
        // state_ so that the shared pointer keeps it alive.
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
    }
    // The map controller is a singleton, so a monster left here would still be under attack in the
    // next test and break the one that expects none.
    ~MemoryCardsRewardTest() override { MapController::Instance()->attackedMonster.reset(); }
};

TEST_F(MemoryCardsRewardTest, TheFactoryMakesTheBattleControllerForMemoryCards) {
    const auto controller = std::dynamic_pointer_cast<MemoryCardsGameController>(
        MiniGameControllerFactory::GetController(MiniGameType::MemoryCards));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->SettingsPath(), "Settings.MemoryCardsSettings");
}

TEST_F(MemoryCardsRewardTest, TheRewardIsTheGuaranteedDropsAndAtMostOneChanceDrop) {
    auto record = std::make_shared<NPCData::NPCState>();
    record->NPCPath = "NPC.Enemies.Grumbler";
    record->NPCName = "Grumbler";
    // The record handed back replaces the local one, so the monster under attack and the one whose
    // drops are read are the same object.
    record = NPCGenerator::Instance()->npcData()->AddState(record);
    MapController::Instance()->attackedMonster = record;
    // Without an activator the game builds nothing, but knows the attacked monster once built.
    const auto built = MemoryCardsGame::Create(nullptr);
    built->GetReward();
    ASSERT_TRUE(record->DropList.has_value());
    // front() on an empty list is undefined, hence the two fatal checks before an entry is read.
    ASSERT_FALSE(record->DropList->empty());
    EXPECT_EQ(record->DropList->front().Type, "Items.HOTools.LightBulb") << "the guaranteed reward first";
    EXPECT_EQ(record->DropList->front().Count, 1);
    // No seed is set here, so both outcomes must pass: the light bulb alone, or the light bulb and
    // then the magnet.
    EXPECT_LE(record->DropList->size(), 2u);
    if (record->DropList->size() == 2) {
        EXPECT_EQ(record->DropList->back().Type, "Items.HOTools.Magnet");
    }
    built->Dispose();
}

TEST_F(MemoryCardsRewardTest, WithoutAMonsterTheRewardChangesNothing) {
    const auto built = MemoryCardsGame::Create(nullptr);
    EXPECT_EQ(built->Monster(), nullptr);
    built->GetReward();
    // There is no record whose drops could be compared, so the log message shows which way
    // GetReward went.
    EXPECT_TRUE(log_.Contains("no board"));
    built->Dispose();
}

}  // namespace
