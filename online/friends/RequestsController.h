#pragma once
// Gifts and item requests between friends travel as entries of the receiver's backend user data, written by
// the cloud script "SendRequest" on the sender's behalf: key "request_" (an ask for one unit) or "answer_" (a
// gift of one unit) + the sender's id + "_" + the creation time as a UTC Windows file time; value the
// item's full data path. The receiver reads and deletes its own entries; a sender may delete the entries it
// wrote elsewhere through "RemoveRequests".
//
// Also here: the saved cache of received entries with its badge flags (FriendRequestGiftsData) and the
// product's gift payload for the social manager (QuillmereGiftRequestData).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/SocialManager.h"
#include "online/backend/BackendLogins.h"
#include "online/friends/FriendsController.h"

class ItemModel;

class RequestsController : public BasePlayfabController {
public:
    using Friend = FriendsController::Friend;
    using FriendPtr = FriendsController::FriendPtr;
    using FriendList = FriendsController::FriendList;

    // One gift or ask. Saved in the cache with FromID, ItemPath, IsAnswer and the key it was read with.
    class GiftRequest {
    public:
        std::string FromID;
        std::string ToID;
        std::string CreationTimeStr;    // decimal UTC file time, as in the key
        std::int64_t CreationDate = 0;  // the same moment: UTC milliseconds since year 1
        bool IsAnswer = false;          // a gift; false: an ask
        std::string ItemPath;
        std::shared_ptr<::ItemModel> ItemModel;  // resolved from ItemPath; null when the game has no such item

        GiftRequest() = default;
        // A new record made now on this device, with the clock's UTC time.
        GiftRequest(std::string sourceID, std::string targetID, const std::shared_ptr<::ItemModel>& item, bool answer);
        GiftRequest(std::string sourceID, const std::shared_ptr<::ItemModel>& item, bool answer)
            : GiftRequest(std::move(sourceID), std::string(), item, answer) {}
        // An entry of the player's own data. A key that is not exactly prefix, sender and decimal time leaves
        // the parts at their defaults and the record invalid; either way it keeps `key` to be deleted by.
        static std::shared_ptr<GiftRequest> Read(const std::string& playFabID, const std::string& key,
                                                 const std::string& value);

        // The key it was read with, or the one its parts make.
        std::string GetKey() const;
        const std::string& GetValue() const { return ItemPath; }
        // The key was readable and the item exists.
        bool IsValid() const { return ItemModel != nullptr && keyReadable_; }
        const std::string& ReadKey() const { return readKey_; }

        static void Describe(engine::Schema<GiftRequest>& s);

    private:
        std::string readKey_;
        bool keyReadable_ = true;
    };
    using GiftRequestPtr = std::shared_ptr<GiftRequest>;
    using GiftRequestList = std::vector<GiftRequestPtr>;

    // The parameter of "SendRequest".
    struct Request {
        std::string TargetID;
        std::string Key;
        std::string Data;
        static void Describe(engine::Schema<Request>& s);
    };
    // The parameter of "RemoveRequests".
    struct RemoveUserDataRequest {
        std::string TargetID;
        std::vector<std::string> Keys;
        static void Describe(engine::Schema<RemoveUserDataRequest>& s);
    };

    static inline const std::string RequestPrefix = "request_";
    static inline const std::string AnswerPrefix = "answer_";
    static constexpr int KeysPerRemoval = 10;
    static constexpr float RemovalDelaySeconds = 1.f;  // game time between removal batches

    using RequestsCallback = std::function<void(bool success, const GiftRequestList& requests)>;
    using MultiSendCallback = std::function<void(const GiftRequestPtr& request, const FriendList& delivered)>;
    using SendCallback = std::function<void(bool success, const FriendPtr& target)>;

    using BasePlayfabController::BasePlayfabController;
    ~RequestsController() override { *alive_ = false; }

    // The player's valid entries; entries of the feature that name no item (or bad keys) are deleted.
    // Not logged in or a failed read: (false, empty).
    void GetRequests(RequestsCallback onComplete);
    // To every recipient with the same key; one completion with those that took it, in answer order.
    void Send(const FriendList& recipients, const GiftRequestPtr& request, MultiSendCallback onComplete);
    void Send(const FriendPtr& target, const GiftRequestPtr& request, SendCallback onComplete);
    // Deletes entries of the player's own data, batched by the facade; no answer.
    void RemoveRequest(const GiftRequestPtr& request);
    void RemoveRequests(const GiftRequestList& requests);
    // Deletes the caller's entries from another player's data: batches of 10 keys, 1 s of game time apart;
    // true when every batch succeeded.
    void RemoveRequests(const std::string& userID, const std::vector<std::string>& keys,
                        std::function<void(bool)> onComplete);
    void RemoveRequestsInternal(const std::string& userID, const std::vector<std::string>& keys,
                                std::function<void(bool)> onComplete);

    void Dispose() override;

private:
    struct RemovalQueue;
    void SendNextRemoval(std::shared_ptr<RemovalQueue> queue);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The saved cache of received entries, filled by the gifts controller; the tabs clear the flags.
class FriendRequestGiftsData {
public:
    static inline const std::string DataTypeName = "FriendRequestGiftsData";
    bool ShowGiftRequestAlert = false;    // the friends' requests tab has news
    bool ShowMyGiftRequestAlert = false;  // the gifts-for-you tab has news
    RequestsController::GiftRequestList GiftRequests;
    bool ShowGiftAlert() const { return ShowGiftRequestAlert || ShowMyGiftRequestAlert; }
    static void Describe(engine::Schema<FriendRequestGiftsData>& s);
};

// The product's gift payload for the social manager: "<item path>;True|False".
class QuillmereGiftRequestData : public SocialManager::GiftRequestData {
public:
    QuillmereGiftRequestData() = default;
    explicit QuillmereGiftRequestData(const std::shared_ptr<ItemModel>& item);
    const std::string& ItemPath() const { return itemPath; }
    std::string ToString() const override;
    // A copy of the path; the answer flag is not copied.
    std::unique_ptr<SocialManager::GiftRequestData> Clone() const override;
    // False (and the path cleared) unless the text is "<path>;<bool>".
    bool InitFromData(const std::string& data) override;
    bool IsValid() const override;

protected:
    std::string itemPath;
};
