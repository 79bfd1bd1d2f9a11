/*
 * Keeps one process-wide set of achievement counters and hooks it into PlayerHooks during static
 * initialisation, so player code can raise counts through the hook alone.
 */
#include "AchievementsController.h"

#include "player/PlayerHooks.h"

AchievementsController& AchievementsController::Instance() {
    static AchievementsController instance;
    return instance;
}

int AchievementsController::Counter(const std::string& kind) const {
    // Looking up with find adds no entry for an unknown kind.
    const auto it = counters_.find(kind);
    return it == counters_.end() ? 0 : it->second;
}

namespace {
[[maybe_unused]] const bool achievementsControllerInstalled = [] {
    PlayerHooks::addAchievementCounter = [](const std::string& kind, int n) {
        AchievementsController::Instance().AddValue(kind, n);
    };
    return true;
}();
}  // namespace
