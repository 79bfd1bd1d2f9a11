// A child process makes and collects drops and saves as the game does, synchronously and asynchronously,
// until it is killed at a random point. Whatever save it leaves, every drop is either still pending or
// granted: never both, never lost.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "player/PlayerTestSupport.h"
#include "player/drops/DropsTestSupport.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using Origin = ResourceAnalytics::ItemType;
constexpr const char* kChildEnv = "QM_DROPS_CHILD_SAVE";
const std::string CrashCoins = "Items.Resources.Coins", Crystals = "Items.Resources.Crystals",
                  Magnet = "Items.HOTools.Magnet";

// The child: drop k makes k coins, one crystal and one magnet in one step, then saves every few frames.
class DropsCrashChild : public droptest::DropsWorld {};

TEST_F(DropsCrashChild, MakesCollectsAndSavesUntilKilled) {
    const char* save = std::getenv(kChildEnv);
    if (!save) GTEST_SKIP() << "runs only as the child of DropsCrash";
    BindScene();
    engine::Debug::SetConsoleEcho(false);
    ASSERT_TRUE(state_->SaveToFile(save));
    for (int k = 1; k <= 3000; ++k) {
        const float x = static_cast<float>((k % 20) * 400);
        Controller()->AddAndShowDrop(CrashCoins, k, {x, 0, 0}, Origin::Quest, "");
        Controller()->AddAndShowDrop(Crystals, 1, {x, 400, 0}, Origin::Quest, "");
        Controller()->AddAndShowDrop(Magnet, 1, {x, 800, 0}, Origin::Quest, "");
        Step();
        if (k % 3 == 0)
            state_->SaveToFileAsync(save);
        else if (k % 5 == 0)
            state_->SaveToFile(save);
    }
}

// The parent reads the saves over the fixture world.
class DropsCrash : public qmtest::PlayerWorld {
protected:
    DropsCrash() : qmtest::PlayerWorld("drops") {}
};

int Pending(const Drops& drops, const std::string& name) {
    int n = 0;
    for (const auto& d : drops.DropItems)
        if (d->Name == name) n += d->Count;
    return n;
}

TEST_F(DropsCrash, EveryDropIsPendingOrGrantedAfterAKill) {
    auto profile = Model<PlayerInfoModel>("Player.PlayerInfo");
    const int coins0 = profile->Coins(), crystals0 = profile->Crystals();
    std::mt19937 rng(93);
    int checked = 0, landed = 0, tried = 0;
    for (int run = 0; run < 8; ++run) {
        qmtest::TempDir dir;
        const std::string save = dir / "game.sav";
        bool alive = false;
        const int ms = qmtest::KillTestChildAtRandom("DropsCrashChild.*", kChildEnv, save, rng, &alive);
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
        auto info = Model<PlayerInfoModel>("Player.PlayerInfo");
        auto drops = state_->GenericDataStorage()->GetData<Drops>(Drops::DataTypeName);
        const Drops none;
        const Drops& pending = drops ? *drops : none;
        auto magnets = Inventory()->GetInventoryItem(Magnet);
        // Drops 1..k were made: k crystals, k magnets and k(k+1)/2 coins in all, wherever each one is.
        const int k = info->Crystals() - crystals0 + Pending(pending, Crystals);
        EXPECT_EQ((magnets ? magnets->Count : 0) + Pending(pending, Magnet), k) << "killed after " << ms << " ms";
        EXPECT_EQ(info->Coins() - coins0 + Pending(pending, CrashCoins), k * (k + 1) / 2)
            << "killed after " << ms << " ms";
        ++checked;
    }
    RecordProperty("kills_tried", tried);
    RecordProperty("kills_landed", landed);
    std::printf("%d of %d kills landed between the child's first save and its end\n", landed, tried);
    EXPECT_GT(landed, 0) << "no kill came while the child was running";
    EXPECT_GT(checked, 0) << "no child lived to its first save";
}

}  // namespace
