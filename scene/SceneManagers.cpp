#include "InputManager.h"
#include "SceneLayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"

// The scene subsystem's core managers and the scene layer that the lower subsystems ask for, installed into
// the core.
namespace {
const bool kSceneManagersInstalled = [] {
    InstancesContainer::makers.inputManager = [](InstancesContainer& c) {
        auto* m = c.MakeOnObject<::InputManager>("InputManager");
        c.inputManager.Hold(m, m);
    };
    InstancesContainer::makers.sceneLayersManager = [](InstancesContainer& c) {
        auto m = std::make_shared<::SceneLayersManager>();
        c.sceneLayersManager = m;
        m->Init();
    };
    SceneBehaviourEx::lookups.sceneLayerObject = []() -> engine::GameObject* {
        auto* layers = InstancesManager::SceneLayersManager();
        ::SceneLayer* layer = layers ? layers->GetSceneLayer() : nullptr;
        return layer ? layer->gameObject() : nullptr;
    };
    return true;
}();
}  // namespace

QM_COMPONENT(InputManager, "InputManager");
