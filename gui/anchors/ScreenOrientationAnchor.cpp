/*
 * Keeps interface objects in step with the screen orientation through two components that share
 * one test, IsPortraitOrientation. Both subscribe to the window manager's event on creation, apply
 * the current state once themselves, and unsubscribe on destruction. The anchor defers its move,
 * while the visibility component switches its object at once.
 */
#include "ScreenOrientationAnchor.h"

#include <cmath>

#include "core/startup/InstancesContainer.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "gui/widgets/GuiSceneHooks.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

// A manager orientation other than the two named values falls through to the device's pixel size;
// a square screen, or no application, counts as landscape.
bool IsPortraitOrientation() {
    if (auto* wm = InstancesManager::Container()->windowsManager.Get()) {
        if (wm->CurrentOrientation() == DeviceScreenOrientation::Portrait) return true;
        if (wm->CurrentOrientation() == DeviceScreenOrientation::Landscape) return false;
    }
    auto* app = engine::Application::Current();
    return app && app->device().screenHeight > app->device().screenWidth;
}

void ScreenOrientationAnchor::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Must be read before the first UpdateAnchor, which overwrites x. Portrait starts from this
    // value each time, so repeated turns do not add up.
    originalPosition = transform()->localPosition();
    WindowsManager::OnDeviceOrientationChanged.Add(this, &ScreenOrientationAnchor::OnOrientationChanged);
    OnOrientationChanged();
}

void ScreenOrientationAnchor::OnDestroyed() {
    WindowsManager::OnDeviceOrientationChanged.Remove(this, &ScreenOrientationAnchor::OnOrientationChanged);
    SceneBehaviourEx::OnDestroyed();
}

void ScreenOrientationAnchor::OnOrientationChanged() {
    engine::Ref<ScreenOrientationAnchor> self(this);
    engine::TweenEngine::delayedCall(
        gameObject(),
        [self] {
            if (auto* s = self.Get()) s->UpdateAnchor();
        },
        1);
}

void ScreenOrientationAnchor::UpdateAnchor() {
    auto* app = engine::Application::Current();
    // Both sizes serve as divisors below, so zero must not get past here.
    if (!app || app->device().screenWidth <= 0 || app->device().screenHeight <= 0) return;
    const float w = static_cast<float>(app->device().screenWidth), h = static_cast<float>(app->device().screenHeight);
    float x;
    if (IsPortraitOrientation()) {
        // With a reference ratio of 1.5 and a 1000x2000 screen, x = 200 becomes 200 * 1.5 / 2 =
        // 150.
        x = originalPosition.x * InstancesManager::Settings()->gameReferenceRatio() / (h / w);
    } else {
        const engine::Camera* cam =
            GuiSceneHooks::layerCamera ? GuiSceneHooks::layerCamera(gameObject(), false) : nullptr;
        // Half height times aspect: a size of 540 on 1920x1080 gives 540 / 1080 * 1920 = 960, plus
        // the offset. Without a camera just the offset is left.
        x = landscapeUIXOffset + (cam ? cam->orthographicSize() : 0.f) / h * w;
    }
    transform()->SetLocalPosition({std::nearbyint(x), originalPosition.y, originalPosition.z});
}

void ScreenOrientationVisible::OnCreate() {
    SceneBehaviourEx::OnCreate();
    WindowsManager::OnDeviceOrientationChanged.Add(this, &ScreenOrientationVisible::Apply);
    Apply();
}

void ScreenOrientationVisible::OnDestroyed() {
    WindowsManager::OnDeviceOrientationChanged.Remove(this, &ScreenOrientationVisible::Apply);
    SceneBehaviourEx::OnDestroyed();
}

void ScreenOrientationVisible::Apply() {
    // The subscription lasts until destruction, so an object that hid itself here can still be
    // shown by a later change.
    gameObject()->SetActive(IsPortraitOrientation() ? portraitVisible : landscapeVisible);
}

QM_COMPONENT(ScreenOrientationAnchor, "ScreenOrientationAnchor");
QM_COMPONENT(ScreenOrientationVisible, "ScreenOrientationVisible");

void ScreenOrientationAnchor::Describe(engine::Schema<ScreenOrientationAnchor>& s) {
    s.Field("landscapeUIXOffset", &ScreenOrientationAnchor::landscapeUIXOffset);
}

void ScreenOrientationVisible::Describe(engine::Schema<ScreenOrientationVisible>& s) {
    s.Field("landscapeVisible", &ScreenOrientationVisible::landscapeVisible);
    s.Field("portraitVisible", &ScreenOrientationVisible::portraitVisible);
    s.Field("desktopVisible", &ScreenOrientationVisible::desktopVisible);
}
