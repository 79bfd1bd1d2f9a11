/*
 * Computes a sprite's least size and draws it as one quad, cut down for linear fills. Sliced and
 * advanced types may not shrink below their borders, so opposite borders never overlap.
 */
#include "platform/ui/widgets/UIBasicSprite.h"

#include <algorithm>

namespace engine::ui {

int UIBasicSprite::minWidth() const {
    if (type_ == Type::Sliced || type_ == Type::Advanced) {
        Vector4 b = border();
        return std::max(UIWidget::minWidth(), mathf::RoundToInt(b.x + b.z));
    }
    return UIWidget::minWidth();
}

int UIBasicSprite::minHeight() const {
    if (type_ == Type::Sliced || type_ == Type::Advanced) {
        Vector4 b = border();
        return std::max(UIWidget::minHeight(), mathf::RoundToInt(b.y + b.w));
    }
    return UIWidget::minHeight();
}

void UIBasicSprite::OnFill(UIGeometry& g) {
    Vector4 d = drawingDimensions();
    Vector4 uv = outerUV();
    Color c = color();
    c.a = finalAlpha();
    if (type_ == Type::Filled) {
        // Below a thousandth nothing is drawn at all.
        if (fillAmount_ < 0.001f) return;
        // Cuts position and texture coordinate by the same share, so the picture is cropped, not
        // squeezed. From 0 to 100 at 0.25, the plain fill keeps 0 to 25 and the inverted one 75 to
        // 100.
        auto cut = [this](float& lo, float& hi, float& ulo, float& uhi) {
            if (invert) {
                lo = mathf::Lerp(hi, lo, fillAmount_);
                ulo = mathf::Lerp(uhi, ulo, fillAmount_);
            } else {
                hi = mathf::Lerp(lo, hi, fillAmount_);
                uhi = mathf::Lerp(ulo, uhi, fillAmount_);
            }
        };
        if (fillDirection == FillDirection::Horizontal) cut(d.x, d.z, uv.x, uv.z);
        else if (fillDirection == FillDirection::Vertical) cut(d.y, d.w, uv.y, uv.w);
    }
    g.AddQuad(d, uv, c);
}

void UIBasicSprite::ApplyNaturalSize(float w, float h) {
    if (type_ != Type::Simple && type_ != Type::Filled) return;
    // An unknown picture size leaves the dimensions alone.
    if (w <= 0 || h <= 0) return;
    SetDimensions(mathf::RoundToInt(w), mathf::RoundToInt(h));
}

}  // namespace engine::ui
