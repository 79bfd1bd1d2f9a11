// One data folder, played by the autoplay again and again and killed (SIGKILL) at random moments of each
// run: during the start, the preferences' writes, the play, the win's save, the level-up and the town.
// Whatever each kill leaves, the next start goes on from it: progress never goes backwards, a win's
// rewards are granted once (given, or waiting as drops), and no temporary file outlives the next start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace hosttest;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer a start takes several times as long: fewer kills keep the run within the suite's
// bound, and they still fall on every stage of a run.
constexpr int kKills = 40;
#else
constexpr int kKills = 200;
#endif
// Kills stop being dealt past this span, so that a loaded machine ends the test with its checks made
// rather than on the suite's time-out.
constexpr auto kKillSpan = std::chrono::minutes(6);

struct PlayRun {
    bool killed = false;       // the timed kill ended it while it ran
    bool reachedTown = false;  // the start got past its load into the town
    double ms = 0;             // how long it ran
};

// Runs the autoplay on `dir`, killed `killAfterMs` after its start (negative: never).
PlayRun PlayOnce(const std::string& dir, double killAfterMs) {
    PlayRun run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    qmtest::TempDir io;
    const pid_t pid = SpawnHost({"--data-dir", dir, "--fast", "--seconds", "40", "--autoplay", "--verbose"}, {},
                                io / "out", io / "err", fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return run;
    }
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::minutes(2);
    std::string text;
    bool open = true, sent = false;
    while (open && Clock::now() < deadline) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (killAfterMs >= 0 && ms >= killAfterMs) {
            ::kill(pid, SIGKILL);
            sent = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 1) > 0) {
            char buf[8192];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0)
                open = false;
            else
                text.append(buf, static_cast<std::size_t>(n));
        }
    }
    if (open && !sent) ::kill(pid, SIGKILL);  // past the deadline
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Killed while it ran; a run that had ended first (its pipe not yet drained) exits normally.
    run.killed = sent && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    char buf[8192];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    run.reachedTown = Has(text, "Finished loading level: Scenes/Map");
    return run;
}

// Temporary files of interrupted writes in the data folder and its save folder.
std::set<std::string> Temporaries(const std::string& dir) {
    std::set<std::string> found;
    std::error_code ec;
    for (const std::string& folder : {dir, dir + "/Saves"})
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().find(".tmp") != std::string::npos) found.insert(e.path().string());
    return found;
}

TEST(KillLoop, TwoHundredKillsOnOneFolderNeverLoseProgressNorGrantTwice) {
    qmtest::TempDir dir;
    std::string why;
    // Two experience points short of the next level: the first win raises it.
    ASSERT_TRUE(MakeProgressFixture(dir.path(), 2, why)) << why;
    const SaveFacts base = ReadSave(dir / "Saves/game.sav");
    ASSERT_EQ(base.completions, 14);

    // One whole run measures the span the kills are spread over, and what one win earns.
    const PlayRun whole = PlayOnce(dir.path(), -1);
    ASSERT_FALSE(whole.killed);
    SaveFacts last = ReadSave(dir / "Saves/game.sav");
    ASSERT_EQ(last.completions, base.completions + 1);
    ASSERT_GT(last.level, base.level) << "the first win raises the level";
    const int winExperience = last.experience + last.pendingExperience - base.experience;
    ASSERT_GT(winExperience, 0);

    std::mt19937 rng(44);
    // Later starts on the folder may run shorter than the first (once the energy is spent there is no play): a
    // run that ended before its kill narrows the span the next kills are drawn from to its own length.
    double span = whole.ms;
    std::set<std::string> leftBefore;
    int lastWin = winExperience;
    const auto killsStart = Clock::now();
    KillTally kills;
    for (int k = 0; k < kKills; ++k) {
        if (Clock::now() - killsStart > kKillSpan) {
            std::printf("kills stopped after %d of %d: the span is spent\n", k, kKills);
            break;
        }
        const double at = std::uniform_real_distribution<double>(0, span)(rng);
        const PlayRun run = PlayOnce(dir.path(), at);
        if (!run.killed && run.ms > 0 && run.ms < span) span = run.ms;
        const std::string label = "kill " + std::to_string(k) + " at " + std::to_string(static_cast<int>(at)) + " ms";
        kills.Add(run.killed, label);
        if (run.reachedTown) {
            for (const auto& t : leftBefore) EXPECT_FALSE(fs::exists(t)) << label << ": " << t << " outlived a start";
        }
        leftBefore = Temporaries(dir.path());

        const SaveFacts s = ReadSave(dir / "Saves/game.sav");
        ASSERT_GE(s.completions, last.completions) << label << ": the save went backwards or does not load";
        ASSERT_LE(s.completions, last.completions + 1) << label;
        ASSERT_GE(s.level, last.level) << label;
        ASSERT_GE(s.experience + s.pendingExperience, last.experience + last.pendingExperience) << label;
        // A win's experience once, granted or waiting as a drop, and none without a win. What a win gives
        // grows with the location's mastery, slowly: a second grant would double it.
        const int gained = s.experience + s.pendingExperience - (last.experience + last.pendingExperience);
        if (s.completions == last.completions) {
            EXPECT_EQ(gained, 0) << label << ": experience without a win";
        } else {
            EXPECT_GT(gained, 0) << label;
            EXPECT_LT(gained, 2 * lastWin) << label << ": a win counted twice";
            if (gained > 0) lastWin = gained;
        }
        last = s;
    }
    kills.Report("between a start and the run's end");
    // The kills spread over a whole run's span: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
    // An unkilled run ends it (a play when the energy allows one): nothing went back, no temporary is left.
    const PlayRun end = PlayOnce(dir.path(), -1);
    EXPECT_FALSE(end.killed);
    const SaveFacts done = ReadSave(dir / "Saves/game.sav");
    EXPECT_GE(done.completions, last.completions);
    EXPECT_GE(done.experience + done.pendingExperience, last.experience + last.pendingExperience);
    EXPECT_GE(done.level, last.level);
    EXPECT_TRUE(Temporaries(dir.path()).empty());
}

}  // namespace
