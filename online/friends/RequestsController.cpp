/*
 * Carries gift requests and their answers between players as entries in the receiver's user data.
 * The key holds the kind, the sender and the creation time, and the value is the item's path. Send
 * writes an entry through a cloud script; GetRequests reads the player's own entries back with
 * GiftRequest::Read and deletes those that are not valid. Entries in another player's data are
 * removed in batches, one after the other. The asynchronous answers check a copy of alive_ first,
 * so callbacks stop after disposal. The last part turns the social manager's payload into text and
 * back.
 */
#include "online/friends/RequestsController.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/save/Serialization.h"
#include "core/state/CurrentGameState.h"
#include "core/timers/TimeConverter.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "player/ItemModel.h"

namespace {

using Json = nlohmann::json;

std::shared_ptr<ItemModel> RequestsItemAt(const std::string& path) {
    // The existence test must precede Instance(), as items can only be looked up while a game
    // state exists.
    if (path.empty() || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<ItemModel>(path);
}

bool RequestsAllDigits(const std::string& s) {
    // Eighteen digits always fit a signed 64-bit number, so std::stoll in Read cannot overflow.
    // Empty text, signs and spaces are refused as well, so it cannot fail to parse either.
    return !s.empty() && s.size() <= 18 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

// ---- records

QM_SERIALIZABLE(RequestsController::GiftRequest, "RequestsController+GiftRequest, Quillmere");
QM_SERIALIZABLE(RequestsController::Request, "RequestsController+Request, Quillmere");
QM_SERIALIZABLE(RequestsController::RemoveUserDataRequest, "RequestsController+RemoveUserDataRequest, Quillmere");
QM_SERIALIZABLE(FriendRequestGiftsData, "FriendRequestGiftsData, Quillmere");

void RequestsController::GiftRequest::Describe(engine::Schema<GiftRequest>& s) {
    // The "Key" field is the key as it was read, which is empty for a request made on this device.
    s.Field("FromID", &GiftRequest::FromID)
        .Field("ItemPath", &GiftRequest::ItemPath)
        .Field("IsAnswer", &GiftRequest::IsAnswer)
        .Field("Key", &GiftRequest::readKey_);
}

void RequestsController::Request::Describe(engine::Schema<Request>& s) {
    s.Field("TargetID", &Request::TargetID).Field("Key", &Request::Key).Field("Data", &Request::Data);
}

void RequestsController::RemoveUserDataRequest::Describe(engine::Schema<RemoveUserDataRequest>& s) {
    s.Field("TargetID", &RemoveUserDataRequest::TargetID).Field("Keys", &RemoveUserDataRequest::Keys);
}

void FriendRequestGiftsData::Describe(engine::Schema<FriendRequestGiftsData>& s) {
    s.Field("ShowGiftRequestAlert", &FriendRequestGiftsData::ShowGiftRequestAlert)
        .Field("ShowMyGiftRequestAlert", &FriendRequestGiftsData::ShowMyGiftRequestAlert)
        .Field("GiftRequests", &FriendRequestGiftsData::GiftRequests);
}

RequestsController::GiftRequest::GiftRequest(std::string sourceID, std::string targetID,
                                             const std::shared_ptr<::ItemModel>& item, bool answer)
    : FromID(std::move(sourceID)), ToID(std::move(targetID)), IsAnswer(answer), ItemModel(item) {
    ItemPath = item ? item->GetFullPath() : std::string();
    CreationDate = engine::DateTime::UtcNowMs();
    // The time is turned into text once and stored, so GetKey gives the same key however often it
    // is asked.
    CreationTimeStr = std::to_string(TimeConverter::ToFileTimeUtc(CreationDate));
}

std::shared_ptr<RequestsController::GiftRequest> RequestsController::GiftRequest::Read(const std::string& playFabID,
                                                                                       const std::string& key,
                                                                                       const std::string& value) {
    auto r = std::make_shared<GiftRequest>();
    // The key and the path are stored before anything is checked, so even an unreadable entry can
    // be named for deletion.
    r->readKey_ = key;
    r->ItemPath = value;
    r->ItemModel = RequestsItemAt(value);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Cuts the key at each underscore; the line after the loop adds the piece behind the last one.
    // "request_A1B2_133000000000000000" gives "request", "A1B2" and the number. A sender id with
    // an underscore would give four pieces and make the key unreadable.
    for (std::size_t at; (at = key.find('_', start)) != std::string::npos; start = at + 1)
        parts.push_back(key.substr(start, at - start));
    parts.push_back(key.substr(start));
    const bool readable = parts.size() == 3 && (parts[0] == "answer" || parts[0] == "request") && !parts[1].empty() &&
                          RequestsAllDigits(parts[2]);
    r->keyReadable_ = readable;
    // For an unreadable key the sender, receiver and date keep their initial values.
    if (readable) {
        r->IsAnswer = parts[0] == "answer";
        r->FromID = parts[1];
        r->ToID = playFabID;
        r->CreationTimeStr = parts[2];
        r->CreationDate = TimeConverter::FromFileTimeUtc(std::stoll(parts[2]));
    }
    return r;
}

std::string RequestsController::GiftRequest::GetKey() const {
    // An entry that was read must be deleted under exactly the key it was stored with, so that key
    // wins over a rebuilt one.
    if (!readKey_.empty()) return readKey_;
    return (IsAnswer ? AnswerPrefix : RequestPrefix) + FromID + "_" + CreationTimeStr;
}

// ---- reading and deleting own entries

void RequestsController::Dispose() {
    *alive_ = false;
    BasePlayfabController::Dispose();
}

void RequestsController::GetRequests(RequestsCallback onComplete) {
    // Exceptions of the callback are logged here, so they neither reach the code delivering the
    // user data nor cause a second answer.
    auto finish = [onComplete](bool ok, const GiftRequestList& list) {
        try {
            if (onComplete) onComplete(ok, list);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("GetRequests onComplete exception: ") + e.what());
        }
    };
    if (!hostController || !hostController->Logged()) {
        finish(false, {});
        return;
    }
    const std::string own = hostController->PlayFabID();
    hostController->GetUserData(
        own, {},
        [this, alive = alive_, own, finish](const std::string&, const GetUserDataResult& result) {
            if (!*alive) return;
            GiftRequestList found;
            std::vector<std::string> bad;
            for (const auto& [key, record] : result.Data) {
                // rfind with position 0 tests only the beginning of the key. Other user data is
                // skipped here and so never lands in the list of keys to delete.
                if (key.rfind(RequestPrefix, 0) != 0 && key.rfind(AnswerPrefix, 0) != 0) continue;
                auto r = GiftRequest::Read(own, key, record.Value);
                if (r->IsValid())
                    found.push_back(std::move(r));
                else
                    bad.push_back(key);
            }
            if (!bad.empty()) {
                engine::Debug::LogWarning("Gift requests: " + std::to_string(bad.size()) +
                                          " entries name no item or have an unreadable key; deleting them");
                // Nobody waits for this deletion: the valid requests are handed over at once,
                // whether or not it succeeds.
                if (hostController) hostController->RemoveUserData(std::move(bad), nullptr, nullptr);
            }
            finish(true, found);
        },
        [alive = alive_, finish](const PlayFabError* error) {
            if (!*alive) return;
            engine::Debug::LogWarning("Gift requests: the user data could not be read: " +
                                      (error ? error->Report() : std::string("not logged in")));
            finish(false, {});
        });
}

// A null request is harmless, since the list version skips null entries and sends nothing when no
// key is left.
void RequestsController::RemoveRequest(const GiftRequestPtr& request) { RemoveRequests(GiftRequestList{request}); }

void RequestsController::RemoveRequests(const GiftRequestList& requests) {
    std::vector<std::string> keys;
    for (const auto& r : requests)
        if (r) keys.push_back(r->GetKey());
    if (keys.empty() || !hostController) return;
    hostController->RemoveUserData(std::move(keys), nullptr, nullptr);
}

// ---- sending

void RequestsController::Send(const FriendPtr& target, const GiftRequestPtr& request, SendCallback onComplete) {
    // The request may be going to several friends, so the receiver is written into a copy. The
    // copy keeps the creation time, and the key does not contain the receiver, so all recipients
    // get the same key. Neither argument may be null.
    auto copy = std::make_shared<GiftRequest>(*request);
    copy->ToID = target->ID;
    // The path travels as Data and comes back as the entry's value, which Read looks up as an
    // item.
    Request parameter{target->ID, copy->GetKey(), copy->ItemPath};
    auto* client = hostController ? hostController->Client() : nullptr;
    if (!client || !hostController->Logged()) {
        if (onComplete) onComplete(false, target);
        return;
    }
    client->ExecuteCloudScript(
        "SendRequest", Json::parse(engine::serial::ToJson(parameter)), false,
        [alive = alive_, target, onComplete](const engine::services::BackendClient::ScriptResult& r) {
            if (!*alive) return;
            if (r.Error) engine::Debug::LogError("SendRequest failed: " + r.Error->Message);
            // Delivery needs both a script without an error and the exact answer "0".
            if (onComplete) onComplete(!r.Error && r.FunctionResult == "0", target);
        },
        [alive = alive_, target, onComplete](const PlayFabError& error) {
            if (!*alive) return;
            engine::Debug::LogError("SendRequest failed: " + error.Report());
            if (onComplete) onComplete(false, target);
        });
}

void RequestsController::Send(const FriendList& recipients, const GiftRequestPtr& request,
                              MultiSendCallback onComplete) {
    if (!hostController || !hostController->Logged() || recipients.empty()) {
        if (onComplete) onComplete(request, {});
        return;
    }
    struct Gather {
        int left;
        FriendList delivered;
    };
    // The counter starts at the full number before the first Send, because a Send may answer at
    // once. Counting up inside the loop could report the result after the first friend.
    auto gather = std::make_shared<Gather>(Gather{static_cast<int>(recipients.size()), {}});
    for (const auto& target : recipients)
        Send(target, request, [gather, request, onComplete](bool ok, const FriendPtr& t) {
            // Friends are collected in the order of their answers, not of the recipients. Of three
            // with one failure, two are listed, and the callback runs after the third answer.
            if (ok) gather->delivered.push_back(t);
            if (--gather->left > 0) return;
            gather->left = std::numeric_limits<int>::max();
            if (onComplete) onComplete(request, gather->delivered);
        });
}

// ---- deleting entries in another player's data

struct RequestsController::RemovalQueue {
    std::string userID;
    // Batches still to be confirmed; the front one is in progress.
    std::vector<std::vector<std::string>> batches;
    bool allSucceeded = true;
    std::function<void(bool)> onComplete;
};

// Splits the keys into groups of at most KeysPerRemoval: if that were 10, 23 keys would go out as
// 10, 10 and 3. With no keys the answer is true at once, which also keeps SendNextRemoval from
// reading the front of an empty list.
void RequestsController::RemoveRequests(const std::string& userID, const std::vector<std::string>& keys,
                                        std::function<void(bool)> onComplete) {
    auto queue = std::make_shared<RemovalQueue>();
    queue->userID = userID;
    queue->onComplete = std::move(onComplete);
    for (std::size_t i = 0; i < keys.size(); i += KeysPerRemoval)
        queue->batches.emplace_back(
            keys.begin() + static_cast<std::ptrdiff_t>(i),
            keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), i + KeysPerRemoval)));
    if (queue->batches.empty()) {
        if (queue->onComplete) queue->onComplete(true);
        return;
    }
    SendNextRemoval(queue);
}

// Needs at least one batch. Without a client the answer comes inside this call and erases the very
// batch passed by reference, so RemoveRequestsInternal must not read its keys after calling back.
void RequestsController::SendNextRemoval(std::shared_ptr<RemovalQueue> queue) {
    RemoveRequestsInternal(queue->userID, queue->batches.front(), [this, alive = alive_, queue](bool ok) {
        if (!*alive) return;
        // One failed batch makes the final result false but does not stop the remaining ones.
        queue->allSucceeded = queue->allSucceeded && ok;
        queue->batches.erase(queue->batches.begin());
        if (queue->batches.empty()) {
            if (queue->onComplete) queue->onComplete(queue->allSucceeded);
            return;
        }
        // The next batch starts only after the answer and a pause. The controller can be disposed
        // during the pause, hence the second check.
        engine::TweenEngine::delayedCall(RemovalDelaySeconds, [this, alive, queue] {
            if (*alive) SendNextRemoval(queue);
        });
    });
}

void RequestsController::RemoveRequestsInternal(const std::string& userID, const std::vector<std::string>& keys,
                                                std::function<void(bool)> onComplete) {
    auto* client = hostController && hostController->Logged() ? hostController->Client() : nullptr;
    if (!client) {
        if (onComplete) onComplete(false);
        return;
    }
    // Copies the id and the keys, so the request does not depend on the caller's batch.
    RemoveUserDataRequest parameter{userID, keys};
    client->ExecuteCloudScript(
        "RemoveRequests", Json::parse(engine::serial::ToJson(parameter)), false,
        [alive = alive_, onComplete](const engine::services::BackendClient::ScriptResult& r) {
            if (!*alive) return;
            if (r.Error) engine::Debug::LogError("RemoveRequests failed: " + r.Error->Message);
            if (onComplete) onComplete(!r.Error && r.FunctionResult == "0");
        },
        [alive = alive_, onComplete](const PlayFabError& error) {
            if (!*alive) return;
            engine::Debug::LogError("RemoveRequests failed: " + error.Report());
            if (onComplete) onComplete(false);
        });
}

// ---- the social manager's payload

QuillmereGiftRequestData::QuillmereGiftRequestData(const std::shared_ptr<ItemModel>& item)
    : itemPath(item ? item->GetFullPath() : std::string()) {}

// A path "a/b" that is no answer becomes "a/b;False", the form InitFromData reads.
std::string QuillmereGiftRequestData::ToString() const { return itemPath + ";" + (IsAnswer ? "True" : "False"); }

std::unique_ptr<SocialManager::GiftRequestData> QuillmereGiftRequestData::Clone() const {
    auto copy = std::make_unique<QuillmereGiftRequestData>();
    copy->itemPath = itemPath;
    return copy;
}

bool QuillmereGiftRequestData::InitFromData(const std::string& data) {
    const auto at = data.find(';');
    if (at != std::string::npos) {
        // If there is no second semicolon, the huge length computed from npos is cut by substr to
        // the rest of the text. For "a/b; TRUE ;x" the flag is " TRUE ", which is then trimmed and
        // lowered to "true".
        std::string flag = data.substr(at + 1, data.find(';', at + 1) - (at + 1));
        const auto first = flag.find_first_not_of(" \t\r\n");
        const auto last = flag.find_last_not_of(" \t\r\n");
        flag = first == std::string::npos ? std::string() : flag.substr(first, last - first + 1);
        for (char& c : flag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (flag == "true" || flag == "false") {
            itemPath = data.substr(0, at);
            IsAnswer = flag == "true";
            return true;
        }
    }
    // Unreadable text resets both fields, so nothing of an earlier payload remains beside the
    // false result.
    itemPath.clear();
    IsAnswer = false;
    return false;
}

// Looked up anew on each call, so the result depends on the current game state and is false while
// there is none.
bool QuillmereGiftRequestData::IsValid() const { return RequestsItemAt(itemPath) != nullptr; }
