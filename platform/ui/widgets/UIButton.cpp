/*
 * Gates hover, press and click on the enabled state and swaps the target's sprite as the state
 * changes. The base class handles the state itself, and OnStateChanged then picks the sprite name.
 */
#include "platform/ui/widgets/UIButton.h"

#include "platform/ui/widgets/UISprite.h"

namespace engine::ui {

QM_COMPONENT(UIButton, "UIButton");

std::string UIButton::normalSprite() {
    // Taken from the target once and then kept.
    if (normalSprite_.empty())
        if (GameObject* t = target())
            if (auto* s = t->GetComponent<UISprite>()) normalSprite_ = s->spriteName();
    return normalSprite_;
}

void UIButton::SetNormalSprite(std::string name) {
    normalSprite_ = std::move(name);
    if (state() == State::Normal) OnStateChanged(true);
}

void UIButton::SetIsEnabled(bool value) {
    if (value == isEnabled_) return;
    isEnabled_ = value;
    // isEnabled() also needs the component enabled, so passing true can still lead to Disabled.
    SetState(isEnabled() ? State::Normal : State::Disabled, false);
}

void UIButton::OnHover(bool isOver) {
    if (isEnabled()) UIButtonColor::OnHover(isOver);
}

void UIButton::OnPress(bool isPressed) {
    if (isEnabled()) UIButtonColor::OnPress(isPressed);
}

void UIButton::OnClick() {
    // A click raised while any button's list runs is ignored.
    if (current || !isEnabled()) return;
    struct Scope {
        explicit Scope(UIButton* b) { current = b; }
        // Clears `current` even if a handler throws; otherwise later clicks would be ignored.
        ~Scope() { current = nullptr; }
    } scope(this);
    onClick.Raise();
}

void UIButton::OnStateChanged(bool instant) {
    // Read before the sprite is changed below, or a hover name could be stored as the normal one.
    const std::string normal = normalSprite();
    UIButtonColor::OnStateChanged(instant);
    GameObject* t = target();
    auto* sprite = t ? t->GetComponent<UISprite>() : nullptr;
    if (!sprite) return;
    const std::string* name = &normal;
    switch (state()) {
        case State::Hover:
            name = &hoverSprite;
            break;
        case State::Pressed:
            name = &pressedSprite;
            break;
        case State::Disabled:
            name = &disabledSprite;
            break;
        case State::Normal:
            break;
    }
    sprite->SetSpriteName(name->empty() ? normal : *name);
}

}  // namespace engine::ui
