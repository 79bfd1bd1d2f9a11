// The host plays a demo location (the hidden-object one, the picture puzzle, the mahjong, the flow, the words, the
// pairs, the bingo) and is killed (SIGKILL) at points from its last find or swap to its save in the town. Whatever save
// it leaves, the play counts wholly or not at all: its points, its completion and its coins and experience (granted, or
// waiting as drops that land once on the next start), never twice and never points without rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace hosttest;
constexpr int kShortPlaySeconds = 40;
// A location and the log line of each step of its play (the puzzle's and the mahjong's deals differ from run
// to run: their last swap or pair only).
struct Played {
    std::string name, milestone;
    // A quest the play meets, and what it pays once its window is closed in the town: a kill before that
    // leaves it met and unpaid.
    std::string quest = {};
    int questCoins = 0, questExperience = 0;
    // A tool the play spends once: held one fewer exactly when the play counts.
    std::string tool = {};
    // Seconds the host runs: long enough for the play and the way back to the town.
    int seconds = kShortPlaySeconds;
    // Seeds the play's draws when not 0, so that every run plays the reference's game (a long play's
    // draws otherwise differ from run to run, and with them how long it takes).
    int seed = 0;
};

class PlayCrash : public ::testing::TestWithParam<Played> {
protected:
    std::vector<std::string> PlayArgs(const std::string& dir) const {
        std::vector<std::string> args{
            "--data-dir", dir,         "--fast",          "--seconds",    std::to_string(GetParam().seconds),
            "--autoplay", "--verbose", "--play-location", GetParam().name};
        if (GetParam().seed != 0) args.insert(args.end(), {"--seed", std::to_string(GetParam().seed)});
        return args;
    }
    SaveFacts Read(const std::string& path, int addCoinsDrop = 0) const {
        return ReadSave(path, addCoinsDrop, "Locations." + GetParam().name);
    }
    const std::string kFound = GetParam().milestone;
    const std::string kWon = "Autoplay: won Locations." + GetParam().name + ", score ";
};

TEST_P(PlayCrash, AKilledPlayCountsWhollyOrNotAtAllAndItsRewardsLandOnce) {
    // A long play takes over two minutes a run under ThreadSanitizer: there it is killed at fewer points, so that
    // its runs stay within the suite's bound.
    int points = 8;
#if defined(__SANITIZE_THREAD__)
    if (GetParam().seconds > kShortPlaySeconds) points = 3;
#endif
    // A player who has been in the town once: the save every run starts from.
    qmtest::TempDir base;
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const SaveFacts before = Read(base / "Saves/game.sav");
    const std::string& tool = GetParam().tool;
    const int toolsBefore = tool.empty() ? 0 : HeldInSave(base / "Saves/game.sav", tool);
    ASSERT_GE(before.coins, 0);
    ASSERT_EQ(before.pending, 0u);
    const auto copyOfBase = [&](const qmtest::TempDir& dir) {
        fs::copy(base.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };

    // The whole run, unkilled: how many finds, how long from the last to the end, and what the play earns.
    qmtest::TempDir whole;
    copyOfBase(whole);
    const WatchedRun ref =
        WatchHost(PlayArgs(whole.path()), kFound, kWon, std::numeric_limits<int>::max(), -1, std::chrono::minutes(8));
    ASSERT_GT(ref.marks, 0);
    ASSERT_GT(ref.score, 0);
    const SaveFacts after = Read(whole / "Saves/game.sav");
    ASSERT_EQ(after.completions, before.completions + 1);
    ASSERT_EQ(after.points, before.points + ref.score);
    ASSERT_EQ(after.pending, 0u) << "the rewards landed in the town";
    const int coins = after.coins - before.coins, experience = after.experience - before.experience;
    ASSERT_GT(coins, 0);
    ASSERT_GT(experience, 0);
    if (!tool.empty()) {
        ASSERT_EQ(HeldInSave(whole / "Saves/game.sav", tool), toolsBefore - 1) << tool;
    }

    // Kill points spread over that span, one drawn in each of `points` equal parts of it. A killed run may take longer
    // than the reference on a loaded machine, but not many times as long.
    const auto limit = std::max<std::chrono::milliseconds>(
        std::chrono::minutes(2),
        std::chrono::milliseconds(static_cast<long long>(ref.ms * 2)) + std::chrono::seconds(30));
    std::mt19937 rng(31);
    int played = 0;
    KillTally kills;
    for (int k = 0; k < points; ++k) {
        double delay = ref.afterLast * (k + std::uniform_real_distribution<double>(0, 1)(rng)) / points;
        auto holder = std::make_unique<qmtest::TempDir>();
        copyOfBase(*holder);
        WatchedRun run = WatchHost(PlayArgs(holder->path()), kFound, kWon, ref.marks, delay, limit);
        if (!run.killed && run.afterLast > 0 && run.afterLast < delay) {
            // This run was quicker than the reference and ended first: the same point of its own span, in a
            // fresh copy.
            delay *= run.afterLast / ref.afterLast;
            holder = std::make_unique<qmtest::TempDir>();
            copyOfBase(*holder);
            run = WatchHost(PlayArgs(holder->path()), kFound, kWon, ref.marks, delay, limit);
        }
        const qmtest::TempDir& dir = *holder;
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the last find or swap";
        kills.Add(run.killed, at);
        ASSERT_EQ(run.marks, ref.marks) << at;
        const std::string save = dir / "Saves/game.sav";
        SaveFacts s = Read(save);
        ASSERT_GE(s.coins, 0) << at << ": the save did not load";
        if (s.completions == before.completions) {
            EXPECT_EQ(s.points, before.points) << at;
            EXPECT_EQ(s.coins, before.coins) << at;
            EXPECT_EQ(s.experience, before.experience) << at;
            EXPECT_EQ(s.pending, 0u) << at;
            if (!tool.empty()) {
                EXPECT_EQ(HeldInSave(save, tool), toolsBefore) << at << ": " << tool;
            }
            continue;
        }
        ++played;
        if (!tool.empty()) {
            EXPECT_EQ(HeldInSave(save, tool), toolsBefore - 1) << at << ": " << tool;
        }
        ASSERT_EQ(s.completions, before.completions + 1) << at;
        ASSERT_GT(run.score, 0) << at;
        EXPECT_EQ(s.points, before.points + run.score) << at;
        int unpaidCoins = 0, unpaidExperience = 0;
        if (!GetParam().quest.empty() &&
            SavedQuestStates(save, {GetParam().quest})[0] != QuestModel::QuestState::Dismissed) {
            unpaidCoins = GetParam().questCoins;
            unpaidExperience = GetParam().questExperience;
        }
        EXPECT_EQ(s.coins + s.pendingCoins, before.coins + coins - unpaidCoins) << at;
        EXPECT_EQ(s.experience + s.pendingExperience, before.experience + experience - unpaidExperience) << at;
        if (s.pending == 0) continue;
        // The waiting rewards land on the next start, once (the airships it taps pay their own coins).
        const std::string logBefore = engine::files::ReadAll(dir / "output.log").value_or("");
        // Long enough for the start-up windows, the drops' idle and their flight on a loaded machine.
        const HostRun next =
            RunHost({"--data-dir", dir.path(), "--fast", "--seconds", "40", "--autoplay", "--town-only"});
        ASSERT_EQ(next.exitCode, 0) << at << next.out << next.err;
        s = Read(save);
        EXPECT_EQ(s.pending, 0u) << at;
        EXPECT_EQ(s.coins - AirshipCoinsPaid(LogSince(dir.path(), logBefore)), before.coins + coins - unpaidCoins)
            << at;
        EXPECT_EQ(s.experience, before.experience + experience - unpaidExperience) << at;
        EXPECT_EQ(s.completions, before.completions + 1) << at;
    }
    kills.Report("between the last find or swap and the run's end");
    // The kills spread over the span the whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
    EXPECT_GT(played, 0) << "no kill came after the play's save";
}

INSTANTIATE_TEST_SUITE_P(
    Locations, PlayCrash,
    ::testing::Values(Played{"Greenhouse", "Autoplay: found ", kSeedQuest, kSeedQuestCoins, kSeedQuestExperience},
                      Played{"PaintedScreen", ", the last swap"},
                      Played{"TeaPavilion", ", the last pair", "", 0, 0, "Items.MahjongTools.Bomb"},
                      Played{"Switchboard", "Autoplay: completed cable ", "", 0, 0,
                             "Items.FlowTools.ShowValidTubeHint"},
                      Played{"ReadingRoom", ", the last row", "", 0, 0, "Items.WordsTools.TwoLetters"},
                      Played{"CuriosityShop", ", the last pair", "", 0, 0, "Items.PairsTools.PairsHint"},
                      Played{"LanternFair", ", the last card", "", 0, 0, "Items.BingoTools.RandomNumbersHint", 300, 7}),
    [](const auto& info) { return info.param.name; });

}  // namespace
