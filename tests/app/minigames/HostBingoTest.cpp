// The host plays the demo bingo location on a fresh data folder: the explanation and the tutorial cell, the
// drawn numbers marked as the balls show them, the random-numbers tool pressed once, the win paid into the
// save with both tutorial stages complete.
#include <gtest/gtest.h>

#include <string>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialStageModel.h"

namespace {

using namespace hosttest;

const std::string kTool = "Items.BingoTools.RandomNumbersHint";
const std::string kLocation = "Locations.LanternFair";

struct BingoFacts {
    int tools = -1;
    bool stage1 = false, stage2 = false;
};

BingoFacts ReadBingo(const std::string& save) {
    BingoFacts f;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto s1 = state.GetModel<TutorialStageModel>("Tutorials.TargetTutorialBingo1");
        const auto s2 = state.GetModel<TutorialStageModel>("Tutorials.TargetTutorialBingo2");
        if (!inventory || !s1 || !s2) return false;
        const auto tool = inventory->GetInventoryItem(kTool);
        f.tools = tool ? tool->Count : 0;
        f.stage1 = s1->Complete;
        f.stage2 = s2->Complete;
        return true;
    });
    return f;
}

}  // namespace

TEST(HostBingo, AFreshPlayerLearnsTheGameMarksTheDrawnNumbersUsesTheToolOnceAndWins) {
    // Seeded: every run draws the same numbers, so the play and its length do not change from run to run.
    qmtest::TempDir base;
    const HostRun run = RunHost({"--data-dir", base.path(), "--fast", "--seconds", "300", "--autoplay", "--verbose",
                                 "--play-location", "LanternFair", "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(base / "output.log").value_or(run.err);
    for (const std::string& line :
         {std::string("Tutorial: TargetTutorialBingo1 finished"), std::string("Autoplay: tapped the tutorial cell "),
          std::string("Tutorial: TargetTutorialBingo2 finished"), std::string("Autoplay: marked "),
          "Autoplay: pressed " + kTool + ", 2 held", std::string(" complete"),
          "Autoplay: won " + kLocation + ", score "})
        EXPECT_TRUE(Has(log, line)) << line << "\n" << log;
    EXPECT_LT(log.find("Autoplay: tapped the tutorial cell "), log.find("Autoplay: marked "))
        << "the regular draw follows the tutorial";

    const SaveFacts after = ReadSave(base / "Saves/game.sav", 0, kLocation);
    EXPECT_EQ(after.completions, 1);
    EXPECT_GT(after.points, 0);
    const auto facts = ReadBingo(base / "Saves/game.sav");
    EXPECT_TRUE(facts.stage1);
    EXPECT_TRUE(facts.stage2);
    EXPECT_EQ(facts.tools, 1);
}
