// The item information window in the running game: the scripted player opens the shop's energy tab, taps the tea's
// picture and buys once in the window, which stays on the picture; each run's purchase is logged once and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

TEST(HostRunItemInfo, TheScriptedPlayerBuysAnItemInItsInformationWindow) {
    qmtest::TempDir data;
    const std::string tool = "Items.Energetic.HerbalTea";  // usable: the window offers Buy and Use
    std::size_t seen = 0;                                  // the log goes on across runs
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const std::string shot = data / "info.png";
        std::filesystem::remove(shot);
        const HostRun host =
            RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "15", "--script",
                     qmtest::FixturePath("scripts/item_info.json"), "--screenshot", shot});
        ASSERT_EQ(host.exitCode, 0) << host.out << host.err;
        const std::string whole = engine::files::ReadAll(data / "output.log").value_or("");
        const std::string log = whole.substr(std::min(seen, whole.size()));
        seen = whole.size();
        EXPECT_TRUE(Has(log, "Window created: Inventory_ItemInfoWindow")) << log;
        std::size_t bought = 0;
        for (auto at = log.find("Item bought:"); at != std::string::npos; at = log.find("Item bought:", at + 1))
            ++bought;
        EXPECT_EQ(bought, 1u) << log;
        EXPECT_TRUE(Has(log, "Item bought:" + tool)) << log;
        EXPECT_TRUE(std::filesystem::exists(shot));
        int held = -1;
        ASSERT_TRUE(WithSave(data / "Saves/game.sav", [&](QuillmereCGS& state) {
            const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
            if (!inventory) return false;
            const auto entry = inventory->GetInventoryItem(tool);
            held = entry ? entry->Count : 0;
            return true;
        }));
        EXPECT_EQ(held, run) << "one more each run";
    }
}
