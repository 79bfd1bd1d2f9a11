// The host's avatar shop purchase killed (SIGKILL) at points from the shop's window to the save at quit, then
// started again. Whatever save each kill leaves, the top is owned exactly when its price was charged: never
// paid without the top, never the top without its price.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "player/InventoryModel.h"
#include "player/ItemModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

// The top the autoplay buys: the first affordable top of the tab, the same in every run.
const std::string kBoughtTop = "Items.Clothes.Female.Top.Top_Dress";

struct AvatarShopFacts {
    bool loaded = false;
    int coins = -1, price = -1, held = -1;
};

AvatarShopFacts ReadAvatarShop(const std::string& save) {
    AvatarShopFacts f;
    f.loaded = WithSave(save, [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto model = state.GetModel<ItemModel>(kBoughtTop);
        if (!info || !inventory || !model) return false;
        f.coins = info->Coins();
        f.price = model->Price;
        const auto entry = inventory->GetInventoryItem(kBoughtTop);
        f.held = entry ? entry->Count : 0;
        return true;
    });
    return f;
}

// The town pays a few coins of its own meanwhile (far less than the top's price), so the charge is told by the
// coins falling below the start and by no more than the price.
void ExpectPaidExactlyWhenOwned(const AvatarShopFacts& s, const AvatarShopFacts& before, const std::string& at) {
    ASSERT_TRUE(s.loaded) << at << ": the save did not load";
    ASSERT_TRUE(s.held == 0 || s.held == 1) << at << ": held " << s.held;
    if (s.held == 1) {
        EXPECT_LT(s.coins, before.coins) << at << ": the top without its price";
        EXPECT_GE(s.coins, before.coins - s.price) << at << ": charged more than once";
    } else {
        EXPECT_GE(s.coins, before.coins) << at << ": charged without the top";
    }
}

}  // namespace

TEST(AvatarShopBuyCrash, AKilledPurchaseChargesExactlyWhenTheTopIsOwned) {
    qmtest::TempDir base;
    // A town start gives the base save: the avatar chosen, 500 coins, no top bought.
    const HostRun start = RunHost({"--data-dir", base.path(), "--fast", "--autoplay", "--town-only", "--seconds", "6"});
    ASSERT_EQ(start.exitCode, 0) << start.out << start.err;
    const AvatarShopFacts before = ReadAvatarShop(base / "Saves/game.sav");
    ASSERT_TRUE(before.loaded);
    ASSERT_EQ(before.held, 0);
    ASSERT_GE(before.coins, before.price) << "the top is affordable";

    const std::vector<std::string> args{"--autoplay", "--avatar-shop", "--verbose", "--fast", "--seconds", "30"};
    const std::string opened = "Window created: AvatarShop_AvatarShopWindow";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, opened, killAfter);
    };
    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const AvatarShopFacts after = ReadAvatarShop(whole / "Saves/game.sav");
    ASSERT_EQ(after.held, 1) << "the whole run buys the top";
    ExpectPaidExactlyWhenOwned(after, before, "the whole run");

    // The kill points spread over the preview, the purchase, leaving and the save at quit, within the span the
    // watched run had from the window to its end: an optimised build ends it sooner, and a run that ended before
    // its kill narrows the span for the next ones.
    std::mt19937 rng(121);
    double span = ref.afterLast > 0 ? ref.afterLast : 1000.0;
    KillTally kills;
    for (int i = 0; i < 4; ++i) {
        const double delay = std::uniform_real_distribution<double>(0, span)(rng);
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        if (!killed.killed && killed.marks > 0 && killed.afterLast > 0) span = std::min(span, 0.9 * killed.afterLast);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the shop opened";
        kills.Add(killed.killed, at);
        ExpectPaidExactlyWhenOwned(ReadAvatarShop(dir / "Saves/game.sav"), before, at);
        const HostRun restart = RunHost({"--data-dir", dir.path(), "--fast", "--seconds", "4"});
        ASSERT_EQ(restart.exitCode, 0) << at << restart.out << restart.err;
        ExpectPaidExactlyWhenOwned(ReadAvatarShop(dir / "Saves/game.sav"), before, at + ", then started again");
    }
    kills.Report("between the shop's window and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
