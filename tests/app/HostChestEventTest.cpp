// The timed chest event in the running game over a level-3 save holding ten acorns, while this week's
// period runs: the scripted player taps the event's pad in the town and opens the first chest; the next run's
// save holds the chest's cost spent, the chest recorded and its reward, once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "HostRunSupport.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "ho_ui/panels/HORedRewardSettings.h"
#include "platform/base/Files.h"
#include "platform/engine/scenes/Time.h"
#include "platform/image/Png.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

// Each test first builds a save with a chosen number of acorns, then starts the host on that data
// folder as a separate run and judges it by its exit code, its output.log and the save it leaves.
// ReadChests turns a save into a ChestFacts, so the state before and after a run can be compared
// field by field. The save is the only state passed from one run to the next, so the fixture must
// be finished before the first run starts.
const std::string Acorn = "Items.Others.Acorn";

// The progress fixture at level 3 holding `acorns` acorns, in "game.sav" and both backups.
bool MakeChestFixture(const std::string& dir, int acorns, std::string& why) {
    if (!MakeProgressFixture(dir, 10, why, 4)) return false;
    const std::string save = dir + "/Saves/game.sav";
    const bool edited = WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto item = state.GetModel<ItemModel>(Acorn);
        if (!inventory || !item) return false;
        inventory->AddInventoryItem(item, acorns, false);
        // The result of the write becomes the result of the edit, so a save that fails to write is
        // reported like a missing model.
        return state.SaveToFile(save);
    });
    if (!edited) {
        why = "the acorns could not be written";
        return false;
    }
    // Pending background saves must end first, or the copies below could be taken from a save that
    // is still being written.
    CurrentGameState::WaitForAsyncSaves();
    std::error_code ec;
    // With both backups replaced, all three files hold the same number of acorns.
    for (const char* copy : {".bak", ".intermediate"})
        std::filesystem::copy_file(save, save + copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) why = ec.message();
    return !ec;
}

// The counts start at -1 to keep "not read" apart from a real zero.
struct ChestFacts {
    int acorns = -1, lastPeriod = -1, coins = -1, bulbs = -1;
    int thisWeek = -1;  // the shipped period holding the wall clock's UTC time now
    std::vector<int> received;
};

ChestFacts ReadChests(const std::string& save) {
    ChestFacts f;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto settings = state.GetModel<HORedRewardSettings>(HORedRewardSettings::Path);
        const auto data = settings ? settings->RedRewardSettingsData() : nullptr;
        // This check comes before the first assignment, so a save lacking one of these models
        // leaves every field at its default.
        if (!inventory || !info || !data) return false;
        const auto held = inventory->GetInventoryItem(Acorn);
        // An item with no inventory entry counts as 0, not -1: spending the last acorn may leave
        // either no entry or an empty one.
        f.acorns = held ? held->Count : 0;
        const auto bulbs = inventory->GetInventoryItem("Items.HOTools.LightBulb");
        f.bulbs = bulbs ? bulbs->Count : 0;
        f.coins = info->Coins();
        f.received = data->RewardReceived;
        f.lastPeriod = data->LastQuestPeriodNum;
        // The system clock counts from the Unix epoch; the offset moves it to the engine's time
        // count, which the intervals are compared in.
        const std::int64_t now = engine::kUnixEpochMs + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                            std::chrono::system_clock::now().time_since_epoch())
                                                            .count();
        // The first interval that holds the time wins and ends the loop: if that is the third,
        // thisWeek is 2. It stays -1 when none does.
        for (std::size_t i = 0; i < settings->DateTimeIntervals.size() && f.thisWeek < 0; ++i)
            if (settings->DateTimeIntervals[i].IsInside(now)) f.thisWeek = static_cast<int>(i);
        return true;
    });
    return f;
}

// The second run has no script, so it opens no further chest; a reward paid again at its start
// would show as 300 coins instead of 150.
TEST(HostChestEvent, TheScriptedPlayerOpensTheFirstChestFromTheEventsPad) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeChestFixture(data.path(), 10, why)) << why;
    const ChestFacts before = ReadChests(data / "Saves/game.sav");
    ASSERT_EQ(before.acorns, 10);
    const std::string shot = data / "chest.png";
    const HostRun run = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--fast", "--seconds", "15",
                                 "--script", qmtest::FixturePath("scripts/chest_open.json"), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "Window created: Squirrel_SquirrelWindow")) << log;
    EXPECT_TRUE(Has(log, "Window created: BoughtWindow_BoughtWindow")) << "the first chest opened";
    const auto picture = engine::image::LoadPng(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1920);

    // The next start finds it all saved, once.
    const HostRun again = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--fast", "--seconds", "3"});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    const ChestFacts after = ReadChests(data / "Saves/game.sav");
    EXPECT_EQ(after.acorns, 0);
    // The braces make a list of one element, chest index 0; parentheses would make an empty list.
    EXPECT_EQ(after.received, std::vector<int>{0});
    // This must stop the test, since two values of -1 would pass the comparison below.
    ASSERT_GE(after.thisWeek, 0) << "the shipped periods run through 2035";
    EXPECT_EQ(after.lastPeriod, after.thisWeek);
    EXPECT_EQ(after.coins, before.coins + 150) << "the small chest's coins, once";
    EXPECT_EQ(after.bulbs, before.bulbs + 1);
}

TEST(HostChestEvent, TheAutoplayClosesTheEventWindowAWonPlaysAcornsOpen) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeChestFixture(data.path(), 0, why)) << why;
    const HostRun run = RunHost({"--data-dir", data.path(), "--autoplay", "--fast", "--seconds", "60"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto mode = log.find("GUIModifiers:TextMode RedReward");
    ASSERT_NE(mode, std::string::npos) << "the level-3 play marks a reward in red: " << log;
    // The search starts at the mode line, so only a window opened after the play began counts.
    const auto opened = log.find("Window created: Squirrel_SquirrelWindow", mode);
    ASSERT_NE(opened, std::string::npos) << log;
    EXPECT_NE(log.find("Autoplay: closed the chest event window", opened), std::string::npos) << log;
    const ChestFacts after = ReadChests(data / "Saves/game.sav");
    EXPECT_GT(after.acorns, 0) << "the red finds' acorns are kept";
    // An unreadable save would also give an empty list, but its -1 acorns fail the check above.
    EXPECT_TRUE(after.received.empty()) << "no chest opened by the autoplay";
}

}  // namespace
