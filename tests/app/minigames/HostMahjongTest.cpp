// The host plays the demo mahjong location through: one match per pair, the bomb pressed once, the win
// paid into the save.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

// Two failures stay apart in the result: -1 means the save did not load or had no inventory model,
// while 0 means the inventory loaded but has no entry for the bomb. The ASSERT_GT on the first
// reading stops the test on either.
int SavedBombs(const std::string& path) {
    int held = -1;
    WithSave(path, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!inventory) return false;
        const auto entry = inventory->GetInventoryItem("Items.MahjongTools.Bomb");
        held = entry ? entry->Count : 0;
        return true;
    });
    return held;
}

int Count(const std::string& text, const std::regex& re) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

}  // namespace

TEST(HostMahjong, TheBoardIsPlayedPairByPairWithOneBombAndTheWinIsSaved) {
    qmtest::TempDir base;
    // The town run comes first so that there is a save to read the starting completions, points
    // and bombs from. The play then goes on in the same folder, so later values are compared with
    // these and not with fixed numbers.
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const std::string location = "Locations.TeaPavilion";
    const SaveFacts before = ReadSave(base / "Saves/game.sav", 0, location);
    const int bombsBefore = SavedBombs(base / "Saves/game.sav");
    ASSERT_GT(bombsBefore, 0) << "the start inventory holds bombs";

    const HostRun run = RunHost({"--data-dir", base.path(), "--fast", "--seconds", "300", "--autoplay", "--verbose",
                                 "--play-location", "TeaPavilion"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::smatch dealt;
    ASSERT_TRUE(std::regex_search(
        run.err, dealt, std::regex(R"(Autoplay: mahjong (TeaCup|Lantern|Pagoda), (36|72|144) tiles, seed \d+)")))
        << run.err;
    // Two tiles make a pair, so the deal itself sets the expected count: 36 tiles give 18, and the
    // log must then hold 18 lines ending in "of 18". Any of the three layouts passes.
    const int pairs = std::stoi(dealt[2]) / 2;
    EXPECT_EQ(Count(run.err, std::regex(R"(Autoplay: matched pair \d+ of )" + std::to_string(pairs))), pairs);
    // The count read from the save goes into the pattern, which ties the log to the save: with 3
    // bombs saved, one press must report "3 held" and the last check expects 2.
    EXPECT_EQ(Count(run.err,
                    std::regex("Autoplay: pressed Items.MahjongTools.Bomb, " + std::to_string(bombsBefore) + " held")),
              1);
    EXPECT_TRUE(Has(run.err, "Autoplay: won " + location + ", score ")) << run.err;
    EXPECT_TRUE(Has(run.err, ", the last pair"));
    EXPECT_FALSE(Has(run.err, "Unsolvable layout"));
    // Back in the town every window has settled long before the end (town tests and the gallery wait on it).
    EXPECT_FALSE(Has(run.err, "Windows opening or closing at the end")) << run.err;

    const SaveFacts after = ReadSave(base / "Saves/game.sav", 0, location);
    EXPECT_EQ(after.completions, before.completions + 1);
    EXPECT_GT(after.points, before.points);
    EXPECT_EQ(SavedBombs(base / "Saves/game.sav"), bombsBefore - 1);
}
