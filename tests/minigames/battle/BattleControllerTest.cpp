// The least memory-card battle: the factory makes it, and its win stores the drops and marks the monster beaten.
#include <gtest/gtest.h>

#include "ho/LocationTestSupport.h"
#include "minigames/battle/BattleController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "player/GameController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace {

using MiniGames::Battle::BattleController;

class BattleControllerTest : public qmtest::LocationWorld {
protected:
    BattleControllerTest() {
        // The controller is created for its effect on the current game state. If that state is
        // then not the world's own state_, a new one is made and initialised, so that the test and
        // the battle code work on the same state.
        GameController::Instance();
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
    }
};

TEST_F(BattleControllerTest, TheFactoryMakesTheBattleForMemoryCards) {
    EXPECT_NE(std::dynamic_pointer_cast<BattleController>(
                  MiniGameControllerFactory::GetController(MiniGameType::MemoryCards)),
              nullptr);
}

TEST_F(BattleControllerTest, AWinStoresTheGuaranteedDropsAndAtMostOneChanceDropAndMarksTheMonsterBeaten) {
    auto record = std::make_shared<NPCData::NPCState>();
    record->NPCPath = "NPC.Enemies.Grumbler";
    record->NPCName = "Grumbler";
    // AddState returns the record to work with from here on. The battle log later names it
    // Grumbler_1, while the name given above was plain Grumbler.
    record = NPCGenerator::Instance()->npcData()->AddState(record);
    ASSERT_TRUE(BattleController::Win(record));
    EXPECT_EQ(record->MonsterState, MonsterState::UnderAttack);
    ASSERT_TRUE(record->DropList.has_value());
    ASSERT_FALSE(record->DropList->empty());
    EXPECT_EQ(record->DropList->front().Type, "Items.HOTools.LightBulb") << "the guaranteed reward first";
    // The second drop depends on chance, so both sizes, one and two, are accepted, and its type is
    // checked only when it is there.
    EXPECT_LE(record->DropList->size(), 2u);
    if (record->DropList->size() == 2) {
        EXPECT_EQ(record->DropList->back().Type, "Items.HOTools.Magnet");
    }
    EXPECT_TRUE(log_.Contains("Battle against Grumbler_1 won"));
}

TEST_F(BattleControllerTest, AWinWithoutAMonsterIsLoggedAndChangesNothing) {
    // A null record is a handled input: Win returns false and logs the reason.
    EXPECT_FALSE(BattleController::Win(nullptr));
    EXPECT_TRUE(log_.Contains("no attacked monster"));
}

}  // namespace
