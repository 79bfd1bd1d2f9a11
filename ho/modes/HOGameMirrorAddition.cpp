#include "HOGameMirrorAddition.h"

#include <algorithm>

#include "content/skeleton/UISkeletonWidget.h"
#include "core/startup/InstancesManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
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
    std::vector<std::pair<engine::Transform*, engine::Vector3>> cameras;
    for (auto* t : transforms)
        if (t->gameObject()->GetComponent<engine::Camera>()) cameras.emplace_back(t, t->position());
    std::erase_if(transforms, [](engine::Transform* t) { return t->gameObject()->GetComponent<engine::Camera>(); });
    // Every transform ends at the mirror image of where it was: the world x values are read before any
    // parent moves, then set parents first so a child's setting is not undone by its parent's.
    std::vector<float> xs;
    xs.reserve(transforms.size());
    for (auto* t : transforms) xs.push_back(t->position().x);
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        auto* t = transforms[i];
        auto p = t->position();
        p.x = -xs[i];
        t->SetPosition(p);
        // A sprite turned by an angle mirrors into one turned the other way; left alone, every turned piece of
        // the picture would lean the wrong way in the mirror image.
        if (auto e = t->localEulerAngles(); e.z != 0.f) t->SetLocalEulerAngles({e.x, e.y, -e.z});
        if (auto* sprite = t->gameObject()->GetComponent<engine::AtlasSprite>()) {
            sprite->flipX = true;
        } else if (auto* skeleton = t->gameObject()->GetComponent<UISkeletonWidget>()) {
            skeleton->initialFlipX = true;
            skeleton->SetFlipX(true);
            skeleton->Initialize(true);
        }
    }
    // A camera under a moved parent is put back where it was.
    for (auto& [t, p] : cameras) t->SetPosition(p);
}
