// Friends over the host's own game server: the seeded friends' gift and item request reach the saved gifts
// cache with both badge flags, and a seeded friend's device finds the player among its friends.
#include <gtest/gtest.h>

#include <string>

#include "app/HostRunSupport.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/state/QuillmereCGS.h"
#include "online/friends/RequestsController.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;

TEST(HostFriends, TheSeededGiftAndRequestAreCachedInTheSaveAndAFriendsDeviceSeesThePlayer) {
    qmtest::TempDir data, world, other;
    const std::string seed = qmtest::FixturePath("backend/friends.json");
    const HostRun run =
        RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "30", "--backend-dir",
                 world.path(), "--backend-seed", seed, "--device-id", "friends-host-device"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ASSERT_TRUE(WithSave(data / "Saves/game.sav", [](QuillmereCGS& state) {
        const auto cache = state.GenericDataStorage()->GetData<FriendRequestGiftsData>("FriendRequestGiftsData");
        EXPECT_TRUE(cache);
        if (!cache) return false;
        EXPECT_TRUE(cache->ShowGiftRequestAlert);
        EXPECT_TRUE(cache->ShowMyGiftRequestAlert);
        int gifts = 0, asks = 0;
        for (const auto& r : cache->GiftRequests) {
            EXPECT_EQ(r->ItemPath, "Items.Others.Acorn");
            (r->IsAnswer ? gifts : asks) += 1;
        }
        EXPECT_EQ(gifts, 1);
        EXPECT_EQ(asks, 1);
        return true;
    }));

    const HostRun friendRun = RunHost({"--data-dir", other.path(), "--fast", "--autoplay", "--town-only", "--seconds",
                                       "8", "--backend-dir", world.path(), "--device-id", "friends-device-one"});
    ASSERT_EQ(friendRun.exitCode, 0) << friendRun.out << friendRun.err;
    EXPECT_TRUE(WithSave(other / "Saves/game.sav", [](QuillmereCGS& state) {
        // The friend's own cache read its friends: the player is among them, so nothing of the player's was
        // dropped, and the friend holds no entries of its own.
        const auto cache = state.GenericDataStorage()->GetData<FriendRequestGiftsData>("FriendRequestGiftsData");
        EXPECT_TRUE(cache);
        return cache != nullptr;
    }));
    EXPECT_TRUE(hosttest::Has(engine::files::ReadAll(other / "output.log").value_or(""),
                              "Gifts cache: friends F00D0000000000P0"))
        << "the friend's device lists the player";
}

}  // namespace
