#include "CameraZoomer.h"
#include "InputManager.h"
#include "SceneLayersManager.h"
#include "core/InstancesManager.h"
#include "core/LevelsManager.h"
#include "platform/engine/ComponentRegistry.h"

SceneLayersManager::~SceneLayersManager() { LevelsManager::OnLevelLoaded.Remove(this, &SceneLayersManager::OnLevelLoaded); }

bool SceneLayersManager::Init() {
    LevelsManager::OnLevelLoaded.Add(this, &SceneLayersManager::OnLevelLoaded);
    return true;
}

void SceneLayersManager::OnLevelLoaded() { std::erase_if(layers_, [](auto& l) { return !l; }); }

void SceneLayersManager::Register(::SceneLayer* layer) {
    if (layer) layers_.emplace_back(layer);
}

::SceneLayer* SceneLayersManager::GetLayer(SceneLayer::LayerType type) const {
    for (auto& l : layers_)
        if (l && l->layerType == type) return l.Get();
    return nullptr;
}

// The scene subsystem's core managers, the camera state saved with the game and the scene layer that the
// lower subsystems ask for, installed into the core.
namespace {
const bool kInstalled = [] {
    InstancesContainer::makers.inputManager = [](InstancesContainer& c) {
        auto* m = c.MakeOnObject<::InputManager>("InputManager");
        c.inputManager.Hold(m, m);
    };
    InstancesContainer::makers.sceneLayersManager = [](InstancesContainer& c) {
        auto m = std::make_shared<::SceneLayersManager>();
        c.sceneLayersManager = m;
        m->Init();
    };
    InstancesManager::hooks.saveCameraZoomer = [] {
        if (auto* z = CameraZoomer::Current()) z->Save();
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
QM_COMPONENT(CameraZoomer, "CameraZoomer");
