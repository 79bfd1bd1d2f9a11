#include "HOHint.h"

#include "core/startup/InstancesManager.h"
#include "scene/SceneLayersManager.h"

HOHint::HOHint(HOHintManager* hm) : hintManager(hm) {
    if (auto* layers = InstancesManager::SceneLayersManager()) {
        guiLayer = layers->InterfaceLayer();
        sceneLayer = layers->GetSceneLayer();
    }
}
