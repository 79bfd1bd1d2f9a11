#pragma once
// A clickable widget: the button colour states, optional sprites per state, and a click list.
#include <string>

#include "platform/ui/widgets/UIButtonColor.h"
#include "platform/base/Event.h"

namespace engine::ui {

class UIButton : public UIButtonColor {
public:
    // The button whose click list is running, else null.
    static inline UIButton* current = nullptr;

    // Sprite names shown on the target sprite per state; empty keeps the normal one.
    std::string hoverSprite, pressedSprite, disabledSprite;
    // Runs, in the order added, when the button is clicked while enabled.
    Event<> onClick;

    // The sprite shown in the normal state: the target sprite's name when first needed, unless set.
    std::string normalSprite();
    void SetNormalSprite(std::string name);

    // A disabled button shows the disabled colour and ignores presses and clicks.
    bool isEnabled() const override { return enabled() && isEnabled_; }
    void SetIsEnabled(bool value) override;

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;

    static void Describe(Schema<UIButton>& s) {
        s.Base<UIButtonColor>()
            .Field("isEnabled", &UIButton::isEnabled_)
            .Field("normalSprite", &UIButton::normalSprite_)
            .Field("hoverSprite", &UIButton::hoverSprite)
            .Field("pressedSprite", &UIButton::pressedSprite)
            .Field("disabledSprite", &UIButton::disabledSprite);
    }

protected:
    void OnStateChanged(bool instant) override;

private:
    bool isEnabled_ = true;
    std::string normalSprite_;
};

}  // namespace engine::ui
