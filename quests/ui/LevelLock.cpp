/*
 * Keeps an object inactive below MinLevel and waits for the player's level to reach it. Init
 * decides at once and subscribes while the level is too low; OnLevelChanged then activates the
 * object and asks the grid to lay out again.
 */
#include "quests/ui/LevelLock.h"

#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/layout/UIGrid.h"
#include "player/PlayerController.h"

void LevelLock::Init() {
    if (!PlayerController::IsExists()) return;
    auto info = PlayerController::Instance()->PlayerInfo();
    const bool reached = info->Level() >= MinLevel;
    gameObject()->SetActive(reached);
    if (reached) return;
    // Subscribed once, however often the object is enabled.
    if (!listening_) {
        listening_ = true;
        level_ = info->OnLevelChanged.Add([self = engine::Ref<LevelLock>(this)] {
            if (auto* l = self.Get()) l->OnLevelChanged();
        });
    }
    if (!grid.Get(this)) grid.Set(gameObject()->GetComponentInParent<engine::ui::UIGrid>());
}

void LevelLock::OnLevelChanged() {
    // With MinLevel 5, a change from 3 to 4 ends here, while reaching 5 passes.
    if (!PlayerController::IsExists() || PlayerController::Instance()->PlayerInfo()->Level() < MinLevel) return;
    gameObject()->SetActive(true);
    if (auto* g = grid.Get(this)) g->SetRepositionNow(true);
}

void LevelLock::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // During exit or without a player, the player's info must not be reached for, so the removal
    // is skipped.
    if (listening_ && !InstancesManager::Exited && PlayerController::IsExists())
        PlayerController::Instance()->PlayerInfo()->OnLevelChanged.Remove(level_);
    listening_ = false;
}

QM_COMPONENT(LevelLock, "LevelLock");

void LevelLock::Describe(engine::Schema<LevelLock>& s) {
    s.Field("MinLevel", &LevelLock::MinLevel).Field("grid", &LevelLock::grid);
}
