#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "online/GamePlayingStatsData.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The save's rated flag: 1 set, 0 not, -1 unreadable.
int WasRated(const std::string& save) {
    int rated = -1;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto stats =
            state.GenericDataStorage()->GetData<GamePlayingStatsData>(GamePlayingStatsData::DataTypeName);
        rated = stats && stats->WasRated ? 1 : 0;
        return true;
    });
    return rated;
}

}  // namespace

// One win short of the level the rate-me window waits for: after the win the level-up window opens in the
// town; the script closes it, the rate-me window follows, five stars and the rate button open the store's
// review page, and the back key opens the quit window. Once rated, a later level-up asks no more.
TEST(HostRateMe, TheLevelThatAsksOpensTheRateMeWindowAndFiveStarsOpenTheReviewPageOnce) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    std::string why;
    ASSERT_TRUE(MakeProgressFixture(data.path(), 2, why, 6)) << why;
    ASSERT_EQ(WasRated(save), 0);
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--script",
                                 qmtest::FixturePath("scripts/rate_five.json"), "--screenshot", data / "quit.png"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    for (const char* line : {"LevelUp: 6", "Window created: RateMe_RateMeWindow",
                             "Open URL: market://details?id=com.quillmere.demo", "Window created: Quit_QuitWindow"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(Count(log, "Open URL: market://details?id="), 1u);
    EXPECT_FALSE(Has(log, "LocalizedString without style: ID_Text_QuitGame")) << "the quit window shows its texts";
    EXPECT_GT(engine::files::Size(data / "quit.png"), 0);
    EXPECT_EQ(WasRated(save), 1);

    // Two points short of level 7 now; the same closing tap after the next win.
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        int experience = info->Experience();
        while (info->SetExperience(experience), info->Level() < 7 && experience < 1000000) ++experience;
        info->SetExperience(experience - 2);
        return info->Level() == 6 && state.SaveToFile(save);
    }));
    const std::string closeOnly = data / "close_level_up.json";
    ASSERT_TRUE(engine::files::WriteAtomic(closeOnly, R"({"from": "play end", "entries": [
        {"time": 4.0, "touch": "began", "finger": 0, "x": 1170, "y": 588},
        {"time": 4.05, "touch": "ended", "finger": 0, "x": 1170, "y": 588}]})"));
    const HostRun again =
        RunHost({"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--script", closeOnly});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    // The log file grows run after run: the second run's lines follow the first's.
    const std::string second = engine::files::ReadAll(data / "output.log").value_or("").substr(log.size());
    EXPECT_TRUE(Has(second, "LevelUp: 7")) << second;
    EXPECT_FALSE(Has(second, "Window created: RateMe_RateMeWindow")) << second;
}
