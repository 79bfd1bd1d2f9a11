// The avatar shop in the running game: from the town the player previews a hair, buys and wears a top and goes
// back; the next save holds the top, worn, and the coins less its price, and leaving rendered the pictures anew.
#include <gtest/gtest.h>

#include <string>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/ItemModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

TEST(HostAvatarShop, APurchaseIsWornAndPaidAndLeavingRendersThePictures) {
    qmtest::TempDir dir;
    const HostRun run =
        RunHost({"--data-dir", dir.path(), "--fast", "--seconds", "60", "--autoplay", "--verbose", "--avatar-shop"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(dir / "output.log").value_or(run.out);
    const std::string bought = "Autoplay: avatar shop bought ";
    for (const std::string& line : {std::string("Autoplay: avatar shop preview Items.Clothes."), bought,
                                    std::string("Autoplay: left the avatar shop")})
        EXPECT_TRUE(Has(log, line)) << line;
    const auto at = log.find(bought);
    ASSERT_NE(at, std::string::npos);
    const std::string top = log.substr(at + bought.size(), log.find('\n', at) - at - bought.size());
    EXPECT_NE(log.find("Avatar studio: made avatar.png", at), std::string::npos) << "leaving renders the pictures";

    int coins = -1, price = -1, held = -1;
    bool worn = false;
    ASSERT_TRUE(WithSave(dir / "Saves/game.sav", [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto model = state.GetModel<ItemModel>(top);
        if (!info || !inventory || !model) return false;
        coins = info->Coins();
        price = model->Price;
        const auto entry = inventory->GetInventoryItem(top);
        held = entry ? entry->Count : 0;
        for (const auto& path : info->GetDressedList(info->Avatar())) worn = worn || path == top;
        return true;
    }));
    EXPECT_EQ(held, 1) << top;
    EXPECT_TRUE(worn) << top;
    EXPECT_EQ(coins, 500 - price) << "a fresh game's 500 coins less the top's price";
}
