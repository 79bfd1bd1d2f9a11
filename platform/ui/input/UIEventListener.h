#pragma once
// Turns the dispatcher's events on one object into events that any code can subscribe to.
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/input/UIEventReceiver.h"

namespace engine::ui {

class UIEventListener : public Behaviour, public UIEventReceiver {
public:
    Event<GameObject*> onClick;
    Event<GameObject*> onDoubleClick;
    Event<GameObject*, bool> onHover;
    Event<GameObject*, bool> onPress;
    Event<GameObject*, bool> onSelect;
    Event<GameObject*, float> onScroll;
    Event<GameObject*> onDragStart;
    Event<GameObject*, Vector2> onDrag;
    Event<GameObject*, GameObject*> onDragOver;  // (this object, dragged object)
    Event<GameObject*, GameObject*> onDragOut;
    Event<GameObject*> onDragEnd;
    Event<GameObject*, GameObject*> onDrop;  // (this object, dropped object)

    // The listener on `go`, added when there is none; null for a missing object.
    static UIEventListener* Get(GameObject* go);

    void OnHover(bool isOver) override { onHover.Raise(gameObject(), isOver); }
    void OnPress(bool isPressed) override { onPress.Raise(gameObject(), isPressed); }
    void OnClick() override { onClick.Raise(gameObject()); }
    void OnDoubleClick() override { onDoubleClick.Raise(gameObject()); }
    void OnSelect(bool selected) override { onSelect.Raise(gameObject(), selected); }
    void OnDragStart() override { onDragStart.Raise(gameObject()); }
    void OnDrag(Vector2 delta) override { onDrag.Raise(gameObject(), delta); }
    void OnDragOver(GameObject* dragged) override { onDragOver.Raise(gameObject(), dragged); }
    void OnDragOut(GameObject* dragged) override { onDragOut.Raise(gameObject(), dragged); }
    void OnDragEnd() override { onDragEnd.Raise(gameObject()); }
    void OnDrop(GameObject* dragged) override { onDrop.Raise(gameObject(), dragged); }
    void OnScroll(float delta) override { onScroll.Raise(gameObject(), delta); }
};

// A click on `button` calls the owner's handler (its result ignored) while the owner lives; nothing for a
// missing button.
template <class T, class R>
void OnClick(GameObject* button, T* owner, R (T::*handler)()) {
    if (!button) return;
    UIEventListener::Get(button)->onClick.Add([self = Ref<T>(owner), handler](GameObject*) {
        if (auto* o = self.Get()) (o->*handler)();
    });
}

}  // namespace engine::ui
