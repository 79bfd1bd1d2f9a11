#include "AchievementsManager.h"

#include "core/InstancesManager.h"
#include "platform/base/Strings.h"

bool AchievementsManager::Init() {
    ids_.clear();
    if (auto text = engine::Resources::LoadText("Plugins/AchievementsList"))
        for (auto& line : engine::str::Split(*text, '\n', true))
            if (auto id = engine::str::Trim(line); !id.empty()) ids_.push_back(id);
    return true;
}

::AchievementsManager* InstancesContainer::AchievementsManager() {
    if (!achievementsManager) {
        achievementsManager = std::make_shared<::AchievementsManager>();
        achievementsManager->Init();
    }
    return achievementsManager.get();
}
