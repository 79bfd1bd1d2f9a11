#pragma once
// The leaderboards as the game reads them: the entries around the player on a statistic, the friends' board
// of a location and a location's top list (the cloud script "GetTopListForLocation", whose answer text is read
// as entries). Answers come through the callbacks; a read that fails, and a top list whose text cannot be read,
// answer the error callback and leave whatever the caller shows as it was.
#include <functional>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "ho_ui/windows/PreviewHooks.h"

class TopListsController : public LogicControllerSingleton<TopListsController> {
public:
    using LeaderboardPositionInfo = ::LeaderboardPositionInfo;
    using Entries = std::vector<LeaderboardPositionInfo>;
    using ErrorCallback = std::function<void(const std::string&)>;
    static constexpr int AroundPlayerCount = 5;
    static inline const std::string TopListScript = "GetTopListForLocation";
    static inline const std::string RoomRatingStatistic = "RoomRating";

    // `position`: the player's index among the entries, or -1.
    void GetPlayerStatistic(const std::string& statistic, std::function<void(const Entries&, int position)> onLoad,
                            ErrorCallback onError);
    // The player's place on "RoomRating", 1-based; 0 when the board returned no entry of the player.
    void GetRoomRatingPosition(std::function<void(int place)> onLoad, ErrorCallback onError);
    void GetFriendsLeaderBoard(const std::string& location, std::function<void(const Entries&)> onLoad,
                               ErrorCallback onError);
    void GetTopListForLocation(const std::string& location, std::function<void(const Entries&)> onLoad,
                               ErrorCallback onError);
    // The cloud script's answer as entries; false (logged as "Failed to deserialize leaderboard " + name)
    // when the text is not a list of entries.
    static bool ReadEntries(const std::string& leaderboardName, const std::string& text, Entries& out);

protected:
    void InternalDispose() override { DropInstance(); }
};
