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

void InstancesManager::SaveCameraZoomer() {
    if (auto* z = CameraZoomer::Current()) z->Save();
}

QM_COMPONENT(InputManager, "InputManager");
QM_COMPONENT(CameraZoomer, "CameraZoomer");
