/*
 * Records the active scene's name, or an empty string without one, and registers the component.
 */
#include "LevelsManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"

void LevelsManager::SyncCurLevel() {
    auto* app = engine::Application::Current();
    curLevel_ = app && app->activeScene() ? app->activeScene()->name() : std::string();
}

QM_COMPONENT(LevelsManager, "LevelsManager");
