#include "InputManager.h"
#include "SceneLayersManager.h"
#include "core/InstancesManager.h"
#include "core/LevelsManager.h"
#include "platform/engine/ComponentRegistry.h"

::InputManager* InstancesContainer::InputManager() {
    if (!inputManager) inputManager = engine::Ref<engine::Component>(MakeOnObject<::InputManager>("InputManager"));
    return static_cast<::InputManager*>(inputManager.Get());
}

::SceneLayersManager* InstancesContainer::SceneLayersManager() {
    if (!sceneLayersManager) {
        sceneLayersManager = std::make_shared<::SceneLayersManager>();
        sceneLayersManager->Init();
    }
    return sceneLayersManager.get();
}

QM_COMPONENT(InputManager, "InputManager");
