// The board tools in the running game: a save holding only one of them, the autoplay presses it in the demo
// location, wins, and the next save holds one fewer; a screenshot during the bulb's burst shows it, one
// during the magnet's pulls the copies stuck to it. At night the play is won by the flashlight, and a flare
// lit there widens its hole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOConstructor.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

// A seeded play: the same seed plays the same.
std::vector<std::string> PlayArgs(const std::string& dir) {
    return {"--data-dir",      dir,          "--fast", "--seconds", "60", "--autoplay",
            "--play-location", "Greenhouse", "--seed", "7"};
}

// ---- the night

const std::string kFlare = "Items.HOTools.Beetle";

// A save holding two flares and no other tool, the demo location in its night mode.
bool SeedNightFlares(const std::string& dir, std::string& why) {
    if (!MakeToolFixture(dir, kFlare, 2, why)) return false;
    const std::string save = dir + "/Saves/game.sav";
    return WithSave(save, [&](QuillmereCGS& state) {
        auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        auto record = location ? location->HOData() : nullptr;
        if (!record) return false;
        auto night = HOConstructor::CreateClassicGame();
        night->AddAnomaly(HOConstructor::Anomaly::Night);
        night->Validate();
        record->CurrentMode = night->SceneAndGUIModifiers();
        record->ModeLifeTime = 5;
        return state.SaveToFile(save);
    });
}

// The mean luminance (0 .. 255) of the picture's left four fifths, where the scene shows beside the HUD column.
double SceneLuminance(const engine::image::Image& shot) {
    double sum = 0;
    std::size_t n = 0;
    for (int y = 0; y < shot.height; y += 2)
        for (int x = 0; x < shot.width * 4 / 5; x += 2) {
            const auto* p = &shot.rgba[(std::size_t(y) * std::size_t(shot.width) + std::size_t(x)) * 4];
            sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            ++n;
        }
    return n ? sum / double(n) : 0;
}

TEST(HostTools, TheAutoplayPressesTheOnlyToolItHoldsAndTheNextSaveHoldsOneFewer) {
    for (const std::string tool :
         {"Items.HOTools.LightBulb", "Items.HOTools.Hammer", "Items.HOTools.Boomerang", "Items.HOTools.Magnet"}) {
        qmtest::TempDir data;
        std::string why;
        ASSERT_TRUE(MakeToolFixture(data.path(), tool, 3, why)) << why;
        const HostRun play = RunHost(PlayArgs(data.path()));
        ASSERT_EQ(play.exitCode, 0) << tool << play.out << play.err;
        const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
        const auto pressed = log.find("Autoplay: pressed " + tool + ", 3 held");
        ASSERT_NE(pressed, std::string::npos) << tool << "\n" << log;
        const auto won = log.find("Autoplay: won Locations.Greenhouse");
        EXPECT_LT(pressed, won) << tool << "\n" << log;
        // The magnet holds the win back until it has ended; the others may still run when the play is won.
        if (tool == "Items.HOTools.Magnet") {
            EXPECT_LT(log.find("Autoplay: the tool ended", pressed), won) << log;
        }
        EXPECT_EQ(HeldInSave(data / "Saves/game.sav", tool), 2) << tool;
    }
}

TEST(HostTools, AScreenshotDuringTheBulbsBurstShowsItOnTheTarget) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeToolFixture(data.path(), "Items.HOTools.LightBulb", 1, why)) << why;
    const std::string save = data / "Saves/game.sav";
    const std::string before = engine::files::ReadAll(save).value_or("");
    // A first run finds when and where the spark sets off; the play is the same run for run.
    const HostRun first = RunHost(PlayArgs(data.path()));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::smatch m;
    const std::regex shot(R"(Autoplay: the bulb points at (\S+), screen \((-?\d+), (-?\d+)\) \(mix ([0-9.]+) s\))");
    ASSERT_TRUE(std::regex_search(log, m, shot)) << log;
    const int x = std::stoi(m[2]), y = std::stoi(m[3]);
    const int burstFrame = static_cast<int>(std::stod(m[4]) * 60) + 30 + 45;  // the flight, then 0.75 s of burst

    ASSERT_TRUE(engine::files::WriteAtomic(save, before));
    for (const char* copy : {".bak", ".intermediate"}) ASSERT_TRUE(engine::files::WriteAtomic(save + copy, before));
    const std::string png = data / "burst.png";
    auto args = PlayArgs(data.path());
    args.insert(args.end(), {"--at-frame", std::to_string(burstFrame), "--screenshot", png});
    const HostRun second = RunHost(args);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const std::string again = LogSince(data.path(), log);
    // The mix's clock may lag a frame or two on a loaded machine: the target and its place tell the play.
    const std::string pointed =
        "the bulb points at " + m[1].str() + ", screen (" + m[2].str() + ", " + m[3].str() + ")";
    ASSERT_TRUE(Has(again, pointed)) << "the same play\n" << again;
    const auto image = engine::image::LoadPng(png);
    ASSERT_TRUE(image) << png;
    // The burst's warm sparks around the target's point (screen y counts up from the bottom).
    int warm = 0;
    for (int py = -40; py <= 40; ++py)
        for (int px = -40; px <= 40; ++px) {
            const int ix = x + px, iy = image->height - 1 - (y + py);
            if (ix < 0 || iy < 0 || ix >= image->width || iy >= image->height) continue;
            const auto* p = &image->rgba[(static_cast<std::size_t>(iy) * image->width + ix) * 4];
            warm += p[0] > 230 && p[1] > 190 && p[2] < 170;
        }
    EXPECT_GT(warm, 20) << "at (" << x << ", " << y << ") of frame " << burstFrame;
}

TEST(HostTools, AutoplayWinsANightPlayByTheFlashlightAndLightsAFlare) {
    qmtest::TempDir data, again;
    std::string why;
    ASSERT_TRUE(SeedNightFlares(data.path(), why)) << why;
    std::filesystem::copy(data.path(), again.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The night is dark as the play starts: the first run shoots its first frame.
    const std::string dark = data / "dark.png";
    std::vector<std::string> args = PlayArgs(data.path());
    args.insert(args.end(),
                {"--screenshot", dark, "--shot-after", "Autoplay: mode SceneModifiers:", "--at-frame", "1"});
    const HostRun run = RunHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto mode = log.find("Autoplay: mode SceneModifiers:");
    ASSERT_NE(mode, std::string::npos) << log;
    EXPECT_NE(log.substr(mode, log.find('\n', mode) - mode).find("HONightGame "), std::string::npos) << log;
    std::size_t at = 0;
    for (const std::string& line : std::vector<std::string>{
             "The night flashlight is on", "Autoplay: mode SceneModifiers:", "Autoplay: pressed " + kFlare + ", 2 held",
             "Autoplay: found ", "Autoplay: won Locations.Greenhouse"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(log.find("The night flashlight cannot start"), std::string::npos) << log;
    EXPECT_EQ(HeldInSave(data / "Saves/game.sav", kFlare), 1);

    // Four seconds after the press the hole is wide: the picture is lit beyond the hole's circle.
    const std::string wide = again / "wide.png";
    args = PlayArgs(again.path());
    args.insert(args.end(), {"--screenshot", wide, "--shot-after", "Autoplay: pressed " + kFlare, "--at-frame", "240"});
    const HostRun shot = RunHost(args);
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    const auto night = engine::image::LoadPng(dark);
    const auto picture = engine::image::LoadPng(wide);
    ASSERT_TRUE(night && picture) << dark << " " << wide;
    EXPECT_GT(SceneLuminance(*picture), 2 * SceneLuminance(*night)) << "lit all over, not through a small hole";
}

}  // namespace

TEST(HostTools, AScreenshotDuringTheMagnetsPullsShowsTheCopiesStuckToIt) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeToolFixture(data.path(), "Items.HOTools.Magnet", 1, why)) << why;
    const std::string save = data / "Saves/game.sav";
    const std::string before = engine::files::ReadAll(save).value_or("");
    const HostRun first = RunHost(PlayArgs(data.path()));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        log, m, std::regex(R"(Autoplay: pressed Items\.HOTools\.Magnet, 1 held \(mix ([0-9.]+) s\))")))
        << log;
    const int pressFrame = static_cast<int>(std::stod(m[1]) * 60);
    // Before the first pull (1 s) the magnet stands alone; by 5 s three copies stick to it, and it leaves at 6 s.
    auto shoot = [&](int frame, const std::string& png) {
        ASSERT_TRUE(engine::files::WriteAtomic(save, before));
        for (const char* copy : {".bak", ".intermediate"}) ASSERT_TRUE(engine::files::WriteAtomic(save + copy, before));
        auto args = PlayArgs(data.path());
        args.insert(args.end(), {"--at-frame", std::to_string(frame), "--screenshot", png});
        const HostRun run = RunHost(args);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    };
    shoot(pressFrame + 54, data / "alone.png");
    shoot(pressFrame + 300, data / "stuck.png");
    const auto alone = engine::image::LoadPng(data / "alone.png");
    const auto stuck = engine::image::LoadPng(data / "stuck.png");
    ASSERT_TRUE(alone && stuck);
    ASSERT_EQ(alone->width, stuck->width);
    // The magnet stands mid-screen: around it the copies change the picture.
    int changed = 0, reddish = 0;
    const int cx = alone->width / 2, cy = alone->height / 2;
    for (int y = cy - 130; y <= cy + 130; ++y)
        for (int x = cx - 130; x <= cx + 130; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * alone->width + x) * 4;
            const auto* a = &alone->rgba[i];
            const auto* b = &stuck->rgba[i];
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90;
            reddish += a[0] > 170 && a[1] < 80 && a[2] < 80;
        }
    EXPECT_GT(reddish, 500) << "the magnet is there before the pulls";
    EXPECT_GT(changed, 300) << "the copies are on it afterwards";
}
