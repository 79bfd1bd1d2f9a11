/*
 * Installs the hook that starts the goals side for a player: the daily quests first, then the
 * watcher held in the current state's generic data storage.
 */
#include "AchievementsWatcher.h"

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "goals/DailyQuestController.h"
#include "player/PlayerHooks.h"

namespace {
[[maybe_unused]] const bool achievementsWatcherInstalled = [] {
    PlayerHooks::startAchievementsWatcher = [] {
        // The daily tasks start with the player's goals, once the town has started the player.
        DailyQuestController::Instance().Init();
        // Looked up on each call, because no state need exist when the hook is installed. Without
        // a state or storage the daily quests are already initialised, but no watcher starts.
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

QM_SERIALIZABLE(AchievementsWatcher, "AchievementsWatcher, Quillmere");
