// The daily bonus calendar in the running game: a player back on the third calendar day since the first start
// (the previous start yesterday) meets it in the town's start-up, gets days 1 and 2 back by videos and collects
// the three days once; the next start opens no calendar. The autoplay does the same by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DailyBonusFixture.h"
#include "HostRunSupport.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "online/GamePlayingStatsData.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

TEST(HostDailyBonus, TheStartUpCalendarCollectsThreeDaysOnceByScript) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeBonusFixture(data.path(), why)) << why;
    const std::string save = data / "Saves/game.sav";
    const BonusFacts start = ReadBonus(save);
    const std::string before = engine::files::ReadAll(data / "output.log").value_or("");
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--videos",
                                 "success", "--seconds", "15", "--script",
                                 qmtest::FixturePath("scripts/daily_bonus.json"), "--screenshot", data / "bonus.png"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = LogSince(data.path(), before);
    EXPECT_TRUE(Has(log, "Window created: Bonus_DailyBonusWindow")) << log;
    EXPECT_TRUE(Has(log,
                    "DailyBonus: day 3 of the calendar, 1:Ads 2:Ads 3:Current 4:Future 5:Future 6:Future "
                    "7:Future"))
        << log;
    EXPECT_FALSE(Has(log, "Autoplay: daily bonus")) << "the script's run leaves the calendar to its script";
    EXPECT_GT(engine::files::Size(data / "bonus.png"), 0);
    const BonusFacts after = ReadBonus(save);
    EXPECT_EQ(after.got, (std::vector<int>{1, 2, 3}));
    // Days 1 to 3 give 100 coins, 10 energy and a bulb: the demo's first order. Nothing else pays coins in a
    // scripted town run.
    EXPECT_EQ(after.coins, start.coins + 100);
    EXPECT_EQ(after.bulbs, start.bulbs + 1);

    const std::string second = engine::files::ReadAll(data / "output.log").value_or("");
    const HostRun again = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "8"});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    const std::string log2 = LogSince(data.path(), second);
    EXPECT_FALSE(Has(log2, "Window created: Bonus_DailyBonusWindow")) << log2;
    const BonusFacts last = ReadBonus(save);
    EXPECT_EQ(last.got, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(last.bulbs, after.bulbs) << "granted once";
}

TEST(HostDailyBonus, TheAutoplayCollectsTheCalendarByItself) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeBonusFixture(data.path(), why)) << why;
    const std::string before = engine::files::ReadAll(data / "output.log").value_or("");
    const HostRun run = RunHost(
        {"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--videos", "success", "--seconds", "15"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = LogSince(data.path(), before);
    EXPECT_TRUE(Has(log, "Autoplay: daily bonus, collected 3 days")) << log;
    EXPECT_EQ(ReadBonus(data / "Saves/game.sav").got, (std::vector<int>{1, 2, 3}));
}
