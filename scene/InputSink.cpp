/*
 * Dispatches an input method to its handler and times presses to recognise double clicks. Each
 * call raises at most one event, except a press, which raises OnDown and may then raise OnDouble.
 */
#include "InputSink.h"

#include "platform/engine/scenes/Time.h"

void InputSink::CallMethod(InputMethod method) {
    switch (method) {
        case InputMethod::OnMouseEnterFromIM:
            OnMouseEnterFromIM();
            break;
        case InputMethod::OnMouseExitFromIM:
            OnMouseExitFromIM();
            break;
        case InputMethod::OnMouseDownFromIM:
            OnMouseDownFromIM();
            break;
        case InputMethod::OnMouseUpAsButtonFromIM:
            OnMouseUpAsButtonFromIM();
            break;
        case InputMethod::OnMouseUpFromIM:
            OnMouseUpFromIM();
            break;
        case InputMethod::OnMouseOverFromIM:
            OnMouseOverFromIM();
            break;
        case InputMethod::OnMouseDragFromIM:
            OnMouseDragFromIM();
            break;
        case InputMethod::OnMouseHoldFromIM:
            OnMouseHoldFromIM();
            break;
        case InputMethod::OnMouseRightDownFromIM:
            OnMouseRightDownFromIM();
            break;
        case InputMethod::OnMouseRightUpFromIM:
            OnMouseRightUpFromIM();
            break;
    }
}

// The second of two quick presses raises OnDouble and sets doubleClick, so a third quick one only
// clears the flag instead of pairing with the second. Presses at 1.00, 1.15, 1.30 and 1.45 raise
// it at 1.15 and 1.45.
void InputSink::OnMouseDownFromIM() {
    const engine::Ref<InputSink> self(this);
    Raise(OnDown);
    if (!self) return;  // a handler destroyed the object
    // Without a listener the timing is left alone, so presses pair up only while someone listens.
    if (OnDouble.Empty()) return;
    const float t = static_cast<float>(engine::Time::time());
    if (t - prevDownTime < doubleClickTimeout && !doubleClick) {
        doubleClick = true;
        Raise(OnDouble);
    } else {
        doubleClick = false;
    }
    prevDownTime = t;
}

// Drops the subscribers of all eleven events, so a sink that is still referenced after its
// destruction calls none of them.
void InputSink::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    for (MouseEvent* e :
         {&OnEnter, &OnExit, &OnDown, &OnUp, &OnRDown, &OnRUp, &OnDrag, &OnOver, &OnDouble, &OnHold, &OnUpOutside})
        e->Clear();
}
