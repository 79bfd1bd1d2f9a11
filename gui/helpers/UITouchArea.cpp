/*
 * Turns the press events of its object's listener into SetOnOver calls, from OnCreate until
 * OnDestroyed.
 */
#include "gui/helpers/UITouchArea.h"

void UITouchArea::OnCreate() {
    SceneBehaviourEx::OnCreate();
    listener = engine::ui::UIEventListener::Get(gameObject());
    // The handler goes through a reference, so an event arriving after the area is gone does
    // nothing.
    press_ = listener->onPress.Add([self = engine::Ref<UITouchArea>(this)](engine::GameObject* go, bool pressed) {
        if (auto* a = self.Get()) a->OnPressTouch(go, pressed);
    });
}

void UITouchArea::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (auto* l = listener.Get()) l->onPress.Remove(press_);
}

void UITouchArea::SetOnOver(bool value) {
    if (onOver == value) return;
    onOver = value;
    if (value)
        Show();
    else
        Hide();
}
