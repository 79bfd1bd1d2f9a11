/*
 * Builds a world-space rectangle from the container's corners or, failing that, from the root's
 * active size, picks a point in it by side and writes that to the object's position. Update does
 * this each frame while enabled. With runOnlyOnce it stops after the first pass, even if that pass
 * found no rectangle and moved nothing.
 */
#include "platform/ui/layout/UIAnchor.h"

#include "platform/engine/scenes/Application.h"
#include "platform/ui/layout/UIRect.h"
#include "platform/ui/panels/UIRoot.h"

namespace engine::ui {

QM_COMPONENT(UIAnchor, "UIAnchor");

void UIAnchor::Update() {
    Place();
    if (runOnlyOnce) SetEnabled(false);
}

void UIAnchor::Place() {
    if (!transform()) return;
    Vector3 lo, hi;
    GameObject* c = container.Get(this);
    if (UIRect* r = c ? c->GetComponent<UIRect>() : nullptr) {
        const Corners w = r->worldCorners();
        // Bottom-left and top-right corners; the rectangle between them is taken as aligned with
        // the world axes.
        lo = w[0];
        hi = w[2];
    } else if (UIRoot* root = gameObject()->GetComponentInParent<UIRoot>()) {
        const Vector3 centre = root->transform()->position();
        const Vector3 half{root->activeWidth() * 0.5f, static_cast<float>(root->activeHeight()) * 0.5f, 0};
        lo = centre - half;
        hi = centre + half;
        auto* app = Application::Current();
        const Rect safe = app ? app->device().safeArea : Rect{};
        const float sw = app ? static_cast<float>(app->device().screenWidth) : 0.f,
                    sh = app ? static_cast<float>(app->device().screenHeight) : 0.f;
        // Without a usable safe area or screen size the full rectangle stays, which also keeps the
        // divisions below away from zero.
        if (safeArea && safe.width > 0 && safe.height > 0 && sw > 0 && sh > 0) {
            // Screen pixels to the root's units on each axis.
            const float kx = (hi.x - lo.x) / sw, ky = (hi.y - lo.y) / sh;
            // Set before lo because it reads the old lo. With 1000 units across 2000 pixels kx is
            // 0.5, so a safe x of 100 moves the left edge by 50 units.
            hi = {lo.x + (safe.x + safe.width) * kx, lo.y + (safe.y + safe.height) * ky, hi.z};
            lo = {lo.x + safe.x * kx, lo.y + safe.y * ky, lo.z};
        }
    } else {
        return;
    }
    Vector2 s{0.5f, 0.5f};
    switch (side) {
        case Side::BottomLeft:
            s = {0, 0};
            break;
        case Side::Left:
            s = {0, 0.5f};
            break;
        case Side::TopLeft:
            s = {0, 1};
            break;
        case Side::Top:
            s = {0.5f, 1};
            break;
        case Side::TopRight:
            s = {1, 1};
            break;
        case Side::Right:
            s = {1, 0.5f};
            break;
        case Side::BottomRight:
            s = {1, 0};
            break;
        case Side::Bottom:
            s = {0.5f, 0};
            break;
        case Side::Center:
            break;
    }
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    Vector3 p = transform()->position();
    // For lo.x -200, width 400, side Right, relative offset -0.1 and pixel offset 5: -200 + 400 -
    // 40 + 5 = 165. The object's z is kept.
    p.x = lo.x + w * s.x + w * relativeOffset.x + pixelOffset.x;
    p.y = lo.y + h * s.y + h * relativeOffset.y + pixelOffset.y;
    transform()->SetPosition(p);
}

}  // namespace engine::ui
