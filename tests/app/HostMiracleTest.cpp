// The miracle in the running game: on a start save holding its build parts the scripted player taps the bell
// on the map and the build button of its window; the build is logged and the next save holds the record at
// level 0, the first production run linked to the miracle and the parts spent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"
#include "town/miracles/MiracleOfTheWorldModel.h"

using namespace hosttest;
namespace fs = std::filesystem;

namespace {

const std::string kMiracle = "Miracles.StoneBell";

int Held(const InventoryModel& inventory, const std::string& path) {
    const auto entry = inventory.GetInventoryItem(path);
    return entry ? entry->Count : 0;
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
        bronze = Held(*inventory, kBellBronze);
        rope = Held(*inventory, kBellRope);
        return true;
    }));
    EXPECT_TRUE(record) << "MiracleOfTheWorldData attached";
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(ready);
    EXPECT_TRUE(linked) << "the run StoneBell_Production linked to the node";
    EXPECT_EQ(bronze, 0);
    EXPECT_EQ(rope, 0);
}
