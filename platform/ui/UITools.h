#pragma once
// Helpers over widget hierarchies: adding children, depth ordering of whole windows, and the
// pixel-perfect and parent-changed passes.
#include <string>

#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

class UIWidget;

class UITools {
public:
    // A new child of `parent` on its layer, at the local origin with unit scale.
    static GameObject* AddChild(GameObject* parent, std::string name = "GameObject");
    template <typename T>
    static T* AddWidget(GameObject* parent, int depth, std::string name = "Widget") {
        GameObject* go = AddChild(parent, std::move(name));
        T* w = go->AddComponent<T>();
        w->SetDepth(depth);
        return w;
    }
    // One more than the highest widget depth in the hierarchy of `go`.
    static int CalculateNextDepth(const GameObject* go);

    // Adds `adjustment` to every panel at or below `go` (1), or, when there are none, to every widget
    // there (2); 0 when neither exists.
    static int AdjustDepth(GameObject* go, int adjustment);
    // Puts the object's panels (or widgets) above all others, then renumbers depths.
    static void BringForward(GameObject* go);
    // Puts them below all others, then renumbers depths.
    static void PushBack(GameObject* go);
    // Renumbers all panels, then all widgets, to consecutive depths keeping their order.
    static void NormalizeDepths();
    static void NormalizePanelDepths();
    static void NormalizeWidgetDepths();

    // Pixel-perfect pass over `t` and everything below it.
    static void MakePixelPerfect(Transform* t);
    // Tells every rectangle at or below `go` that its parents may have changed.
    static void MarkParentAsChanged(GameObject* go);
    // Resets and updates the anchors of every rectangle at or below `go` (inactive ones too), top down.
    static void ResetAndUpdateAnchors(GameObject* go);
};

}  // namespace engine::ui
