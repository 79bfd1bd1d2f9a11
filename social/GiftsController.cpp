/*
 * Keeps the player's friend list and gift cache in step with the backend. A successful login takes
 * the saved cache from the game state and starts an update: friends come first, then the gift
 * entries, and OnRequests passes both to ApplyUpdate, which rebuilds the cache and names the
 * entries to delete at the backend. Calls for friends that arrive during a fetch share its answer
 * through waiters_. Backend answers can come after the controller has gone, so their callbacks
 * hold a copy of alive_ and stop once it is false.
 */
#include "social/GiftsController.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "player/PlayerHooks.h"

namespace {

// Null without a game state or without its storage, so callers test the result before use.
std::shared_ptr<GenericDataStorageModel> GiftsStorage() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GenericDataStorage() : nullptr;
}

// Static initialization only stores the hook; the controller itself is made when the hook is
// called, since its constructor already looks at the login state.
[[maybe_unused]] const bool giftsControllerInstalled = [] {
    PlayerHooks::ensureGiftsController = [] {
        GiftsController::Instance();
        if (const auto storage = GiftsStorage())
            storage->GetSafeData<RequestsHistory>(RequestsHistory::DataTypeName,
                                                  [] { return std::make_shared<RequestsHistory>(); });
    };
    return true;
}();

}  // namespace

// ---- records

QM_SERIALIZABLE(GiftsData::GiftsDataRequest, "GiftsData+GiftsDataRequest, Quillmere");
QM_SERIALIZABLE(GiftsData, "GiftsData, Quillmere");
QM_SERIALIZABLE(RequestsHistory::HistoryItem, "RequestsHistory+HistoryItem, Quillmere");
QM_SERIALIZABLE(RequestsHistory, "RequestsHistory, Quillmere");
QM_SERIALIZABLE(RequestsHistory::OlderRequests, "RequestsHistory+OlderRequests, Quillmere");

void GiftsData::GiftsDataRequest::Describe(engine::Schema<GiftsDataRequest>& s) {
    s.Field("FriendIDs", &GiftsDataRequest::FriendIDs)
        .Field("ItemPath", &GiftsDataRequest::ItemPath)
        .Field("Time", &GiftsDataRequest::Time)
        .Field("RequestKey", &GiftsDataRequest::RequestKey);
}

void GiftsData::Describe(engine::Schema<GiftsData>& s) { s.Field("GiftsDataRequests", &GiftsData::GiftsDataRequests); }

void RequestsHistory::HistoryItem::Describe(engine::Schema<HistoryItem>& s) {
    s.Field("RequestTime", &HistoryItem::RequestTime).Field("UserID", &HistoryItem::UserID);
}

void RequestsHistory::Describe(engine::Schema<RequestsHistory>& s) {
    // The old "Requests" key is read into olderRequests_ just long enough for the AfterRead step
    // to log its size and drop it.
    s.Field("history", &RequestsHistory::history)
        .Field("Requests", &RequestsHistory::olderRequests_)
        .AfterRead(&RequestsHistory::DropOlderRequests);
}

void RequestsHistory::OlderRequests::Describe(engine::Schema<OlderRequests>& s) {
    // Writing gives a JSON null, and reading keeps only a count: an array of three requests gives
    // 3, a value that is not an array gives 1.
    s.Custom([](const OlderRequests&) { return nlohmann::ordered_json(); },
             [](OlderRequests& o, const nlohmann::ordered_json& j) { o.count = j.is_array() ? j.size() : 1; });
}

void RequestsHistory::DropOlderRequests() {
    if (!olderRequests_) return;
    // The older list named items, not players: nothing of it says whom the player asked.
    engine::Debug::LogWarning("GiftsRequestsHistory: " + std::to_string(olderRequests_->count) +
                              " requests of an older form are dropped");
    olderRequests_.reset();
}

// A linear search that skips null items; the result is the stored item itself, not a copy.
std::shared_ptr<RequestsHistory::HistoryItem> RequestsHistory::GetHistory(const std::string& userID) const {
    for (const auto& item : history)
        if (item && item->UserID == userID) return item;
    return nullptr;
}

void RequestsHistory::AddUser(const std::string& userID) {
    // One item per player: asking the same player again keeps the first RequestTime.
    if (GetHistory(userID)) return;
    auto item = std::make_shared<HistoryItem>();
    item->RequestTime = engine::DateTime::NowMs();
    item->UserID = userID;
    history.push_back(std::move(item));
}

void RequestsHistory::AddUsers(const std::vector<std::shared_ptr<SocialManager::Friend>>& friends) {
    for (const auto& f : friends)
        if (f && !f->IsInvitable()) AddUser(f->ID);
}

// ---- the controller

GiftsController::GiftsController() {
    // A login that has already happened is handled directly, as this controller was not there to
    // hear its event. loginConnection_ then stays empty, which InternalDispose allows for.
    if (PlayfabController::IsExists() && PlayfabController::Instance()->Logged())
        OnLoggedIn(true);
    else
        loginConnection_ = PlayfabController::OnPlayFabLoggedIn.Add([this](bool ok) { OnLoggedIn(ok); });
}

GiftsController::~GiftsController() { *alive_ = false; }

void GiftsController::InternalDispose() {
    *alive_ = false;
    // The login handler holds a bare this and does not look at alive_, so it has to be removed
    // here. Waiters still queued are dropped without an answer.
    if (loginConnection_) PlayfabController::OnPlayFabLoggedIn.Remove(loginConnection_);
    loginConnection_ = {};
    OnUpdateGiftsCacheComplete.Clear();
    OnUpdateFriendsComplete.Clear();
    OnUpdateFriendsFail.Clear();
    waiters_.clear();
    DropInstance();
}

void GiftsController::OnLoggedIn(bool success) {
    if (!success) return;
    // The cache lives in the save: without a game state there is nothing to keep it in.
    const auto storage = GiftsStorage();
    if (!storage) return;
    giftsData_ = storage->GetSafeData<FriendRequestGiftsData>(
        FriendRequestGiftsData::DataTypeName, [] { return std::make_shared<FriendRequestGiftsData>(); });
    UpdateGiftsCache();
}

// Takes one of four ways: join the running fetch, answer at once from the cache, fail at once
// without a backend, or start a fetch with this caller as its first waiter.
void GiftsController::GetFriends(bool loadLevels, std::function<void(const FriendList&)> onSuccess,
                                 std::function<void(const PlayFabError*)> onFail) {
    if (gettingFriends_) {
        waiters_.push_back({std::move(onSuccess), std::move(onFail)});
        return;
    }
    // A list 59,999 ms old is still served, and at 60,000 ms it is fetched again. The cached
    // answer arrives before GetFriends returns, so callers must be ready for their callback by
    // then.
    if (friends_ && engine::DateTime::NowMs() - previousFriendsUpdate_ < FriendsFreshMs) {
        if (onSuccess) onSuccess(*friends_);
        return;
    }
    auto* backend = PlayfabController::IsExists() ? PlayfabController::Instance() : nullptr;
    // Fails before the flag is set or a waiter is queued, so the next call can try again.
    if (!backend || !backend->Friends()) {
        if (onFail) onFail(nullptr);
        return;
    }
    // Flag and waiter are set before the backend is called, so that even an answer given during
    // the call finds them in place.
    gettingFriends_ = true;
    waiters_.push_back({std::move(onSuccess), std::move(onFail)});
    backend->Friends()->GetFriends(
        loadLevels,
        [this, alive = alive_](const FriendList& list) {
            if (!*alive) return;
            friends_ = std::make_shared<FriendList>(list);
            previousFriendsUpdate_ = engine::DateTime::NowMs();
            // Settle first: a waiter may ask again, and gets the new cache.
            auto waiting = std::move(waiters_);
            waiters_.clear();
            gettingFriends_ = false;
            OnUpdateFriendsComplete.Raise(*friends_);
            // Waiters get a local copy because one of them could lead to friends_ being replaced
            // while the loop is still running.
            const FriendList delivered = *friends_;
            for (auto& w : waiting)
                if (w.onSuccess) w.onSuccess(delivered);
        },
        [this, alive = alive_](const PlayFabError* error) {
            // A failure leaves friends_ and its time untouched: the older list stays readable
            // through Friends(), and the next call fetches again.
            if (!*alive) return;
            auto waiting = std::move(waiters_);
            waiters_.clear();
            gettingFriends_ = false;
            OnUpdateFriendsFail.Raise(error);
            for (auto& w : waiting)
                if (w.onFail) w.onFail(error);
        });
}

// Friends must be known before the entries are judged, because ApplyUpdate drops entries from
// anyone not on the list. If the friends fetch fails, the update ends there, with
// OnUpdateFriendsFail but no OnUpdateGiftsCacheComplete.
void GiftsController::UpdateGiftsCache() {
    GetFriends(
        false,
        [this, alive = alive_](const FriendList&) {
            // Checked again here because an earlier waiter of the same fetch may have disposed the
            // controller.
            if (!*alive) return;
            auto* backend = PlayfabController::IsExists() ? PlayfabController::Instance() : nullptr;
            if (!backend || !backend->Requests()) return;
            backend->Requests()->GetRequests([this, alive](bool ok, const GiftRequestList& requests) {
                if (*alive) OnRequests(ok, requests);
            });
        },
        nullptr);
}

void GiftsController::OnRequests(bool success, const GiftRequestList& requests) {
    // A failed read says nothing about the entries: the cache and the asks stay as they were.
    if (!success) {
        engine::Debug::LogWarning("Gifts cache: the entries could not be read; the cache stays as it was");
        // Raised after a failed read too: the event tells that the read has ended, not that the
        // cache changed.
        OnUpdateGiftsCacheComplete.Raise();
        return;
    }
    // The cache can still be unset if no storage was there at login. The last resort is a cache
    // held in memory only, so that ApplyUpdate has an object to fill.
    if (!giftsData_) {
        if (const auto storage = GiftsStorage())
            giftsData_ = storage->GetSafeData<FriendRequestGiftsData>(
                FriendRequestGiftsData::DataTypeName, [] { return std::make_shared<FriendRequestGiftsData>(); });
        if (!giftsData_) giftsData_ = std::make_shared<FriendRequestGiftsData>();
    }
    const auto storage = GiftsStorage();
    // May be null, in which case ApplyUpdate leaves out the thinning of asks.
    const auto asks = storage ? storage->GetData<GiftsData>(GiftsData::DataTypeName) : nullptr;
    const GiftRequestList removal = ApplyUpdate(friends_ ? *friends_ : FriendList{}, requests, *giftsData_, asks.get());
    std::string names;
    const FriendList shown = friends_ ? *friends_ : FriendList{};
    // At most ten ids are logged: twelve friends give ten ids and "and 2 more".
    for (std::size_t i = 0; i < shown.size() && i < 10; ++i) names += (i ? " " : "") + shown[i]->ID;
    engine::Debug::Log("Gifts cache: friends " + (names.empty() ? std::string("none") : names) +
                       (shown.size() > 10 ? " and " + std::to_string(shown.size() - 10) + " more" : std::string()) +
                       "; " + std::to_string(giftsData_->GiftRequests.size()) + " entries kept, " +
                       std::to_string(removal.size()) + " dropped");
    // The dropped entries are already out of the cache. If no backend is at hand to delete them,
    // they can turn up in a later read and are sorted out again.
    if (!removal.empty()) {
        if (auto* backend = PlayfabController::IsExists() ? PlayfabController::Instance() : nullptr)
            if (backend->Requests()) backend->Requests()->RemoveRequests(removal);
    }
    OnUpdateGiftsCacheComplete.Raise();
}

GiftsController::GiftRequestList GiftsController::ApplyUpdate(const FriendList& friends, const GiftRequestList& read,
                                                              FriendRequestGiftsData& cache, GiftsData* asks) {
    GiftRequestList kept, removal;
    // The views point into the ID strings of friends, so the list must stay unchanged while the
    // set is in use.
    std::unordered_set<std::string_view> ids;
    ids.reserve(friends.size());
    for (const auto& f : friends)
        if (f) ids.insert(f->ID);
    // Runs from the last entry to the first. With A, B, C read and B not from a friend, kept
    // becomes C, A and is turned back to A, C below; removal keeps the backward order. Null
    // entries go into neither list.
    for (auto it = read.rbegin(); it != read.rend(); ++it) {
        const auto& r = *it;
        if (!r) continue;
        // Nothing is taken from a player who is not a friend.
        if (!ids.count(r->FromID)) {
            removal.push_back(r);
            continue;
        }
        // A gift answers the ask its sender was given: that sender leaves the ask, which ends with its last id.
        // A gift still untaken at the next update finds its sender gone and thins nothing more.
        if (r->IsAnswer && asks) {
            // For an ask with FriendIDs a and b, a gift of that item from a leaves b; one from b
            // then empties the ids and the ask is erased.
            auto& list = asks->GiftsDataRequests;
            const auto ask = std::find_if(list.begin(), list.end(), [&](const auto& a) {
                return a && a->ItemPath == r->ItemPath &&
                       std::find(a->FriendIDs.begin(), a->FriendIDs.end(), r->FromID) != a->FriendIDs.end();
            });
            if (ask != list.end()) {
                // Hides the outer set of friend ids inside this block. The reference may die with
                // the ask when the list erases it, so it must not be used after that.
                auto& ids = (*ask)->FriendIDs;
                ids.erase(std::remove(ids.begin(), ids.end(), r->FromID), ids.end());
                if (ids.empty()) list.erase(ask);
            }
        }
        kept.push_back(r);
    }
    // Back in the order read.
    std::reverse(kept.begin(), kept.end());
    // Compares with the old size, so it must come before the move below. Going from 2 entries to 3
    // sets both flags; going from 3 to 3 or fewer leaves them as they were, as nothing here clears
    // them.
    if (cache.GiftRequests.size() < kept.size()) {
        cache.ShowGiftRequestAlert = true;
        cache.ShowMyGiftRequestAlert = true;
    }
    cache.GiftRequests = std::move(kept);
    return removal;
}
