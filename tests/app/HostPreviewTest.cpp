// The location's preview on the host: the autoplay opens it from the town map's menu, logs its energy cost and
// presses Start through the touch feed. Killed (SIGKILL) at random moments from the Start press to the play's
// first frame, the next start finds the energy as it was before the spend or after it, never spent twice, and
// no play counted without its spend.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;
namespace fs = std::filesystem;

struct EnergyFacts {
    int energy = -1;
    int cost = -1;  // the demo location's start
    int completions = -1;
};

EnergyFacts ReadEnergy(const std::string& save) {
    EnergyFacts facts;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto profile = state.GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
        const auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        if (!profile || !location) return false;
        facts.energy = profile->Energy();
        facts.cost = location->NeededEnergy();
        return true;
    });
    facts.completions = ReadSave(save).completions;
    return facts;
}

int LoggedCost(const std::string& log) {
    const std::string line = "Autoplay: preview of Locations.Greenhouse, energy cost ";
    const auto at = log.find(line);
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + line.size()));
}

}  // namespace

TEST(HostPreview, AutoplayStartsTheDemoLocationFromItsPreview) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto sector = log.find("Autoplay: sector Waterfront");
    const auto menu = log.find("Autoplay: menu of Waterfront");
    const auto preview = log.find("Autoplay: preview of Locations.Greenhouse, energy cost ");
    const auto played = log.find("Location Play Count = 1");
    const auto won = log.find("Autoplay: won Locations.Greenhouse");
    ASSERT_NE(sector, std::string::npos) << "the sector holding the location is tapped first\n" << log;
    ASSERT_NE(menu, std::string::npos) << log;
    EXPECT_LT(sector, menu);
    EXPECT_LT(menu, preview);
    ASSERT_NE(preview, std::string::npos) << log;
    ASSERT_NE(played, std::string::npos) << log;
    ASSERT_NE(won, std::string::npos) << log;
    EXPECT_LT(preview, played);
    EXPECT_LT(played, won);
    EXPECT_GT(LoggedCost(log), 0);
    // The pane had slid in and shown the demo board's rows before Start closed the window, and the reward row
    // drew the Greenhouse's reward with its picture.
    const std::string shows = "Autoplay: the preview shows ";
    const auto at = log.find(shows);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_GE(std::stoi(log.substr(at + shows.size())), 10) << log.substr(at, 80);
    const std::string rows = " leaderboard rows and ";
    const auto cells = log.find(rows, at);
    ASSERT_NE(cells, std::string::npos) << log.substr(at, 80);
    EXPECT_GE(std::stoi(log.substr(cells + rows.size())), 1) << log.substr(at, 80);
}

TEST(HostPreview, KilledBetweenStartAndThePlayTheEnergyIsSpentOnceOrNotAtAll) {
    qmtest::TempDir base;
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const EnergyFacts start = ReadEnergy(base / "Saves/game.sav");
    ASSERT_GT(start.cost, 0);
    ASSERT_GE(start.energy, start.cost);
    const auto args = [](const qmtest::TempDir& dir) {
        // The milestone is an ordinary log line: only a verbose run echoes it.
        return std::vector<std::string>{"--data-dir", dir.path(),   "--fast",   "--seconds",
                                        "60",         "--autoplay", "--verbose"};
    };
    // The window runs from the preview's Start to the play's first count; a whole run measures it.
    const std::string preview = "Autoplay: preview of", played = "Location Play Count = ";
    double span = 0;
    {
        qmtest::TempDir whole;
        fs::copy(base.path(), whole.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const WatchedRun ref = WatchHost(args(whole), preview, played, 1, -1);
        ASSERT_GE(ref.marks, 1);
        ASSERT_GT(ref.wonAfterLast, 0) << "the play never started";
        span = ref.wonAfterLast;
    }
    int spent = 0, kept = 0;
    hosttest::KillTally kills;
    for (const double ms : hosttest::SpreadKillDelays(span, 6, 48)) {
        qmtest::TempDir dir;
        fs::copy(base.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const WatchedRun run = WatchHost(args(dir), preview, played, 1, ms);
        const std::string at = "kill " + std::to_string(static_cast<int>(ms)) + " ms after the preview";
        kills.Add(run.killed && !run.wonBeforeKill, at);
        if (!run.killed) continue;  // ended before the kill
        // The next start loads what the kill left.
        const HostRun next = RunHost({"--data-dir", dir.path(), "--fast", "--frames", "300"});
        ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
        const EnergyFacts after = ReadEnergy(dir / "Saves/game.sav");
        ASSERT_TRUE(after.energy == start.energy || after.energy == start.energy - start.cost)
            << at << ": energy " << after.energy << " from " << start.energy;
        if (after.completions > start.completions) {
            EXPECT_EQ(after.energy, start.energy - start.cost) << "a play counted without its spend";
        }
        (after.energy == start.energy ? kept : spent) += 1;
    }
    kills.Report("between the preview and the play's first count");
    // The kills spread over the window a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
    RecordProperty("spent", spent);
    RecordProperty("kept", kept);
}
