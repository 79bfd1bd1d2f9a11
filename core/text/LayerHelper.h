#pragma once
// Render-layer assignment over object trees.
namespace engine {
class GameObject;
}

class LayerHelper {
public:
    // Sets the render layer of `go` and of every descendant, inactive ones included.
    static void SetLayerRecursive(engine::GameObject* go, int layer);
};
