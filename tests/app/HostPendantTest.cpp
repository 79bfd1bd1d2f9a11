// The pendant in the running game: a save holding pendants and no other tool; the autoplay presses the pendant
// and rests its next touch on an object, which the pendant finds before the touch is lifted.
#include <gtest/gtest.h>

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
