#pragma once
// Makes a scene object touchable: the input manager calls the object's sink with an input method and the
// sink raises the matching event, with the object as sender, to whatever subscribed.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class InputSink : public SceneBehaviourEx {
public:
    enum class InputMethod {
        OnMouseEnterFromIM = 0,
        OnMouseExitFromIM = 1,
        OnMouseDownFromIM = 2,
        OnMouseUpAsButtonFromIM = 3,
        OnMouseUpFromIM = 4,
        OnMouseOverFromIM = 5,
        OnMouseDragFromIM = 6,
        OnMouseHoldFromIM = 7,
        OnMouseRightDownFromIM = 8,
        OnMouseRightUpFromIM = 9
    };
    using MouseEvent = engine::Event<engine::GameObject*>;

    MouseEvent OnEnter, OnExit, OnDown;
    // The click: the pressing finger lifted over this same object.
    MouseEvent OnUp;
    // The desktop pointer's right button pressed and released over this object (fingers have none).
    MouseEvent OnRDown, OnRUp;
    MouseEvent OnDrag, OnOver, OnDouble, OnHold;
    // Every end of a press, wherever the finger is (also after a click and when a gesture cancels it).
    MouseEvent OnUpOutside;

    static constexpr float doubleClickTimeout = 0.2f;  // seconds of game time
    bool doubleClick = false;
    float prevDownTime = 0;

    // Any value outside the enumeration does nothing.
    void CallMethod(InputMethod method);
    void OnMouseEnterFromIM() { Raise(OnEnter); }
    void OnMouseExitFromIM() { Raise(OnExit); }
    void OnMouseDownFromIM();
    void OnMouseUpAsButtonFromIM() { Raise(OnUp); }
    void OnMouseUpFromIM() { Raise(OnUpOutside); }
    void OnMouseOverFromIM() { Raise(OnOver); }
    void OnMouseDragFromIM() { Raise(OnDrag); }
    void OnMouseHoldFromIM() { Raise(OnHold); }
    void OnMouseRightDownFromIM() { Raise(OnRDown); }
    void OnMouseRightUpFromIM() { Raise(OnRUp); }

protected:
    void OnDestroyed() override;

private:
    void Raise(const MouseEvent& e) { e.Raise(gameObject()); }
};
