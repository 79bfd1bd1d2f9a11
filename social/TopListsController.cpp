/*
 * Reads leaderboards through PlayfabController and turns its entries into the records the game's
 * windows use. Other code reaches it through hooks set at static initialization, which forward to
 * the controller's methods. The room rating is built on the player statistic, while the top list
 * comes as text from a cloud script and has to pass ReadEntries first.
 */
#include "social/TopListsController.h"

#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/serial/Codec.h"
#include "town/rooms/PlayerRoomHooks.h"

namespace {

// Position is carried over as the backend counts it, from 0; GetRoomRatingPosition adds the 1 for
// its place.
LeaderboardPositionInfo Info(const PlayfabController::LeaderboardEntry& e) {
    LeaderboardPositionInfo info;
    info.Name = e.DisplayName;
    info.Points = e.StatValue;
    info.PlayFabId = e.PlayFabId;
    info.Position = e.Position;
    return info;
}

TopListsController::Entries Infos(const std::vector<PlayfabController::LeaderboardEntry>& list) {
    TopListsController::Entries out;
    for (const auto& e : list) out.push_back(Info(e));
    return out;
}

// Only the hooks are stored at this point. Each one looks up its controller when called, so no
// controller has to exist during static initialization.
[[maybe_unused]] const bool topListsControllerInstalled = [] {
    PreviewHooks::logged = [] { return PlayfabController::IsExists() && PlayfabController::Instance()->Logged(); };
    PreviewHooks::getPlayerStatistic = [](const std::string& statistic, auto onLoad, auto onError) {
        TopListsController::Instance()->GetPlayerStatistic(statistic, std::move(onLoad), std::move(onError));
    };
    PreviewHooks::getTopListForLocation = [](const std::string& location, auto onLoad, auto onError) {
        TopListsController::Instance()->GetTopListForLocation(location, std::move(onLoad), std::move(onError));
    };
    PreviewHooks::getFriendsLeaderBoard = [](const std::string& location, auto onLoad, auto onError) {
        TopListsController::Instance()->GetFriendsLeaderBoard(location, std::move(onLoad), std::move(onError));
    };
    PlayerRoomHooks::isLoggedIn = [] {
        return PlayfabController::IsExists() && PlayfabController::Instance()->Logged();
    };
    PlayerRoomHooks::getRoomRatingPosition = [](auto onPlace, auto onError) {
        TopListsController::Instance()->GetRoomRatingPosition(std::move(onPlace), std::move(onError));
    };
    return true;
}();

}  // namespace

void TopListsController::GetPlayerStatistic(const std::string& statistic,
                                            std::function<void(const Entries&, int)> onLoad, ErrorCallback onError) {
    auto* backend = PlayfabController::Instance();
    // The player's id is captured when the request is sent, so the answer is searched for the
    // player who asked, even if the id changes meanwhile.
    backend->GetLeaderboardAroundPlayer(
        statistic, AroundPlayerCount,
        [onLoad, me = backend->playFabID](const std::vector<PlayfabController::LeaderboardEntry>& list) {
            const auto entries = Infos(list);
            // An index into entries, not a rank; it stays -1 when no entry carries the player's
            // id, or when the list is empty.
            int position = -1;
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].PlayFabId == me) position = static_cast<int>(i);
            if (onLoad) onLoad(entries, position);
        },
        std::move(onError));
}

void TopListsController::GetRoomRatingPosition(std::function<void(int)> onLoad, ErrorCallback onError) {
    GetPlayerStatistic(
        RoomRatingStatistic,
        [onLoad](const Entries& entries, int position) {
            // Turns the index into a rank: index 2 whose entry has Position 41 gives place 42, and
            // index -1 gives 0 without touching entries.
            const int place = position >= 0 ? entries[static_cast<std::size_t>(position)].Position + 1 : 0;
            if (onLoad) onLoad(place);
        },
        std::move(onError));
}

void TopListsController::GetFriendsLeaderBoard(const std::string& location, std::function<void(const Entries&)> onLoad,
                                               ErrorCallback onError) {
    // The statistic's name is built from the location, so "Attic" reads "Attic_Leaderboard".
    PlayfabController::Instance()->GetFriendLeaderboard(
        location + "_Leaderboard",
        [onLoad](const std::vector<PlayfabController::LeaderboardEntry>& list) {
            if (onLoad) onLoad(Infos(list));
        },
        std::move(onError));
}

void TopListsController::GetTopListForLocation(const std::string& location, std::function<void(const Entries&)> onLoad,
                                               ErrorCallback onError) {
    // The error callback serves two cases: a script call that fails, and an answer that arrives
    // but cannot be read. An empty list is a valid answer and goes to onLoad.
    PlayfabController::Instance()->ExecuteCloudScript(
        TopListScript, location,
        [location, onLoad, onError](const std::string& text) {
            Entries entries;
            if (!ReadEntries(location, text, entries)) {
                if (onError) onError("the top list could not be read");
                return;
            }
            if (onLoad) onLoad(entries);
        },
        std::move(onError));
}

bool TopListsController::ReadEntries(const std::string& leaderboardName, const std::string& text, Entries& out) {
    try {
        const engine::serial::ReadingSource source("the backend's leaderboard " + leaderboardName);
        // The assignment happens only after the whole text has been parsed and converted, so a
        // failed read leaves out as the caller passed it.
        out = Infos(engine::serial::FromJson<std::vector<PlayfabController::LeaderboardEntry>>(text));
        return true;
    } catch (const std::exception& e) {
        // The answer's text is not logged: it may carry the backend's session data.
        engine::Debug::LogError("Failed to deserialize leaderboard " + leaderboardName + ": " + e.what());
        return false;
    }
}
