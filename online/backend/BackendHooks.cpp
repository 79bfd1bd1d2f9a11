// The backend facade as the lower layers reach it through their hooks. Writes the player controller makes
// one key or one statistic at a time within a frame are gathered and sent at the frame's end as one
// request queue: the player card as one write (10 keys, then 3), the statistics as one script call.
#include <string>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "gui/common/PlayButtonViewController.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "player/PlayerHooks.h"

namespace {

struct Gathered {
    PlayfabController::Entries privateData, publicData;
    std::vector<PlayfabController::StatisticUpdate> statistics;
};
Gathered& Pending() {
    static Gathered g;
    return g;
}

void Put(PlayfabController::Entries& list, const std::string& key, const std::string& value) {
    for (auto& [k, v] : list)
        if (k == key) {
            v = value;  // the frame's last value
            return;
        }
    list.emplace_back(key, value);
}

void Flush() {
    auto& g = Pending();
    InstancesManager::OnLateUpdate.Remove(&Flush);
    auto privateData = std::move(g.privateData);
    auto publicData = std::move(g.publicData);
    auto statistics = std::move(g.statistics);
    g = {};
    if (!PlayfabController::IsExists()) return;
    auto* backend = PlayfabController::Instance();
    if (!backend->Logged()) return;
    const auto report = [](const PlayFabError* e) {
        if (e) engine::Debug::LogError("Backend user data not written: " + e->Report());
    };
    if (!privateData.empty())
        backend->SetUserData(std::move(privateData), UserDataPermission::Private, nullptr, report);
    if (!publicData.empty()) backend->SetUserData(std::move(publicData), UserDataPermission::Public, nullptr, report);
    if (!statistics.empty()) backend->SetUserStatistic(statistics);
}

void Listen() {
    // Once per frame however often asked; a reset of the core's events (tests) is healed by the next ask.
    InstancesManager::OnLateUpdate.Remove(&Flush);
    InstancesManager::OnLateUpdate.Add(&Flush);
}

[[maybe_unused]] const bool backendHooksInstalled = [] {
    PlayButtonViewController::backendIdChanged = &PlayfabController::OnPlayFabIDChanged;
    PlayerHooks::backendLogged = [] {
        return PlayfabController::IsExists() && PlayfabController::Instance()->Logged();
    };
    PlayerHooks::setUserStatistic = [](const std::string& name, int value) {
        if (!PlayfabController::IsExists() || !PlayfabController::Instance()->Logged()) return;
        auto& list = Pending().statistics;
        for (auto& s : list)
            if (s.StatisticName == name) {
                s.Value = value;
                return;
            }
        list.push_back({name, value});
        Listen();
    };
    // Only the push id is for other players' eyes (friends send pushes to it); the card and the quests in
    // progress are the player's own.
    PlayerHooks::setUserData = [](const std::string& key, const std::string& value, bool) {
        if (!PlayfabController::IsExists() || !PlayfabController::Instance()->Logged()) return;
        Put(key == "PushID" ? Pending().publicData : Pending().privateData, key, value);
        Listen();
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
