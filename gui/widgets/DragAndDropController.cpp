#include "DragAndDropController.h"

#include <algorithm>
#include <cmath>

#include "GuiSceneHooks.h"
#include "core/startup/Platformer.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Input.h"

void DragAndDropController::Start() {
    dragThreshold = 10.f * Platformer::CurRetinaScale();
    if (BoundsExtents != engine::Vector3{}) bounds = engine::Bounds(BoundsCenter, BoundsExtents * 2.f);
    if (GuiSceneHooks::subscribeSink)
        unsubscribe_ = GuiSceneHooks::subscribeSink(
            gameObject(), {[this](engine::GameObject* o) { Press(o); }, [this](engine::GameObject* o) { DragStep(o); },
                           [this](engine::GameObject* o) { Release(o); }});
    engine::Camera* cam = GuiSceneHooks::layerCamera ? GuiSceneHooks::layerCamera(gameObject(), true) : nullptr;
    viewCamera = engine::Ref<engine::Camera>(cam ? cam : engine::Camera::main());
}

void DragAndDropController::SetEnabled(bool value) {
    engine::Behaviour::SetEnabled(value);
    if (!value) wasDownCall = isDragThresholdOver = false;
}

void DragAndDropController::OnDisable() { wasDownCall = isDragThresholdOver = false; }

void DragAndDropController::OnDestroyed() {
    if (unsubscribe_) unsubscribe_();
    unsubscribe_ = nullptr;
    OnStart.Clear();
    OnDrag.Clear();
    OnFinish.Clear();
    OnDown.Clear();
    OnClick.Clear();
    SceneBehaviourEx::OnDestroyed();
}

void DragAndDropController::ResetPosition() { transform()->SetPosition(startPosition); }

engine::Vector3 DragAndDropController::FingerWorld() const {
    const engine::Vector3 screen =
        engine::Input::touchCount() > 0
            ? engine::Vector3{engine::Input::GetTouch(0).position.x, engine::Input::GetTouch(0).position.y, 0}
            : engine::Input::mousePosition();
    const engine::Camera* cam = viewCamera.Get();
    if (!cam) return screen;
    const float depth = transform()->position().z - cam->transform()->position().z;
    return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void DragAndDropController::Press(engine::GameObject*) {
    if (!enabled()) return;
    OnDown.Raise();
    const engine::Vector3 finger = FingerWorld();
    startPosition = transform()->position();
    startInputPosition = finger;
    deltaPosition = {finger.x - startPosition.x, finger.y - startPosition.y, 0};
    wasDownCall = true;
}

void DragAndDropController::DragStep(engine::GameObject* sender) {
    if (!enabled()) return;
    if (!wasDownCall) Press(sender);
    if (!isDragThresholdOver) {
        const engine::Vector3 finger = FingerWorld();
        const float dx = finger.x - startInputPosition.x, dy = finger.y - startInputPosition.y;
        if (std::sqrt(dx * dx + dy * dy) < dragThreshold) return;
        isDragThresholdOver = true;
        OnStart.Raise();
        if (!isDragThresholdOver) return;  // a listener disabled the drag
    }
    transform()->SetPosition(GetDragPosition(zOffset));
    OnDrag.Raise();
}

void DragAndDropController::Release(engine::GameObject*) {
    if (!enabled()) return;
    if (!isDragThresholdOver) {
        OnClick.Raise();
        return;
    }
    transform()->SetPosition(GetDragPosition(0));
    wasDownCall = isDragThresholdOver = false;
    OnFinish.Raise();
}

engine::Vector3 DragAndDropController::GetDragPosition(float offset) const {
    const engine::Vector3 finger = FingerWorld();
    engine::Vector3 p = transform()->position();
    if (moveX) {
        p.x = finger.x - deltaPosition.x;
        if (restrictMovePosition) p.x = std::clamp(p.x, bounds.min().x, bounds.max().x);
    }
    if (moveY) {
        p.y = finger.y - deltaPosition.y;
        if (restrictMovePosition) p.y = std::clamp(p.y, bounds.min().y, bounds.max().y);
    }
    p.z = startPosition.z + offset;
    return p;
}

QM_COMPONENT(DragAndDropController, "DragAndDropController");

void DragAndDropController::Describe(engine::Schema<DragAndDropController>& s) {
    s.Field("zOffset", &DragAndDropController::zOffset).Field("moveX", &DragAndDropController::moveX);
    s.Field("moveY", &DragAndDropController::moveY);
    s.Field("restrictMovePosition", &DragAndDropController::restrictMovePosition);
    s.Field("boundsCenter", &DragAndDropController::BoundsCenter);
    s.Field("boundsExtents", &DragAndDropController::BoundsExtents);
}
