// The night play in the running game: a save whose demo location holds a night mode and whose only tools are
// flares; the autoplay wins the play by the real flashlight, and the flare it lights widens the hole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOConstructor.h"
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

const std::string kFlare = "Items.HOTools.Beetle";

int Flares(const std::string& save) {
    int held = -1;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto entry = inventory ? inventory->GetInventoryItem(kFlare) : nullptr;
        held = entry ? entry->Count : 0;
        return true;
    });
    return held;
}

// A player past the avatar choice holding two flares and no other tool, the demo location in its night mode.
bool SeedNight(const qmtest::TempDir& data) {
    const HostRun fresh = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    if (fresh.exitCode != 0) return false;
    const std::string save = data / "Saves/game.sav";
    return WithSave(save, [&](QuillmereCGS& state) {
        auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        auto record = location ? location->HOData() : nullptr;
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto flare = state.GetModel<ItemModel>(kFlare);
        if (!record || !inventory || !flare) return false;
        auto night = HOConstructor::CreateClassicGame();
        night->AddAnomaly(HOConstructor::Anomaly::Night);
        night->Validate();
        record->CurrentMode = night->SceneAndGUIModifiers();
        record->ModeLifeTime = 5;
        for (const auto& path : HOHintLayer::HOCounterPaths())
            if (const auto entry = inventory->GetInventoryItem(path))
                inventory->RemoveInventoryItem(path, entry->Count, ResourceAnalytics::ItemSpentType::Other);
        inventory->AddInventoryItem(flare, 2, false);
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

}  // namespace

TEST(HostRun, AutoplayWinsANightPlayByTheFlashlightAndLightsAFlare) {
    qmtest::TempDir data;
    ASSERT_TRUE(SeedNight(data));
    const std::string save = data / "Saves/game.sav";
    ASSERT_EQ(Flares(save), 2);
    qmtest::TempDir again;
    std::filesystem::copy(data.path(), again.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const auto play = [](const qmtest::TempDir& dir, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--data-dir", dir.path(), "--fast",     "--seconds",       "60",
                                         "--seed",     "11",       "--autoplay", "--play-location", "Greenhouse"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunHost(args);
    };
    // The night is dark as the play starts: the first run shoots its first frame.
    const std::string dark = data / "dark.png";
    const HostRun run =
        play(data, {"--screenshot", dark, "--shot-after", "Autoplay: mode SceneModifiers:", "--at-frame", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    const auto mode = log.find("Autoplay: mode SceneModifiers:");
    ASSERT_NE(mode, std::string::npos) << log;
    EXPECT_NE(log.substr(mode, log.find('\n', mode) - mode).find("HONightGame "), std::string::npos) << log;
    for (const std::string& line :
         std::vector<std::string>{"Autoplay: mode SceneModifiers:", "Autoplay: pressed " + kFlare + ", 2 held",
                                  "Autoplay: found ", "Autoplay: won Locations.Greenhouse"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    EXPECT_NE(log.find("The night flashlight is on"), std::string::npos) << log;
    EXPECT_EQ(log.find("The night flashlight cannot start"), std::string::npos) << log;
    EXPECT_EQ(Flares(save), 1);

    // Four seconds after the press the hole is wide: the picture is lit beyond the hole's circle.
    const std::string wide = again / "wide.png";
    const HostRun shot =
        play(again, {"--screenshot", wide, "--shot-after", "Autoplay: pressed " + kFlare, "--at-frame", "240"});
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    const auto picture = engine::image::LoadPng(wide);
    ASSERT_TRUE(picture) << wide;
    const auto night = engine::image::LoadPng(dark);
    ASSERT_TRUE(night) << dark;
    EXPECT_GT(SceneLuminance(*picture), 2 * SceneLuminance(*night)) << "lit all over, not through a small hole";
}
