/*
 * Finds the first active object of the running hidden-object play that can still be hinted and
 * puts a ring sprite over it. The ring is a scene object of its own, held by reference, so Hide
 * has to destroy it as well as clear the fields.
 */
#include "HOHintMark.h"

#include <memory>

#include "core/startup/InstancesManager.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/UniversalController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

bool HOHintMark::Show() {
    // The earlier ring goes first, so a second Show never leaves two and a failed one leaves none.
    Hide();
    // Another kind of play casts to null here and gets no ring.
    auto game = UniversalController::IsExists()
                    ? std::dynamic_pointer_cast<HOGame>(UniversalController::Instance()->Game)
                    : nullptr;
    if (!game) return false;
    HOVisualObject* visual = nullptr;
    for (auto* o : game->HOActiveObjects()) {
        auto* v = o->VisualObject.Get();
        // An object already being picked up needs no hint, so the search moves on to the next.
        if (v && !v->ObjectInPickUpProcess()) {
            visual = v;
            break;
        }
    }
    auto* layers = InstancesManager::Container() ? InstancesManager::SceneLayersManager() : nullptr;
    auto* layer = layers ? layers->GetSceneLayer() : nullptr;
    if (!visual || !layer) return false;
    auto* go = engine::GameObject::Create("HintMark");
    auto* sprite = go->AddComponent<engine::AtlasSprite>();
    sprite->collection = Collection;
    sprite->spriteName = "mark";
    layer->AddNewSceneObject(go);
    // The object's own render layer: in differences it shows on the side the object is drawn.
    go->SetLayer(visual->gameObject()->layer());
    const auto at = visual->transform()->position();
    // Only x and y come from the object: one at (2, 3, 0) gets its ring at (2, 3, -7.5).
    go->transform()->SetPosition({at.x, at.y, Depth});
    mark_ = go;
    target_ = visual->name();
    engine::Debug::Log("Hint: marks " + target_);
    return true;
}

void HOHintMark::Hide() {
    if (auto* go = mark_.Get()) engine::GameObject::Destroy(go);
    mark_ = {};
    target_.clear();
}
