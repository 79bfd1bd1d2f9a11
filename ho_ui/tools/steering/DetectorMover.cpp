/*
 * Turns the first touch into a position for the mover on each update, then brings the detector it
 * carries back inside limits measured at the detector's own centre. A press starts a drag, later
 * updates add the finger's step or jump to it, and a detector resting on a limit makes the scene's
 * zoomer pan. The limits come from outside through CalculateClampPositions and must be computed
 * again whenever the detector's area changes. The update subscription follows the enabled state,
 * which lets the night flashlight's mover ride passively on another tool.
 */
#include "DetectorMover.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Input.h"
#include "platform/engine/scenes/Time.h"
#include "platform/ui/panels/UIPanel.h"
#include "scene/CameraZoomer.h"
#include "scene/InputManager.h"
#include "scene/OrthoCameraZoomer.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

QM_COMPONENT(DetectorMover, "DetectorMover");

namespace {

engine::Camera* MoverGuiLayerCamera() {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    return gui ? gui->GetMainCamera() : nullptr;
}

// The finger of the drag: the first touch (screen pixels).
engine::Vector3 MoverPointer() {
    if (engine::Input::touchCount() == 0) return {};
    const auto p = engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0};
}

}  // namespace

void DetectorMover::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Scaled once here, so a template's 60 becomes 120 at a retina scale of 2, in the same pixels
    // as the touch positions.
    TouchRadiusInPix *= Platformer::CurRetinaScale();
}

void DetectorMover::OnEnable() {
    SceneBehaviourEx::OnEnable();
    guiCamera = MoverGuiLayerCamera();
    if (auto* cam = guiCamera.Get()) {
        const engine::Rect r = cam->pixelRect();
        MoveTo({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
    }
    // Dropping the old subscription first keeps a repeated enable from running OnUpdate twice per
    // frame.
    InstancesManager::OnUpdate.Remove(update_);
    update_ = InstancesManager::OnUpdate.Add([this] { OnUpdate(); });
}

void DetectorMover::OnDisable() {
    SceneBehaviourEx::OnDisable();
    InstancesManager::OnUpdate.Remove(update_);
    update_ = {};
}

void DetectorMover::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    InstancesManager::OnUpdate.Remove(update_);
    update_ = {};
}

// A side absent from the map becomes 0. Only the coordinate that matters for a side is kept: x for
// left and right, y for top and bottom.
void DetectorMover::CalculateClampPositions(const std::map<WorldSide, engine::Vector2>& moveAreas) {
    auto at = [&](WorldSide s) {
        const auto it = moveAreas.find(s);
        return it != moveAreas.end() ? it->second : engine::Vector2{};
    };
    ClampPositions[WorldSide::Left] = at(WorldSide::Left).x;
    ClampPositions[WorldSide::Right] = at(WorldSide::Right).x;
    ClampPositions[WorldSide::Top] = at(WorldSide::Top).y;
    ClampPositions[WorldSide::Bottom] = at(WorldSide::Bottom).y;
}

// The limits apply to the detector, but it is the mover that gets moved, so the detector's
// correction is added to the mover. With the mover at x 10, its detector at 12 and the clamped
// point at 11, the mover goes to 9 and the offset of 2 survives.
engine::Vector3 DetectorMover::ClampPositionsFunc() {
    auto* cam = guiCamera.Get();
    auto* detector = GetDetector();
    const engine::Vector3 mover = transform()->position();
    if (!cam || !detector) return mover;
    const engine::Vector3 d = detector->transform()->position();
    engine::Vector3 s = cam->WorldToScreenPoint(d);
    const float left = ClampPositions[WorldSide::Left], right = ClampPositions[WorldSide::Right];
    const float bottom = ClampPositions[WorldSide::Bottom], top = ClampPositions[WorldSide::Top];
    // Limits that cross (a box smaller than the detector) hold it at their middle.
    s.x = left <= right ? std::clamp(s.x, left, right) : (left + right) * 0.5f;
    s.y = bottom <= top ? std::clamp(s.y, bottom, top) : (bottom + top) * 0.5f;
    const engine::Vector3 w = cam->ScreenToWorldPoint(s);
    return {mover.x - d.x + w.x, mover.y - d.y + w.y, mover.z};
}

void DetectorMover::Clamp() {
    // Four zeros stand for limits not yet computed; clamping to them would drag the detector into
    // the screen's corner.
    const bool unset = ClampPositions[WorldSide::Left] == 0 && ClampPositions[WorldSide::Right] == 0 &&
                       ClampPositions[WorldSide::Top] == 0 && ClampPositions[WorldSide::Bottom] == 0;
    if (!unset) transform()->SetPosition(ClampPositionsFunc());
}

void DetectorMover::BeginDrag() {
    IsDrag = true;
    firstPosition = firstDragPosition = MoverPointer();
    MoveTo(firstPosition);
    Clamp();
}

void DetectorMover::MoveTo(engine::Vector3 p) {
    auto* cam = guiCamera.Get();
    if (!cam) return;
    const engine::Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    transform()->SetPosition({w.x, w.y, transform()->position().z});
    // The world position was set at the camera's depth handling of z 0, so the local z is
    // flattened afterwards to keep the mover in its parent's plane.
    const engine::Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({local.x, local.y, 0});
}

void DetectorMover::FinishDrag() {
    IsDrag = false;
    firstPosition = firstDragPosition = {};
    auto* detector = GetDetector();
    auto* zoom = detector ? detector->CameraZoom() : nullptr;
    if (!zoom) return;
    // The zoomer may have stopped short of the requested pan, so the next edge pan starts from
    // where it really stands.
    const engine::Vector3 at = zoom->transform()->position();
    firstMovePosition = {at.x, at.y};
    zoom->ResetMove(firstMovePosition);
}

void DetectorMover::OnUpdate() {
    auto* im = InstancesManager::InputManager();
    if ((im && im->IsOverUI()) || engine::Input::touchCount() == 0 || TouchRadiusInPix <= 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // A second finger put down during a drag does not restart it.
    if (touch.phase == engine::TouchPhase::Began && engine::Input::touchCount() == 1) BeginDrag();
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) FinishDrag();
    if (!IsDrag) return;
    auto* cam = guiCamera.Get();
    if (!cam) return;
    const engine::Vector3 pointer = MoverPointer();
    // Measured from the drag's start and not from the last step, so a slow drag still gets out of
    // the dead zone. This return leaves firstPosition alone, so the next accepted step also covers
    // the movement held back here.
    if ((pointer - firstDragPosition).Magnitude() < CameraZoomer::ZoomDistanceTreshold()) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(transform()->position());
    if ((engine::Vector3{screen.x, screen.y, 0} - pointer).Magnitude() <= TouchRadiusInPix) {
        // Both points are converted to world space and only their difference is added, so the
        // detector keeps its offset from the finger instead of snapping under it.
        const engine::Vector3 from = cam->ScreenToWorldPoint(firstPosition), to = cam->ScreenToWorldPoint(pointer);
        const engine::Vector3 p = transform()->position();
        transform()->SetPosition({p.x + to.x - from.x, p.y + to.y - from.y, p.z});
    } else {
        MoveTo(pointer);
    }
    Clamp();
    // The next step is measured from here; without this the whole drag would be added again on
    // each update.
    firstPosition = pointer;
    auto* detector = GetDetector();
    if (!detector) return;
    engine::Vector2 shift = detector->FormingShifting();
    if (shift.x == 0 && shift.y == 0) return;
    // Pushed against the left limit at a retina scale of 2, the shift is -2; a frame of 0.02
    // seconds scales it by 10 to -20, and subtracting it raises the zoomer's target x by 20.
    shift = shift * (engine::Time::deltaTime() * EdgePanSpeed);
    firstMovePosition = firstMovePosition - shift;
    if (auto* zoom = detector->CameraZoom()) zoom->MoveFromHint(firstMovePosition);
}

void DetectorMover::MountMover(engine::GameObject* object) {
    auto* light = HOFlashLightHint::Instance();
    auto* mover = light ? light->Mover() : nullptr;
    if (!mover || !object) return;
    // Disabled so that it stops reading touches itself; from here on it moves only with its new
    // parent.
    mover->SetEnabled(false);
    mover->transform()->SetParent(object->transform(), false);
    mover->transform()->SetLocalPosition({});
}

void DetectorMover::UnMountMover() {
    auto* light = HOFlashLightHint::Instance();
    auto* mover = light ? light->Mover() : nullptr;
    auto* detector = GetDetector();
    auto* layers = InstancesManager::SceneLayersManager();
    if (!mover || !detector || !layers || !layers->GetSceneLayer()) return;
    mover->SetEnabled(true);
    auto* lightDetector = mover->GetDetector();
    auto* cam = lightDetector ? lightDetector->GUICamera() : nullptr;
    // The screen point is taken before the parent changes, because it decides which panel receives
    // the mover.
    const engine::Vector3 at = cam ? cam->WorldToScreenPoint(mover->transform()->position()) : engine::Vector3{};
    if (auto* panel = light->GetSuitablePanel(at)) mover->transform()->SetParent(panel->transform(), true);
    mover->transform()->SetLocalPosition({});
    mover->transform()->SetLocalRotation({});
}

void DetectorMover::Describe(engine::Schema<DetectorMover>& s) {
    s.Field("Detector", &DetectorMover::Detector).Field("TouchRadiusInPix", &DetectorMover::TouchRadiusInPix);
}
