/*
 * Loads the achievement ids from a text resource and passes sign-in calls on to GameService,
 * announcing the outcome through OnConnected. A static initialiser registers the maker that puts
 * the manager into an InstancesContainer.
 */
#include "AchievementsManager.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/services/GameService.h"

using engine::services::GameService;

bool AchievementsManager::Init() {
    // Clearing first lets a repeated Init replace the list instead of doubling it; a missing
    // resource leaves it empty and still returns true.
    ids_.clear();
    if (auto text = engine::Resources::LoadText("Plugins/AchievementsList"))
        for (auto& line : engine::str::Split(*text, '\n', true))
            if (auto id = engine::str::Trim(line); !id.empty()) ids_.push_back(id);
    return true;
}

bool AchievementsManager::IsConnected() const { return GameService::IsConnected(); }
bool AchievementsManager::IsConnecting() const { return GameService::IsConnecting(); }
std::string AchievementsManager::LocalPlayerId() const { return GameService::LocalPlayerId(); }

void AchievementsManager::Connect(bool reportAchievements) {
    if (GameService::IsConnecting()) return;
    // OnConnected is static, so the callback captures no manager and does not depend on one
    // staying alive.
    GameService::Connect([](bool connected) {
        engine::Debug::Log(std::string("Game service ") + (connected ? "connected" : "not connected"));
        OnConnected.Raise(connected);
    });
}

void AchievementsManager::Disconnect() { GameService::Disconnect(); }

namespace {
const bool kAchievementsManagerInstalled = [] {
    InstancesContainer::makers.achievementsManager = [](InstancesContainer& c) {
        auto m = std::make_shared<::AchievementsManager>();
        c.achievementsManager = m;
        m->Init();
    };
    return true;
}();
}  // namespace
