#include "HOGameMirrorAddition.h"

#include <algorithm>

#include "content/skeleton/UISkeletonWidget.h"
#include "core/startup/InstancesManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

void HOGameMirrorAddition::MakeAddition() {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* layer = layers ? layers->GetSceneLayer() : nullptr;
    if (layer) Mirror(layer->gameObject());
}

std::vector<engine::Transform*> HOGameMirrorAddition::CollectTransforms(engine::GameObject* root) {
    std::vector<engine::Transform*> out;
    if (!root) return out;
    out.push_back(root->transform());
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto* t = out[i];
        for (int c = 0; c < t->childCount(); ++c) out.push_back(t->GetChild(c));
    }
    return out;
}

void HOGameMirrorAddition::Mirror(engine::GameObject* root) {
    auto transforms = CollectTransforms(root);
    std::erase_if(transforms, [](engine::Transform* t) { return t->gameObject()->GetComponent<engine::Camera>(); });
    for (auto* t : transforms) {
        // Read after the parents moved: a child's world x follows its parent first.
        auto p = t->position();
        p.x = -p.x;
        t->SetPosition(p);
        if (auto* sprite = t->gameObject()->GetComponent<engine::AtlasSprite>()) {
            sprite->flipX = true;
        } else if (auto* skeleton = t->gameObject()->GetComponent<UISkeletonWidget>()) {
            skeleton->initialFlipX = true;
            skeleton->SetFlipX(true);
            skeleton->Initialize(true);
        }
    }
}
