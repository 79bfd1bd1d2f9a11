#pragma once
// What sprites and textures share: how the picture fills the rectangle (simple, nine-sliced, tiled,
// filled) and mirroring.
#include "platform/ui/widgets/UIWidget.h"

namespace engine::ui {

class UIBasicSprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Tiled, Filled, Advanced };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Flip { Nothing, Horizontally, Vertically, Both };

    FillDirection fillDirection = FillDirection::Radial360;
    bool invert = false;
    bool fillCenter = true;
    Flip flip = Flip::Nothing;

    Type type() const { return type_; }
    void SetType(Type t) {
        type_ = t;
        MarkAsChanged();
    }
    // Share of a filled sprite that shows, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) {
        fillAmount_ = mathf::Clamp01(v);
        MarkAsChanged();
    }

    // Borders of the picture in virtual pixels (left, bottom, right, top); sliced sprites keep them.
    virtual Vector4 border() const { return {}; }
    int minWidth() const override;
    int minHeight() const override;

    static void Describe(Schema<UIBasicSprite>& s) {
        s.Base<UIWidget>()
            .Field("spriteType", &UIBasicSprite::type_)
            .Field("fillDirection", &UIBasicSprite::fillDirection)
            .Field("fillAmount", &UIBasicSprite::fillAmount_)
            .Field("invert", &UIBasicSprite::invert)
            .Field("fillCenter", &UIBasicSprite::fillCenter)
            .Field("flip", &UIBasicSprite::flip)
            .AfterRead(&UIBasicSprite::AfterConfigure);
    }
    void AfterConfigure() { fillAmount_ = mathf::Clamp01(fillAmount_); }

protected:
    // The part of the picture shown (u0, v0, u1, v1).
    virtual Vector4 outerUV() const { return {0, 0, 1, 1}; }
    // One quad over the drawn rectangle in the final colour; linear fills cut it to the filled share.
    void OnFill(UIGeometry& g) override;
    // Sets the size to the picture's own (w, h in virtual pixels) when the type shows the whole picture.
    void ApplyNaturalSize(float w, float h);

    Type type_ = Type::Simple;
    float fillAmount_ = 1;
};

QM_ENUM_NAMES(UIBasicSprite::Type, {UIBasicSprite::Type::Simple, "Simple"}, {UIBasicSprite::Type::Sliced, "Sliced"},
              {UIBasicSprite::Type::Tiled, "Tiled"}, {UIBasicSprite::Type::Filled, "Filled"},
              {UIBasicSprite::Type::Advanced, "Advanced"});
QM_ENUM_NAMES(UIBasicSprite::FillDirection, {UIBasicSprite::FillDirection::Horizontal, "Horizontal"},
              {UIBasicSprite::FillDirection::Vertical, "Vertical"},
              {UIBasicSprite::FillDirection::Radial90, "Radial90"},
              {UIBasicSprite::FillDirection::Radial180, "Radial180"},
              {UIBasicSprite::FillDirection::Radial360, "Radial360"});
QM_ENUM_NAMES(UIBasicSprite::Flip, {UIBasicSprite::Flip::Nothing, "Nothing"},
              {UIBasicSprite::Flip::Horizontally, "Horizontally"}, {UIBasicSprite::Flip::Vertically, "Vertically"},
              {UIBasicSprite::Flip::Both, "Both"});

}  // namespace engine::ui
