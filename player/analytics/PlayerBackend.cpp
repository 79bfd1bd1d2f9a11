// The player controller's side of the backend: the records sent at login, the display name carried between
// the profile, the backend and the achievement service, and the save sync after a player-id change.
#include "core/save/PlayersManager.h"
#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "scene/InputHelper.h"

void PlayerController::OnPlayfabLoggedIn(bool res) {
    if (!res) return;
    if (PlayerHooks::backendLoggedIn) PlayerHooks::backendLoggedIn->Remove(this, &PlayerController::OnPlayfabLoggedIn);
    backendListening_ = false;
    SetupPlayfab();
}

void PlayerController::SetupPlayfab() {
    if (!PlayerHooks::backendLogged()) return;
    const std::string backendName = PlayerHooks::backendDisplayName();
    if (IsDefaultPlayerName() && !backendName.empty())
        playerInfo->SetPlayerName(backendName);
    else
        SetUserNameOnPlayfab();
    SetUserParamsOnPlayfab();
    SetUserCardOnPlayfab();
    if (PlayerHooks::pushInitialized()) SetUserPushIDOnPlayfab();
    SetUserDataOnDevToDev();
    if (playerInfo->AfterFriendCitizensUpdate) {
        playerInfo->AfterFriendCitizensUpdate = false;
        playerInfo->SetAvatar(playerInfo->Avatar());  // sends the avatar statistic
    }
}

void PlayerController::SetUserNameOnPlayfab() {
    if (!PlayerHooks::backendLogged() || IsDefaultPlayerName() || !PlayerHooks::setBackendDisplayName) return;
    // The profile may be gone by the time the backend answers.
    std::weak_ptr<PlayerInfoModel> info = playerInfo;
    PlayerHooks::setBackendDisplayName(
        playerInfo->PlayerName(),
        [](const std::string& name) {
            engine::Debug::Log("DisplayName applied: " + name);
            engine::services::Analytics::SetUserName(name);
        },
        [info](const std::string& error) {
            engine::Debug::Log("Failed to apply DisplayName: " + error);
            const std::string backendName = PlayerHooks::backendDisplayName();
            if (const auto p = info.lock(); p && !backendName.empty()) p->SetPlayerName(backendName);
        });
}

void PlayerController::SetUserPushIDOnPlayfab() {
    if (!PlayerHooks::backendLogged() || !PlayerHooks::setUserData) return;
    const std::string pushId = PlayerHooks::pushUserId();
    if (pushId.empty()) return;
    PlayerHooks::setUserData("PushID", pushId, true);
}

void PlayerController::PushManager_OnRegistered(bool registered, const std::string&) {
    if (!registered) return;
    SetUserPushIDOnPlayfab();
    SetUserDataOnDevToDev();
}

void PlayerController::AchievementsManager_OnConnected(bool, const std::string& serviceUserName) {
    if (IsDefaultPlayerName() && !serviceUserName.empty()) playerInfo->SetPlayerName(serviceUserName);
    SetUserNameOnPlayfab();
}

void PlayerController::SetUserDataOnDevToDev() {
    using engine::services::Analytics;
    if (const std::string pushId = PlayerHooks::pushUserId(); !pushId.empty()) Analytics::SetUserData("PushID", pushId);
    const std::string playerId = PlayerHooks::backendPlayerId();
    Analytics::SetUserData("PlayfabID", playerId);
    Analytics::SetUserData("ChinaBuild", "true");
    // The attribution link is a nicety: its failure never stops the rest.
    try {
        engine::services::Attribution::SetIdentityLink(
            {{"User ID", playerId}, {"Login", PlayerHooks::backendDisplayName()}});
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Attribution identity link failed: ") + e.what());
    }
}

void PlayerController::OnPlayFabIDChanged(const std::string&) {
    SetupPlayfab();
    if (!PlayersManager::SyncInProgress()) {
        SyncAfterIDChange();
        return;
    }
    // Once the running sync ends; a second change meanwhile still gives one sync.
    PlayersManager::OnSaveWasLoaded.Remove(afterSyncConn_);
    idChangeSyncPending_ = true;
    afterSyncConn_ = PlayersManager::OnSaveWasLoaded.Add([this] {
        PlayersManager::OnSaveWasLoaded.Remove(afterSyncConn_);
        afterSyncConn_ = {};
        idChangeSyncPending_ = false;
        SyncAfterIDChange();
    });
}

void PlayerController::SyncAfterIDChange() {
    PlayersManager::OnSaveWasLoaded.Remove(syncedConn_);
    syncedConn_ = PlayersManager::OnSaveWasLoaded.Add([this] { OnSynced(); });
    ++idChangeSyncs_;
    InputHelper::ShowActivityView();
    Sync();
    // Offline no sync starts and no save-loaded event comes: the view must not stay.
    if (syncedConn_ && !PlayersManager::SyncInProgress()) {
        engine::Debug::Log("Sync after the player id change did not start");
        OnSynced();
    }
}

void PlayerController::OnSynced() {
    PlayersManager::OnSaveWasLoaded.Remove(syncedConn_);
    syncedConn_ = {};
    InputHelper::HideActivityView();
}
