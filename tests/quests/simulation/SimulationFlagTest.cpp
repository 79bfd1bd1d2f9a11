// The hub's simulation flag: what the tasks hear and what a hub built under it leaves unloaded.
#include <gtest/gtest.h>

#include "SimulationTestSupport.h"
#include "quests/QuestTaskHooks.h"

namespace simflag {

class SimulationFlagTest : public simtest::SimulationWorld {
protected:
    ~SimulationFlagTest() override { GameController::SetSimulation(false); }
};

TEST_F(SimulationFlagTest, TheTasksHearTheHubsFlag) {
    StartWorld();
    EXPECT_FALSE(GameController::IsSimulation()) << "the game never sets it";
    EXPECT_FALSE(QuestTaskHooks::Simulation());
    GameController::SetSimulation(true);
    EXPECT_TRUE(QuestTaskHooks::Simulation());
}

TEST_F(SimulationFlagTest, AHubBuiltWhileSimulatingLoadsNoQuestData) {
    GameController::SetSimulation(true);
    Load(questtest::Record("Root", R"({"name":"Root"})") + questtest::UnmetRootQuest("Q"));
    GameController::Instance();
    ASSERT_TRUE(Runtime());
    EXPECT_EQ(Runtime()->Storage().Count(), 0);

    GameController::SetSimulation(false);
    LogicControllersList::DisposeAll();
    GameController::Instance();  // a hub built in the game loads it
    ASSERT_TRUE(Runtime());
    EXPECT_EQ(Runtime()->Storage().Count(), 2);
}

}  // namespace simflag
