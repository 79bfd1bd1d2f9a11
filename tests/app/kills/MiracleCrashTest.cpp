// The host's miracle build killed (SIGKILL) at points from the build to the save after it. Whatever save it
// leaves, the build happened wholly or not at all: the parts are still held and no record exists, or the parts
// are spent and the record stands at level 0, never spent twice or built for nothing. A killed collection of
// the bell's waiting reward grants it once with the next run linked, or leaves it waiting with nothing granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"
#include "town/miracles/MiracleOfTheWorldModel.h"

namespace {

using namespace hosttest;

struct BellFacts {
    bool loaded = false, built = false;
    int level = -1, bronze = -1, rope = -1;
};

BellFacts ReadFacts(const std::string& save) {
    BellFacts f;
    f.loaded = WithSave(save, [&](QuillmereCGS& state) {
        const auto miracle = state.GetModel<MiracleOfTheWorldModel>("Miracles.StoneBell");
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!miracle || !inventory) return false;
        if (const auto data = miracle->Data()) {
            f.built = true;
            f.level = data->CurrentLevel;
        }
        const auto held = [&](const std::string& path) {
            const auto entry = inventory->GetInventoryItem(path);
            return entry ? entry->Count : 0;
        };
        f.bronze = held(kBellBronze);
        f.rope = held(kBellRope);
        return true;
    });
    return f;
}

}  // namespace

TEST(MiracleCrash, AKilledBuildSpendsThePartsAndRecordsTheBellTogetherOrNotAtAll) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeMiracleFixture(base.path(), why)) << why;
    const BellFacts before = ReadFacts(base / "Saves/game.sav");
    ASSERT_TRUE(before.loaded);
    ASSERT_FALSE(before.built);
    ASSERT_EQ(before.bronze, 2);
    const std::vector<std::string> args{
        "--autoplay", "--town-only", "--verbose", "--fast",
        "--seconds",  "12",          "--script",  qmtest::FixturePath("scripts/miracle_build.json")};
    const std::string built = "Miracle built: StoneBell";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, built, killAfter);
    };

    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const BellFacts after = ReadFacts(whole / "Saves/game.sav");
    ASSERT_TRUE(after.built);
    ASSERT_EQ(after.bronze, 0);

    // The kill points spread over the rest of the run, the save at quit included.
    const double span = ref.afterLast;
    KillTally kills;
    for (const double delay : SpreadKillDelays(span, 5, 66)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the build";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const BellFacts s = ReadFacts(dir / "Saves/game.sav");
        ASSERT_TRUE(s.loaded) << at << ": the save did not load";
        if (s.built) {
            EXPECT_EQ(s.level, 0) << at;
            EXPECT_EQ(s.bronze, 0) << at << ": the parts went with the build";
            EXPECT_EQ(s.rope, 0) << at;
        } else {
            EXPECT_EQ(s.bronze, before.bronze) << at << ": nothing spent without the bell";
            EXPECT_EQ(s.rope, before.rope) << at;
        }
    }
    kills.Report("between the build and the run's end");
    // The kills spread over the span a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}

namespace {

struct RewardFacts {
    bool loaded = false, waiting = false, running = false;
    int coins = -1;  // held and still flying to the counter
};

RewardFacts ReadReward(const std::string& save) {
    RewardFacts f;
    f.loaded = WithSave(save, [&](QuillmereCGS& state) {
        const auto miracle = state.GetModel<MiracleOfTheWorldModel>("Miracles.StoneBell");
        const auto data = miracle ? miracle->Data() : nullptr;
        if (!data) return false;
        f.waiting = data->RewardReady;
        f.running = miracle->GetLinkedTimer(miracle->ProductionTimerName()) != nullptr;
        return true;
    });
    const SaveFacts money = ReadSave(save);
    f.coins = money.coins + money.pendingCoins;
    return f;
}

}  // namespace

TEST(MiracleCrash, AKilledCollectionGrantsTheRewardOnceAndLeavesTheNextRunOrKeepsItWaiting) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeMiracleRewardFixture(base.path(), why)) << why;
    const RewardFacts before = ReadReward(base / "Saves/game.sav");
    ASSERT_TRUE(before.loaded);
    ASSERT_TRUE(before.waiting);
    const std::vector<std::string> args{
        "--autoplay", "--town-only", "--verbose", "--fast",
        "--seconds",  "6",           "--script",  qmtest::FixturePath("scripts/miracle_collect.json")};
    const std::string collected = "Miracle reward collected: StoneBell";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, collected, killAfter);
    };

    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const RewardFacts after = ReadReward(whole / "Saves/game.sav");
    ASSERT_FALSE(after.waiting);
    ASSERT_TRUE(after.running) << "the next cycle";
    const int reward = after.coins - before.coins;
    ASSERT_GT(reward, 0);

    const double span = ref.afterLast;
    KillTally kills;
    for (const double delay : SpreadKillDelays(span, 5, 68)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the collection";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const RewardFacts s = ReadReward(dir / "Saves/game.sav");
        ASSERT_TRUE(s.loaded) << at << ": the save did not load";
        if (s.waiting) {
            EXPECT_EQ(s.coins, before.coins) << at << ": nothing granted while the reward waits";
        } else {
            EXPECT_EQ(s.coins, before.coins + reward) << at << ": granted once";
            EXPECT_TRUE(s.running) << at << ": the next cycle's run";
        }
    }
    kills.Report("between the collection and the run's end");
    // The kills spread over the span a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
