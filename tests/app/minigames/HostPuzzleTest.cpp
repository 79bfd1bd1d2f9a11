// The host's puzzle play on a fresh data folder: the first-time message, the ring and the win, what the save
// keeps of them, and a kill between the message's close and the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialStageModel.h"

namespace {

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;

const std::string kRing = "Items.PuzzleTools.Ring";
const std::string kMessage = "Autoplay: closed the tutorial message ID_Text_Puzzle_TutorialMessage";
const std::string kPressed = "Autoplay: pressed " + kRing + ", ";
const std::string kPuzzleWon = "Autoplay: won Locations.PaintedScreen, score ";

struct PuzzleFacts {
    int rings = -1;
    bool stageComplete = false;
};

PuzzleFacts ReadPuzzle(const std::string& save) {
    PuzzleFacts f;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto stage = state.GetModel<TutorialStageModel>("Tutorials.TargetTutorialPuzzle1");
        if (!inventory || !stage) return false;
        const auto ring = inventory->GetInventoryItem(kRing);
        f.rings = ring ? ring->Count : 0;
        f.stageComplete = stage->Complete;
        return true;
    });
    return f;
}

std::vector<std::string> PuzzlePlay(const std::string& dir) {
    return {"--data-dir", dir,         "--fast",          "--seconds",    "40",
            "--autoplay", "--verbose", "--play-location", "PaintedScreen"};
}

}  // namespace

TEST(HostRun, TheFirstPuzzlePlayShowsItsMessageSpendsARingAndTheNextPlaysWithoutTheMessage) {
    qmtest::TempDir dir;
    const HostRun first = RunHost(PuzzlePlay(dir.path()));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = engine::files::ReadAll(dir / "output.log").value_or("");
    for (const std::string& line :
         {kMessage, std::string("Tutorial: TargetTutorialPuzzle1 message closed"), kPressed + "2 held", kPuzzleWon})
        EXPECT_TRUE(hosttest::Has(log, line)) << line;
    EXPECT_LT(log.find(kMessage), log.find(kPressed)) << "the message closes before the ring";
    const auto saved = ReadPuzzle(dir / "Saves/game.sav");
    EXPECT_TRUE(saved.stageComplete);
    EXPECT_EQ(saved.rings, 1);

    const HostRun second = RunHost(PuzzlePlay(dir.path()));
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    // The log file keeps both runs: the second one's lines follow the first's.
    const std::string both = engine::files::ReadAll(dir / "output.log").value_or("");
    const std::string again = both.substr(std::min(both.size(), log.size()));
    EXPECT_FALSE(hosttest::Has(again, kMessage)) << "the message shows once";
    EXPECT_TRUE(hosttest::Has(again, kPressed + "1 held"));
    EXPECT_TRUE(hosttest::Has(again, kPuzzleWon));
}

TEST(HostRun, KilledAroundTheRingPressTheRingIsSpentOnceAndTheStageIsCompleteOnlyOnceClosed) {
    // An unkilled run says how long the play goes on after the message's close on this machine and build (an
    // optimised build is done in a fraction of a second); the kills fall inside that time.
    qmtest::TempDir whole;
    const auto ref = hosttest::WatchHost(PuzzlePlay(whole.path()), kMessage, kPuzzleWon, 1, -1);
    ASSERT_EQ(ref.marks, 1);
    std::mt19937 rng(57);
    std::uniform_real_distribution<double> delay(0, std::max(1.0, 0.9 * ref.afterLast));
    int killed = 0;
    hosttest::KillTally kills;
    for (int i = 0; i < 6; ++i) {
        qmtest::TempDir dir;
        const double ms = delay(rng);
        // From the message's close: the ring press follows, the save after it.
        const auto run = hosttest::WatchHost(PuzzlePlay(dir.path()), kMessage, kPuzzleWon, 1, ms);
        kills.Add(run.killed, "kill " + std::to_string(i) + " after " + std::to_string(static_cast<int>(ms)) + " ms");
        if (!run.killed) continue;
        ++killed;
        const std::string log = engine::files::ReadAll(dir / "output.log").value_or("");
        const HostRun next = RunHost({"--data-dir", dir.path(), "--fast", "--frames", "300"});
        ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
        const auto after = ReadPuzzle(dir / "Saves/game.sav");
        const std::string at = "kill " + std::to_string(i) + " after " + std::to_string(ms) + " ms";
        EXPECT_TRUE(after.rings == 2 || after.rings == 1) << at << ": " << after.rings << " rings";
        EXPECT_TRUE(after.rings == 2 || after.stageComplete) << at << ": the ring is spent after the close";
        EXPECT_TRUE(!after.stageComplete || hosttest::Has(log, kMessage)) << at;
    }
    kills.Report("between the message's close and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
    EXPECT_GT(killed, 0) << "no run was killed";
}
