// The host's key-item unlock killed (SIGKILL) at points from the unlock button's press to the saves after it.
// Whatever save it leaves, the unlock happened wholly or not at all: the keys held and the location locked, or
// the keys spent and the location open; never a key spent with the lock kept, nor the lock gone with the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

TEST(UnlockCrash, AKilledUnlockSpendsTheKeysAndOpensTheLocationTogetherOrNeither) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeKeyLockFixture(base.path(), why)) << why;
    const std::vector<std::string> args{"--autoplay", "--verbose",       "--fast",    "--seconds",
                                        "40",         "--play-location", "Greenhouse"};
    const std::string pressed = "Autoplay: pressed the unlock button of Locations.Greenhouse";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, pressed, killAfter);
    };

    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const KeyLockFacts done = ReadKeyLock(whole / "Saves/game.sav");
    ASSERT_EQ(done.needs, 0);
    ASSERT_EQ(done.keys, 0);

    // The play's scene load saves within seconds of the press: the kill points spread over the first four.
    const double span = std::min(ref.afterLast, 4000.0);
    KillTally kills;
    for (const double delay : SpreadKillDelays(span, 6, 67)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the press";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const KeyLockFacts s = ReadKeyLock(dir / "Saves/game.sav");
        ASSERT_GE(s.needs, 0) << at << ": the save did not load";
        if (s.needs == 2)
            EXPECT_EQ(s.keys, 2) << at << ": still locked, so the keys are held";
        else
            EXPECT_TRUE(s.needs == 0 && s.keys == 0)
                << at << ": open with both keys spent, not " << s.needs << " needs and " << s.keys << " keys";
    }
    kills.Report("between the unlock's press and the run's end");
    // The kills spread over the span a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}

}  // namespace
