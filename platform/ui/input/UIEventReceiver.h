#pragma once
// What a component hears from the input dispatcher (UICamera). Any component on an object can take part by
// deriving from this interface as well as from its engine base; every enabled one on the touched object
// receives the event, in component order.
#include "platform/base/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    virtual void OnHover(bool isOver) {}
    virtual void OnPress(bool isPressed) {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnSelect(bool selected) {}
    virtual void OnDragStart() {}
    // `delta` in virtual pixels (world units of the interface).
    virtual void OnDrag(Vector2 delta) {}
    virtual void OnDragOver(GameObject* dragged) {}
    virtual void OnDragOut(GameObject* dragged) {}
    virtual void OnDragEnd() {}
    virtual void OnDrop(GameObject* dragged) {}
    virtual void OnScroll(float delta) {}
};

}  // namespace engine::ui
