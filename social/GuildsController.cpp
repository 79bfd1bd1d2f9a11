/*
 * Follows the player's backend id through login and id-change events and passes each to Fetch,
 * which acts only for a logged-in player and a new id.
 */
#include "social/GuildsController.h"

#include "online/PlayfabController.h"

void GuildsController::Init() {
    if (initialized_) return;
    initialized_ = true;
    loggedIn_ = PlayfabController::OnPlayFabLoggedIn.Add([this](bool ok) {
        if (ok) Fetch(PlayfabController::Instance()->playFabID);
    });
    idChanged_ = PlayfabController::OnPlayFabIDChanged.Add([this](const std::string& id) { Fetch(id); });
    // Covers a login made before Init.
    if (PlayfabController::IsExists()) Fetch(PlayfabController::Instance()->playFabID);
}

void GuildsController::Fetch(const std::string& backendId) {
    if (!PlayfabController::IsExists() || !PlayfabController::Instance()->Logged()) return;
    // A login and an id change that bring the same id count as one fetch.
    if (backendId.empty() || backendId == fetchedFor_) return;
    fetchedFor_ = backendId;
    ++fetches_;
    messages_.clear();  // the local backend keeps no guilds
}

void GuildsController::InternalDispose() {
    PlayfabController::OnPlayFabLoggedIn.Remove(loggedIn_);
    PlayfabController::OnPlayFabIDChanged.Remove(idChanged_);
    DropInstance();
}
