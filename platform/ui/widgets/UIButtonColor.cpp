/*
 * Turns pointer events into one of four states and moves the target widget's colour to the one for
 * that state. The event handlers pick a state, SetState stores it, and OnStateChanged leads to
 * UpdateColor, which either sets the colour at once or arms a fade that Update then advances. The
 * normal colour is read from the widget itself, so it has to be captured before the first tint.
 */
#include "platform/ui/widgets/UIButtonColor.h"

#include "platform/ui/input/UICamera.h"
#include "platform/ui/widgets/UIWidget.h"
#include "platform/engine/scenes/Time.h"

namespace engine::ui {

QM_COMPONENT(UIButtonColor, "UIButtonColor");

GameObject* UIButtonColor::target() const {
    GameObject* t = tweenTarget.Get(this);
    return t ? t : gameObject();
}

UIWidget* UIButtonColor::targetWidget() const {
    GameObject* t = target();
    return t ? t->GetComponent<UIWidget>() : nullptr;
}

Color UIButtonColor::defaultColor() {
    if (!hasDefault_) CacheDefaultColor();
    return defaultColor_;
}

void UIButtonColor::SetDefaultColor(Color c) {
    defaultColor_ = c;
    hasDefault_ = true;
}

void UIButtonColor::CacheDefaultColor() {
    if (UIWidget* w = targetWidget()) {
        defaultColor_ = w->color();
        hasDefault_ = true;
    }
}

void UIButtonColor::ResetDefaultColor() {
    if (!hasDefault_) return;
    // A running fade is stopped first, since the next Update would otherwise tint the widget
    // again.
    fading_ = false;
    if (UIWidget* w = targetWidget()) w->SetColor(defaultColor_);
    hasDefault_ = false;
}

Color UIButtonColor::StateColor(State s) {
    switch (s) {
        case State::Hover:
            return hover;
        case State::Pressed:
            return pressed;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return defaultColor();
}

void UIButtonColor::SetState(State s, bool instant) {
    // An instant call goes through even for the same state, so it can finish a fade that is still
    // under way.
    if (s == state_ && !instant) return;
    defaultColor();  // the normal colour is taken before the first change tints the target
    state_ = s;
    OnStateChanged(instant);
}

void UIButtonColor::UpdateColor(bool instant) {
    UIWidget* w = targetWidget();
    const Color to = StateColor(state_);
    if (!w) {
        fading_ = false;
        return;
    }
    if (instant || duration <= 0) {
        fading_ = false;
        w->SetColor(to);
        return;
    }
    fading_ = true;
    fadeTime_ = 0;
    // Starting from the colour shown now lets a state change in the middle of a fade continue
    // without a jump.
    fadeFrom_ = w->color();
    fadeTo_ = to;
}

void UIButtonColor::Update() {
    if (!fading_) return;
    UIWidget* w = targetWidget();
    if (!w) {
        fading_ = false;
        return;
    }
    fadeTime_ += Time::unscaledDeltaTime();
    // With a duration of 0.2, 0.05 seconds give t = 0.25. The test avoids a division by zero if
    // the duration is set to 0 during a fade.
    const float t = duration > 0 ? mathf::Clamp01(fadeTime_ / duration) : 1.f;
    if (t >= 1) {
        w->SetColor(fadeTo_);  // exactly the state's colour, not a rounded blend
        fading_ = false;
        return;
    }
    w->SetColor(Color::Lerp(fadeFrom_, fadeTo_, t));
}

void UIButtonColor::OnEnable() {
    if (!isEnabled()) SetState(State::Disabled, true);
}

void UIButtonColor::OnDisable() {
    if (state_ != State::Normal && targetWidget()) SetState(State::Normal, true);
}

void UIButtonColor::OnHover(bool isOver) {
    if (!isEnabled()) return;
    // While this object is held down, hover events leave the pressed colour alone; the drag
    // handlers change it instead.
    if (UICamera::isPressing() && UICamera::currentTouch()->pressed.Get() == gameObject()) return;
    SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnPress(bool isPressed) {
    if (!isEnabled()) return;
    // A release goes to Hover only if the pointer is still over this object, otherwise straight to
    // Normal.
    if (isPressed)
        SetState(State::Pressed, false);
    else
        SetState(UICamera::hoveredByPointer() == gameObject() ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnDragOver(GameObject*) {
    if (!isEnabled()) return;
    auto* t = UICamera::currentTouch();
    if (dragHighlight || (t && t->pressed.Get() == gameObject())) SetState(State::Pressed, false);
}

void UIButtonColor::OnDragOut(GameObject*) {
    if (!isEnabled()) return;
    auto* t = UICamera::currentTouch();
    if (dragHighlight || (t && t->pressed.Get() == gameObject())) SetState(State::Normal, false);
}

}  // namespace engine::ui
