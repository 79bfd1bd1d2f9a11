// The player's room in the running game: on a start save holding four coupons the scripted player opens the
// house's menu on the map, enters the room from it, buys the shelf slot (three coupons) through its unlock window,
// places the free fern from the shop that follows and leaves for the town; the next save holds the slot unlocked,
// the fern active, the ratings and one coupon left, and a second run buys nothing more.
#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/rooms/PlayerRoomModel.h"
#include "town/rooms/PlayerRoomSlotModel.h"

using namespace hosttest;

namespace {

const std::string kRoom = "PlayerRooms.LivingRoom", kShelf = kRoom + ".Shelf", kFern = "Items.PlayerRoom.PottedFern";

struct RoomFacts {
    int coupons = -1, rating = -1, roomRating = -1;
    bool unlocked = false;
    std::string active;
};

RoomFacts ReadRoom(const std::string& save) {
    RoomFacts facts;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto slot = state.GetModel<PlayerRoomSlotModel>(kShelf);
        const auto room = state.GetModel<PlayerRoomModel>(kRoom);
        if (!info || !slot || !room) return false;
        facts.roomRating = room->Data()->Rating;
        facts.coupons = info->Coupons();
        facts.rating = info->Rating();
        facts.unlocked = slot->Data()->IsUnlocked;
        facts.active = slot->ActiveItemPath();
        return true;
    });
    return facts;
}

std::string NewLog(const qmtest::TempDir& data, std::size_t& seen) {
    const std::string whole = engine::files::ReadAll(data / "output.log").value_or("");
    const std::string log = whole.substr(std::min(seen, whole.size()));
    seen = whole.size();
    return log;
}

}  // namespace

TEST(HostRunPlayerRoom, TheScriptedPlayerBuysASlotWithCouponsOnceAndPlacesADecoration) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeRoomFixture(data.path(), 4, why)) << why;
    std::size_t seen = engine::files::ReadAll(data / "output.log").value_or("").size();
    const std::vector<std::string> args = {"--data-dir",      data.path(),   "--fast",    "--autoplay",
                                           "--play-location", "PlayerHouse", "--seconds", "20"};
    const HostRun first = RunHost(args);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = NewLog(data, seen);
    EXPECT_TRUE(Has(log, "Autoplay: menu of the house with 3 rooms")) << log;
    EXPECT_TRUE(Has(log, "Autoplay: entered the room LivingRoom")) << log;
    EXPECT_TRUE(Has(log, "Autoplay: unlocked slot Shelf for 3 coupons")) << log;
    EXPECT_TRUE(Has(log, "Autoplay: placed PottedFern in Shelf")) << log;
    EXPECT_TRUE(Has(log, "Autoplay: left the room")) << log;
    EXPECT_FALSE(Has(log, "tapped directly")) << log;
    EXPECT_FALSE(Has(log, "pressed directly")) << log;
    EXPECT_FALSE(Has(log, "is not found in scene")) << log;

    const RoomFacts after = ReadRoom(data / "Saves/game.sav");
    EXPECT_EQ(after.coupons, 1) << "the price taken once";
    EXPECT_TRUE(after.unlocked);
    EXPECT_EQ(after.active, kFern);
    EXPECT_EQ(after.rating, 1) << "the fern's point";
    EXPECT_EQ(after.roomRating, 1) << "the room's own rating";

    // One coupon buys no slot: the autoplay's goal cannot be reached, and the run says so with exit 1.
    const HostRun second = RunHost(args);
    ASSERT_EQ(second.exitCode, 1) << second.out << second.err;
    EXPECT_TRUE(Has(second.err, "no locked slot the coupons buy")) << second.err;
    EXPECT_FALSE(Has(NewLog(data, seen), "Autoplay: unlocked slot")) << "one coupon buys no slot";
    EXPECT_EQ(ReadRoom(data / "Saves/game.sav").coupons, 1);
}
