/*
 * Settles a horizontal shift in OnCreate and applies it in Start. OnCreate finds the widget and
 * adjusts HorizontalOffset from the safe area or the screen's aspect; Start adds the result to the
 * widget's anchors. The order matters, since Start only uses what OnCreate left in the two fields.
 */
#include "ExtraWideScreenAnchor.h"

#include <cmath>

#include "core/startup/InstancesContainer.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"

void ExtraWideScreenAnchor::OnCreate() {
    SceneBehaviourEx::OnCreate();
    widget = engine::Ref<engine::ui::UIWidget>(GetComponent<engine::ui::UIWidget>());
    auto* app = engine::Application::Current();
    if (!app) return;
    const engine::DeviceInfo& d = app->device();
    const float sw = static_cast<float>(d.screenWidth), sh = static_cast<float>(d.screenHeight);
    // A safe area without width or height is taken as the whole screen.
    const engine::Rect safe = d.safeArea.width > 0 && d.safeArea.height > 0 ? d.safeArea : engine::Rect(0, 0, sw, sh);
    if (safe.width == sw && safe.height == sh) {
        // Without cut-outs the template's offset survives only above this aspect: 2.1 keeps it,
        // 1.5 sets it to 0.
        if (Platformer::ScreenAspect() <= 1.7777778f) HorizontalOffset = 0;
        return;
    }
    auto* w = widget.Get();
    if (!w || IgnoreSafeArea || sw <= 0) return;
    const auto* wm = InstancesManager::Container()->windowsManager.Get();
    const engine::ui::UIRoot* root = wm ? wm->UIRoot() : nullptr;
    // Converts screen pixels to UI units; without a root one pixel counts as one unit.
    const float adjust = root ? root->pixelSizeAdjustment() : 1.f;
    // A 99 pixel inset at an adjustment of 0.5 gives 49.5, rounded up to 50, so the shift never
    // falls short of the inset.
    const float left = std::ceil(sw * adjust * safe.x / sw);
    const float right = std::ceil(sw * adjust * (sw - safe.x - safe.width) / sw);
    if (w->isAnchoredHorizontally()) {
        // A left anchor with relative 0 moves right by the left inset; any other moves left by the
        // right inset. Either is added to the template's offset, so 10 with a left inset of 50
        // becomes 60.
        if (w->leftAnchor.relative == 0)
            HorizontalOffset += static_cast<int>(left);
        else
            HorizontalOffset -= static_cast<int>(right);
    }
}

void ExtraWideScreenAnchor::Start() {
    auto* app = engine::Application::Current();
    if (iOSOnly && (!app || app->device().platform != engine::RuntimePlatform::IPhonePlayer)) return;
    auto* w = widget.Get();
    if (!w) return;
    if (w->isAnchoredHorizontally()) {
        // Both sides get the same shift, which moves the widget without changing its width.
        w->leftAnchor.absolute += HorizontalOffset;
        w->rightAnchor.absolute += HorizontalOffset;
    }
    w->ResetAndUpdateAnchors();
}

QM_COMPONENT(ExtraWideScreenAnchor, "ExtraWideScreenAnchor");

void ExtraWideScreenAnchor::Describe(engine::Schema<ExtraWideScreenAnchor>& s) {
    s.Field("useAutomaticResolving", &ExtraWideScreenAnchor::useAutomaticResolving);
    s.Field("HorizontalOffset", &ExtraWideScreenAnchor::HorizontalOffset);
    s.Field("IgnoreSafeArea", &ExtraWideScreenAnchor::IgnoreSafeArea).Field("iOSOnly", &ExtraWideScreenAnchor::iOSOnly);
}
