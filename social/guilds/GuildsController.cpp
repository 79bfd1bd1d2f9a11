/*
 * Keeps the player's guild and guild messages in step with the backend. Requests name a server
 * function, and their answers are checked before they replace CurrentGuildData or reach the caller
 * through a success or error callback. Init starts the first load, at once or after login; later
 * joins, leaves and new guilds raise OnGuildInfoChanged so that listeners can refresh. Messages
 * take a separate path: CheckMessages reads them, AddMessage sorts them into the saved list and
 * marks them unseen, and GetMessages hands them out and clears the mark. Handlers that touch the
 * controller first test a weak pointer to alive_, because an answer can arrive after the
 * controller is gone.
 */
#include "social/guilds/GuildsController.h"

#include <algorithm>
#include <cmath>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "goals/tournaments/QuestSetController.h"
#include "gui/windows/WindowsManager.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "platform/services/Analytics.h"
#include "player/PlayerInfoModel.h"
#include "social/guilds/MessagesWindowStarter.h"

// ---- records

void GuildMember::Describe(engine::Schema<GuildMember>& s) {
    s.Field("Id", &GuildMember::Id)
        .Field("Points", &GuildMember::Points)
        .Field("Name", &GuildMember::Name)
        .Field("EntityId", &GuildMember::EntityId);
}

void GuildData::Describe(engine::Schema<GuildData>& s) {
    s.Field("GroupID", &GuildData::GroupID)
        .Field("GroupName", &GuildData::GroupName)
        .Field("Created", &GuildData::Created)
        .Field("Emblem", &GuildData::Emblem)
        .Field("Language", &GuildData::Language)
        .Field("Rating", &GuildData::Rating)
        .Field("Members", &GuildData::Members);
}

// Created is in UTC milliseconds, and 86,400,000 of them make a day. A guild 36 hours old gives
// 1.5 and reads "2"; one of 60 hours gives 2.5 and also reads "2"; one under 12 hours old reads
// "0".
std::string GuildData::DaysExist() const {
    const double days = static_cast<double>(engine::DateTime::UtcNowMs() - Created) / 86'400'000.0;
    return std::to_string(static_cast<int>(std::nearbyint(days)));  // the default rounding mode: halves to even
}

void GuildMessage::Describe(engine::Schema<GuildMessage>& s) { s.Field("date", &GuildMessage::date); }

// MessageType selects a reader in MessageKinds, and GuildMessageString is the text that reader
// turns into a message; CheckMessages joins the two.
void GuildMessageContainer::Describe(engine::Schema<GuildMessageContainer>& s) {
    s.Field("MessageType", &GuildMessageContainer::MessageType)
        .Field("GuildMessageString", &GuildMessageContainer::GuildMessageString);
}

void GuildsController::GetMyGuildRatingLeaderboardResponse::Describe(
    engine::Schema<GetMyGuildRatingLeaderboardResponse>& s) {
    s.Field("Position", &GetMyGuildRatingLeaderboardResponse::Position)
        .Field("Guilds", &GetMyGuildRatingLeaderboardResponse::Guilds);
}

namespace {

using GuildsJson = nlohmann::json;
using engine::services::BackendClient;

// Null while no PlayfabController exists. A non-null result does not mean that the player is
// logged in; GuildsLogged tests both.
PlayfabController* GuildsBackend() { return PlayfabController::IsExists() ? PlayfabController::Instance() : nullptr; }
bool GuildsLogged() { return GuildsBackend() && GuildsBackend()->Logged(); }
std::string GuildsPlayerId() { return GuildsBackend() ? GuildsBackend()->PlayFabID() : std::string(); }

// "Message at StackTrace", logged as an error; the message is returned.
std::string LogGuildScriptError(const std::string& function, const engine::services::ScriptError& e) {
    engine::Debug::LogError(function + ": " + e.Message + " at " + e.StackTrace);
    return e.Message;
}

// The failure handlers receive a pointer that may be null, and a null one is reported as "Not
// logged".
std::string GuildsErrorMessage(const PlayFabError* e) { return e ? e->message : std::string("Not logged"); }

void GuildsEvent(const std::string& name) { engine::services::Analytics::NewCustomEvent(name, {}); }

GuildsJson CreateParameters(const GuildsController::CreateGuildParameters& p) {
    return {{"GroupName", p.GroupName}, {"Emblem", p.Emblem}, {"PlayfabID", p.PlayfabID}, {"Language", p.Language}};
}

// Two answers mean "no guild": JSON null and an empty string. Anything else, an empty object
// included, goes on to ReadGuild.
bool EmptyGuildAnswer(const GuildsJson& result) {
    return result.is_null() || (result.is_string() && result.get<std::string>().empty());
}

// Wraps a callback so that an unset one is skipped: Call(onError)("x") does nothing if onError is
// empty. The wrapper returns void, which lets handlers report and leave in one return statement.
// It holds f by reference, so it has to be invoked in the same expression and not stored.
template <class F>
auto Call(F& f) {
    return [&f](auto&&... args) {
        if (f) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

// ---- state and lifecycle

void GuildsController::Init() {
    // A second pass would subscribe the handlers again and send the first load twice.
    if (initialized) return;
    initialized = true;
    if (GuildsLogged()) {
        GetOrJoinGuild(nullptr, nullptr);
    } else {
        loggedIn_ = PlayfabController::OnPlayFabLoggedIn.Add([this](bool) {
            // The handler removes itself, so a later login in the same session does not start
            // another load from here.
            PlayfabController::OnPlayFabLoggedIn.Remove(loggedIn_);
            GetOrJoinGuild(nullptr, nullptr);
        });
    }
    idChanged_ = PlayfabController::OnPlayFabIDChanged.Add([this](const std::string& id) { OnIdChanged(id); });
}

// Works once: the handler is removed before anything else, whether or not a game state exists. The
// messages are fetched only with a game state, because their list and the unseen flag are kept in
// it.
void GuildsController::OnIdChanged(const std::string&) {
    PlayfabController::OnPlayFabIDChanged.Remove(idChanged_);
    if (CurrentGameState::IsExist()) CheckMessages(nullptr, nullptr);
}

// The two PlayfabController events are static and their handlers capture this, so they have to be
// removed here or a later login would call into a dropped controller. DropInstance comes last
// because the lines before it still use members.
void GuildsController::InternalDispose() {
    *alive_ = false;
    PlayfabController::OnPlayFabLoggedIn.Remove(loggedIn_);
    PlayfabController::OnPlayFabIDChanged.Remove(idChanged_);
    OnMessagesStatusChange.Clear();
    OnGuildInfoChanged.Clear();
    DropInstance();
}

// ---- reading answers

std::shared_ptr<GuildData> GuildsController::ReadGuild(const Json& result, bool needMembers, std::string& why) {
    // Returns null on failure and leaves the reason in why, which the callers pass to their error
    // callbacks. The text of a wrong answer is cut to 200 characters to keep the log line short.
    if (!result.is_object()) {
        why = "The guild answer is no object: " + result.dump().substr(0, 200);
        engine::Debug::LogError(why);
        return nullptr;
    }
    try {
        // The reader can give back null as well as throw, so both ways are handled. The callers in
        // this file pass needMembers as true, so a guild that reaches CurrentGuildData from an
        // answer has at least one member.
        auto guild = engine::serial::FromValue<GuildData>(result);
        if (!guild)
            why = "The guild answer is empty";
        else if (needMembers && guild->Members.empty())
            why = "The guild " + guild->GroupName + " has no members";
        else
            return guild;
        engine::Debug::LogError(why);
    } catch (const std::exception& e) {
        why = e.what();  // the reader has logged it
    }
    return nullptr;
}

// One null or memberless guild rejects the entire list, so a caller never receives part of a page.
// An empty list is a valid result; nullopt alone means failure, with the reason in why.
std::optional<std::vector<std::shared_ptr<GuildData>>> GuildsController::ReadGuildList(const std::string& text,
                                                                                       std::string& why) {
    try {
        auto list = engine::serial::FromJson<std::vector<std::shared_ptr<GuildData>>>(text);
        for (const auto& g : list)
            if (!g || g->Members.empty()) {
                why = "A guild of the list has no members";
                engine::Debug::LogError(why);
                return std::nullopt;
            }
        return list;
    } catch (const std::exception& e) {
        why = e.what();
    }
    return std::nullopt;
}

// The leader is whoever stands first in Members, so the order of the server's answer matters. Call
// this after CurrentGuildData has been replaced, or the flag describes the former guild.
void GuildsController::SetLeader() {
    IsLeader = CurrentGuildData && !CurrentGuildData->Members.empty() &&
               CurrentGuildData->Members.front().Id == GuildsPlayerId();
}

// ---- the guild

void GuildsController::GetMyGuild(OnText onSuccess, OnText onError) {
    // onSuccess receives the guild's name, or an empty text if the player has no guild, and
    // callers tell the two cases apart by that. OnGuildInfoChanged is not raised here, unlike in
    // GetOrJoinGuild.
    auto backend = GuildsBackend();
    if (!backend) return Call(onError)("Not logged");
    backend->ExecuteFunction(
        "GetMyGuildAzure", nullptr,
        [this, alive = std::weak_ptr(alive_), onSuccess, onError](const BackendClient::FunctionResult& r) {
            // Tested before this is used: once alive_ has been released the controller may be
            // gone. Such a late answer is dropped without calling either callback.
            if (alive.expired()) return;
            // A failed function is a failure, not "no guild": the window would offer a member to found one.
            if (r.Error) return Call(onError)(LogGuildScriptError("GetMyGuildAzure", *r.Error));
            if (EmptyGuildAnswer(r.Result)) {
                CurrentGuildData = nullptr;
                IsLeader = false;
                return Call(onSuccess)("");
            }
            std::string why;
            auto guild = ReadGuild(r.Result, true, why);
            if (!guild) return Call(onError)(why);
            // The guild and the leader flag are both set before onSuccess runs, so the callback
            // can read them from the controller.
            CurrentGuildData = std::move(guild);
            SetLeader();
            Call(onSuccess)(CurrentGuildName());
        },
        [onError](const PlayFabError* e) { Call(onError)(GuildsErrorMessage(e)); });
}

// Sends the player's language name, such as "French", as the parameter. Inited becomes true after
// a readable or an empty answer and is left alone after an error.
void GuildsController::GetOrJoinGuild(OnText onSuccess, OnText onError) {
    auto backend = GuildsBackend();
    if (!backend) return Call(onError)("Not logged");
    backend->ExecuteFunction(
        "GetOrJoinMyGuildAzure", GetLanguage(),
        [this, alive = std::weak_ptr(alive_), onSuccess, onError](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) {
                Call(onError)(LogGuildScriptError("GetOrJoinMyGuildAzure", *r.Error));
            } else if (EmptyGuildAnswer(r.Result)) {
                // An empty answer also completes the load. CurrentGuildData is not cleared here,
                // unlike in GetMyGuild, so the name reported is that of the guild already held.
                QuestSetController::Instance()->SetZeroQuestPoints(true);
                Inited = true;
                Call(onSuccess)(CurrentGuildName());
            } else {
                std::string why;
                if (auto guild = ReadGuild(r.Result, true, why)) {
                    CurrentGuildData = std::move(guild);
                    SetLeader();
                    Inited = true;
                    Call(onSuccess)(CurrentGuildName());
                } else {
                    Call(onError)(why);
                }
            }
            // Raised after every answer that gets this far, script errors and unreadable guilds
            // included, and after the callback. A request that fails outright goes to the second
            // handler and raises nothing.
            OnGuildInfoChanged.Raise();
        },
        [onError](const PlayFabError* e) { Call(onError)(GuildsErrorMessage(e)); });
}

namespace {
// Create and edit share their request; `raise` tells whether the answer changes who belongs where.
void SendGuildSave(GuildsController* self, std::weak_ptr<bool> alive, const std::string& function,
                   const std::string& groupName, const std::string& emblem, bool logError, bool raise,
                   GuildsController::OnGuild onSuccess, GuildsController::OnText onFail);
}  // namespace

// logError is false, so a script error reaches onFail without an entry in the log. raise is true
// because founding a guild changes which guild the player belongs to.
void GuildsController::CreateGuild(const std::string& groupName, const std::string& emblem, OnGuild onSuccess,
                                   OnText onFail) {
    GuildsEvent("GuildActions:GuildCreate");
    SendGuildSave(this, alive_, "CreateGuildAzure", groupName, emblem, false, true, std::move(onSuccess),
                  std::move(onFail));
}

// raise is false: an edit moves nobody between guilds, so listeners are not called and the caller
// learns of the new data through onSuccess. Script errors are logged here, unlike in CreateGuild.
void GuildsController::EditGuild(const std::string& groupName, const std::string& emblem, OnGuild onSuccess,
                                 OnText onFail) {
    GuildsEvent("GuildActions:GuildEdit");
    SendGuildSave(this, alive_, "EditGuildAzure", groupName, emblem, true, false, std::move(onSuccess),
                  std::move(onFail));
}

namespace {
void SendGuildSave(GuildsController* self, std::weak_ptr<bool> alive, const std::string& function,
                   const std::string& groupName, const std::string& emblem, bool logError, bool raise,
                   GuildsController::OnGuild onSuccess, GuildsController::OnText onFail) {
    // self is a raw pointer, valid only as long as alive has not expired, so the answer handler
    // tests alive before it touches self.
    auto backend = GuildsBackend();
    if (!backend) return Call(onFail)("Not logged");
    const GuildsController::CreateGuildParameters p{groupName, emblem, GuildsPlayerId(),
                                                    GuildsController::GetLanguage()};
    backend->ExecuteFunction(
        function, CreateParameters(p),
        [self, alive, function, logError, raise, onSuccess, onFail](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) {
                if (logError) LogGuildScriptError(function, *r.Error);
                return Call(onFail)(r.Error->Message);
            }
            // A missing guild is a failure here, while GetMyGuild takes it for a normal answer.
            // Only null is tested; an empty string goes on to ReadGuild, which refuses it as no
            // object.
            if (r.Result.is_null()) {
                engine::Debug::LogError(function + " answered no guild");
                return Call(onFail)(function + " answered no guild");
            }
            std::string why;
            auto guild = GuildsController::ReadGuild(r.Result, true, why);
            if (!guild) return Call(onFail)(why);
            // Replaced before the callback and the event, so both find the new guild in the
            // controller. The callback runs first, ahead of the other listeners.
            self->CurrentGuildData = guild;
            Call(onSuccess)(guild);
            if (raise) self->OnGuildInfoChanged.Raise();
        },
        [onFail](const PlayFabError* e) { Call(onFail)(GuildsErrorMessage(e)); });
}
}  // namespace

// There are three outcomes: the server's true or false through onSuccess, or onFail when no
// verdict was obtained. onFail carries no text; the reason for a failed request or a bad answer is
// in the log.
void GuildsController::CheckGuildName(const std::string& guildName, std::function<void(bool)> onSuccess,
                                      OnDone onFail) {
    auto backend = GuildsBackend();
    if (!backend) return Call(onFail)();
    backend->ExecuteFunction(
        "CheckGuildNameAzure", guildName,
        [alive = std::weak_ptr(alive_), onSuccess, onFail](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) {
                LogGuildScriptError("CheckGuildNameAzure", *r.Error);
                return Call(onFail)();
            }
            // get<bool> throws on any other JSON type, so the type is tested first and a wrong one
            // becomes an ordinary failure.
            if (!r.Result.is_boolean()) {
                engine::Debug::LogError("CheckGuildNameAzure answered no boolean: " + r.Result.dump());
                return Call(onFail)();
            }
            // Called directly, not through Call, so onSuccess has to be set; an empty
            // std::function would throw. onFail may be left empty.
            onSuccess(r.Result.get<bool>());
        },
        [onFail](const PlayFabError* e) {
            engine::Debug::LogError("CheckGuildNameAzure: " + GuildsErrorMessage(e));
            Call(onFail)();
        });
}

void GuildsController::JoinGuild(const std::string& guildName, OnGuild onSuccess, OnText onFail) {
    GuildsEvent("GuildActions:GuildJoin");
    auto backend = GuildsBackend();
    if (!backend) return Call(onFail)("Not logged");
    backend->ExecuteFunction(
        "JoinGuildAzure", guildName,
        [this, alive = std::weak_ptr(alive_), onSuccess, onFail](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) return Call(onFail)(LogGuildScriptError("JoinGuildAzure", *r.Error));
            // A null answer is a success without a guild: onSuccess has to cope with a null
            // pointer. CurrentGuildData keeps its value and no event is raised.
            if (r.Result.is_null()) return Call(onSuccess)(nullptr);
            std::string why;
            auto guild = ReadGuild(r.Result, true, why);
            if (!guild) return Call(onFail)(why);
            CurrentGuildData = guild;
            Call(onSuccess)(guild);
            OnGuildInfoChanged.Raise();
        },
        [onFail](const PlayFabError* e) { Call(onFail)(GuildsErrorMessage(e)); });
}

void GuildsController::LeaveGuild(OnDone onSuccess, OnText onFail) {
    GuildsEvent("GuildActions:GuildLeave");
    auto backend = GuildsBackend();
    if (!backend) return Call(onFail)("Not logged");
    backend->ExecuteFunction(
        "LeaveGuildAzure", GuildsPlayerId(),
        [this, alive = std::weak_ptr(alive_), onSuccess, onFail](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) return Call(onFail)(LogGuildScriptError("LeaveGuildAzure", *r.Error));
            // Cleared before onSuccess and the event, so code run from either already finds the
            // player without a guild. On a script error the guild is kept.
            CurrentGuildData = nullptr;
            Call(onSuccess)();
            OnGuildInfoChanged.Raise();
        },
        [onFail](const PlayFabError* e) { Call(onFail)(GuildsErrorMessage(e)); });
}

// Does not touch CurrentGuildData, so a caller that shows the member list has to refresh it after
// onSuccess.
void GuildsController::KickMember(const GuildMember& member, OnDone onSuccess, OnText onFail) {
    GuildsEvent("GuildActions:KickMember");
    auto backend = GuildsBackend();
    if (!backend) return Call(onFail)("Not logged");
    // The keys repeat the field names in GuildMember::Describe; a field renamed or added there has
    // to be changed here by hand.
    const Json parameter{
        {"Id", member.Id}, {"Points", member.Points}, {"Name", member.Name}, {"EntityId", member.EntityId}};
    backend->ExecuteFunction(
        "KickMemberAzure", parameter,
        [alive = std::weak_ptr(alive_), onSuccess, onFail](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) return Call(onFail)(LogGuildScriptError("KickMemberAzure", *r.Error));
            Call(onSuccess)();
        },
        [onFail](const PlayFabError* e) {
            engine::Debug::LogError("KickMemberAzure: " + GuildsErrorMessage(e));
            Call(onFail)(GuildsErrorMessage(e));
        });
}

// The friends are copied into a shared vector, because the batches go out one after another and
// the caller's vector may be gone by the second. An empty list succeeds at once without a request.
void GuildsController::InviteFriendsToGuild(const std::vector<std::shared_ptr<FriendRecord>>& friends, OnDone onSuccess,
                                            OnDone onFail) {
    SendBatch(std::make_shared<std::vector<std::shared_ptr<FriendRecord>>>(friends), 0, std::move(onSuccess),
              std::move(onFail));
}

// Sends one batch and calls itself from that batch's success callback until from reaches the end.
// If InviteBatchSize were 10, 25 friends would go out as 0 to 9, 10 to 19 and 20 to 24, and the
// call with from at 25 would report success. The first failed batch ends the chain with onFail;
// invitations already sent are not taken back.
void GuildsController::SendBatch(std::shared_ptr<std::vector<std::shared_ptr<FriendRecord>>> friends, std::size_t from,
                                 OnDone onSuccess, OnDone onFail) {
    if (from >= friends->size()) return Call(onSuccess)();
    const std::size_t to = std::min(friends->size(), from + InviteBatchSize);
    std::vector<std::shared_ptr<FriendRecord>> batch(friends->begin() + static_cast<std::ptrdiff_t>(from),
                                                     friends->begin() + static_cast<std::ptrdiff_t>(to));
    // The lambda captures this without a test of its own. InviteFriends tests alive before it
    // calls the lambda, and that test has to stay for the chain to be valid.
    InviteFriends(
        batch, [this, friends, to, onSuccess, onFail] { SendBatch(friends, to, onSuccess, onFail); },
        [onFail] { Call(onFail)(); });
}

void GuildsController::InviteFriends(const std::vector<std::shared_ptr<FriendRecord>>& batch, OnDone onSuccess,
                                     OnDone onFail) {
    // Recorded once for each batch, not for each friend, and before the backend is looked up, so
    // an attempt without a backend counts too.
    GuildsEvent("GuildActions:GuildAddFriend");
    auto backend = GuildsBackend();
    if (!backend) return Call(onFail)();
    // Starts as an explicit array, so a batch made up of null records is sent as [] and not as
    // null.
    Json ids = Json::array();
    for (const auto& f : batch)
        if (f) ids.push_back(f->ID);
    backend->ExecuteFunction(
        "InviteFriendsToGuildAzure", Json{{"GuildName", CurrentGuildName()}, {"FriendIDs", ids}},
        [alive = std::weak_ptr(alive_), onSuccess, onFail](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) {
                LogGuildScriptError("InviteFriendsToGuildAzure", *r.Error);
                return Call(onFail)();
            }
            onSuccess();
        },
        [onFail](const PlayFabError* e) {
            engine::Debug::LogError("InviteFriendsToGuildAzure: " + GuildsErrorMessage(e));
            Call(onFail)();
        });
}

// Sends the points and forgets them: there is no callback, and a script error is only logged. The
// handler captures nothing, so it needs no alive test. Unlike most requests here it asks for a
// login, not just for a backend.
void GuildsController::UpdateQuests(int points) {
    if (!GuildsLogged()) return;
    GuildsBackend()->ExecuteFunction(
        "UpdateGuildRatingAzure", points,
        [](const BackendClient::FunctionResult& r) {
            if (r.Error) LogGuildScriptError("UpdateGuildRatingAzure", *r.Error);
        },
        nullptr);
}

// ---- lists and places

void GuildsController::ReadGuildPage(const std::string& function, int startPosition, OnGuilds receive, OnText error) {
    // The guild list and the rating share this path and differ only in the function name. Answers
    // of ExecuteEntityCloudScript are handled as JSON text and parsed here, while those of
    // ExecuteFunction arrive as JSON values.
    auto backend = GuildsBackend();
    if (!backend) return Call(error)("Not logged");
    backend->ExecuteEntityCloudScript(
        function, Json{{"StartPosition", startPosition}},
        [function, alive = std::weak_ptr(alive_), receive, error](const BackendClient::ScriptResult& r) {
            if (alive.expired()) return;
            if (r.Error) return Call(error)(LogGuildScriptError(function, *r.Error));
            if (!r.IsText) {
                const std::string why = function + ": the answer is no JSON text";
                engine::Debug::LogError(why);
                return Call(error)(why);
            }
            std::string why;
            auto list = ReadGuildList(r.FunctionResult, why);
            // Only an unreadable page is an error. A page with no guilds goes to receive as an
            // empty list.
            if (!list) return Call(error)(why);
            Call(receive)(*list);
        },
        [error](const PlayFabError* e) { Call(error)(GuildsErrorMessage(e)); });
}

void GuildsController::GetGuildsList(int startPosition, OnGuilds guildsReceive, OnText error) {
    ReadGuildPage("GetGuildsList", startPosition, std::move(guildsReceive), std::move(error));
}

void GuildsController::GetGuildRating(int startPosition, OnGuilds guildsReceive, OnText error) {
    ReadGuildPage("GetGuildRating", startPosition, std::move(guildsReceive), std::move(error));
}

void GuildsController::GetMyGuildRatingLeaderboard(
    std::function<void(int, const std::vector<std::shared_ptr<GuildData>>&)> receive, OnText error) {
    auto backend = GuildsBackend();
    if (!backend) return Call(error)("Not logged");
    backend->ExecuteEntityCloudScript(
        "GetMyGuildRatingLeaderboard", GuildsPlayerId(),
        [alive = std::weak_ptr(alive_), receive, error](const BackendClient::ScriptResult& r) {
            if (alive.expired()) return;
            if (r.Error) return Call(error)(LogGuildScriptError("GetMyGuildRatingLeaderboard", *r.Error));
            if (!r.IsText) {
                const std::string why = "GetMyGuildRatingLeaderboard: the answer is no JSON text";
                engine::Debug::LogError(why);
                return Call(error)(why);
            }
            // The try block spans the receive call as well, so an exception thrown by the callback
            // also ends up in error. The explicit throw sends an empty answer down the same path
            // as a malformed one.
            try {
                auto answer = engine::serial::FromJson<GetMyGuildRatingLeaderboardResponse>(r.FunctionResult);
                if (!answer) throw std::runtime_error("GetMyGuildRatingLeaderboard: the answer is empty");
                Call(receive)(answer->Position, answer->Guilds);
            } catch (const std::exception& e) {
                Call(error)(e.what());
            }
        },
        [error](const PlayFabError* e) { Call(error)(GuildsErrorMessage(e)); });
}

void GuildsController::GetMyPlaceInLastTournament(std::function<void(int)> onSuccess, OnDone onFail) {
    auto backend = GuildsBackend();
    if (!backend) return Call(onFail)();
    backend->ExecuteEntityCloudScript(
        "GetPlaceInLastTournament", CurrentGuildName(),
        [alive = std::weak_ptr(alive_), onSuccess, onFail](const BackendClient::ScriptResult& r) {
            if (alive.expired()) return;
            if (r.Error) {
                LogGuildScriptError("GetPlaceInLastTournament", *r.Error);
                return Call(onFail)();
            }
            // With nobody to receive the place, the text is not parsed and a malformed one is not
            // reported.
            if (!onSuccess) return;
            const std::string& text = r.FunctionResult;
            int place = 0;
            std::size_t used = 0;
            try {
                // used counts the characters stoi consumed, and the place is accepted only if that
                // is the entire text. "12" gives used 2 of 2 and passes; "12th" gives 2 of 4 and
                // fails. Text without a number throws and sets used to 0, and the separate test
                // for 0 also catches the empty text, whose size is 0 too.
                place = std::stoi(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != text.size()) {
                engine::Debug::LogError("GetPlaceInLastTournament answered no place: " + text.substr(0, 100));
                return Call(onFail)();
            }
            onSuccess(place);
        },
        [onFail](const PlayFabError* e) {
            Call(onFail)();
            if (e) engine::Debug::LogError(e->message + " with " + std::to_string(e->code));
        });
}

// Its result goes to the log alone and no state is changed, so the handlers capture nothing and
// need no alive test.
void GuildsController::TestId() {
    auto backend = GuildsBackend();
    if (!backend) return;
    backend->ExecuteFunction(
        "CheckAndFixGuildsAzure", nullptr,
        [](const BackendClient::FunctionResult& r) {
            if (r.Error) return engine::Debug::Log("Opps Something went wrong: " + r.Error->Message);
            engine::Debug::Log("The CheckAndFixGuildsAzure function completed");
            engine::Debug::Log("Result: " + r.Result.dump());
        },
        [](const PlayFabError* e) {
            engine::Debug::Log("Opps Something went wrong: " + (e ? e->Report() : std::string("Not logged")));
        });
}

// ---- messages

void GuildsController::CheckMessages(std::function<void(const GuildMessageList*)> onSuccess, OnText onFail) {
    // onSuccess receives null if the server answered null, otherwise a list that may be empty.
    // That list is local to the handler, so the pointer is valid only during the call and a caller
    // that needs it longer has to copy it.
    if (!GuildsLogged()) return Call(onFail)("Not logged");
    GuildsBackend()->ExecuteFunction(
        "CheckMessagesAzure", nullptr,
        [this, alive = std::weak_ptr(alive_), onSuccess, onFail](const BackendClient::FunctionResult& r) {
            if (alive.expired()) return;
            if (r.Error) return Call(onFail)(LogGuildScriptError("CheckMessagesAzure", *r.Error));
            if (r.Result.is_null()) return Call(onSuccess)(nullptr);
            GuildMessageList read;
            try {
                if (!r.Result.is_array()) throw std::runtime_error("CheckMessagesAzure answered no array");
                const auto containers = engine::serial::FromValue<std::vector<GuildMessageContainer>>(r.Result);
                for (const auto& c : containers) {
                    const auto kind = MessageKinds.find(c.MessageType);
                    // A type without a reader is skipped, so one unknown kind of message does not
                    // cost the player the others.
                    if (kind == MessageKinds.end() || !kind->second) continue;
                    auto message = kind->second(c.GuildMessageString);
                    if (!message) continue;
                    // AddMessage takes its own copy of the pointer, and only then is message moved
                    // into read; in the reverse order it would receive null. Passing false for
                    // withoutPopup marks the news as unseen.
                    AddMessage(message, false);
                    read.push_back(std::move(message));
                }
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("Guild messages could not be read: ") + e.what());
                return Call(onFail)(e.what());
            }
            Call(onSuccess)(&read);
        },
        [onFail](const PlayFabError* e) { Call(onFail)(GuildsErrorMessage(e)); });
}

// Fetches the saved list once and keeps it in guildMessages. While there is no game state or
// storage it returns noState_, emptied on each such call, so nothing put there is carried over.
// guildMessages stays null in that case, and the next call looks for the storage again.
GuildMessageList& GuildsController::GuildMessages() {
    if (guildMessages) return *guildMessages;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) {
        noState_.clear();
        return noState_;
    }
    guildMessages =
        storage->GetSafeData<GuildMessageList>("GuildMessages", [] { return std::make_shared<GuildMessageList>(); });
    return guildMessages ? *guildMessages : noState_;
}

// Keeps the list sorted with the newest message first, which GetMessages relies on when it trims.
// The new message goes before the first strictly older one, so among equal dates it comes last: 30
// added to 50, 30, 10 lands between the old 30 and the 10. If none is older it goes to the end.
void GuildsController::AddMessage(std::shared_ptr<GuildMessage> message, bool withoutPopup) {
    if (!message) return;
    auto& list = GuildMessages();
    const auto at =
        std::find_if(list.begin(), list.end(), [&](const auto& m) { return m && m->DateMs() < message->DateMs(); });
    list.insert(at, std::move(message));
    // The flag follows the list, so that a save taken between the two never holds news without its flag.
    if (!withoutPopup) SetHasUnseenMessages(true);
}

// Handing the messages out counts as having seen them, so test HasUnseenMessages before calling
// this. The caller gets its own list, though the message objects in it are shared.
GuildMessageList GuildsController::GetMessages() {
    SetHasUnseenMessages(false);
    auto& list = GuildMessages();
    // Shortens the stored list itself, not just the returned copy. The newest stand first, so
    // resize drops the oldest; the size test keeps it from padding a short list with null entries.
    if (list.size() > static_cast<std::size_t>(MessagesKept)) list.resize(MessagesKept);
    return list;
}

void GuildsController::ShowMessages() {
    if (!GuildsLogged() || !HasUnseenMessages()) return;
    auto* wm = InstancesManager::WindowsManager();
    // GetMessages is evaluated only if there is a window manager; without one the unseen flag
    // stays set and the news can still be shown later.
    auto ref = wm ? wm->CreateWindow(nullptr, std::make_shared<MessagesWindowStarter>(GetMessages())) : nullptr;
    if (auto* view = ref ? ref->View() : nullptr) view->Show();
}

namespace {
// Null without a game state, which its two callers read as "nothing unseen" and "nothing to
// store".
std::shared_ptr<PlayerInfoModel> GuildsProfile() {
    if (!CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
}
}  // namespace

bool GuildsController::HasUnseenMessages() const {
    const auto profile = GuildsProfile();
    return profile && profile->HasUnseenMessages();
}

void GuildsController::SetHasUnseenMessages(bool value) {
    const auto profile = GuildsProfile();
    if (!profile) return;
    // The old value is read before the setter runs, so that listeners hear of real changes only.
    // Three new messages in a row set the flag three times but raise the event once, and by then
    // the profile already holds the new value.
    const bool before = profile->HasUnseenMessages();
    profile->SetHasUnseenMessages(value);
    if (before != value) OnMessagesStatusChange.Raise(value);
}

// The match is exact and everything else becomes "English": "fr" gives "French", while "pt",
// "fr-CA" and an empty code all give "English".
std::string GuildsController::LanguageName(const std::string& code) {
    static const std::map<std::string, std::string> names{{"en", "English"}, {"zh", "Chinese"}, {"es", "Spanish"},
                                                          {"it", "Italian"}, {"ru", "Russian"}, {"fr", "French"},
                                                          {"de", "German"}};
    const auto it = names.find(code);
    return it != names.end() ? it->second : "English";
}

// Without a localization manager or a current localization the code is empty, which LanguageName
// turns into "English". The guild requests therefore carry a language name in every case.
std::string GuildsController::GetLanguage() {
    const auto* manager = LocalizationManager::Current();
    const auto& current = manager ? manager->CurLocalization() : nullptr;
    return LanguageName(current ? current->LanguageCode() : std::string());
}
