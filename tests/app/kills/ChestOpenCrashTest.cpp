// The host's opening of the chest event's first chest killed (SIGKILL) at points from the event window's
// creation to the save at quit, then started again. Whatever save each leaves, the chest went wholly or not at
// all: the ten acorns held, no chest recorded and no reward, or the cost spent, the chest recorded and its
// reward given, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "ho_ui/panels/HORedRewardSettings.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

const std::string kAcorn = "Items.Others.Acorn";
// The acorns given equal the chest's cost, so an opened chest leaves exactly 0. These figures are
// written out here rather than read from the game: if its data changes, the check of the whole run
// reports the mismatch first.
constexpr int kAcorns = 10, kChestCoins = 150, kChestBulbs = 1;  // the first chest's cost and reward

// The counts start at -1, which no successful read gives, so a save that was not read can't pass
// for one holding zero.
struct ChestOpenFacts {
    bool loaded = false;
    int acorns = -1, coins = -1, bulbs = -1;
    std::vector<int> received;
};

// The models are all checked before the first field is set, so a failed read leaves each count at
// -1. An item with no inventory entry counts as 0, the same as one spent to nothing.
ChestOpenFacts ReadChestOpen(const std::string& save) {
    ChestOpenFacts f;
    f.loaded = WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto settings = state.GetModel<HORedRewardSettings>(HORedRewardSettings::Path);
        const auto data = settings ? settings->RedRewardSettingsData() : nullptr;
        if (!inventory || !info || !data) return false;
        const auto acorns = inventory->GetInventoryItem(kAcorn);
        f.acorns = acorns ? acorns->Count : 0;
        const auto bulbs = inventory->GetInventoryItem("Items.HOTools.LightBulb");
        f.bulbs = bulbs ? bulbs->Count : 0;
        f.coins = info->Coins();
        f.received = data->RewardReceived;
        return true;
    });
    return f;
}

// The chest record decides which state the rest must match. The amounts are exact: from 500 coins
// an opened chest must give 650, and a second grant (800) fails. A failed ASSERT here returns from
// this helper only, so the caller goes on.
void ExpectWholeOrNone(const ChestOpenFacts& s, const ChestOpenFacts& before, const std::string& at) {
    ASSERT_TRUE(s.loaded) << at << ": the save did not load";
    if (s.received.empty()) {
        EXPECT_EQ(s.acorns, kAcorns) << at << ": spent without the chest";
        EXPECT_EQ(s.coins, before.coins) << at << ": rewarded without the chest";
        EXPECT_EQ(s.bulbs, before.bulbs) << at;
    } else {
        // Chest 0 must be recorded once: {0, 0} fails as well.
        EXPECT_EQ(s.received, std::vector<int>{0}) << at;
        EXPECT_EQ(s.acorns, 0) << at << ": the chest without its cost";
        EXPECT_EQ(s.coins, before.coins + kChestCoins) << at << ": the reward not once";
        EXPECT_EQ(s.bulbs, before.bulbs + kChestBulbs) << at;
    }
}

}  // namespace

TEST(ChestOpenCrash, AKilledChestOpeningSpendsRecordsAndRewardsTogetherOrNotAtAll) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeProgressFixture(base.path(), 10, why, 4)) << why;  // level 3: the event's level
    const std::string save = base / "Saves/game.sav";
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto item = state.GetModel<ItemModel>(kAcorn);
        if (!inventory || !item) return false;
        inventory->AddInventoryItem(item, kAcorns, false);
        return state.SaveToFile(save);
    }));
    CurrentGameState::WaitForAsyncSaves();
    // The side copies get the acorns too, so a start that falls back on one of them still has the
    // ten to spend.
    for (const char* copy : {".bak", ".intermediate"})
        std::filesystem::copy_file(save, save + copy, std::filesystem::copy_options::overwrite_existing);
    const ChestOpenFacts before = ReadChestOpen(save);
    ASSERT_EQ(before.acorns, kAcorns);

    const std::vector<std::string> args{
        "--autoplay", "--town-only", "--verbose", "--fast",
        "--seconds",  "8",           "--script",  qmtest::FixturePath("scripts/chest_open.json")};
    const std::string opened = "Window created: Squirrel_SquirrelWindow";
    // Each run plays on its own copy of the base folder, so no kill affects the next. A negative
    // delay lets the run finish.
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, opened, killAfter);
    };
    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const ChestOpenFacts after = ReadChestOpen(whole / "Saves/game.sav");
    // Without this, a script that never opened the chest would pass each later check by the
    // untouched branch.
    ASSERT_EQ(after.received, std::vector<int>{0}) << "the whole run opens the chest";
    ExpectWholeOrNone(after, before, "the whole run");

    // The kill points spread over the tap on the chest, its flight and opening, the grant and the save at quit.
    KillTally kills;
    for (const double delay : SpreadKillDelays(ref.afterLast, 4, 106)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the window opened";
        kills.Add(killed.killed, at);
        // The save is read before the restart, which may write to the same folder.
        ExpectWholeOrNone(ReadChestOpen(dir / "Saves/game.sav"), before, at);
        // This start has no script to tap the chest, so it shows whether loading the killed run's
        // save upsets the balance of cost, record and reward.
        const HostRun restart =
            RunHost({"--data-dir", dir.path(), "--fast", "--autoplay", "--town-only", "--seconds", "3"});
        ASSERT_EQ(restart.exitCode, 0) << at << restart.out << restart.err;
        ExpectWholeOrNone(ReadChestOpen(dir / "Saves/game.sav"), before, at + ", then started again");
    }
    kills.Report("between the event window's opening and the run's end");
    // Of four kills at least two must land: one gives 2 against 4 and fails.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
