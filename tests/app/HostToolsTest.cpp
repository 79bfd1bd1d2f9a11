// The bulb and the hammer in the running game: a save holding only one of them, the autoplay presses it in
// the demo location, wins, and the next save holds one fewer; a screenshot during the bulb's burst shows it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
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

TEST(HostTools, TheAutoplayPressesTheOnlyToolItHoldsAndTheNextSaveHoldsOneFewer) {
    for (const std::string tool : {"Items.HOTools.LightBulb", "Items.HOTools.Hammer"}) {
        qmtest::TempDir data;
        std::string why;
        ASSERT_TRUE(MakeToolFixture(data.path(), tool, 3, why)) << why;
        const HostRun play = RunHost(PlayArgs(data.path()));
        ASSERT_EQ(play.exitCode, 0) << tool << play.out << play.err;
        const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
        const auto pressed = log.find("Autoplay: pressed " + tool + ", 3 held");
        ASSERT_NE(pressed, std::string::npos) << tool << "\n" << log;
        EXPECT_LT(pressed, log.find("Autoplay: won Locations.Greenhouse")) << tool << "\n" << log;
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

}  // namespace
