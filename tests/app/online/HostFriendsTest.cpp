// Friends over the host's own game server: the seeded friends' gift and item request reach the saved gifts
// cache with both badge flags, and a seeded friend's device finds the player among its friends; the friends
// window played by touch accepts the waiting invitation and adds a seeded player by its code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HostRunSupport.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/state/QuillmereCGS.h"
#include "online/friends/RequestsController.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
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

// The pending tags of `friendId` in `playerId`'s list on the server: null when not listed at all.
nlohmann::json FriendTags(const std::string& backend, const std::string& playerId, const std::string& friendId) {
    const auto state =
        nlohmann::json::parse(engine::files::ReadAll(backend + "/state.json").value_or(""), nullptr, false);
    if (!state.is_object()) return nullptr;
    const auto& friends = state["players"][playerId]["Friends"];
    if (!friends.is_object() || !friends.contains(friendId)) return nullptr;
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& tag : friends[friendId])
        if (tag == "Invite" || tag == "Request") pending.push_back(tag);
    return pending;
}

TEST(HostFriends, TheWindowAcceptsTheInvitationAddsACodesOwnerAndGrantsTheReachedStepOnce) {
    qmtest::TempDir data, world, owner;
    std::string why;
    ASSERT_TRUE(hosttest::MakeProgressFixture(data.path(), 2, why, 4)) << why;  // level 3: the button is open
    std::error_code ec;
    std::filesystem::copy(data.path(), owner.path(), std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string seed = qmtest::FixturePath("backend/friends.json");
    const std::string player = "F00D0000000000P0", invited = "F00D0000000000F3", codeOwner = "F00D0000000000F4";

    // The script taps the friends button, the friends tab, Wren Hollow's accept, the invite tab and the add-code
    // button, types Bryn Marsh's code, confirms it, closes the box naming her and then the window.
    const HostRun run =
        RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "18", "--backend-dir",
                 world.path(), "--backend-seed", seed, "--device-id", "friends-host-device", "--script",
                 qmtest::FixturePath("scripts/friends_window.json")});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(hosttest::Has(log, "Friends window: accept " + invited + " done")) << log;
    for (const auto& [at, other] : {std::pair{player, invited}, std::pair{invited, player},
                                    std::pair{player, codeOwner}, std::pair{codeOwner, player}})
        EXPECT_EQ(FriendTags(world.path(), at, other), nlohmann::json::array()) << at << " lists " << other;

    // Four friends on close: the step of three is granted, and a later run grants it no second time.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            const HostRun again =
                RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "4",
                         "--backend-dir", world.path(), "--device-id", "friends-host-device"});
            ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
        }
        EXPECT_TRUE(WithSave(data / "Saves/game.sav", [&](QuillmereCGS& state) {
            auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
            if (!info) return false;
            EXPECT_EQ(info->PrevFriendsNum(), 4) << "pass " << pass;
            EXPECT_EQ(info->FaceBookRewardItems.size(), 1u) << "pass " << pass;
            const auto* step = info->FaceBookRewardItems.Find(3);
            EXPECT_TRUE(step && *step) << "pass " << pass;
            return true;
        }));
    }

    // The code's owner on its own device opens its friends tab and finds the player there.
    const std::string tabScript = owner / "friends_tab.json";
    ASSERT_TRUE(engine::files::WriteAtomic(tabScript, R"({"from": "town", "entries": [
        {"time": 1.0, "touch": "began", "x": 1444, "y": 798}, {"time": 1.05, "touch": "ended", "x": 1444, "y": 798},
        {"time": 3.0, "touch": "began", "x": 695, "y": 757}, {"time": 3.05, "touch": "ended", "x": 695, "y": 757}]})"));
    const HostRun ownerRun =
        RunHost({"--data-dir", owner.path(), "--fast", "--autoplay", "--town-only", "--seconds", "7", "--backend-dir",
                 world.path(), "--device-id", "friends-device-four", "--script", tabScript});
    ASSERT_EQ(ownerRun.exitCode, 0) << ownerRun.out << ownerRun.err;
    const std::string ownerLog = engine::files::ReadAll(owner / "output.log").value_or("");
    EXPECT_TRUE(hosttest::Has(ownerLog, "logged in as player " + codeOwner) ||
                hosttest::Has(ownerRun.err + ownerRun.out, "logged in as player " + codeOwner));
    EXPECT_TRUE(hosttest::Has(ownerLog, "Friends window: rows " + player)) << ownerLog;
}

}  // namespace
