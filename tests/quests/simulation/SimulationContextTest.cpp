// The snapshots around one simulated quest and their difference.
#include <gtest/gtest.h>

#include "SimulationTestSupport.h"
#include "ho/HOStatisticsData.h"
#include "ho/launch/UniversalController.h"
#include "quests/simulation/SimulationContext.h"
#include "town/npc/NPCGenerator.h"

namespace contextsim {

// The first three are items that the quest adds, uses up and leaves alone.
const std::string kAdded = "Items.Keys.BrassKey";
const std::string kUsedUp = "Items.PairsTools.PairsHint";
const std::string kKept = "Items.WordsTools.CompleteWord";
const std::string kMonster = "NPC.Enemies.Grumbler";
const std::string kLocation = "Locations.Greenhouse";

// Does not start the world itself, so each test calls StartWorld before it touches the profile or
// the inventory.
class SimulationContextTest : public simtest::SimulationWorld {};

TEST_F(SimulationContextTest, DiffListsWhatTheQuestLeftBehind) {
    StartWorld();
    SetHeld(kAdded, 0);
    SetHeld(kUsedUp, 2);
    SetHeld(kKept, 2);
    auto& kills = *NPCGenerator::Instance()->npcData();
    // One kill, and below one completed location, come before the first snapshot. The later ones
    // then show as growth of a known entry, 2 - 1 = 1, and not as a new entry.
    kills.KillNPC(kMonster);
    const auto& stats = UniversalController::Instance()->HOStatistics();
    ASSERT_TRUE(stats);
    stats->CompleteHO(kLocation);
    const int coins = Profile().Coins();

    SimulationContext context("Q");
    context.TakeSnapshotBefore();
    SetHeld(kAdded, 3);
    SetHeld(kUsedUp, 0);
    kills.KillNPC(kMonster);
    // This kind has no kill before the snapshot, so it must come out as added.
    kills.KillNPC("NPC.Enemies.NewKind");
    stats->CompleteHO(kLocation);
    Profile().SetCoins(coins + 40);
    Profile().SetCoupons(Profile().Coupons() + 2);
    Profile().SimulateEnergyConsuming(Profile().Energy() + 1);  // one unit more than held: the refill counts
    // Were the first snapshot replaced here, it would already hold every change above and the
    // differences would come out as zero.
    context.TakeSnapshotBefore();                               // a second call keeps the first snapshot
    context.TakeSnapshotAfter();
    context.TakeDiff();
    const auto& diff = context.Diff;

    ASSERT_TRUE(diff.Inventory.count(kAdded));
    EXPECT_TRUE(diff.Inventory.at(kAdded).WasAdded);
    EXPECT_EQ(diff.Inventory.at(kAdded).Count, 3);
    // The used-up item was in the first snapshot with 2, so the inventory difference follows the
    // entries of the later snapshot.
    EXPECT_FALSE(diff.Inventory.count(kUsedUp)) << "an item used up has no entry after the quest";
    ASSERT_TRUE(diff.Inventory.count(kKept));
    EXPECT_FALSE(diff.Inventory.at(kKept).WasAdded);
    // An untouched item is still listed, with a count of 0, so an entry alone does not mean that
    // something changed.
    EXPECT_EQ(diff.Inventory.at(kKept).Count, 0);

    ASSERT_TRUE(diff.NPCKills.count(kMonster));
    EXPECT_FALSE(diff.NPCKills.at(kMonster).WasAdded);
    EXPECT_EQ(diff.NPCKills.at(kMonster).Count, 1) << "by Total";
    ASSERT_TRUE(diff.NPCKills.count("NPC.Enemies.NewKind"));
    EXPECT_TRUE(diff.NPCKills.at("NPC.Enemies.NewKind").WasAdded);
    EXPECT_EQ(diff.NPCKills.at("NPC.Enemies.NewKind").Count, 1);
    ASSERT_TRUE(diff.HOCompletes.count(kLocation));
    EXPECT_EQ(diff.HOCompletes.at(kLocation).Count, 1);

    EXPECT_EQ(diff.Coins, 40);
    EXPECT_EQ(diff.Coupons, 2);
    // Spending energy gives a positive figure, although coins and coupons are positive when
    // gained.
    EXPECT_GT(diff.Energy, 0);
    EXPECT_GT(diff.EnergyRecoveryTime, 0.f);

    context.DebugLog = "\nsomething";
    // Drops the snapshots and the log together and marks the context as not valid.
    context.InvalidateAll();
    EXPECT_FALSE(context.Valid);
    EXPECT_EQ(context.before, nullptr);
    EXPECT_FALSE(context.playerInfo || context.inventory || context.NPCList || context.HOStatistics);
    EXPECT_TRUE(context.DebugLog.empty());
}

TEST_F(SimulationContextTest, SnapshotsAreCopiesNotTheLiveState) {
    StartWorld();
    SetHeld(kKept, 2);
    SimulationContext context("Q");
    context.TakeSnapshotBefore();
    ASSERT_TRUE(context.before && context.before->Valid);
    SetHeld(kKept, 5);
    NPCGenerator::Instance()->npcData()->KillNPC(kMonster);
    const auto held = context.before->inventory->GetInventoryItem(kKept);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Count, 2);
    // Either no record of the monster or one with a total of 0 will do; only the later kill must
    // not show.
    EXPECT_FALSE(context.before->NPCList->Find(kMonster) && (*context.before->NPCList->Find(kMonster))->Total > 0);
}

// Plain arithmetic with no world behind it: 5400 s / 60 = 90 min, and 90 / 60 = 1.5 h.
TEST(SimulationDiffTest, RecoveryTimeReadsInMinutesAndHours) {
    SimulationDiff diff;
    diff.EnergyRecoveryTime = 5400.f;
    EXPECT_FLOAT_EQ(diff.EnergyRecoveryTimeSec(), 5400.f);
    EXPECT_FLOAT_EQ(diff.EnergyRecoveryTimeMin(), 90.f);
    EXPECT_FLOAT_EQ(diff.EnergyRecoveryTimeHours(), 1.5f);
}

}  // namespace contextsim
