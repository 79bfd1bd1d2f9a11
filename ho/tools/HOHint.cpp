/*
 * Takes the layers from the scene when the tool is made and looks up its play on demand.
 */
#include "HOHint.h"

#include "HOHintManager.h"
#include "core/startup/InstancesManager.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "scene/SceneLayersManager.h"

HOHint::HOHint(HOHintManager* hm) : hintManager(hm) {
    if (auto* layers = InstancesManager::SceneLayersManager()) {
        guiLayer = layers->InterfaceLayer();
        sceneLayer = layers->GetSceneLayer();
    }
}

HOGame* HOHint::HOPlay() const {
    // The cast gives null for a registry that serves another kind of play; the search then goes on
    // to the activator.
    if (auto* own = hintManager ? dynamic_cast<HOGame*>(hintManager->Game()) : nullptr) return own;
    auto* hoa = HOGameActivator::Current();
    return hoa ? hoa->GetHOGame() : nullptr;
}
