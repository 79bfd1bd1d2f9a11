// The shop in the running game: the scripted player opens it from the town, switches to the tools tab, buys
// the first cell and pages on; the purchase is logged and saved, and the picture is taken on the tools page.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

TEST(HostRunShop, TheScriptedPlayerBuysTheFirstToolOfTheToolsTab) {
    qmtest::TempDir data;
    const std::string shot = data / "shop.png";
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "15",
                                 "--script", qmtest::FixturePath("scripts/shop_buy.json"), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const std::string bought =
        "Item bought:Items.MahjongTools.MahjongLightBulb, Coins before:500, Crystals before:25, "
        "Coins:470, Crystals:25";
    EXPECT_TRUE(Has(log, bought)) << log;
    EXPECT_TRUE(std::filesystem::exists(shot));
    int held = -1, coins = -1;
    ASSERT_TRUE(WithSave(data / "Saves/game.sav", [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!inventory || !info) return false;
        const auto entry = inventory->GetInventoryItem("Items.MahjongTools.MahjongLightBulb");
        held = entry ? entry->Count : 0;
        coins = info->Coins();
        return true;
    }));
    EXPECT_EQ(held, 1);
    EXPECT_EQ(coins, 470);
}
