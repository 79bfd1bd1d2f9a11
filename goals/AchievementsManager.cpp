#include "AchievementsManager.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Strings.h"

bool AchievementsManager::Init() {
    ids_.clear();
    if (auto text = engine::Resources::LoadText("Plugins/AchievementsList"))
        for (auto& line : engine::str::Split(*text, '\n', true))
            if (auto id = engine::str::Trim(line); !id.empty()) ids_.push_back(id);
    return true;
}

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
