/*
 * Turns friend operations into backend calls and turns their answers into plain callbacks. The
 * friend list comes from a direct client call. Levels, profiles, invite proposals and friend
 * operations go through RunScript, which sorts the outcome into a result text or a failure. The
 * invite-code requests are form POSTs awaited in routines. All asynchronous paths share alive_:
 * they hold their own copy of the pointer and drop the answer once Dispose or the destructor has
 * set it to false, so a caller hears nothing after disposal.
 */
#include "online/friends/FriendsController.h"

#include <cctype>
#include <limits>

#include "content/localization/LocalizationManager.h"
#include "core/save/Serialization.h"
#include "core/startup/InstancesManager.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/net/HttpRequest.h"

namespace {

using Json = nlohmann::json;

// JSON text of a script answer as T; null for an empty text. Throws on text that is no T.
template <class T>
std::shared_ptr<T> ReadScriptAnswer(const std::string& text) {
    // The empty check comes first so that "no answer" (null) stays distinct from "unreadable
    // answer" (an exception); callers must handle both.
    if (text.empty()) return nullptr;
    return Serialization::DeSerializeFromData<T>(text);
}

// Changes only the bytes a to z, whatever the locale: "ab3x" becomes "AB3X", while digits and the
// bytes of multi-byte characters stay as they are.
std::string FriendsUpper(std::string code) {
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return code;
}

// One form field POSTed to the invite service; the routine resumes when the answer has come.
std::shared_ptr<engine::net::HttpRequest> PostInviteForm(const std::string& url, const std::string& field,
                                                         const std::string& value) {
    std::shared_ptr<engine::net::HttpRequest> request =
        engine::net::HttpRequest::Make("POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}},
                                       engine::net::FormUrlEncode({{field, value}}));
    request->Send();
    return request;
}

// Both conditions must hold: a 404 is refused even if the transfer itself ended in Success, and a
// failed transfer is refused whatever its code.
bool InviteAnswerReceived(const engine::net::HttpRequest& request) {
    return request.result() == engine::net::RequestResult::Success && request.responseCode() < 400;
}

}  // namespace

QM_SERIALIZABLE(FriendsController::FriendProfile, "FriendsController+FriendProfile, Quillmere");
QM_SERIALIZABLE(FriendsController::Invite, "FriendsController+Invite, Quillmere");
QM_SERIALIZABLE(FriendsController::AddFriendResult, "FriendsController+AddFriendResult, Quillmere");

void FriendsController::FriendProfile::Describe(engine::Schema<FriendProfile>& s) {
    s.Field("Level", &FriendProfile::Level)
        .Field("FriendsNum", &FriendProfile::FriendsNum)
        .Field("Monsters", &FriendProfile::Monsters)
        .Field("Experience", &FriendProfile::Experience)
        .Field("Collections", &FriendProfile::Collections)
        .Field("Male", &FriendProfile::Male)
        .Field("LastSeen", &FriendProfile::LastSeen);
}

// The quoted names are the keys of the serialized form that FriendOperation and AddFriend send. A
// member can be renamed freely, but changing a string changes what the script receives.
void FriendsController::Invite::Describe(engine::Schema<Invite>& s) {
    s.Field("SourceID", &Invite::SourceID).Field("TargetID", &Invite::TargetID);
}

void FriendsController::AddFriendResult::Describe(engine::Schema<AddFriendResult>& s) {
    s.Field("FriendName", &AddFriendResult::FriendName).Field("ErrorCode", &AddFriendResult::ErrorCode);
}

FriendsController::FriendsController(PlayfabController* host) : BasePlayfabController(host) {
    // InvitesURL is read once, here, so it has to be set before the controller is built; an
    // existing controller keeps its address.
    invitesGeneratorURL = !InvitesURL.empty() ? InvitesURL : PlayfabController::BackendUrl() + "/i/";
}

void FriendsController::Dispose() {
    *alive_ = false;
    // The flag is lowered before the base class lets go, so an answer that arrives from here on is
    // already ignored.
    BasePlayfabController::Dispose();
}

bool FriendsController::LoggedIn() const { return hostController && hostController->Logged(); }
std::string FriendsController::OwnID() const { return hostController ? hostController->PlayFabID() : std::string(); }

void FriendsController::RunScript(const std::string& name, Json parameter,
                                  std::function<void(const std::string&)> onResult,
                                  std::function<void(const PlayFabError*, const std::string&)> onFail) {
    auto* client = hostController ? hostController->Client() : nullptr;
    // Without a client onFail runs before RunScript returns. Callers must therefore have their
    // state ready before they call, as GetFriendsLevels does with its counter.
    if (!client) {
        onFail(nullptr, "no backend for the cloud script " + name);
        return;
    }
    client->ExecuteCloudScript(
        name, std::move(parameter), false,
        [alive = alive_, name, onResult, onFail](const engine::services::BackendClient::ScriptResult& r) {
            // The copied pointer can be read even when the controller is gone. Since the check
            // stands here, the callbacks passed to RunScript run only while the controller is
            // alive.
            if (!*alive) return;
            // The request can succeed while the script itself fails. That case has no
            // PlayFabError, so onFail gets null and the reason is only in the report text.
            if (r.Error) {
                onFail(nullptr, "Cloud script " + name + " failed: " + r.Error->Message);
                return;
            }
            onResult(r.FunctionResult);
        },
        [alive = alive_, onFail](const PlayFabError& error) {
            // The pointer refers to the client's error object: use it during the callback and do
            // not keep it.
            if (*alive) onFail(&error, error.Report());
        });
}

// ---- the friend list

void FriendsController::GetFriends(bool loadLevels, OnList onComplete, OnError onError) {
    // Comes before the login check, so the tutorial needs neither a session nor a client.
    // loadLevels is ignored here, and only the display name is filled in.
    if (isTutorialMode) {
        auto tutorialFriend = std::make_shared<Friend>();
        tutorialFriend->DisplayName = LocalizationManager::GetLocalizedString("ID_Text_TutorialFriendName");
        if (onComplete) onComplete(FriendList{tutorialFriend});
        return;
    }
    auto* client = hostController ? hostController->Client() : nullptr;
    // A missing onComplete counts as a failure too, because there would be nobody to take the
    // list.
    if (!LoggedIn() || !onComplete || !client) {
        if (onError) onError(nullptr);
        return;
    }
    client->Call(
        "GetFriendsList", Json::object(),
        [this, alive = alive_, loadLevels, onComplete, onError](const Json& data) {
            if (!*alive) return;
            FriendList list;
            // A named array, so that the conditional in the loop yields a reference to one of two
            // living objects and the friend data is not copied. An answer without a "Friends"
            // array gives an empty list, not an error.
            const Json empty = Json::array();
            const auto found = data.find("Friends");
            for (const Json& entry : found != data.end() && found->is_array() ? *found : empty) {
                if (!entry.is_object()) continue;
                auto f = std::make_shared<Friend>();
                f->ID = entry.value("FriendPlayFabId", "");
                f->DisplayName = entry.value("TitleDisplayName", "");
                if (const auto fb = entry.find("FacebookInfo"); fb != entry.end() && fb->is_object()) {
                    // The Facebook name only fills in for an empty title name: "" with "Ann" shows
                    // "Ann", but "Fox" with "Ann" stays "Fox". The Facebook id is taken in both
                    // cases.
                    if (f->DisplayName.empty()) f->DisplayName = fb->value("FullName", "");
                    f->FBID = fb->value("FacebookId", "");
                }
                if (const auto tags = entry.find("Tags"); tags != entry.end() && tags->is_array())
                    for (const Json& t : *tags)
                        if (t.is_string()) f->Tags.push_back(t.get<std::string>());
                list.push_back(std::move(f));
            }
            // The social network never logs in on this platform, so no friends of it are appended.
            if (loadLevels) {
                GetFriendsLevels(list, onComplete, onError);
                return;
            }
            // An exception from the caller's code is stopped here so that it does not travel up
            // into the backend client that is delivering the answer.
            try {
                onComplete(list);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string("GetFriends onComplete exception: ") + e.what());
            }
        },
        [alive = alive_, onError](const PlayFabError& error) {
            if (*alive && onError) onError(&error);
        });
}

// Starts one level request per usable friend and finishes when the last has answered. The records
// are shared pointers, so the caller's own objects are changed. The error callback has no name
// because a failed level request does not fail the list: that friend keeps the Level it had.
void FriendsController::GetFriendsLevels(const FriendList& friends, OnList onComplete, OnError) {
    auto pending = std::make_shared<int>(0);
    // Adds 1 for each friend with an id, the same test as in the loop below; the two must stay
    // alike or the count never reaches zero. The total has to be known beforehand, since a request
    // may answer at once and would otherwise finish the list early.
    for (const auto& f : friends) *pending += f && !f->ID.empty();
    auto finish = [friends, onComplete] {
        try {
            if (onComplete) onComplete(friends);
        } catch (const std::exception&) {
        }
    };
    // With no one to ask about, no answer would ever arrive to call finish.
    if (*pending < 1) {
        finish();
        return;
    }
    for (const auto& f : friends) {
        if (!f || f->ID.empty()) continue;
        GetPlayerLevel(f, [pending, finish] {
            // With three friends the count goes 3, 2, 1, 0 and the third answer finishes. It is
            // then set to the largest int, so a stray further answer cannot finish a second time.
            if (--*pending > 0) return;
            *pending = std::numeric_limits<int>::max();
            finish();
        });
    }
}

// The script takes the bare id as its parameter, not an object. friendRecord must not be null; the
// callbacks hold it, so it lives until the answer is handled.
void FriendsController::GetPlayerLevel(const FriendPtr& friendRecord, std::function<void()> onComplete) {
    RunScript(
        "GetPlayerLevel", friendRecord->ID,
        [friendRecord, onComplete](const std::string& text) {
            if (!text.empty()) {
                // With exceptions turned off, malformed text parses to a discarded value. That is
                // no object, so it ends in the warning below and Level is left alone.
                const Json value = Json::parse(text, nullptr, false);
                if (value.is_object() && value.contains("Value") && value["Value"].is_number_integer())
                    friendRecord->Level = value["Value"].get<int>();
                else
                    engine::Debug::LogWarning("GetPlayerLevel: unreadable answer for " + friendRecord->ID);
            }
            // Runs after readable, unreadable and empty answers alike, because GetFriendsLevels
            // counts these calls.
            if (onComplete) onComplete();
        },
        [onComplete](const PlayFabError*, const std::string& report) {
            engine::Debug::LogWarning("GetPlayerLevel failed: " + report);
            if (onComplete) onComplete();
        });
}

void FriendsController::GetPlayerProfile(const FriendPtr& friendRecord,
                                         std::function<void(std::shared_ptr<FriendProfile>)> onComplete) {
    // Keeps the caller's exceptions apart from those of reading the answer: one thrown by
    // onComplete is logged here and cannot lead to a second call with null.
    auto answer = [onComplete](std::shared_ptr<FriendProfile> profile) {
        try {
            if (onComplete) onComplete(std::move(profile));
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("GetPlayerProfile onComplete exception: ") + e.what());
        }
    };
    RunScript(
        "GetFriendProfile", friendRecord->ID,
        [answer](const std::string& text) {
            std::shared_ptr<FriendProfile> profile;
            try {
                profile = ReadScriptAnswer<FriendProfile>(text);
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("GetFriendProfile: ") + e.what());
            }
            // The profile is still null if the text was empty or could not be read, so one call
            // covers success and failure.
            answer(std::move(profile));
        },
        [answer](const PlayFabError*, const std::string&) { answer(nullptr); });
}

void FriendsController::GetPeopleForInvite(OnList onComplete, OnError onError) {
    if (!LoggedIn() || !onComplete) {
        if (onError) onError(nullptr);
        return;
    }
    RunScript(
        "GetPeopleForInvite", Json(),
        [this, alive = alive_, onComplete, onError](const std::string& text) {
            if (!*alive) return;
            // An empty answer is an empty list: the caller hears either way.
            FriendList list;
            if (!text.empty()) {
                try {
                    // Null entries of the answer are dropped here, so the caller gets a list of
                    // real records.
                    for (auto& f : Serialization::DeSerializeFromData<std::vector<std::shared_ptr<Friend>>>(text))
                        if (f) list.push_back(std::move(f));
                } catch (const std::exception& e) {
                    engine::Debug::LogError(std::string("GetPeopleForInvite: unreadable answer: ") + e.what());
                    if (onError) onError(nullptr);
                    return;
                }
            }
            // Levels are loaded for every proposal list, so onComplete waits until the last level
            // request has answered or failed.
            GetFriendsLevels(list, onComplete, onError);
        },
        [onError](const PlayFabError* error, const std::string& report) {
            engine::Debug::LogError("GetPeopleForInvite failed: " + report);
            if (onError) onError(error);
        });
}

// ---- friend operations

void FriendsController::AddFriend(const std::string& friendID, OnText onComplete) {
    // Without a callback no request is sent at all, so a caller that ignores the result must still
    // pass one.
    if (!onComplete) return;
    if (!LoggedIn() || friendID.empty()) {
        onComplete(false, "Not logged or empty friend id or onComplete is null");
        return;
    }
    // Only the target is filled in; SourceID goes out empty, unlike in FriendOperation, which
    // sends both ids.
    Invite invite;
    invite.TargetID = friendID;
    RunScript(
        "AddFriendv2", Json::parse(engine::serial::ToJson(invite)),
        [onComplete](const std::string& text) {
            std::shared_ptr<AddFriendResult> result;
            try {
                result = ReadScriptAnswer<AddFriendResult>(text);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning("Fialed to deserialize AddFriend result:" + text + ", " + e.what());
                // The raw answer serves as the message, so the caller has something to show or
                // log.
                onComplete(false, text);
                return;
            }
            if (!result) {
                onComplete(false, text);
                return;
            }
            // Codes are compared as text. "0" passes on the friend's name; any other code, such as
            // "-4", is itself handed over as the second argument.
            if (result->ErrorCode == "0")
                onComplete(true, result->FriendName);
            else
                onComplete(false, result->ErrorCode);
        },
        [onComplete](const PlayFabError* error, const std::string& report) {
            engine::Debug::LogError("AddFriend failed: " + report);
            // A backend error gives its short message; a script's own failure has no error object,
            // so the report text stands in.
            onComplete(false, error ? error->message : report);
        });
}

// The common path of inviting, accepting, declining and removing, which differ only in the
// script's name. The script must answer exactly "0" for success; an empty text or any other code
// becomes false.
void FriendsController::FriendOperation(const std::string& script, const FriendPtr& friendRecord, OnDone onComplete) {
    if (!onComplete) return;
    if (!LoggedIn() || !friendRecord || friendRecord->ID.empty()) {
        onComplete(false);
        return;
    }
    Invite invite;
    invite.SourceID = OwnID();
    invite.TargetID = friendRecord->ID;
    RunScript(
        script, Json::parse(engine::serial::ToJson(invite)),
        [onComplete](const std::string& text) { onComplete(text == "0"); },
        [script, onComplete](const PlayFabError*, const std::string& report) {
            engine::Debug::LogError(script + " failed: " + report);
            onComplete(false);
        });
}

void FriendsController::InviteFriend(const FriendPtr& f, OnDone onComplete) {
    FriendOperation("Invite", f, onComplete);
}

void FriendsController::AcceptInvite(const FriendPtr& f, OnDone onComplete) {
    // The null test has to come first because IsRequested is called on the record. FriendOperation
    // repeats the null test but knows nothing of the request tag.
    if (!f || !f->IsRequested()) {
        if (onComplete) onComplete(false);
        return;
    }
    FriendOperation("AcceptInvite", f, onComplete);
}

void FriendsController::DeclineInvite(const FriendPtr& f, OnDone onComplete) {
    if (!f || !f->IsRequested()) {
        if (onComplete) onComplete(false);
        return;
    }
    FriendOperation("DeclineInvite", f, onComplete);
}

void FriendsController::RemoveFriend(const FriendPtr& f, OnDone onComplete) {
    FriendOperation("RemoveFriend", f, onComplete);
}

// ---- the invite-code service

void FriendsController::GetInviteCode(OnText onComplete) {
    // The stored code is used only if there is someone to give it to. Without a callback the
    // request is made anyway and refreshes inviteCode.
    if (!inviteCode.empty() && onComplete) {
        onComplete(true, inviteCode);
        return;
    }
    InstancesManager::ExecuteRoutine(GetInviteCodeRoutine(std::move(onComplete)));
}

engine::Routine FriendsController::GetInviteCodeRoutine(OnText onComplete) {
    // A copy kept in the routine's own frame: after the wait the controller may be gone, and then
    // its members, alive_ included, must not be touched.
    std::shared_ptr<bool> alive = alive_;
    std::shared_ptr<engine::net::HttpRequest> request = PostInviteForm(invitesGeneratorURL, "PLAYFAB_ID", OwnID());
    // The plain pointer is enough for the wait, since `request` in the same frame keeps the object
    // alive.
    engine::net::HttpRequest* r = request.get();
    co_await engine::WaitUntil{[r] { return r->isDone(); }};
    if (!*alive) co_return;
    bool received = InviteAnswerReceived(*request);
    if (received)
        inviteCode = request->text();
    else
        engine::Debug::LogWarning("GetInviteCode: the invite service answered " + request->error());
    // After a failure the second argument is whatever inviteCode held before, so the caller must
    // look at the flag first.
    if (onComplete) onComplete(received, inviteCode);
}

void FriendsController::GetPlayerFromInviteCode(const std::string& code, OnText onComplete) {
    // The code goes out in upper case, so lower-case input asks for the same code. The routine
    // takes its string by value because the caller's may be gone before the answer comes.
    InstancesManager::ExecuteRoutine(GetPlayerFromInviteCodeRoutine(FriendsUpper(code), std::move(onComplete)));
}

engine::Routine FriendsController::GetPlayerFromInviteCodeRoutine(std::string code, OnText onComplete) {
    std::shared_ptr<bool> alive = alive_;
    std::shared_ptr<engine::net::HttpRequest> request = PostInviteForm(invitesGeneratorURL, "INVITE_CODE", code);
    engine::net::HttpRequest* r = request.get();
    co_await engine::WaitUntil{[r] { return r->isDone(); }};
    if (!*alive) co_return;
    std::string text = InviteAnswerReceived(*request) ? request->text() : std::string();
    // "0" is reported as false but still passed on, so the caller can tell it from the empty text
    // of a failed request. An answer "A1B2" gives (true, "A1B2").
    if (onComplete) onComplete(!text.empty() && text != "0", text);
}
