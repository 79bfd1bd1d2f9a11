// The host plays the demo location and is killed (SIGKILL) at points from its last find to its save in the
// town. Whatever save it leaves, the play counts wholly or not at all: its points, its completion and its
// coins and experience (granted, or waiting as drops that land once on the next start), never twice and
// never points without rewards.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace hosttest;
using Clock = std::chrono::steady_clock;

const std::string kFound = "Autoplay: found ", kWon = "Autoplay: won Locations.Greenhouse, score ";

struct WatchedRun {
    int finds = 0;         // find lines seen
    int score = -1;        // from the won line, when one came
    double afterLast = 0;  // milliseconds from the last find line seen to the end of the run
    bool killed = false;
};

// Runs the host with its log echoed through a pipe; `killAfter` milliseconds after its find line number
// `lastFind` it is killed, unless it ended before (a negative delay: never killed).
WatchedRun Watch(const std::vector<std::string>& args, int lastFind, double killAfter) {
    WatchedRun run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    qmtest::TempDir io;
    const pid_t pid = SpawnHost(args, {}, io / "out", io / "err", fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return run;
    }
    std::string text;
    std::size_t scanned = 0;
    Clock::time_point last{};
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    bool open = true;
    while (open && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 2) > 0) {
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0)
                open = false;
            else
                text.append(buf, static_cast<std::size_t>(n));
        }
        for (auto nl = text.find('\n', scanned); nl != std::string::npos; nl = text.find('\n', scanned)) {
            const std::string line = text.substr(scanned, nl - scanned);
            scanned = nl + 1;
            if (Has(line, kFound)) {
                ++run.finds;
                last = Clock::now();
            }
            if (const auto at = line.find(kWon); at != std::string::npos)
                run.score = std::stoi(line.substr(at + kWon.size()));
        }
        const double since =
            run.finds >= lastFind ? std::chrono::duration<double, std::milli>(Clock::now() - last).count() : -1;
        if (killAfter >= 0 && since >= killAfter) {
            ::kill(pid, SIGKILL);
            run.killed = true;
            break;
        }
    }
    if (open && !run.killed) ::kill(pid, SIGKILL);  // past the deadline
    int status = 0;
    ::waitpid(pid, &status, 0);
    // What came before the kill still counts (the won line among it).
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    if (run.score < 0)
        if (const auto at = text.find(kWon); at != std::string::npos)
            run.score = std::stoi(text.substr(at + kWon.size()));
    if (run.finds > 0) run.afterLast = std::chrono::duration<double, std::milli>(Clock::now() - last).count();
    return run;
}

std::vector<std::string> PlayArgs(const std::string& dir) {
    return {"--data-dir", dir, "--fast", "--seconds", "40", "--autoplay", "--verbose"};
}

TEST(PlayCrash, AKilledPlayCountsWhollyOrNotAtAllAndItsRewardsLandOnce) {
    // A player who has been in the town once: the save every run starts from.
    qmtest::TempDir base;
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const SaveFacts before = ReadSave(base / "Saves/game.sav");
    ASSERT_GE(before.coins, 0);
    ASSERT_EQ(before.pending, 0u);
    const auto copyOfBase = [&](const qmtest::TempDir& dir) {
        fs::copy(base.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };

    // The whole run, unkilled: how many finds, how long from the last to the end, and what the play earns.
    qmtest::TempDir whole;
    copyOfBase(whole);
    const WatchedRun ref = Watch(PlayArgs(whole.path()), std::numeric_limits<int>::max(), -1);
    ASSERT_GT(ref.finds, 0);
    ASSERT_GT(ref.score, 0);
    const SaveFacts after = ReadSave(whole / "Saves/game.sav");
    ASSERT_EQ(after.completions, before.completions + 1);
    ASSERT_EQ(after.points, before.points + ref.score);
    ASSERT_EQ(after.pending, 0u) << "the rewards landed in the town";
    const int coins = after.coins - before.coins, experience = after.experience - before.experience;
    ASSERT_GT(coins, 0);
    ASSERT_GT(experience, 0);

    // Kill points spread over that span, one drawn in each eighth of it.
    std::mt19937 rng(31);
    int played = 0;
    for (int k = 0; k < 8; ++k) {
        const double delay = ref.afterLast * (k + std::uniform_real_distribution<double>(0, 1)(rng)) / 8;
        qmtest::TempDir dir;
        copyOfBase(dir);
        const WatchedRun run = Watch(PlayArgs(dir.path()), ref.finds, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the last find";
        ASSERT_EQ(run.finds, ref.finds) << at;
        const std::string save = dir / "Saves/game.sav";
        SaveFacts s = ReadSave(save);
        ASSERT_GE(s.coins, 0) << at << ": the save did not load";
        if (s.completions == before.completions) {
            EXPECT_EQ(s.points, before.points) << at;
            EXPECT_EQ(s.coins, before.coins) << at;
            EXPECT_EQ(s.experience, before.experience) << at;
            EXPECT_EQ(s.pending, 0u) << at;
            continue;
        }
        ++played;
        ASSERT_EQ(s.completions, before.completions + 1) << at;
        ASSERT_GT(run.score, 0) << at;
        EXPECT_EQ(s.points, before.points + run.score) << at;
        EXPECT_EQ(s.coins + s.pendingCoins, before.coins + coins) << at;
        EXPECT_EQ(s.experience + s.pendingExperience, before.experience + experience) << at;
        if (s.pending == 0) continue;
        // The waiting rewards land on the next start, once.
        const HostRun next =
            RunHost({"--data-dir", dir.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
        ASSERT_EQ(next.exitCode, 0) << at << next.out << next.err;
        s = ReadSave(save);
        EXPECT_EQ(s.pending, 0u) << at;
        EXPECT_EQ(s.coins, before.coins + coins) << at;
        EXPECT_EQ(s.experience, before.experience + experience) << at;
        EXPECT_EQ(s.completions, before.completions + 1) << at;
    }
    EXPECT_GT(played, 0) << "no kill came after the play's save";
}

}  // namespace
