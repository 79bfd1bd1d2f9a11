// The host plays the demo words location through on a fresh data folder: the swaps, the one drag, the
// two-letter tool pressed once, and the win paid into the save.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

const std::string kTool = "Items.WordsTools.TwoLetters";

// Gives the count of kTool in the save, and keeps two failures apart: -1 means the inventory was
// never reached, 0 that it was read but has no entry for the tool. A save that can't be read
// therefore can't pass for one whose tools are all spent.
int SavedTools(const std::string& path) {
    int held = -1;
    WithSave(path, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!inventory) return false;
        const auto entry = inventory->GetInventoryItem(kTool);
        held = entry ? entry->Count : 0;
        return true;
    });
    return held;
}

// Counts the matches that don't overlap, by walking the regex iterator to its end. In this regex
// grammar a dot stops at a line break, so each .+ in the patterns below stays within one log line.
int CountWordsLines(const std::string& text, const std::regex& re) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

}  // namespace

TEST(HostWords, TheRowsAreSolvedBySwapsWithOneDragAndOneToolAndTheWinIsSaved) {
    qmtest::TempDir base;
    const std::string location = "Locations.ReadingRoom";
    const HostRun run = RunHost({"--data-dir", base.path(), "--fast", "--seconds", "120", "--autoplay", "--verbose",
                                 "--play-location", "ReadingRoom"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_GT(CountWordsLines(run.err, std::regex(R"(Autoplay: swapped .+ and .+ in row \d)")), 0) << run.err;
    EXPECT_EQ(CountWordsLines(run.err, std::regex(R"(Autoplay: dragged .+ of row \d from slot 0 to slot 1)")), 1);
    // The log line must say 2 held and the save checked at the end must hold 1, so the press costs
    // exactly one tool.
    EXPECT_EQ(CountWordsLines(run.err, std::regex("Autoplay: pressed " + kTool + ", 2 held")), 1);
    EXPECT_TRUE(Has(run.err, ", the last row"));
    EXPECT_TRUE(Has(run.err, "Autoplay: won " + location + ", score ")) << run.err;

    const SaveFacts after = ReadSave(base / "Saves/game.sav", 0, location);
    EXPECT_EQ(after.completions, 1);
    EXPECT_GT(after.points, 0);
    EXPECT_EQ(SavedTools(base / "Saves/game.sav"), 1);
}
