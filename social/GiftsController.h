#pragma once
// The two lists the gift features share for the whole game: the player's friends as the backend last gave
// them (fresh for one minute; callers that come during a fetch wait for it), and the gift entries of the
// player's own user data with the two badge flags (FriendRequestGiftsData, saved). Each cache update also
// thins the player's own asks (GiftsData) by the gifts that answered them.
//
// Sections: the asks record; the controller; the history of asked players.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "online/friends/RequestsController.h"
#include "platform/base/Event.h"
#include "platform/serial/Serial.h"

// ---- the asks record: what the player asked friends for ("GiftsData", made by the ask-item window)
class GiftsData {
public:
    static inline const std::string DataTypeName = "GiftsData";
    static constexpr std::int64_t LifetimeMs = 86'400'000;  // an ask expires a day after it was sent
    struct GiftsDataRequest {
        std::vector<std::string> FriendIDs;  // delivered to and not answered yet
        std::string ItemPath;
        std::int64_t Time = 0;  // when sent: UTC milliseconds since year 1
        std::string RequestKey;
        static void Describe(engine::Schema<GiftsDataRequest>& s);
    };
    std::vector<std::shared_ptr<GiftsDataRequest>> GiftsDataRequests;
    static void Describe(engine::Schema<GiftsData>& s);
};

// ---- the controller
class GiftsController : public LogicControllerSingleton<GiftsController> {
public:
    using Friend = FriendsController::Friend;
    using FriendList = FriendsController::FriendList;
    using GiftRequestList = RequestsController::GiftRequestList;
    static constexpr std::int64_t FriendsFreshMs = 60'000;

    GiftsController();
    ~GiftsController() override;

    engine::Event<> OnUpdateGiftsCacheComplete;
    engine::Event<const FriendList&> OnUpdateFriendsComplete;
    engine::Event<const PlayFabError*> OnUpdateFriendsFail;  // null: not logged in

    // From the cache while it is fresh; a call during a fetch waits for that fetch. onFail may be null.
    void GetFriends(bool loadLevels, std::function<void(const FriendList&)> onSuccess,
                    std::function<void(const PlayFabError*)> onFail);
    // Fetches friends and the player's entries, then rebuilds the cache.
    void UpdateGiftsCache();
    // Null until the first fetch.
    const std::shared_ptr<FriendList>& Friends() const { return friends_; }
    // Null until the first successful login.
    const std::shared_ptr<FriendRequestGiftsData>& GetFriendRequestGiftsData() const { return giftsData_; }
    bool GettingFriends() const { return gettingFriends_; }

    // The cache rebuild of one update, on its own: the friends, the entries read (valid ones) and the asks.
    // Returns the entries to delete from the player's data; `cache` and `asks` are changed in place.
    static GiftRequestList ApplyUpdate(const FriendList& friends, const GiftRequestList& read,
                                       FriendRequestGiftsData& cache, GiftsData* asks);

protected:
    void InternalDispose() override;

private:
    void OnLoggedIn(bool success);
    void OnRequests(bool success, const GiftRequestList& requests);
    struct Waiter {
        std::function<void(const FriendList&)> onSuccess;
        std::function<void(const PlayFabError*)> onFail;
    };
    std::vector<Waiter> waiters_;
    std::shared_ptr<FriendList> friends_;
    std::shared_ptr<FriendRequestGiftsData> giftsData_;
    std::int64_t previousFriendsUpdate_ = 0;  // local game clock, ms
    bool gettingFriends_ = false;
    engine::Connection loginConnection_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the history of asked players ("GiftsRequestsHistory")
class RequestsHistory {
public:
    static inline const std::string DataTypeName = "GiftsRequestsHistory";
    struct HistoryItem {
        std::int64_t RequestTime = 0;  // the game clock's local milliseconds since year 1
        std::string UserID;
        static void Describe(engine::Schema<HistoryItem>& s);
    };
    const std::vector<std::shared_ptr<HistoryItem>>& History() const { return history; }
    // Null when that player was never asked.
    std::shared_ptr<HistoryItem> GetHistory(const std::string& userID) const;
    void AddUser(const std::string& userID);
    // Adds the players that cannot be invited (the social network's own); skips the others.
    void AddUsers(const std::vector<std::shared_ptr<SocialManager::Friend>>& friends);
    static void Describe(engine::Schema<RequestsHistory>& s);

    // The older saved form, a list "Requests" of {ItemName, Time}: read only to be logged and dropped.
    struct OlderRequests {
        std::size_t count = 0;
        static void Describe(engine::Schema<OlderRequests>& s);
    };

protected:
    std::vector<std::shared_ptr<HistoryItem>> history;

private:
    void DropOlderRequests();
    std::shared_ptr<OlderRequests> olderRequests_;  // null except between a read and its end
};
