/*
 * Shows a shared texture, keeps the stored name in step with it, and sizes the widget by the part
 * that uvRect covers.
 */
#include "platform/ui/widgets/UITexture.h"

namespace engine::ui {

QM_COMPONENT(UITexture, "UITexture");

void UITexture::SetMainTexture(std::shared_ptr<const Texture> t) {
    texture_ = std::move(t);
    textureName_ = texture_ ? texture_->name : std::string();
    MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (!texture_) return;
    // A texture 256 wide with a uvRect width of 0.5 gives 128.
    ApplyNaturalSize(static_cast<float>(texture_->width) * uvRect.width,
                     static_cast<float>(texture_->height) * uvRect.height);
}

}  // namespace engine::ui
