#include "PlayfabController.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/common/PlayButtonViewController.h"
#include "online/QuillmereGameSettings.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/Codec.h"
#include "platform/serial/OrderedMap.h"

#include <algorithm>
#include "player/PlayerHooks.h"

void PlayfabController::ResetForTests() {
    OnPlayFabLoggedIn.Clear();
    OnPlayFabIDChanged.Clear();
    LoginDelaySeconds = 0.5f;
    LoginSucceeds = true;
    DisplayNameError.clear();
    LocalLeaderboards.clear();
    LocalFriendIds.clear();
    LocalCloudScriptAnswers.clear();
    localBoardsLoaded_ = false;
}

void PlayfabController::Login(bool autoLogin) {
    if (loginInProgress_) return;
    if (!Extensions::CheckInternet()) {
        engine::Debug::Log("PlayFab login: no internet");
        if (autoLogin && !reconnectRunning_) {
            reconnectRunning_ = true;
            reconnectRoutine_ = InstancesManager::ExecuteRoutine(WaitForConnection());
        }
        OnPlayFabLoggedIn.Raise(false);
        return;
    }
    loginInProgress_ = true;
    if (LoginDelaySeconds < 0) return;  // the answer never comes
    if (LoginDelaySeconds == 0) {
        CompleteLogin(LoginSucceeds);
        return;
    }
    loginRoutine_ = InstancesManager::ExecuteRoutine(DelayedLogin(LoginDelaySeconds));
}

void PlayfabController::CompleteLogin(bool success) {
    if (!loginInProgress_) return;
    loginInProgress_ = false;
    loginRoutine_ = {};
    logged_ = success;
    if (success && playFabID != LocalPlayerID) {
        playFabID = LocalPlayerID;
        OnPlayFabIDChanged.Raise(playFabID);
    }
    OnPlayFabLoggedIn.Raise(success);
}

engine::Routine PlayfabController::DelayedLogin(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The controller may have been disposed meanwhile; only the live one answers.
    if (IsExists()) Instance()->CompleteLogin(LoginSucceeds);
}

engine::Routine PlayfabController::WaitForConnection() {
    while (true) {
        co_await engine::WaitSeconds{ReconnectCheckSeconds};
        if (!IsExists()) co_return;
        if (Extensions::CheckInternet()) break;
    }
    auto* self = Instance();
    self->reconnectRunning_ = false;
    self->reconnectRoutine_ = {};
    self->Login(false);
}

void PlayfabController::SetUserStatistic(const std::vector<StatisticUpdate>& updates) {
    if (!logged_) return;
    SentStatistics.push_back(updates);
}

void PlayfabController::CancelRoutines() {
    if (loginRoutine_) InstancesManager::CancelRoutine(loginRoutine_);
    if (reconnectRoutine_) InstancesManager::CancelRoutine(reconnectRoutine_);
    loginRoutine_ = {};
    reconnectRoutine_ = {};
    reconnectRunning_ = false;
    loginInProgress_ = false;
}

void PlayfabController::InternalDispose() {
    CancelRoutines();
    DropInstance();
}

// ---- the facade as the lower layers reach it

void QuillmereGameSettings::StartBackendLogin(bool autoLogin) { PlayfabController::Instance()->Login(autoLogin); }
engine::Event<bool>& QuillmereGameSettings::BackendLoggedIn() { return PlayfabController::OnPlayFabLoggedIn; }
namespace {
// The player profile reports its leaderboard statistics through its hooks.
[[maybe_unused]] const bool installed = [] {
    PlayButtonViewController::backendIdChanged = &PlayfabController::OnPlayFabIDChanged;
    PlayerHooks::backendLogged = [] {
        return PlayfabController::IsExists() && PlayfabController::Instance()->Logged();
    };
    PlayerHooks::setUserStatistic = [](const std::string& name, int value) {
        if (PlayfabController::IsExists()) PlayfabController::Instance()->SetUserStatistic({{name, value}});
    };
    PlayerHooks::backendLoggedIn = &PlayfabController::OnPlayFabLoggedIn;
    PlayerHooks::backendIdChanged = &PlayfabController::OnPlayFabIDChanged;
    PlayerHooks::backendPlayerId = [] {
        return PlayfabController::IsExists() ? PlayfabController::Instance()->playFabID : std::string();
    };
    PlayerHooks::backendDisplayName = [] {
        return PlayfabController::IsExists() ? PlayfabController::Instance()->displayName : std::string();
    };
    PlayerHooks::setBackendDisplayName = [](const std::string& name, PlayfabController::TextCallback onResult,
                                            PlayfabController::TextCallback onError) {
        PlayfabController::Instance()->SetUserDisplayName(name, std::move(onResult), std::move(onError));
    };
    return true;
}();
}  // namespace

void PlayfabController::SetUserData(std::vector<std::pair<std::string, std::string>> data, bool isPublic) {
    if (!logged_) return;
    SentUserData.push_back({std::move(data), isPublic});
}

void PlayfabController::UploadFile(const std::string& key, std::string bytes) {
    if (!logged_) return;
    UploadedFiles.push_back({key, std::move(bytes)});
}

void PlayfabController::SetUserDisplayName(const std::string& name, TextCallback onResult, TextCallback onError) {
    if (!logged_) {
        if (onError) onError("not logged in");
        return;
    }
    DisplayNameRequests.push_back(name);
    if (!DisplayNameError.empty()) {
        if (onError) onError(DisplayNameError);
        return;
    }
    displayName = name;
    if (onResult) onResult(name);
}

// ---- leaderboards

void PlayfabController::LoadLocalLeaderboards() {
    if (localBoardsLoaded_) return;
    localBoardsLoaded_ = true;
    const auto text = engine::Resources::LoadText("CGS/LocalLeaderboards");
    if (!text) return;
    try {
        auto boards = engine::serial::FromJson<engine::OrderedMap<std::string, std::vector<LeaderboardEntry>>>(*text);
        for (auto& [name, entries] : boards) {
            // The shipped demo rows name their invented players by text ids, shown in the screen's language.
            for (auto& e : entries)
                if (e.DisplayName.rfind("ID_Text_", 0) == 0)
                    e.DisplayName = LocalizationManager::GetLocalizedString(e.DisplayName);
            if (!LocalLeaderboards.count(name)) LocalLeaderboards[name] = std::move(entries);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("CGS/LocalLeaderboards could not be read: ") + e.what());
    }
}

namespace {
std::vector<PlayfabController::LeaderboardEntry> Ranked(std::vector<PlayfabController::LeaderboardEntry> list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.StatValue > b.StatValue; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Position = static_cast<int>(i);
    return list;
}
}  // namespace

void PlayfabController::GetLeaderboardAroundPlayer(const std::string& statistic, int maxCount, EntriesCallback onResult,
                                                   TextCallback onError) {
    if (!logged_) {
        if (onError) onError("not logged in");
        return;
    }
    LoadLocalLeaderboards();
    auto list = LocalLeaderboards[statistic];
    if (std::none_of(list.begin(), list.end(), [&](const auto& e) { return e.PlayFabId == playFabID; }))
        list.push_back({displayName, playFabID, 0, 0});
    list = Ranked(std::move(list));
    const auto me = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.PlayFabId == playFabID; });
    const int at = static_cast<int>(me - list.begin());
    const int first = std::max(0, std::min(at - maxCount / 2, static_cast<int>(list.size()) - maxCount));
    const int last = std::min(static_cast<int>(list.size()), first + maxCount);
    if (onResult) onResult(std::vector<LeaderboardEntry>(list.begin() + first, list.begin() + last));
}

void PlayfabController::GetFriendLeaderboard(const std::string& statistic, EntriesCallback onResult,
                                             TextCallback onError) {
    if (!logged_) {
        if (onError) onError("not logged in");
        return;
    }
    LoadLocalLeaderboards();
    std::vector<LeaderboardEntry> list;
    for (const auto& e : LocalLeaderboards[statistic])
        if (e.PlayFabId == playFabID ||
            std::find(LocalFriendIds.begin(), LocalFriendIds.end(), e.PlayFabId) != LocalFriendIds.end())
            list.push_back(e);
    if (onResult) onResult(Ranked(std::move(list)));
}

void PlayfabController::ExecuteCloudScript(const std::string& function, const std::string& argument,
                                           TextCallback onResult, TextCallback onError) {
    if (!logged_) {
        if (onError) onError("not logged in");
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
    auto list = Ranked(LocalLeaderboards[argument + "_Leaderboard"]);
    if (list.size() > 10) list.resize(10);
    if (onResult) onResult(engine::serial::ToJson(list));
}
