#include "AchievementsWatcher.h"

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "player/PlayerHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    PlayerHooks::startAchievementsWatcher = [] {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto storage = state ? state->GenericDataStorage() : nullptr;
        if (!storage) return;
        if (const auto watcher = storage->GetSafeData<AchievementsWatcher>(
                AchievementsWatcher::DataTypeName, [] { return std::make_shared<AchievementsWatcher>(); }))
            watcher->StartWatch();
    };
    return true;
}();
}  // namespace
