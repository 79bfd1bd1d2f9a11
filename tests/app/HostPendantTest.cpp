// The pendant in the running game: a save holding pendants and no other tool; the autoplay presses the pendant
// and rests its next touch on an object, which the pendant finds before the touch is lifted.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "ho/SceneAndGUIModifier.h"
#include "ho/tools/HOHintLayer.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "player/InventoryModel.h"
#include "player/ItemModel.h"
#include "support/TestSupport.h"

namespace {

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;

const std::string kPendant = "Items.HOTools.Pendant";

int Pendants(const std::string& save) {
    int held = -1;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto entry = inventory ? inventory->GetInventoryItem(kPendant) : nullptr;
        held = entry ? entry->Count : 0;
        return true;
    });
    return held;
}

// A player past the avatar choice holding two pendants and no other tool, the demo location in its plain mode.
bool SeedPendants(const qmtest::TempDir& data) {
    const HostRun fresh = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    if (fresh.exitCode != 0) return false;
    const std::string save = data / "Saves/game.sav";
    return WithSave(save, [&](QuillmereCGS& state) {
        auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        auto record = location ? location->HOData() : nullptr;
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto pendant = state.GetModel<ItemModel>(kPendant);
        if (!record || !inventory || !pendant) return false;
        record->CurrentMode = std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::SceneModifier::HOClassicGame);
        record->CurrentMode->Add(SceneAndGUIModifier::GUIModifier::TextMode);
        record->ModeLifeTime = 5;
        for (const auto& path : HOHintLayer::HOCounterPaths())
            if (const auto entry = inventory->GetInventoryItem(path))
                inventory->RemoveInventoryItem(path, entry->Count, ResourceAnalytics::ItemSpentType::Other);
        inventory->AddInventoryItem(pendant, 2, false);
        return state.SaveToFile(save);
    });
}

}  // namespace

TEST(HostRun, AutoplayRestsThePendantOnAnObjectWhichItFindsBeforeTheTouchIsLifted) {
    qmtest::TempDir data;
    ASSERT_TRUE(SeedPendants(data));
    const std::string save = data / "Saves/game.sav";
    ASSERT_EQ(Pendants(save), 2);
    std::filesystem::copy_file(save, data / "seeded.sav");

    const std::vector<std::string> play = {"--data-dir", data.path(), "--fast",     "--seconds",       "60",
                                           "--seed",     "11",        "--autoplay", "--play-location", "Greenhouse"};
    const HostRun run = RunHost(play);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::smatch held;
    ASSERT_TRUE(std::regex_search(log, held, std::regex("Autoplay: holding the touch on (\\S+) at frame (\\d+)")))
        << log;
    const std::string object = held[1];
    std::size_t at = 0;
    for (const std::string& line : std::vector<std::string>{
             "Autoplay: pressed " + kPendant + ", 2 held", "Autoplay: holding the touch on " + object,
             "Autoplay: found " + object, "Autoplay: lifted the touch held on " + object,
             "Autoplay: won Locations.Greenhouse, score "}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(Pendants(save), 1);
}

// The lens's gold rim all round a screen point (pixels from the lower-left corner): of 32 directions, those
// where a rim pixel lies 20 to 100 pixels out.
int RimDirections(const engine::image::Image& shot, int x, int y) {
    int hits = 0;
    for (int k = 0; k < 32; ++k) {
        const double angle = 2 * 3.14159265358979 * k / 32;
        for (int r = 20; r < 100; ++r) {
            const int px = x + int(r * std::cos(angle)), py = shot.height - 1 - (y + int(r * std::sin(angle)));
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) break;
            const auto* p = &shot.rgba[(std::size_t(py) * std::size_t(shot.width) + std::size_t(px)) * 4];
            if (p[0] > 200 && p[1] > 150 && p[2] < 110 && p[0] - p[2] > 110) {
                ++hits;
                break;
            }
        }
    }
    return hits;
}

// A screenshot taken while the touch rests shows the lens there. The same seeded start runs again (its frames
// match the first run's to a frame or two) with the shot half-way through the hold.
TEST(HostRun, AScreenshotWhileTheTouchRestsShowsTheLens) {
    qmtest::TempDir first, second;
    ASSERT_TRUE(SeedPendants(first));
    std::filesystem::copy(first.path(), second.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const auto play = [](const qmtest::TempDir& data, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--data-dir", data.path(), "--fast",     "--seconds",       "60",
                                         "--seed",     "11",        "--autoplay", "--play-location", "Greenhouse"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunHost(args);
    };
    const std::regex holding("Autoplay: holding the touch on \\S+ at frame (\\d+), screen \\((\\d+), (\\d+)\\)");
    const HostRun a = play(first, {});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    std::smatch m;
    const std::string logA = engine::files::ReadAll(first / "output.log").value_or("");
    ASSERT_TRUE(std::regex_search(logA, m, holding)) << logA;
    const int shotFrame = std::stoi(m[1]) + 45;  // the hold lasts 90 frames of 1/60 s
    const std::string shot = second / "held.png";
    const HostRun b = play(second, {"--screenshot", shot, "--at-frame", std::to_string(shotFrame)});
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const std::string logB = engine::files::ReadAll(second / "output.log").value_or("");
    ASSERT_TRUE(std::regex_search(logB, m, holding)) << logB;
    const int heldAt = std::stoi(m[1]);
    ASSERT_TRUE(heldAt < shotFrame && shotFrame < heldAt + 85) << "the second run held at frame " << heldAt;
    const auto picture = engine::image::LoadPng(shot);
    ASSERT_TRUE(picture) << shot;
    EXPECT_GE(RimDirections(*picture, std::stoi(m[2]), std::stoi(m[3])), 28);
}
