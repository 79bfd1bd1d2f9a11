// The host's slot purchase in the player's room killed (SIGKILL) at points from entering the room to the save
// at quit. Whatever save it leaves, the coupons go exactly with the slot: the slot locked and every coupon still
// held, or the slot unlocked and its price taken once; a placed decoration only ever stands in an unlocked slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/rooms/PlayerRoomSlotModel.h"

namespace {

using namespace hosttest;

struct SlotFacts {
    bool loaded = false, unlocked = false;
    int coupons = -1;
    std::string active;
};

SlotFacts ReadSlotFacts(const std::string& save) {
    SlotFacts f;
    f.loaded = WithSave(save, [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto slot = state.GetModel<PlayerRoomSlotModel>("PlayerRooms.LivingRoom.Shelf");
        if (!info || !slot) return false;
        f.coupons = info->Coupons();
        f.unlocked = slot->Data()->IsUnlocked;
        f.active = slot->Data()->ActiveItem;
        return true;
    });
    return f;
}

}  // namespace

TEST(RoomSlotCrash, AKilledSlotPurchaseTakesTheCouponsExactlyWithTheUnlock) {
    constexpr int kCoupons = 4, kPrice = 3;
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeRoomFixture(base.path(), kCoupons, why)) << why;
    const SlotFacts before = ReadSlotFacts(base / "Saves/game.sav");
    ASSERT_TRUE(before.loaded);
    ASSERT_FALSE(before.unlocked);
    ASSERT_EQ(before.coupons, kCoupons);
    const std::vector<std::string> args{"--autoplay", "--play-location", "PlayerHouse", "--verbose",
                                        "--fast",     "--seconds",       "12"};
    const std::string entered = "Autoplay: entered the room";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, entered, killAfter);
    };

    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const SlotFacts after = ReadSlotFacts(whole / "Saves/game.sav");
    ASSERT_TRUE(after.unlocked);
    ASSERT_EQ(after.coupons, kCoupons - kPrice);

    // The kill points spread over the rest of the run: the unlock, the choice and the save at quit.
    const double span = ref.afterLast;
    KillTally kills;
    for (const double delay : SpreadKillDelays(span, 5, 68)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after entering the room";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const SlotFacts s = ReadSlotFacts(dir / "Saves/game.sav");
        ASSERT_TRUE(s.loaded) << at << ": the save did not load";
        EXPECT_EQ(s.coupons, s.unlocked ? kCoupons - kPrice : kCoupons) << at;
        if (!s.unlocked) {
            EXPECT_EQ(s.active, "") << at << ": nothing placed in a locked slot";
        }
    }
    kills.Report("between entering the room and the run's end");
    // The kills spread over the span a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
