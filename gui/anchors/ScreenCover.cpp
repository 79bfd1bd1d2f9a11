/*
 * Scales a widget from the size it had at Start, not from its current size, so that repeated fits
 * neither add up nor lose the drawn aspect.
 */
#include "ScreenCover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"

QM_COMPONENT(ScreenCover, "ScreenCover");

engine::Vector2 ScreenCover::CoverSize(engine::Vector2 drawn, engine::Vector2 screen) {
    if (drawn.x <= 0 || drawn.y <= 0) return drawn;
    // The larger ratio wins so that both sides are covered: 1000x500 on a 1500x1000 screen gives
    // max(1, 1.5, 2) = 2, hence 2000x1000.
    const float k = std::max({1.f, screen.x / drawn.x, screen.y / drawn.y});
    return {std::ceil(drawn.x * k), std::ceil(drawn.y * k)};
}

void ScreenCover::Start() {
    if (auto* w = GetComponent<engine::ui::UIWidget>())
        drawn_ = {static_cast<float>(w->width()), static_cast<float>(w->height())};
    Fit();
}

// Every frame: the screen may turn or a desktop window be resized.
void ScreenCover::Update() { Fit(); }

void ScreenCover::Fit() {
    auto* w = GetComponent<engine::ui::UIWidget>();
    auto* root = gameObject()->GetComponentInParent<engine::ui::UIRoot>();
    if (!w || !root) return;
    const auto size = CoverSize(drawn_, {root->activeWidth(), static_cast<float>(root->activeHeight())});
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    // Written only on a change, as Fit runs every frame.
    if (w->width() != width || w->height() != height) w->SetDimensions(width, height);
}
