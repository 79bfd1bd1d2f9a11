// The start-up's daily bonus collected by the autoplay (two days after videos, then the reward button) and
// killed (SIGKILL) at points from the calendar's opening to the save at quit. Whatever save each kill leaves,
// the days and their rewards go together: none recorded and nothing granted, or all three recorded with the
// rewards granted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DailyBonusFixture.h"
#include "app/HostRunSupport.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

void ExpectDaysWithRewards(const BonusFacts& s, const BonusFacts& before, const std::string& at) {
    ASSERT_GE(s.bulbs, 0) << at << ": the save did not load";
    if (s.got.empty()) {
        EXPECT_EQ(s.bulbs, before.bulbs) << at << ": granted without the days recorded";
    } else {
        EXPECT_EQ(s.got, (std::vector<int>{1, 2, 3})) << at;
        EXPECT_EQ(s.bulbs, before.bulbs + 1) << at << ": the days recorded, the bulb of day 3 not granted once";
    }
}

}  // namespace

TEST(DailyBonusCrash, AKilledCollectionRecordsTheDaysExactlyWithTheirRewards) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeBonusFixture(base.path(), why)) << why;
    const BonusFacts before = ReadBonus(base / "Saves/game.sav");
    ASSERT_TRUE(before.got.empty());
    const std::vector<std::string> args{"--autoplay", "--town-only", "--videos",  "success",
                                        "--verbose",  "--fast",      "--seconds", "6"};
    const std::string opened = "DailyBonus: day 3 of the calendar";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, opened, killAfter);
    };

    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const BonusFacts after = ReadBonus(whole / "Saves/game.sav");
    ASSERT_EQ(after.got, (std::vector<int>{1, 2, 3}));
    ExpectDaysWithRewards(after, before, "the whole run");

    // The kill points spread over the videos, the collection, its grant and the save at quit.
    KillTally kills;
    for (const double delay : SpreadKillDelays(ref.afterLast, 4, 101)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the calendar opened";
        kills.Add(killed.killed, at);
        ExpectDaysWithRewards(ReadBonus(dir / "Saves/game.sav"), before, at);
    }
    kills.Report("between the calendar's opening and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
