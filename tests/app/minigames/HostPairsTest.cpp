// The host plays the demo pairs location through: one match line per pair found, one deliberate mismatch,
// the hint pressed once, the win paid into the save.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

const std::string HintPath = "Items.PairsTools.PairsHint";

// Returns -1 if the save or its inventory cannot be read and 0 if no hint entry exists, so a
// broken save is not taken for an empty stock.
int SavedHints(const std::string& path) {
    int held = -1;
    WithSave(path, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!inventory) return false;
        const auto entry = inventory->GetInventoryItem(HintPath);
        held = entry ? entry->Count : 0;
        return true;
    });
    return held;
}

// Counts matches that do not overlap, by walking the regex iterator to its end; text without a
// match gives 0.
int PairsMatchCount(const std::string& text, const std::regex& re) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

}  // namespace

TEST(HostPairs, TheTableIsClearedWithOneMismatchAndOneHintAndTheWinIsSaved) {
    qmtest::TempDir base;
    // This run leaves the save that the starting values are read from. The play continues in the
    // same folder, so its results are checked as differences from them.
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const std::string location = "Locations.CuriosityShop";
    const SaveFacts before = ReadSave(base / "Saves/game.sav", 0, location);
    const int hintsBefore = SavedHints(base / "Saves/game.sav");
    ASSERT_GT(hintsBefore, 0) << "the start inventory holds hints";

    const HostRun run = RunHost({"--data-dir", base.path(), "--fast", "--seconds", "120", "--autoplay", "--verbose",
                                 "--play-location", "CuriosityShop"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::smatch table;
    ASSERT_TRUE(std::regex_search(run.err, table, std::regex(R"(Autoplay: pairs table of \d+ pairs, (\d+) to find)")))
        << run.err;
    // The number to find is captured, not the table's total, since the log states them separately.
    // If it is 12, exactly 12 lines "matched pair N of 12" are expected.
    const int needed = std::stoi(table[1]);
    EXPECT_EQ(PairsMatchCount(run.err, std::regex(R"(Autoplay: matched pair \d+ of )" + std::to_string(needed))),
              needed);
    EXPECT_EQ(PairsMatchCount(run.err, std::regex("Autoplay: mismatch: ")), 1);
    // The stock read from the save is part of the pattern, so the press must report that same
    // number, and the final check expects one less.
    EXPECT_EQ(PairsMatchCount(
                  run.err, std::regex("Autoplay: pressed " + HintPath + ", " + std::to_string(hintsBefore) + " held")),
              1);
    EXPECT_TRUE(Has(run.err, ", the last pair"));
    EXPECT_TRUE(Has(run.err, "Tutorial: TargetTutorialPairs1 finished")) << "the first touch ends the first step";
    // The one tap on a covered item launches the second step; the touch after it ends that step.
    const auto blocked = run.err.find("Autoplay: tapped the blocked item ");
    // These three lookups are asserted before their positions are compared because npos is the
    // largest size_t: a missing "finished" line would otherwise count as later than "launched" and
    // pass.
    ASSERT_NE(blocked, std::string::npos) << run.err;
    const auto launched = run.err.find("Tutorial: TargetTutorialPairs2 launched");
    const auto finished = run.err.find("Tutorial: TargetTutorialPairs2 finished");
    ASSERT_NE(launched, std::string::npos) << run.err;
    ASSERT_NE(finished, std::string::npos) << run.err;
    // find gives the first occurrence, so this compares the first blocked tap with the first
    // launch; a launch logged before that tap fails.
    EXPECT_GT(launched, blocked);
    EXPECT_GT(finished, launched);
    EXPECT_TRUE(Has(run.err, "Autoplay: won " + location + ", score ")) << run.err;

    const SaveFacts after = ReadSave(base / "Saves/game.sav", 0, location);
    EXPECT_EQ(after.completions, before.completions + 1);
    EXPECT_GT(after.points, before.points);
    EXPECT_EQ(SavedHints(base / "Saves/game.sav"), hintsBefore - 1);
}
