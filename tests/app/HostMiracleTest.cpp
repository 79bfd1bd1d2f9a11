// The miracle in the running game: on a start save holding its build parts the scripted player taps the bell
// on the map and the build button of its window; the build is logged and the next save holds the record at
// level 0, the first production run linked to the miracle and the parts spent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRunSupport.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/miracles/MiracleOfTheWorldModel.h"

using namespace hosttest;
namespace fs = std::filesystem;

namespace {

const std::string kMiracle = "Miracles.StoneBell";
const std::string kBronze = "Items.MiracleParts.BellBronze", kRope = "Items.MiracleParts.BellRope";

int Held(const InventoryModel& inventory, const std::string& path) {
    const auto entry = inventory.GetInventoryItem(path);
    return entry ? entry->Count : 0;
}

// A town start whose avatar is chosen, holding the bell's parts (two bronze, one rope) in every save copy.
bool MakeMiracleFixture(const std::string& dir, std::string& why) {
    const HostRun start = RunHost({"--data-dir", dir, "--fast", "--seconds", "20", "--autoplay", "--town-only"});
    if (start.exitCode != 0) {
        why = "the town start failed: " + start.out + start.err;
        return false;
    }
    const std::string save = dir + "/Saves/game.sav";
    const bool edited = WithSave(save, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        auto bronze = state.GetModel<ItemModel>(kBronze);
        auto rope = state.GetModel<ItemModel>(kRope);
        if (!info || !inventory || !bronze || !rope) return false;
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);
        inventory->AddInventoryItem(bronze, 2, false);
        inventory->AddInventoryItem(rope, 1, false);
        return state.SaveToFile(save);
    });
    if (!edited) {
        why = "the save of the town start could not be edited";
        return false;
    }
    CurrentGameState::WaitForAsyncSaves();
    std::error_code ec;
    for (const char* copy : {".bak", ".intermediate"})
        fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing, ec);
    if (ec) why = ec.message();
    return !ec;
}

}  // namespace

TEST(HostRunMiracle, TheScriptedPlayerBuildsTheBellAndTheSaveHoldsItsRecordRunAndSpentParts) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeMiracleFixture(data.path(), why)) << why;
    const std::string before = engine::files::ReadAll(data / "output.log").value_or("");
    const std::string shot = data / "build.png";
    const HostRun host =
        RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "12", "--script",
                 qmtest::FixturePath("scripts/miracle_build.json"), "--screenshot", shot, "--at-frame", "400"});
    ASSERT_EQ(host.exitCode, 0) << host.out << host.err;
    const std::string whole = engine::files::ReadAll(data / "output.log").value_or("");
    const std::string log = whole.substr(std::min(before.size(), whole.size()));
    EXPECT_TRUE(Has(log, "Miracle tapped: StoneBell")) << log;
    EXPECT_TRUE(Has(log, "Miracle built: StoneBell")) << log;
    EXPECT_TRUE(fs::exists(shot));

    bool record = false, ready = true, linked = false;
    int level = -1, bronze = -1, rope = -1;
    ASSERT_TRUE(WithSave(data / "Saves/game.sav", [&](QuillmereCGS& state) {
        const auto miracle = state.GetModel<MiracleOfTheWorldModel>(kMiracle);
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!miracle || !inventory) return false;
        if (const auto data = miracle->Data()) {
            record = true;
            level = data->CurrentLevel;
            ready = data->RewardReady;
        }
        linked = miracle->GetLinkedTimer(miracle->ProductionTimerName()) != nullptr;
        bronze = Held(*inventory, kBronze);
        rope = Held(*inventory, kRope);
        return true;
    }));
    EXPECT_TRUE(record) << "MiracleOfTheWorldData attached";
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(ready);
    EXPECT_TRUE(linked) << "the run StoneBell_Production linked to the node";
    EXPECT_EQ(bronze, 0);
    EXPECT_EQ(rope, 0);
}
