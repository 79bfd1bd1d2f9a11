/*
 * Holds a value between 0 and 1 and shows it through the drawn part of a foreground widget and the
 * place of a thumb. Set passes its input through Snap, goes on only if the value changes, redraws
 * through the virtual ForceUpdate and then raises onChange. While a handler runs, the static
 * current is set, and no bar changed inside that handler raises its own onChange.
 */
#include "platform/ui/widgets/UIProgressBar.h"

#include "platform/ui/widgets/UIBasicSprite.h"

namespace engine::ui {

QM_COMPONENT(UIProgressBar, "UIProgressBar");

float UIProgressBar::Snap(float v) const {
    v = mathf::Clamp01(v);
    // Five steps lie a quarter apart: 0.6 becomes round(2.4) / 4 = 0.5. A count of 1 or less means
    // no snapping, which also keeps the divisor above zero.
    if (numberOfSteps > 1) {
        const auto steps = static_cast<float>(numberOfSteps - 1);
        v = static_cast<float>(mathf::RoundToInt(v * steps)) / steps;
    }
    return v;
}

void UIProgressBar::Set(float v, bool notify) {
    const float next = Snap(v);
    if (next == value_) return;
    value_ = next;
    ForceUpdate();
    if (notify && !current) {
        struct Scope {
            explicit Scope(UIProgressBar* b) { current = b; }
            ~Scope() { current = nullptr; }
        } scope(this);
        onChange.Raise();
    }
}

float UIProgressBar::alpha() const {
    if (UIWidget* w = foregroundWidget.Get(this)) return w->alpha();
    if (UIWidget* w = backgroundWidget.Get(this)) return w->alpha();
    return 1;
}

void UIProgressBar::SetAlpha(float a) {
    for (UIWidget* w : {foregroundWidget.Get(this), backgroundWidget.Get(this)})
        if (w) w->SetAlpha(a);
    if (Transform* t = thumb.Get(this))
        if (auto* w = t->gameObject()->GetComponent<UIWidget>()) w->SetAlpha(a);
}

void UIProgressBar::ForceUpdate() {
    if (UIWidget* fg = foregroundWidget.Get(this)) {
        auto* sprite = dynamic_cast<UIBasicSprite*>(fg);
        if (sprite && sprite->type() == UIBasicSprite::Type::Filled) {
            // Only the straight fill directions take their inversion from the bar; other kinds
            // keep the sprite's own setting.
            if (sprite->fillDirection == UIBasicSprite::FillDirection::Horizontal ||
                sprite->fillDirection == UIBasicSprite::FillDirection::Vertical)
                sprite->invert = isInverted();
            sprite->SetFillAmount(value_);
        } else if (isHorizontal()) {
            // At 0.25 the region runs from 0 to 0.25, or from 0.75 to 1 when inverted.
            fg->SetDrawRegion(isInverted() ? Vector4{1 - value_, 0, 1, 1} : Vector4{0, 0, value_, 1});
        } else {
            fg->SetDrawRegion(isInverted() ? Vector4{0, 1 - value_, 1, 1} : Vector4{0, 0, 1, value_});
        }
    }
    PlaceThumb(value_);
}

void UIProgressBar::PlaceThumb(float v) {
    Transform* t = thumb.Get(this);
    if (!t) return;
    UIWidget* along = backgroundWidget.Get(this);
    if (!along) along = foregroundWidget.Get(this);
    if (!along) return;
    const Corners c = along->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    const float f = isInverted() ? 1 - v : v;
    Vector3 from, to;
    if (isHorizontal()) {
        from = (c[0] + c[1]) * 0.5f;
        to = (c[2] + c[3]) * 0.5f;
    } else {
        from = (c[0] + c[3]) * 0.5f;
        to = (c[1] + c[2]) * 0.5f;
    }
    Vector3 p = Vector3::Lerp(from, to, f);
    // The thumb keeps its own depth and moves only in x and y.
    p.z = t->position().z;
    t->SetPosition(p);
}

}  // namespace engine::ui
