// The host plays the demo mahjong location: the board is dealt, pictured and left as a player leaves a play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

// Reads the energy out of the save at path. The result stays -1 when the save cannot be read or
// holds no Player.PlayerInfo, so a caller has to rule out -1 before using it as a baseline.
int SavedEnergy(const std::string& path) {
    int energy = -1;
    WithSave(path, [&](QuillmereCGS& state) {
        if (auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo")) energy = info->Energy();
        return true;
    });
    return energy;
}

}  // namespace

TEST(HostMahjong, TheBoardIsDealtPicturedAndLeftWithTheEnergySpentAndNoCompletion) {
    qmtest::TempDir base;
    // The town run comes first because it writes the save that the baselines below are read from;
    // the mahjong run then continues in the same data folder.
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const std::string location = "Locations.TeaPavilion";
    // Both baselines have to be taken before the next run, which writes to the same save file.
    const SaveFacts before = ReadSave(base / "Saves/game.sav", 0, location);
    const int energyBefore = SavedEnergy(base / "Saves/game.sav");
    ASSERT_GT(energyBefore, 0);

    // The board is on screen a few frames after the dealt line (five seconds of looking follow it).
    const std::string shot = base / "mahjong.png";
    // Under --fast a second is 60 frames, so 40 seconds allow 2400 and the picture at frame 470
    // falls just before the eighth second.
    const HostRun run = RunHost({"--data-dir", base.path(), "--fast", "--seconds", "40", "--autoplay", "--verbose",
                                 "--play-location", "TeaPavilion", "--screenshot", shot, "--at-frame", "470"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Layout, tile count and seed may differ from run to run, so the pattern pins only the
    // permitted values and that a seed was logged.
    const std::regex dealt(R"(Autoplay: mahjong (TeaCup|Lantern|Pagoda), (36|72|144) tiles, seed \d+)");
    EXPECT_TRUE(std::regex_search(run.err, dealt)) << run.err;
    EXPECT_TRUE(Has(run.err, "Autoplay: leaving " + location));
    EXPECT_TRUE(Has(run.err, "Autoplay: closed the fail window of " + location));
    EXPECT_FALSE(Has(run.err, "Unsolvable layout"));
    // file_size throws when the picture is missing, so this line also fails the test if no
    // screenshot was written.
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);

    const SaveFacts after = ReadSave(base / "Saves/game.sav", 0, location);
    EXPECT_EQ(after.completions, before.completions) << "a play left is no completion";
    EXPECT_EQ(after.points, before.points);
    EXPECT_LT(SavedEnergy(base / "Saves/game.sav"), energyBefore) << "the energy stays spent";
}
