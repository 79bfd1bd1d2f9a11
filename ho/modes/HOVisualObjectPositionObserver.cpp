/*
 * Projects the position of each of the play's objects to the screen and tests that single point
 * against the camera's pixel rectangle. The result is compared with catchedObjects, the list kept
 * from earlier watches, so only a change raises an event. Without a game, objects or a camera the
 * list stays as it was.
 */
#include "HOVisualObjectPositionObserver.h"

#include <algorithm>

#include "ho/HOGame.h"
#include "ho/HOVisualObject.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(HOVisualObjectPositionObserver, "HOVisualObjectPositionObserver");

void HOVisualObjectPositionObserver::Watch() {
    if (!IfCan()) return;
    const auto visuals = hoGame->HOVisualObjects();
    if (visuals.empty()) return;
    auto* cam = mainCamera.Get();
    if (!cam) return;
    const auto rect = cam->pixelRect();
    std::vector<HOVisualObject*> outside;
    for (auto* v : visuals) {
        const auto p = cam->WorldToScreenPoint(v->transform()->position());
        if (!rect.Contains({p.x, p.y})) outside.push_back(v);
    }
    // Null references go first; otherwise one would count as back in view and be raised as null.
    std::erase_if(catchedObjects, [](const auto& r) { return !r; });
    std::vector<HOVisualObject*> left, back;
    for (auto* v : outside)
        if (std::none_of(catchedObjects.begin(), catchedObjects.end(), [v](const auto& r) { return r.Get() == v; }))
            left.push_back(v);
    for (const auto& r : catchedObjects)
        if (std::find(outside.begin(), outside.end(), r.Get()) == outside.end()) back.push_back(r.Get());
    for (auto* v : left) {
        // Listed before the raise, so a listener that reads CatchedObjects already finds it there.
        catchedObjects.emplace_back(v);
        CatchedObject.Raise(v);
    }
    for (auto* v : back) {
        std::erase_if(catchedObjects, [v](const auto& r) { return r.Get() == v; });
        LostObject.Raise(v);
    }
}

void HOVisualObjectPositionObserver::OnDestroyed() {
    CatchedObject.Clear();
    LostObject.Clear();
    SceneBehaviourEx::OnDestroyed();
}
