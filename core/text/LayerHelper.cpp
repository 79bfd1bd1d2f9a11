/*
 * Walks an object tree depth first, setting each object's layer before its children's; a null
 * object ends its branch.
 */
#include "core/text/LayerHelper.h"

#include "platform/engine/objects/GameObject.h"

void LayerHelper::SetLayerRecursive(engine::GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (auto& child : go->children()) SetLayerRecursive(child.get(), layer);
}
