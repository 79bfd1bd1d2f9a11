// A location locked by key items on the host: with the keys held, the autoplay opens the location's preview from
// the town map, hands the keys in through the unlock pane and plays it; the next save holds the keys spent and
// the location's needs empty. The demo's own lock (the Lighthouse's) opens with the first quest, so the fixture
// locks the Greenhouse, which has a scene to play, the way a quest's lock task does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRunSupport.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/ItemModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;
namespace fs = std::filesystem;

constexpr const char* kKey = "Items.Keys.BrassKey";

struct LockFacts {
    bool loads = false;
    int needs = -1;  // entries of the Greenhouse's needed items
    int keys = -1;   // brass keys held
};

// With `lock`, the Greenhouse needs two brass keys (two entries), the player holds them and full energy, and the
// save is written back.
LockFacts Greenhouse(const std::string& save, bool lock) {
    LockFacts facts;
    facts.loads = WithSave(save, [&](QuillmereCGS& state) {
        const auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        const auto record = location ? location->LocationData() : nullptr;
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto info = state.GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
        if (!record || !inventory || !info) return false;
        if (lock) {
            const auto key = state.GetModel<ItemModel>(kKey);
            for (int i = 0; i < 2; ++i) record->ItemsNeeded.push_back(std::make_shared<InventoryModel::Item>(kKey, 1));
            inventory->AddInventoryItem(
                key, 2 - (inventory->GetInventoryItem(kKey) ? inventory->GetInventoryItem(kKey)->Count : 0), false);
            info->SetEnergy(info->GetCurrentMaxEnergy());
            if (!state.SaveToFile(save)) return false;
        }
        facts.needs = static_cast<int>(record->ItemsNeeded.size());
        const auto held = inventory->GetInventoryItem(kKey);
        facts.keys = held ? held->Count : 0;
        return true;
    });
    return facts;
}

TEST(HostUnlock, HeldKeysUnlockALockedLocationFromItsPreviewBeforeThePlay) {
    qmtest::TempDir data;
    const HostRun town = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "20", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const std::string save = data / "Saves/game.sav";
    const LockFacts before = Greenhouse(save, true);
    ASSERT_TRUE(before.loads);
    ASSERT_EQ(before.needs, 2);
    ASSERT_EQ(before.keys, 2);
    CurrentGameState::WaitForAsyncSaves();
    std::error_code ec;
    for (const char* copy : {".bak", ".intermediate"})
        fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();

    const HostRun play = RunHost(
        {"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--play-location", "Greenhouse"});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto pressed = log.find("Autoplay: pressed the unlock button of Locations.Greenhouse");
    const auto unlocked = log.find("Autoplay: unlocked Locations.Greenhouse");
    const auto preview = log.find("Autoplay: preview of Locations.Greenhouse");
    ASSERT_NE(pressed, std::string::npos) << log;
    ASSERT_NE(unlocked, std::string::npos) << log;
    ASSERT_NE(preview, std::string::npos) << log;
    EXPECT_LT(pressed, unlocked);
    EXPECT_LT(unlocked, preview) << "the preview's own pane follows the unlock";
    EXPECT_NE(log.find("Autoplay: won Locations.Greenhouse"), std::string::npos) << "then the play" << log;

    const LockFacts after = Greenhouse(save, false);
    ASSERT_TRUE(after.loads);
    EXPECT_EQ(after.needs, 0) << "the needs are empty in the next save";
    EXPECT_EQ(after.keys, 0) << "the keys are spent";
}

}  // namespace
