// A child process buys items with coins and with crystals and saves as the game does, synchronously and
// asynchronously, until it is killed at a random point. Whatever save it leaves holds each purchase whole
// or not at all: never charged without the grant, never granted without the charge.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "player/PlayerController.h"
#include "player/PlayerTestSupport.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kChildEnv = "QM_BUYING_CHILD_SAVE";
constexpr int kCoins = 10000000, kCrystals = 1000000;
const std::string Beetle = "Items.HOTools.Beetle", Crystal = "Items.Shop.Crystal";

class BuyingWorld : public qmtest::PlayerWorld {
protected:
    BuyingWorld() : qmtest::PlayerWorld("economy") {}
};

// The child: each frame one beetle for coins and one item for crystals, saving every few frames.
class BuyingCrashChild : public BuyingWorld {};

TEST_F(BuyingCrashChild, BuysAndSavesUntilKilled) {
    const char* save = std::getenv(kChildEnv);
    if (!save) GTEST_SKIP() << "runs only as the child of BuyingCrash";
    engine::Debug::SetConsoleEcho(false);
    auto* player = PlayerController::Instance();
    player->PlayerInfo()->SetCoins(kCoins);
    player->PlayerInfo()->SetCrystals(kCrystals);
    ASSERT_TRUE(state_->SaveToFile(save));
    const InventoryModel::Item beetle(Item(Beetle), 1), crystal(Item(Crystal), 1);
    for (int k = 1; k <= 20000; ++k) {
        player->BuyItem(beetle, nullptr, nullptr, 1);
        player->BuyItem(crystal, nullptr, nullptr, 2);
        app().Step();
        if (k % 3 == 0)
            state_->SaveToFileAsync(save);
        else if (k % 5 == 0)
            state_->SaveToFile(save);
    }
}

class BuyingCrash : public BuyingWorld {};

TEST_F(BuyingCrash, EveryPurchaseIsWholeOrAbsentAfterAKill) {
    const int beetlePrice = Item(Beetle)->Price, crystalPrice = Item(Crystal)->Price;
    std::mt19937 rng(92);
    int checked = 0, landed = 0, tried = 0;
    for (int run = 0; run < 8; ++run) {
        qmtest::TempDir dir;
        const std::string save = dir / "game.sav";
        bool alive = false;
        const int ms = qmtest::KillTestChildAtRandom("BuyingCrashChild.*", kChildEnv, save, rng, &alive);
        ASSERT_GE(ms, 0);
        // The window: from the child's first save to its end.
        ++tried;
        const bool inWindow = alive && fs::exists(save);
        if (inWindow) ++landed;
        std::printf("kill after %d ms: %s\n", ms,
                    inWindow ? "landed"
                    : alive  ? "missed, before the first save"
                             : "missed, the child had ended");
        if (!fs::exists(save)) continue;  // killed before its first save
        ASSERT_TRUE(LoadSave(save)) << "killed after " << ms << " ms";
        const auto info = Model<PlayerInfoModel>(PlayerInfoModel::Path);
        const auto held = [&](const std::string& path) {
            const auto entry = Inventory()->GetInventoryItem(path);
            return entry ? entry->Count : 0;
        };
        const int beetles = Item(Beetle)->BoughtCount(), crystals = Item(Crystal)->BoughtCount();
        EXPECT_EQ(held(Beetle), beetles) << "killed after " << ms << " ms";
        EXPECT_EQ(kCoins - info->Coins(), beetles * beetlePrice) << "killed after " << ms << " ms";
        EXPECT_EQ(held(Crystal), 2 * crystals) << "killed after " << ms << " ms";
        EXPECT_EQ(kCrystals - info->Crystals(), crystals * crystalPrice) << "killed after " << ms << " ms";
        EXPECT_LE(crystals, beetles) << "the beetle of each frame is bought first";
        ++checked;
    }
    RecordProperty("kills_tried", tried);
    RecordProperty("kills_landed", landed);
    std::printf("%d of %d kills landed between the child's first save and its end\n", landed, tried);
    EXPECT_GT(landed, 0) << "no kill came while the child was running";
    EXPECT_GT(checked, 0) << "no child lived to its first save";
}

}  // namespace
