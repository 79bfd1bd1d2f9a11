/*
 * Draws the foreground as a stretch of the track whose length is the bar size and whose place
 * follows the value.
 */
#include "platform/ui/widgets/UIScrollBar.h"

#include "platform/ui/widgets/UIWidget.h"

namespace engine::ui {

QM_COMPONENT(UIScrollBar, "UIScrollBar");

void UIScrollBar::SetBarSize(float size) {
    size = mathf::Clamp01(size);
    if (size == barSize_) return;
    barSize_ = size;
    ForceUpdate();
}

void UIScrollBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.Get(this);
    if (!fg) return;
    // The covered stretch of the track slides with the value.
    const float v = isInverted() ? 1 - value_ : value_;
    // A size of 0.25 at value 0.5 covers 0.375 to 0.625; scaling by 1 - size keeps the stretch
    // inside the track.
    const float from = (1 - barSize_) * v, to = from + barSize_;
    fg->SetDrawRegion(isHorizontal() ? Vector4{from, 0, to, 1} : Vector4{0, from, 1, to});
}

}  // namespace engine::ui
