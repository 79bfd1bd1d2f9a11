// Index: events and state; the device login; user data; lookups across players; profile, statistics, time and
// title data; server code; the facade as the lower layers reach it; the local stand-in's leaderboards.
#include "PlayfabController.h"

#include <algorithm>
#include <ctime>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/common/PlayButtonViewController.h"
#include "online/PromoCodeProcessor.h"
#include "online/QuillmereGameSettings.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/Codec.h"
#include "platform/serial/OrderedMap.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "player/PlayerHooks.h"

using Json = nlohmann::json;

// ---- events and state

std::string& PlayfabController::BackendUrlStore() {
    // A function-local static is built on first use, so the address can be set or read whatever
    // the order in which other files' statics are initialized.
    static std::string url;
    return url;
}
std::string& PlayfabController::TitleIdStore() {
    static std::string title;
    return title;
}

void PlayfabController::UseBackend(std::string baseUrl, std::string titleId) {
    BackendUrlStore() = std::move(baseUrl);
    TitleIdStore() = std::move(titleId);
}
const std::string& PlayfabController::BackendUrl() { return BackendUrlStore(); }

// Resets the static state only; an instance that exists keeps its client, login and account
// fields.
void PlayfabController::ResetForTests() {
    for (auto* e : {&OnPlayFabLoggedIn, &OnFacebookAccountLinked, &OnGoogleAccountLinked, &OnAppleAccountLinked,
                    &OnGameCenterAccountLinked, &OnSocialManagerLoginFinished, &OnAchievementsManagerLoginFinished})
        e->Clear();
    OnPlayFabIDChanged.Clear();
    LoginDelaySeconds = 0.5f;
    LoginSucceeds = true;
    DisplayNameError.clear();
    LocalLeaderboards.clear();
    LocalFriendIds.clear();
    LocalCloudScriptAnswers.clear();
    // The next board request reads the resource again. If this stayed true, the boards cleared
    // above would remain empty.
    localBoardsLoaded_ = false;
    UseBackend("", "");
}

// Chooses the mode for the instance's whole life and then wires the platform logins to the static
// events. Each sub-object gets this controller as its host and is owned by it, so the raw login
// pointers captured below stay valid as long as the handlers that use them.
PlayfabController::PlayfabController() {
    if (!BackendUrlStore().empty()) {
        client_ = std::make_unique<engine::services::BackendClient>(BackendUrlStore(), TitleIdStore());
        pollConnection_ = InstancesManager::OnUpdate.Add([this] { Poll(); });
    }
    playfabLogin_ = std::make_unique<PlayfabLogin>(this);
    playfabLogin_->OnPlayFabLoggedIn.Add(this, &PlayfabController::OnDeviceLoginFinished);

    // A platform login that linked an account brings its id (through the setter, so a change is raised), its
    // display name and its account record.
    const auto linked = [this](BaseLogin* login, engine::Event<bool>* raise) {
        // The name and the record are stored before SetPlayFabID, because that call raises
        // OnPlayFabIDChanged and its handlers may read them. A failed link changes nothing here
        // and only passes false on.
        return [this, login, raise](bool success) {
            if (success) {
                displayName = login->displayName;
                accountInfo = login->accountInfo;
                SetPlayFabID(login->playFabID);
            }
            raise->Raise(success);
        };
    };
    const auto unlinked = [this](auto clear, engine::Event<bool>* raise) {
        // An unlink is reported as false on the same event that reports links, so a listener hears
        // false both for a failed link and for a completed unlink. A failed unlink raises nothing.
        // The player id and display name are left as they were.
        return [this, clear, raise](bool success) {
            if (!success) return;
            if (accountInfo) clear(*accountInfo);
            raise->Raise(false);
        };
    };
    socialManagerLogin_ = std::make_unique<SocialManagerLogin>(this);
    socialManagerLogin_->OnFacebookAccountLinked.Add(linked(socialManagerLogin_.get(), &OnFacebookAccountLinked));
    socialManagerLogin_->OnFacebookAccountUnLinked.Add(
        unlinked([](UserAccountInfo& a) { a.FacebookInfo.reset(); }, &OnFacebookAccountLinked));
    socialManagerLogin_->OnSocialManagerLoginFinished.Add([](bool ok) { OnSocialManagerLoginFinished.Raise(ok); });
    googlePlayLogin_ = std::make_unique<GooglePlayLogin>(this);
    googlePlayLogin_->OnGoogleAccountLinked.Add(linked(googlePlayLogin_.get(), &OnGoogleAccountLinked));
    googlePlayLogin_->OnGoogleAccountUnLinked.Add(
        unlinked([](UserAccountInfo& a) { a.GoogleInfo = false; }, &OnGoogleAccountLinked));
    googlePlayLogin_->OnAchievementsManagerLoginFinished.Add(
        [](bool ok) { OnAchievementsManagerLoginFinished.Raise(ok); });
    appleLogin_ = std::make_unique<AppleLogin>(this);
    appleLogin_->OnAppleAccountLinked.Add(linked(appleLogin_.get(), &OnAppleAccountLinked));
    appleLogin_->OnAppleAccountUnLinked.Add(
        unlinked([](UserAccountInfo& a) { a.AppleAccountInfo = false; }, &OnAppleAccountLinked));
    gameCenterLogin_ = std::make_unique<GameCenterLogin>(this);
    gameCenterLogin_->OnGameCenterAccountLinked.Add(linked(gameCenterLogin_.get(), &OnGameCenterAccountLinked));
    gameCenterLogin_->OnGameCenterAccountUnLinked.Add(
        unlinked([](UserAccountInfo& a) { a.GameCenterInfo = false; }, &OnGameCenterAccountLinked));
    // Google Play and Game Center share this one static event, so a listener cannot tell from it
    // which of the two has answered.
    gameCenterLogin_->OnAchievementsManagerLoginFinished.Add(
        [](bool ok) { OnAchievementsManagerLoginFinished.Raise(ok); });
    friends_ = std::make_unique<FriendsController>(this);
    requests_ = std::make_unique<RequestsController>(this);
}

PlayfabController::~PlayfabController() {
    *alive_ = false;
    // Empty when InternalDispose has already run, so the connection is not removed twice.
    if (pollConnection_) InstancesManager::OnUpdate.Remove(pollConnection_);
}

// Runs on every OnUpdate while a client exists. The polling_ flag keeps a callback that leads back
// here from starting a second Update inside the first.
void PlayfabController::Poll() {
    // A callback may dispose the facade: the client stays until the retired instance goes.
    if (client_ && !polling_) {
        polling_ = true;
        client_->Update();
        polling_ = false;
    }
}

// Raises the change event only for a different id, and only after the new id is stored, so
// handlers that read playFabID see the new value.
void PlayfabController::SetPlayFabID(const std::string& id) {
    if (id == playFabID) return;
    engine::Debug::Log("PlayFabID changed: " + playFabID + "->" + id);
    playFabID = id;
    OnPlayFabIDChanged.Raise(id);
}

bool PlayfabController::Logged() const { return playfabLogin_ && playfabLogin_->logged; }

std::optional<std::string> PlayfabController::LinkedFacebookID() const {
    if (accountInfo && accountInfo->FacebookInfo) return accountInfo->FacebookInfo->FacebookId;
    return std::nullopt;
}

// Ends the instance's work without destroying it. The alive flag falls first, so an answer or
// delayed call that checks it during the later steps returns without touching the controller. The
// events are static and are cleared here, so listeners have to subscribe again for the next
// instance.
void PlayfabController::InternalDispose() {
    *alive_ = false;
    CancelRoutines();
    for (const int id : delayedCalls_) engine::TweenEngine::cancel(id);
    delayedCalls_.clear();
    if (client_) client_->Cancel();
    if (pollConnection_) InstancesManager::OnUpdate.Remove(pollConnection_);
    // Emptied so that the destructor, which also tests it, leaves OnUpdate alone.
    pollConnection_ = {};
    // The sub-objects in their order; each forgets its host.
    for (BasePlayfabController* part : std::initializer_list<BasePlayfabController*>{
             playfabLogin_.get(), socialManagerLogin_.get(), googlePlayLogin_.get(), appleLogin_.get(),
             gameCenterLogin_.get(), friends_.get(), requests_.get()})
        if (part) part->Dispose();
    for (auto* e : {&OnPlayFabLoggedIn, &OnFacebookAccountLinked, &OnGoogleAccountLinked, &OnAppleAccountLinked,
                    &OnGameCenterAccountLinked, &OnSocialManagerLoginFinished, &OnAchievementsManagerLoginFinished})
        e->Clear();
    OnPlayFabIDChanged.Clear();
    DropInstance();
}

// ---- the device login

void PlayfabController::Login(bool autoLogin) {
    // A second request during a login is dropped without an event of its own; its caller hears the
    // result of the running one through OnPlayFabLoggedIn.
    if (loginInProgress_) return;
    // Only an automatic login gives up when offline: it reports false at once and leaves a monitor
    // that logs in when the network returns. A login with autoLogin false goes on regardless. The
    // in-progress flag is still unset on this path, so the monitor's later call is not dropped.
    if (!Extensions::CheckInternet() && autoLogin) {
        engine::Debug::Log("PlayFab login: no internet");
        // Repeated offline attempts share one monitor, though each of them still raises false.
        if (!monitorRunning_) {
            monitorRunning_ = true;
            monitorRoutine_ = InstancesManager::ExecuteRoutine(NetworkMonitor());
        }
        OnPlayFabLoggedIn.Raise(false);
        return;
    }
    loginInProgress_ = true;
    if (client_) {
        playfabLogin_->Login();
        return;
    }
    // The in-progress flag stays set in this case, so further Login calls are dropped until
    // CompleteLogin or CancelRoutines clears the state.
    if (LoginDelaySeconds < 0) return;  // the stand-in's answer never comes
    if (LoginDelaySeconds == 0) {
        CompleteLogin(LoginSucceeds);
        return;
    }
    loginRoutine_ = InstancesManager::ExecuteRoutine(DelayedLogin(LoginDelaySeconds));
}

void PlayfabController::CompleteLogin(bool success) {
    if (!loginInProgress_ || client_) return;
    loginRoutine_ = {};
    playfabLogin_->logged = success;
    // Set on the login object before the raise, because OnDeviceLoginFinished copies the id from
    // there.
    if (success) playfabLogin_->playFabID = LocalPlayerID;
    playfabLogin_->OnPlayFabLoggedIn.Raise(success);
}

void PlayfabController::OnDeviceLoginFinished(bool success) {
    loginInProgress_ = false;
    if (success) {
        // The device's own account: no change event.
        playFabID = playfabLogin_->playFabID;
        displayName = playfabLogin_->displayName;
        accountInfo = playfabLogin_->accountInfo;
        // A promo code a kill interrupted is settled once the store can be asked.
        PromoCodeProcessor::FinishPendingAtStart();
    }
    OnPlayFabLoggedIn.Raise(success);
}

// LoginSucceeds is read after the wait, so changing it during the delay still changes the answer.
engine::Routine PlayfabController::DelayedLogin(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The controller may have been disposed meanwhile; only the live one answers.
    if (IsExists()) Instance()->CompleteLogin(LoginSucceeds);
}

// Tests the network before the first wait, so a connection that is already back leads to a login
// at once. Otherwise it tests again every ReconnectCheckSeconds.
engine::Routine PlayfabController::NetworkMonitor() {
    while (!Extensions::CheckInternet()) {
        co_await engine::WaitSeconds{ReconnectCheckSeconds};
        // The wait may outlast the controller, so its existence is confirmed before the next round
        // or the Instance() call below.
        if (!IsExists()) co_return;
    }
    auto* self = Instance();
    // The flag and the handle are cleared before Login, since a login can raise events at once. A
    // handler that disposes the controller then finds no monitor to cancel, rather than cancelling
    // the routine it is running in.
    self->monitorRunning_ = false;
    self->monitorRoutine_ = {};
    // With false the offline branch of Login is skipped, so a network that drops again at this
    // moment leads to a login attempt and not to another monitor.
    self->Login(false);
}

// Resets the flags together with the handles. A flag left set would make Login drop every later
// call, or keep a new monitor from starting.
void PlayfabController::CancelRoutines() {
    if (loginRoutine_) InstancesManager::CancelRoutine(loginRoutine_);
    if (monitorRoutine_) InstancesManager::CancelRoutine(monitorRoutine_);
    loginRoutine_ = {};
    monitorRoutine_ = {};
    monitorRunning_ = false;
    loginInProgress_ = false;
}

// ---- user data

struct PlayfabController::DataQueue {
    // Tells which of the two lists below is filled: keys when true, batches when false. Left() and
    // SendBatch follow the same choice.
    bool removal = false;
    UserDataPermission permission = UserDataPermission::Private;
    std::vector<Entries> batches;                // writes
    std::vector<std::vector<std::string>> keys;  // removals
    std::function<void(const UpdateUserDataResult&)> onSuccess;
    std::function<void(const PlayFabError*)> onError;
    std::size_t Left() const { return removal ? keys.size() : batches.size(); }
};

void PlayfabController::SetUserData(Entries data, UserDataPermission permission,
                                    std::function<void(const UpdateUserDataResult&)> onSuccess,
                                    std::function<void(const PlayFabError*)> onError) {
    // The error callback gets null when no request was sent, so callers must test the pointer
    // before reading it.
    if (!Logged()) {
        if (onError) onError(nullptr);
        return;
    }
    if (!client_) {
        SentUserData.push_back({std::move(data), permission == UserDataPermission::Public});
        if (onSuccess) onSuccess({});
        return;
    }
    auto queue = std::make_shared<DataQueue>();
    queue->permission = permission;
    queue->onSuccess = std::move(onSuccess);
    queue->onError = std::move(onError);
    // Splits the entries into runs of at most DataUpdateLimit. If the limit were 10, 25 entries
    // would give runs of 10, 10 and 5. The test for i == 0 lets an empty write through as one
    // empty batch; without it SendBatch would call front() on an empty list.
    for (std::size_t i = 0; i < data.size() || i == 0; i += DataUpdateLimit)
        queue->batches.emplace_back(
            data.begin() + static_cast<std::ptrdiff_t>(i),
            data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), i + DataUpdateLimit)));
    SendBatch(std::move(queue));
}

void PlayfabController::RemoveUserData(std::vector<std::string> keys,
                                       std::function<void(const UpdateUserDataResult&)> onSuccess,
                                       std::function<void(const PlayFabError*)> onError) {
    if (!Logged() || keys.empty() || !client_) {
        if (onError) onError(nullptr);
        return;
    }
    auto queue = std::make_shared<DataQueue>();
    queue->removal = true;
    queue->onSuccess = std::move(onSuccess);
    queue->onError = std::move(onError);
    for (std::size_t i = 0; i < keys.size(); i += DataUpdateLimit)
        queue->keys.emplace_back(
            keys.begin() + static_cast<std::ptrdiff_t>(i),
            keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), i + DataUpdateLimit)));
    SendBatch(std::move(queue));
}

// Sends the first batch of the queue and, after its success, schedules itself for the next, so the
// batches go out one at a time and in order. An error ends the chain: the batches already accepted
// stay written and the rest are not sent.
void PlayfabController::SendBatch(std::shared_ptr<DataQueue> queue) {
    // Tested again for each batch, because the login state may change during the delay between two
    // of them.
    if (!Logged() || !client_) {
        if (queue->onError) queue->onError(nullptr);
        return;
    }
    Json request;
    if (queue->removal) {
        request["KeysToRemove"] = queue->keys.front();
    } else {
        Json data = Json::object();
        for (const auto& [k, v] : queue->batches.front()) data[k] = v;
        request["Data"] = std::move(data);
        request["Permission"] = queue->permission == UserDataPermission::Public ? "Public" : "Private";
    }
    client_->Call(
        "UpdateUserData", std::move(request),
        [this, queue, alive = alive_](const Json& data) {
            // The flag is shared with the controller and outlives it, so it can be read when
            // `this` no longer can. After disposal neither of the caller's callbacks is called
            // from here.
            if (!*alive) return;
            // The caller receives the result of the last batch only; a missing version reads as 0.
            UpdateUserDataResult result{data.value("DataVersion", 0)};
            // The batch leaves the queue only once the service has accepted it.
            if (queue->removal)
                queue->keys.erase(queue->keys.begin());
            else
                queue->batches.erase(queue->batches.begin());
            if (queue->Left() == 0) {
                if (queue->onSuccess) queue->onSuccess(result);
                return;
            }
            auto call = engine::TweenEngine::delayedCall(BatchDelaySeconds, [this, queue, alive] {
                if (*alive) SendBatch(queue);
            });
            // Kept so that InternalDispose can cancel a batch that is still waiting.
            delayedCalls_.push_back(call.uniqueId());
        },
        [queue](const PlayFabError& error) {
            if (queue->onError) queue->onError(&error);
        });
}

void PlayfabController::GetUserData(const std::string& userID, std::vector<std::string> keys,
                                    std::function<void(const std::string&, const GetUserDataResult&)> onSuccess,
                                    std::function<void(const PlayFabError*)> onError) {
    if (!Logged() || !client_) {
        if (onError) onError(nullptr);
        return;
    }
    Json request{{"PlayFabId", userID}};
    if (!keys.empty()) request["Keys"] = keys;
    client_->Call(
        "GetUserData", std::move(request),
        [userID, onSuccess](const Json& data) {
            // The user id is handed back with the result, so a caller with several lookups running
            // can tell the answers apart. The callbacks capture no controller and therefore need
            // no alive check.
            const auto result = backend_read::UserData(data);
            if (onSuccess) onSuccess(userID, result);
        },
        [onError](const PlayFabError& error) {
            if (onError) onError(&error);
        });
}

// ---- lookups across players

void PlayfabController::CollectValues(const std::vector<std::string>& users, const std::string& key,
                                      std::function<void(const std::map<std::string, std::string>&)> onComplete) {
    // With no users no answer would ever arrive to finish the count, so the empty result is given
    // here.
    if (users.empty()) {
        if (onComplete) onComplete({});
        return;
    }
    struct Collect {
        std::size_t outstanding;
        std::map<std::string, std::string> found;
        std::function<void(const std::map<std::string, std::string>&)> onComplete;
    };
    // The count starts at the full number of users before the first request goes out. GetUserData
    // may answer at once, and a count raised inside the loop could reach zero after the first
    // user.
    auto state = std::make_shared<Collect>(Collect{users.size(), {}, std::move(onComplete)});
    const auto answered = [state] {
        // Successes and failures both count, so one failed lookup cannot hold back the result.
        // With three users of whom one fails, the count goes 3, 2, 1, 0 and the map has at most
        // two entries.
        if (--state->outstanding == 0 && state->onComplete) state->onComplete(state->found);
    };
    for (const auto& id : users)
        GetUserData(
            id, {key},
            [state, key, answered](const std::string& who, const GetUserDataResult& result) {
                // A user without the key is left out of the map. An id listed twice is asked for
                // twice, and the first value found is kept.
                if (const auto it = result.Data.find(key); it != result.Data.end() && !state->found.count(who))
                    state->found[who] = it->second.Value;
                answered();
            },
            [answered](const PlayFabError*) { answered(); });
}

void PlayfabController::GetUsersPushID(const std::vector<std::string>& users,
                                       std::function<void(const std::map<std::string, std::string>&)> onComplete) {
    CollectValues(users, "PushID", std::move(onComplete));
}

void PlayfabController::GetPlayFabUsersLinkedWithFB(const std::vector<std::string>& facebookIds,
                                                    std::function<void(const std::vector<std::string>&)> onComplete,
                                                    std::function<void(const PlayFabError*)> onError) {
    // A missing onComplete is treated as a failure, since the request would have nobody to answer.
    if (!Logged() || !onComplete || !client_) {
        if (onError) onError(nullptr);
        return;
    }
    client_->Call(
        "GetPlayFabIDsFromFacebookIDs", {{"FacebookIDs", facebookIds}},
        [onComplete](const Json& data) {
            std::vector<std::string> ids;
            // Pairs without a player id are skipped, so the list may be shorter than facebookIds
            // and must not be matched to it by index.
            for (const auto& pair : data.at("Data"))
                if (const std::string id = pair.value("PlayFabId", ""); !id.empty()) ids.push_back(id);
            onComplete(ids);
        },
        [onError](const PlayFabError& error) {
            if (onError) onError(&error);
        });
}

void PlayfabController::GetUsersDataLinkedWithFB(
    const std::vector<std::string>& facebookIds, const std::string& dataKey,
    std::function<void(const std::map<std::string, std::string>&)> onComplete,
    std::function<void(const PlayFabError*)> onError) {
    // Has to be tested here: the lambda passed below is never empty, so
    // GetPlayFabUsersLinkedWithFB could not notice that the caller's own callback is missing.
    if (!onComplete) {
        if (onError) onError(nullptr);
        return;
    }
    GetPlayFabUsersLinkedWithFB(
        facebookIds,
        [this, dataKey, onComplete, alive = alive_](const std::vector<std::string>& ids) {
            // A second round of requests starts here, one for each linked player. Only a failure
            // of the first round reaches onError; a failed lookup in this one just leaves its
            // player out.
            if (*alive) CollectValues(ids, dataKey, onComplete);
        },
        std::move(onError));
}

// ---- profile, statistics, time and title data

void PlayfabController::SetUserDisplayName(const std::string& name, TextCallback onResult, TextCallback onError) {
    if (!Logged()) {
        if (onError) onError("Not logged");
        return;
    }
    if (!client_) {
        DisplayNameRequests.push_back(name);
        if (!DisplayNameError.empty()) {
            if (onError) onError(DisplayNameError);
            return;
        }
        displayName = name;
        if (onResult) onResult(name);
        return;
    }
    client_->Call(
        "UpdateUserTitleDisplayName", {{"DisplayName", name}},
        [this, onResult, alive = alive_](const Json& data) {
            // The name is taken from the answer and not from the request, so the controller holds
            // what the service stored. The caller is answered even if the controller has been
            // disposed; only the field is guarded.
            const std::string given = data.value("DisplayName", "");
            if (*alive) displayName = given;
            if (onResult) onResult(given);
        },
        [onError](const PlayFabError& error) {
            if (onError) onError(error.Report());
        });
}

void PlayfabController::SetUserEmail(const std::string& email) {
    if (!Logged() || !client_) return;
    // No callbacks are given, so the caller hears neither success nor failure, and the analytics
    // value is set without waiting for the answer.
    client_->Call("AddOrUpdateContactEmail", {{"EmailAddress", email}}, nullptr, nullptr);
    engine::services::Analytics::SetUserData("email", email);
}

void PlayfabController::SetAvatar(const std::string& avatarUrl) {
    if (!Logged() || !client_) return;
    client_->Call("UpdateAvatarUrl", {{"ImageUrl", avatarUrl}}, nullptr, nullptr);
}

// Sends the updates as one list of name and value pairs to the server script UpdateLeaderboard.
// Callers get no result: an error inside the script and a failed call are each written to the log.
void PlayfabController::SetUserStatistic(const std::vector<StatisticUpdate>& updates) {
    if (!Logged()) return;
    if (!client_) {
        SentStatistics.push_back(updates);
        return;
    }
    Json list = Json::array();
    for (const auto& u : updates) list.push_back({{"StatisticName", u.StatisticName}, {"Value", u.Value}});
    client_->ExecuteCloudScript(
        "UpdateLeaderboard", std::move(list), true,
        [](const engine::services::BackendClient::ScriptResult& r) {
            if (r.Error) engine::Debug::LogError("UpdateLeaderboard failed: " + r.Error->Message);
        },
        [](const PlayFabError& error) { engine::Debug::LogError("UpdateLeaderboard failed: " + error.Report()); });
}

namespace {
// "2026-12-29T15:51:56.123Z" (fraction optional) as seconds since 1970; nullopt when not that form.
std::optional<std::int64_t> ParseUtc(const std::string& text) {
    std::tm tm{};
    int y, mo, d, h, mi, s;
    // All six numbers must be read. Whatever follows the seconds, such as ".123Z", is ignored,
    // which makes the fraction optional.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
    // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. The example
    // above comes out as 1798559516.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm takes the fields as UTC; mktime would shift the result by the device's time zone.
    return static_cast<std::int64_t>(timegm(&tm));
}
}  // namespace

void PlayfabController::GetTime(std::function<void(std::int64_t)> onSuccess, std::function<void()> onFail) {
    // A caller must not wait for ever: without the login it hears the failure.
    if (!Logged()) {
        if (onFail) onFail();
        return;
    }
    if (!client_) {
        if (onSuccess) onSuccess(static_cast<std::int64_t>(std::time(nullptr)));
        return;
    }
    client_->Call(
        "GetTime", Json::object(),
        [onSuccess, onFail](const Json& data) {
            const auto t = ParseUtc(data.at("Time").get<std::string>());
            // An unreadable time is reported as a failure, so the caller still hears exactly one
            // of its callbacks.
            if (!t) {
                engine::Debug::LogError("Backend GetTime: the time is not readable");
                if (onFail) onFail();
                return;
            }
            if (onSuccess) onSuccess(*t);
        },
        [onFail](const PlayFabError&) {
            if (onFail) onFail();
        });
}

void PlayfabController::GetTitleData(std::vector<std::string> keys,
                                     std::function<void(const GetTitleDataResult&)> onSuccess,
                                     std::function<void(const PlayFabError*)> onError) {
    // Needs a client but no login, unlike GetTime, so title data can be asked for before the
    // player is logged in.
    if (!client_) {
        if (onError) onError(nullptr);
        return;
    }
    Json request = Json::object();
    if (!keys.empty()) request["Keys"] = keys;
    client_->Call(
        "GetTitleData", std::move(request),
        [onSuccess](const Json& data) {
            const auto result = backend_read::TitleData(data);
            if (onSuccess) onSuccess(result);
        },
        [onError](const PlayFabError& error) {
            if (onError) onError(&error);
        });
}

// ---- server code

void PlayfabController::ExecuteCloudScript(const std::string& function, const std::string& argument,
                                           TextCallback onResult, TextCallback onError) {
    if (!Logged()) {
        if (onError) onError("not logged in");
        return;
    }
    // An answer placed in LocalCloudScriptAnswers wins even when a real client exists. The service
    // is called only for functions without one.
    if (client_ && !LocalCloudScriptAnswers.count(function)) {
        client_->ExecuteCloudScript(
            function, argument, false,
            [function, onResult, onError](const engine::services::BackendClient::ScriptResult& r) {
                // The call itself went through but the script failed. Both kinds of failure reach
                // onError, this one with the script's message.
                if (r.Error) {
                    engine::Debug::LogError("Cloud script " + function + " failed: " + r.Error->Message);
                    if (onError) onError(r.Error->Message);
                    return;
                }
                if (onResult) onResult(r.FunctionResult);
            },
            [onError](const PlayFabError& error) {
                if (onError) onError(error.Report());
            });
        return;
    }
    if (const auto it = LocalCloudScriptAnswers.find(function); it != LocalCloudScriptAnswers.end()) {
        if (onResult) onResult(it->second);
        return;
    }
    if (function != "GetTopListForLocation") {
        if (onError) onError("no cloud script " + function);
        return;
    }
    LoadLocalLeaderboards();
    // A copy, so sorting and cutting below leave the stored board alone. The argument names the
    // board: "North" reads "North_Leaderboard", and an unknown name gives an empty list.
    std::vector<LeaderboardEntry> list = LocalLeaderboards[argument + "_Leaderboard"];
    // Highest value first, with equal values kept in their stored order. Values 50, 80, 80 become
    // 80, 80, 50 at positions 0, 1 and 2, so a tie does not share a position.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.StatValue > b.StatValue; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Position = static_cast<int>(i);
    // Cut only after sorting, so the ten rows that remain are the best ten.
    if (list.size() > 10) list.resize(10);
    if (onResult) onResult(engine::serial::ToJson(list));
}

void PlayfabController::ExecuteEntityCloudScript(
    const std::string& function, Json parameter,
    std::function<void(const engine::services::BackendClient::ScriptResult&)> onResult,
    std::function<void(const PlayFabError*)> onError) {
    if (!Logged() || !client_) {
        if (onError) onError(nullptr);
        return;
    }
    // The result goes to the caller as it comes. A script error inside it is not turned into
    // onError here, as ExecuteCloudScript does, so the caller has to look at it.
    client_->ExecuteEntityCloudScript(function, std::move(parameter), std::move(onResult),
                                      [onError](const PlayFabError& e) {
                                          if (onError) onError(&e);
                                      });
}

void PlayfabController::ExecuteFunction(
    const std::string& function, Json parameter,
    std::function<void(const engine::services::BackendClient::FunctionResult&)> onResult,
    std::function<void(const PlayFabError*)> onError) {
    if (!Logged() || !client_) {
        if (onError) onError(nullptr);
        return;
    }
    // The function is run for the entity held in entityId_ and entityType_, which are passed along
    // with each call.
    client_->ExecuteFunction(entityId_, entityType_, function, std::move(parameter), std::move(onResult),
                             [onError](const PlayFabError& e) {
                                 if (onError) onError(&e);
                             });
}

// ---- the facade as the lower layers reach it

void QuillmereGameSettings::StartBackendLogin(bool autoLogin) { PlayfabController::Instance()->Login(autoLogin); }
// This is the static event itself, so it can be subscribed to before a controller exists.
// Disposing the controller clears such subscriptions too.
engine::Event<bool>& QuillmereGameSettings::BackendLoggedIn() { return PlayfabController::OnPlayFabLoggedIn; }

// ---- the local stand-in's leaderboards

void PlayfabController::LoadLocalLeaderboards() {
    if (localBoardsLoaded_) return;
    // Set before reading, so a missing or unreadable resource is tried once and not again at every
    // request.
    localBoardsLoaded_ = true;
    const auto text = engine::Resources::LoadText("CGS/LocalLeaderboards");
    if (!text) return;
    try {
        const engine::serial::ReadingSource source("CGS/LocalLeaderboards");
        // The whole text is parsed before any board is taken over, so a text that cannot be read
        // adds none. Boards already present under the same name are kept in place of the
        // resource's.
        auto boards = engine::serial::FromJson<engine::OrderedMap<std::string, std::vector<LeaderboardEntry>>>(*text);
        // A row's name is its player's own text, as they wrote it: never looked up as a text id.
        for (auto& [name, entries] : boards)
            if (!LocalLeaderboards.count(name)) LocalLeaderboards[name] = std::move(entries);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("CGS/LocalLeaderboards could not be read: ") + e.what());
    }
}

// Turns the boards inside out, from rows per statistic to statistics per player. A player with 5
// on board A and 7 on board B becomes one entry whose Statistics hold A: 5 and B: 7.
Json PlayfabController::DemoPlayersSeed() {
    LoadLocalLeaderboards();
    std::map<std::string, Json> players;
    for (const auto& [statistic, entries] : LocalLeaderboards)
        for (const auto& e : entries) {
            // Rows without an id cannot be joined across boards and would all fall into one entry.
            if (e.PlayFabId.empty()) continue;
            // Creates the player at the first row and finds it again at later ones. If the display
            // name differs between boards, the last one visited stays.
            Json& p = players[e.PlayFabId];
            p["PlayFabId"] = e.PlayFabId;
            p["DisplayName"] = e.DisplayName;
            p["Statistics"][statistic] = e.StatValue;
        }
    Json list = Json::array();
    // The map is sorted by id, so the list comes out in id order whatever the order of the boards.
    for (auto& [id, p] : players) list.push_back(std::move(p));
    return Json{{"players", std::move(list)}};
}

namespace {
// Works on its own copy and returns it sorted from the highest value down, with positions counted
// from 0.
std::vector<PlayfabController::LeaderboardEntry> Ranked(std::vector<PlayfabController::LeaderboardEntry> list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.StatValue > b.StatValue; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Position = static_cast<int>(i);
    return list;
}
}  // namespace

namespace {
// The service's board rows as the leaderboard callers read them.
void AskBoard(engine::services::BackendClient& client, const std::string& operation, Json request,
              PlayfabController::EntriesCallback onResult, PlayfabController::TextCallback onError) {
    // A row must carry a player id; a missing name, value or position falls back to empty text or
    // 0.
    client.Call(
        operation, std::move(request),
        [onResult](const Json& data) {
            std::vector<PlayfabController::LeaderboardEntry> list;
            for (const auto& row : data.at("Leaderboard"))
                list.push_back({row.value("DisplayName", ""), row.at("PlayFabId").get<std::string>(),
                                row.value("StatValue", 0), row.value("Position", 0)});
            if (onResult) onResult(list);
        },
        [onError](const PlayFabError& e) {
            if (onError) onError(e.Report());
        });
}
}  // namespace

void PlayfabController::GetLeaderboardAroundPlayer(const std::string& statistic, int maxCount, EntriesCallback onResult,
                                                   TextCallback onError) {
    if (!Logged()) {
        if (onError) onError("not logged in");
        return;
    }
    if (client_) {
        AskBoard(*client_, "GetLeaderboardAroundPlayer", {{"StatisticName", statistic}, {"MaxResultsCount", maxCount}},
                 std::move(onResult), std::move(onError));
        return;
    }
    LoadLocalLeaderboards();
    // A copy, so the row added for the player below does not enter the stored board.
    auto list = LocalLeaderboards[statistic];
    // A player with no row joins with the value 0, which ensures that the search after ranking
    // finds one.
    if (std::none_of(list.begin(), list.end(), [&](const auto& e) { return e.PlayFabId == playFabID; }))
        list.push_back({displayName, playFabID, 0, 0});
    list = Ranked(std::move(list));
    const auto me = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.PlayFabId == playFabID; });
    const int at = static_cast<int>(me - list.begin());
    // Centres the window on the player and slides it back inside the list at either end. With 20
    // rows and maxCount 5, place 10 gives rows 8 to 12, place 1 gives 0 to 4 and place 19 gives 15
    // to 19. A list shorter than maxCount starts at 0 and is returned whole.
    const int first = std::max(0, std::min(at - maxCount / 2, static_cast<int>(list.size()) - maxCount));
    const int last = std::min(static_cast<int>(list.size()), first + maxCount);
    if (onResult) onResult(std::vector<LeaderboardEntry>(list.begin() + first, list.begin() + last));
}

void PlayfabController::GetFriendLeaderboard(const std::string& statistic, EntriesCallback onResult,
                                             TextCallback onError) {
    if (!Logged()) {
        if (onError) onError("not logged in");
        return;
    }
    if (client_) {
        AskBoard(*client_, "GetFriendLeaderboard", {{"StatisticName", statistic}}, std::move(onResult),
                 std::move(onError));
        return;
    }
    LoadLocalLeaderboards();
    std::vector<LeaderboardEntry> list;
    // Keeps the player's own row and those of LocalFriendIds. Unlike the list around the player,
    // nothing is added when the player has no row.
    for (const auto& e : LocalLeaderboards[statistic])
        if (e.PlayFabId == playFabID ||
            std::find(LocalFriendIds.begin(), LocalFriendIds.end(), e.PlayFabId) != LocalFriendIds.end())
            list.push_back(e);
    // Positions are counted anew among the rows kept: friends at places 3 and 17 of the full board
    // come out as 0 and 1.
    if (onResult) onResult(Ranked(std::move(list)));
}

void PlayfabController::LeaderboardEntry::Describe(engine::Schema<LeaderboardEntry>& s) {
    // These names are the JSON keys both for reading the local boards resource and for the top
    // list that ExecuteCloudScript returns, so changing one affects both.
    s.Field("DisplayName", &LeaderboardEntry::DisplayName)
        .Field("PlayFabId", &LeaderboardEntry::PlayFabId)
        .Field("StatValue", &LeaderboardEntry::StatValue)
        .Field("Position", &LeaderboardEntry::Position);
}
