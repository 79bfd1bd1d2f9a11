// The host plays the demo flow location on a fresh data folder: every cable drawn along its solution, the
// tool pressed once, the win paid into the save; and a kill between the last cable and the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

const std::string kHostFlowLocation = "Locations.Switchboard";
const std::string kHostFlowTool = "Items.FlowTools.ShowValidTubeHint";
const std::string kWon = "Autoplay: won " + kHostFlowLocation + ", score ";

int SavedTools(const std::string& path) {
    int held = -1;
    WithSave(path, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!inventory) return false;
        const auto entry = inventory->GetInventoryItem(kHostFlowTool);
        held = entry ? entry->Count : 0;
        return true;
    });
    return held;
}

int FlowMatchCount(const std::string& text, const std::regex& re) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

std::vector<std::string> Play(const std::string& dir) {
    return {"--data-dir", dir,         "--fast",          "--seconds",  "120",
            "--autoplay", "--verbose", "--play-location", "Switchboard"};
}

}  // namespace

TEST(HostFlow, EveryCableIsDrawnTheToolPressedOnceAndTheWinIsSaved) {
    qmtest::TempDir dir;
    const HostRun run = RunHost(Play(dir.path()));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(dir / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "=== Generate Level ==="));
    std::smatch board;
    ASSERT_TRUE(std::regex_search(log, board, std::regex(R"(Autoplay: flow \d+ x \d+, (\d+) cables)"))) << log;
    const int cables = std::stoi(board[1]);
    EXPECT_EQ(FlowMatchCount(log, std::regex(R"(Autoplay: completed cable \d+ of )" + std::to_string(cables))), cables);
    EXPECT_EQ(FlowMatchCount(log, std::regex(R"(Autoplay: completed cable \d+ of \d+, laid by the tool)")), 1);
    EXPECT_EQ(FlowMatchCount(log, std::regex("Autoplay: pressed " + kHostFlowTool + ", 2 held")), 1);
    EXPECT_TRUE(Has(log, kWon)) << log;
    EXPECT_LT(log.find("Autoplay: pressed "), log.find(kWon));
    // A new player's first switchboard explains itself before the first cable.
    const auto message = log.find("Autoplay: closed the tutorial message ID_Text_Tutorial.TargetTutorialFlowMessage");
    EXPECT_NE(message, std::string::npos) << log;
    EXPECT_LT(message, log.find("Autoplay: completed cable 1 of "));

    const SaveFacts after = ReadSave(dir / "Saves/game.sav", 0, kHostFlowLocation);
    EXPECT_EQ(after.completions, 1);
    EXPECT_GT(after.points, 0);
    EXPECT_EQ(SavedTools(dir / "Saves/game.sav"), 1);
}

TEST(HostFlow, KilledBetweenTheLastCableAndTheSaveTheWinAndTheToolAreKeptOnceOrNotAtAll) {
    // An unkilled run says how long the play goes on after its last cable on this machine and build; the kills
    // fall inside that time.
    qmtest::TempDir whole;
    const std::string last = "Autoplay: completed cable 5 of 5";
    const auto ref = WatchHost(Play(whole.path()), last, kWon, 1, -1);
    ASSERT_EQ(ref.marks, 1);
    // A run that ended before its kill says this machine is faster now (a sanitizer build on a loaded machine
    // varies): later kills fall inside its shorter time.
    std::mt19937 rng(75);
    double span = ref.afterLast;
    int killed = 0;
    KillTally kills;
    for (int i = 0; i < 6; ++i) {
        qmtest::TempDir dir;
        const double ms = std::uniform_real_distribution<double>(0, std::max(1.0, 0.9 * span))(rng);
        const auto run = WatchHost(Play(dir.path()), last, kWon, 1, ms);
        kills.Add(run.killed, "kill " + std::to_string(i) + " after " + std::to_string(static_cast<int>(ms)) + " ms");
        if (!run.killed && run.marks > 0 && run.afterLast > 0) span = std::min(span, run.afterLast);
        if (!run.killed) continue;
        ++killed;
        const HostRun next = RunHost({"--data-dir", dir.path(), "--fast", "--frames", "300"});
        ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
        const SaveFacts after = ReadSave(dir / "Saves/game.sav", 0, kHostFlowLocation);
        const int tools = SavedTools(dir / "Saves/game.sav");
        const std::string at = "kill " + std::to_string(i) + " after " + std::to_string(ms) + " ms";
        EXPECT_TRUE(after.completions == 0 || after.completions == 1) << at << ": " << after.completions;
        EXPECT_EQ(after.points > 0, after.completions == 1) << at << ": points " << after.points;
        EXPECT_TRUE(tools == 1 || tools == 2) << at << ": " << tools << " tools";
        EXPECT_TRUE(after.completions == 0 || tools == 1) << at << ": the won play spent its tool";
    }
    kills.Report("between the last cable and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
    EXPECT_GT(killed, 0) << "no run was killed";
}
