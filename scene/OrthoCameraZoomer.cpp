/*
 * Turns zoom and pan requests into the size and position of an orthographic camera. The ZoomImpl
 * and MoveImpl methods only record a wanted size or offset and raise a flag; ApplyZoom and
 * ApplyMove carry it out later. Positions go through ClampCameraPosition, which relies on
 * moveArea, and that area depends on the size, so a size change must be followed by UpdateMoveArea
 * before the camera is placed. Handlers of the start and stop events run the spring and the fling
 * as tweens, whose callbacks hold a checked reference because the zoomer may be gone when they
 * fire.
 */
#include "OrthoCameraZoomer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "InputManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

using engine::TweenEngine;
using engine::Vector2;
using engine::Vector3;

namespace {
// False for NaN and infinity as well as for zero and negative values.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
float Sign(float v) { return v < 0 ? -1.f : 1.f; }
}  // namespace

// ---- set-up

bool OrthoCameraZoomer::PostInit(bool restoreState, bool afterReinit) {
    // Every fitting subscribes them again.
    OnStartMove.Remove(this, &OrthoCameraZoomer::OnStartMoveFling);
    // Without the removal a repeated set-up would subscribe the handlers twice and start two
    // flings or springs for one gesture.
    OnStopMove.Remove(this, &OrthoCameraZoomer::OnStopMoveFling);
    OnStopZoom.Remove(this, &OrthoCameraZoomer::OnStopZoomSpring);
    return CameraZoomer::PostInit(restoreState, afterReinit);
}

// Derives the size limits from the camera's present size, which counts as 100 percent. With size
// 360 and targetZoom 50, orthoTarget is 720 and the limits are 360 and 720.
void OrthoCameraZoomer::InitialSetup() {
    auto* cam = Cam();
    if (!cam) return;
    orthoCurrent = toOrtho = orthoSource = cam->orthographicSize();
    orthoTarget = orthoSource * (100.f / targetZoom);
    initialPosition = CameraPosition();
    orthoMin = std::min(orthoSource, orthoTarget);
    orthoMax = std::max(orthoSource, orthoTarget);
    screenCenter =
        ResolutionShiftTouchPosition = {static_cast<float>(screenWidthShift), static_cast<float>(screenHeightShift)};
    const Vector2 centre = SensitiveAreaRect.center();
    // The same screen point is measured at both sizes to learn how far the centre drifts per unit
    // of size. The camera is changed only for the measurement and gets its source size back.
    const Vector3 atSource = WorldAt(centre, 1);
    cam->SetOrthographicSize(orthoTarget);
    const Vector3 atTarget = WorldAt(centre, 1);
    cam->SetOrthographicSize(orthoSource);
    const float span = orthoTarget - orthoSource;
    centerOfZoomShift =
        span == 0 ? Vector3{} : Vector3{(atTarget.x - atSource.x) / span, (atTarget.y - atSource.y) / span, 0};
    OnStartMove.Add(this, &OrthoCameraZoomer::OnStartMoveFling);
    OnStopMove.Add(this, &OrthoCameraZoomer::OnStopMoveFling);
    // Leaves room to over-zoom: with spring values 120 and 100 a smallest size of 360 becomes 300,
    // which is zoom 120. This comes after both limits are set and is skipped when zooming is
    // disabled.
    if (!disableZoom) orthoMin = orthoMin / (SpringTargetVal / SpringCalmVal);
    OnStopZoom.Add(this, &OrthoCameraZoomer::OnStopZoomSpring);
}

// A reason from the base class wins. The spring values must be finite and positive because
// InitialSetup divides by their ratio.
std::string OrthoCameraZoomer::RefusalReason() const {
    std::string why = CameraZoomer::RefusalReason();
    if (why.empty() && (!Positive(SpringTargetVal) || !Positive(SpringCalmVal)))
        why = "spring values " + std::to_string(SpringTargetVal) + " / " + std::to_string(SpringCalmVal);
    return why;
}

// ---- zoom

void OrthoCameraZoomer::SetFocus(Vector2 point) {
    ResolutionNormalizedShiftTouchPosition = {
        (point.x - ResolutionShiftTouchPosition.x) / SensitiveAreaRect.width * 2.f,
        (point.y - ResolutionShiftTouchPosition.y) / SensitiveAreaRect.height * 2.f};
}

// The size follows the ratio of finger distances, measured from the edge of a dead zone so that it
// does not jump when the zone is left. Starting at distance 100 with size 360 and threshold 10,
// distance 105 does nothing, 110 still gives 360 and 220 gives 180.
void OrthoCameraZoomer::ZoomImpl(Vector2 pos1, Vector2 pos2) {
    if (isZoomingOut) return;
    const float d = Vector2::Distance(pos1, pos2);
    // A start distance of zero marks a new pinch. It is recorded before the area check, so a pinch
    // begun outside the area already has its starting point.
    if (zoomStartDistance == 0) {
        zoomStartDistance = d;
        zoomStartValue = orthoCurrent;
    }
    if (!curIsFullScreen && (!SensitiveAreaRect.Contains(pos1) || !SensitiveAreaRect.Contains(pos2))) return;
    const float threshold = ZoomDistanceTreshold();
    if (std::abs(d - zoomStartDistance) < threshold) return;
    const float ref = d >= zoomStartDistance ? zoomStartDistance + threshold : zoomStartDistance - threshold;
    toOrtho = zoomStartValue * ref / d;
    if (toOrtho < orthoMin || toOrtho > orthoMax) {
        // Past a limit the pinch starts again from it, at the fingers' present distance.
        zoomStartDistance = d;
        zoomStartValue = toOrtho = toOrtho < orthoMin ? orthoMin : orthoMax;
    } else {
        lastFocusPoint = (pos1 + pos2) * 0.5f;
        SetFocus(lastFocusPoint);
    }
    isZooming = true;
}

// With orthoSource 360 a zoomValue of 2 asks for size 180. A zoomValue of 0 gives infinity, which
// is clamped to orthoMax.
bool OrthoCameraZoomer::AskSize(float zoomValue, bool& clamped) {
    const float size = orthoSource / zoomValue;
    if (std::isnan(size)) return false;
    clamped = size < orthoMin || size > orthoMax;
    toOrtho = size;
    if (clamped) toOrtho = zoomStartValue = size < orthoMin ? orthoMin : orthoMax;
    return true;
}

void OrthoCameraZoomer::ZoomImpl(float zoomValue, Vector2 focusPoint) {
    bool clamped = false;
    if (!AskSize(zoomValue, clamped)) return;
    // At a limit the previous focus is kept.
    if (!clamped) SetFocus(focusPoint);
    isZooming = true;
}

void OrthoCameraZoomer::ZoomInPointImpl(float zoomValue, Vector2 movePoint) {
    bool clamped = false;
    if (!AskSize(zoomValue, clamped)) return;
    // Set even when the size was clamped, since ApplyZoom still has to move the camera to the
    // point.
    isZooming = true;
    isZoomingInPoint = true;
    zoomMovePos = movePoint;
}

void OrthoCameraZoomer::ApplyZoom() {
    auto* cam = Cam();
    if (!cam || !isZooming || !Working()) return;
    // A zoom into a point goes on even at an unchanged size, because the camera may still have to
    // move.
    if (!isZoomingInPoint && cam->orthographicSize() == toOrtho) return;
    const Vector2 corner{SensitiveAreaRect.width, SensitiveAreaRect.height};
    // The corner must be read before the size changes; its difference from p1 tells how much the
    // half-extent shrank or grew.
    const Vector3 p0 = WorldAt(corner);
    cam->SetOrthographicSize(toOrtho);
    const float delta = toOrtho - orthoCurrent;
    orthoCurrent = toOrtho;
    const Vector3 p1 = WorldAt(corner);
    // The clamp below needs the area for the new size; the old one would hold the camera to the
    // limits of the previous view.
    UpdateMoveArea();
    Vector3 next;
    if (isZoomingInPoint) {
        next = {zoomMovePos.x, zoomMovePos.y, 0};
    } else {
        // Magnifying moves the camera towards the focus by the focus's share of the lost half-size, so the
        // content under the fingers stays put.
        const Vector3 c = CameraPosition();
        // Take a half-width going from 360 to 180, focus 0.5 and no drift: the camera moves 180 *
        // 0.5 = 90 towards the focus. The focus was 180 from the old centre and is now 90 + 0.5 *
        // 180 = 180 from it, so it stays in place.
        const Vector2 n = ResolutionNormalizedShiftTouchPosition;
        const float a = std::abs(delta);
        next = {c.x + a * centerOfZoomShift.x - std::abs(p1.x - p0.x) * Sign(delta) * n.x,
                c.y + a * centerOfZoomShift.y - std::abs(p1.y - p0.y) * Sign(delta) * n.y,
                c.z + a * centerOfZoomShift.z};
    }
    ClampCameraPosition(next);
    currentZoom = orthoSource / orthoCurrent * 100.f;
    RaiseZoom(orthoCurrent, orthoSource, orthoTarget);
}

// The base class resets first, then the stop is reported with the final size. The spring also ends
// here.
void OrthoCameraZoomer::ResetZoom() {
    CameraZoomer::ResetZoom();
    RaiseStopZoom(orthoCurrent, orthoSource, orthoTarget);
}

void OrthoCameraZoomer::OnStopZoomSpring(float, float, float) {
    // A little slack: the spring's last step lands on the calm value only up to rounding.
    if (currentZoom <= SpringCalmVal + 1e-3f) return;
    TakeBoost(Boost::Zoom);
    // A spring still running would compete with the new one for the size.
    TweenEngine::cancel(leanTweenIDSpring);
    engine::Ref<OrthoCameraZoomer> self = this;
    leanTweenIDSpring = TweenEngine::value(gameObject(), currentZoom, SpringCalmVal, 0.2f)
                            .setOnUpdate([self](float v) {
                                if (self) self->Zoom(v, self->lastFocusPoint);
                            })
                            .setOnComplete([self] {
                                if (!self) return;
                                // Cleared before ResetZoom, which reports another zoom stop. That
                                // stop finds the zoom at the calm value and starts no further
                                // spring.
                                self->leanTweenIDSpring = -1;
                                self->ResetZoom();
                            })
                            .uniqueId();
}

// ---- pan and fling

bool OrthoCameraZoomer::NothingToPan() const {
    // Both conditions are needed: at any other zoom a pan is accepted even if the move area is
    // empty.
    return std::abs(currentZoom - 100.f) < 1e-4f && moveArea.width <= 1e-4f && moveArea.height <= 1e-4f;
}

// Returns true only for the call that starts the move. The first call normally just records the
// position; once the finger has travelled the threshold the move starts from there, so the
// distance spent in the dead zone is not applied as a jump.
bool OrthoCameraZoomer::MoveImpl(Vector2 position, bool useSensitiveArea, bool ignoreTreshold) {
    if (!Working() || NothingToPan()) return false;
    if (useSensitiveArea && !SensitiveAreaRect.Contains(position)) {
        isMoving = isMoveStarted = false;
        return false;
    }
    if (!isMoveStarted) {
        if (lastMovePosition == Vector2{}) lastMovePosition = position;
        if (ignoreTreshold || Vector2::Distance(lastMovePosition, position) >= ZoomDistanceTreshold()) {
            isMoveStarted = true;
            lastMovePosition = position;
            RaiseStartMove(position);
            return true;
        }
        return false;
    }
    if (Vector2::Distance(lastMovePosition, position) > 1.f) {
        // Previous minus current, so the camera goes against the finger and the content goes with
        // it: a finger moving from x 300 to 310 gives -10.
        const Vector2 delta = lastMovePosition - position;
        lastMovePosition = position;
        // One out, one in keeps the five entries seeded at the start of the move. After a rest has
        // emptied the queue it holds just the latest delta.
        if (!PushPositions.empty()) PushPositions.pop_front();
        PushPositions.push_back(delta);
        const Vector3 c = CameraPosition();
        lastTouchMetrics = WorldAt(screenCenter).xy() + delta - c.xy();
        isMoving = true;
    } else {
        // The finger rested: a release now is no fling.
        PushPositions.clear();
    }
    return false;
}

void OrthoCameraZoomer::MoveRelativeImpl(Vector2 direction) {
    if (!Working() || NothingToPan()) return;
    // Raised before the length check, so a direction of length 1 or less reports a start without
    // moving the camera.
    RaiseStartMove({0, 0});
    if (direction.Magnitude() <= 1.f) return;
    lastTouchMetrics = WorldAt(screenCenter).xy() + direction - CameraPosition().xy();
    isMoving = true;
}

void OrthoCameraZoomer::ApplyMove() {
    if (!isMoving || !Working()) return;
    ClampCameraPosition(CameraPosition() + Vector3(lastTouchMetrics));
    // Cleared so that another call without a new delta does not apply the same offset again. The
    // event then carries the position after clamping, not the one asked for.
    lastTouchMetrics = {};
    OnMove.Raise(CameraPosition().xy());
}

// Skips the area check and the threshold, yet the call that starts a move only sets the reference
// position; later calls move the camera.
void OrthoCameraZoomer::MoveFromHint(Vector2 position) {
    if (!Working()) return;
    MoveImpl(position, false, true);
    ApplyMove();
}

void OrthoCameraZoomer::OnStartMoveFling(Vector2) {
    auto* im = InstancesManager::InputManager();
    if (!im || !im->ZoomObjectIsContains(this)) return;
    // Zero deltas fill the queue so that nothing from an earlier pan can feed this fling. A fling
    // in progress is stopped, and its boost is released here because that otherwise happens on
    // completion.
    PushPositions.assign(5, Vector2{});
    TweenEngine::cancel(leanTweenIDInertia);
    ReleaseBoost(Boost::Fling);
    leanTweenIDInertia = -1;
}

// Flings by the longest recent delta rather than the last, so a finger that slows just before
// lifting still throws the view. A longest delta of (-40, 0) aims 100 units left of the centre; an
// empty queue or a delta within the threshold gives no fling.
void OrthoCameraZoomer::OnStopMoveFling(Vector2) {
    auto* im = InstancesManager::InputManager();
    if (!im || !im->ZoomObjectIsContains(this)) return;
    std::vector<Vector2> deltas(PushPositions.begin(), PushPositions.end());
    PushPositions.clear();
    if (deltas.empty()) return;
    // Longest first; equal lengths keep their order in the queue.
    std::stable_sort(deltas.begin(), deltas.end(), [](Vector2 a, Vector2 b) { return a.Magnitude() > b.Magnitude(); });
    const Vector2 longest = deltas.front();
    if (longest.Magnitude() <= ZoomDistanceTreshold()) return;
    TakeBoost(Boost::Fling);
    const Vector3 from = CameraPosition();
    const Vector2 aim = WorldAt(screenCenter).xy() + longest * 2.5f;
    engine::Ref<OrthoCameraZoomer> self = this;
    leanTweenIDInertia = TweenEngine::value(gameObject(), from, Vector3{aim.x, aim.y, from.z}, 1.5f)
                             .setEase(engine::EaseType::easeOutQuint)
                             .setOnUpdate([self](Vector3 v) {
                                 if (!self) return;
                                 // Each step is clamped, so a fling aimed beyond the area stops at
                                 // its edge while the tween runs out.
                                 self->ClampCameraPosition(v);
                                 self->OnMove.Raise(self->CameraPosition().xy());
                             })
                             .setOnComplete([self] {
                                 if (!self) return;
                                 self->leanTweenIDInertia = -1;
                                 self->ReleaseBoost(Boost::Fling);
                                 self->MakePixelPerfect();
                             })
                             .uniqueId();
}

// ---- move area and clamping

void OrthoCameraZoomer::UpdateMoveArea() {
    auto* cam = Cam();
    if (!cam) return;
    // The camera is put at x and y zero for the measurement, so the viewport corners read as plain
    // extents, and is put back at the end. With content from -500 to 500 and a half-width of 360,
    // x is -140 and the width 140 + 140 = 280, which allows -140 to 140.
    const Vector3 keep = CameraPosition();
    SetCameraPosition({0, 0, keep.z});
    const Vector3 low = cam->ViewportToWorldPoint({0, 0, 0});
    const Vector3 high = cam->ViewportToWorldPoint({1, 1, 1});
    const float x = LeftBottomPoint.x - low.x;
    const float y = LeftBottomPoint.y - low.y;
    const float width = RightTopPoint.x - high.x + std::abs(x);
    const float height = RightTopPoint.y - high.y + std::abs(y);
    // Negative extents become zero because std::clamp needs a lower bound that does not exceed the
    // upper one.
    moveArea = {x, y, std::max(width, 0.f), std::max(height, 0.f)};
    SetCameraPosition(keep);
}

void OrthoCameraZoomer::ClampCameraPosition(Vector3 newPosition) {
    float x = newPosition.x, y = newPosition.y;
    if (x < moveArea.x || x > moveArea.xMax()) x = std::clamp(x, moveArea.x, moveArea.xMax());
    if (y < moveArea.y || y > moveArea.yMax()) y = std::clamp(y, moveArea.y, moveArea.yMax());
    // The camera keeps its own depth: a zoom-in-point asks for z 0, where the near plane would cut the scene.
    SetCameraPosition({std::nearbyint(x), std::nearbyint(y), CameraPosition().z});
}

// ---- moves and follows

void OrthoCameraZoomer::MoveToPoint(Vector3 point) {
    if (FollowID >= 0) CancelFollowOrMove();
    ClampCameraPosition({point.x, point.y, CameraPosition().z});
}

void OrthoCameraZoomer::MoveToPoint(Vector3 point, float time) {
    if (FollowID >= 0) CancelFollowOrMove();
    const Vector3 from = CameraPosition();
    const Vector3 to{point.x, point.y, from.z};
    engine::Ref<OrthoCameraZoomer> self = this;
    TweenEngine::delayedCall(
        gameObject(),
        [self, from, to, time] {
            if (!self) return;
            // The lambda does not capture this, so FollowID is shared by the zoomers, not kept per
            // object: starting a move or follow on one cancels that of another.
            FollowID = TweenEngine::value(self->gameObject(), from, to, time)
                           .setOnUpdate([self](Vector3 v) {
                               if (self) self->ClampCameraPosition(v);
                           })
                           .uniqueId();
        },
        1);
}

// Follows in legs: each tween heads for where the target was when the leg began, and its
// completion starts the next towards the new position. The chain ends when it is cancelled or when
// the zoomer or the target is gone.
void OrthoCameraZoomer::FollowTransform(engine::Transform* trans, float time) {
    if (!trans) return;
    if (FollowID >= 0) CancelFollowOrMove();
    const Vector3 from = CameraPosition();
    const Vector3 at = trans->position();
    engine::Ref<OrthoCameraZoomer> self = this;
    engine::Ref<engine::Transform> target = trans;
    FollowID = TweenEngine::value(gameObject(), from, Vector3{at.x, at.y, from.z}, time)
                   .setOnUpdate([self](Vector3 v) {
                       if (self) self->ClampCameraPosition(v);
                   })
                   .setOnComplete([self, target, time] {
                       // This leg is over: nothing to cancel before the next one.
                       FollowID = -1;
                       if (self && target) self->FollowTransform(target.Get(), time);
                   })
                   .uniqueId();
}

void OrthoCameraZoomer::CancelFollowOrMove() {
    TweenEngine::cancel(FollowID);
    FollowID = -1;
}

// ---- helpers and life cycle

Vector3 OrthoCameraZoomer::WorldAt(Vector2 screen, float depth) const {
    // Gives the zero vector when there is no camera.
    auto* cam = Cam();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, depth}) : Vector3{};
}

// The stored ids no longer name running tweens, so they are forgotten. The fling's boost is
// released because its completion will not do it.
void OrthoCameraZoomer::OnObjectTweensCancelled() {
    leanTweenIDInertia = -1;
    leanTweenIDSpring = -1;
    ReleaseBoost(Boost::Fling);
    FollowID = -1;
}

void OrthoCameraZoomer::OnDestroyed() {
    // Cancelled before the base class tears down, so neither tween goes on driving a destroyed
    // zoomer.
    TweenEngine::cancel(leanTweenIDInertia);
    TweenEngine::cancel(leanTweenIDSpring);
    leanTweenIDInertia = leanTweenIDSpring = -1;
    CameraZoomer::OnDestroyed();
}

QM_COMPONENT(OrthoCameraZoomer, "OrthoCameraZoomer");

// Adds just the two spring values to the base fields; the sizes and the move area are worked out
// at run time.
void OrthoCameraZoomer::Describe(engine::Schema<OrthoCameraZoomer>& s) {
    s.Base<CameraZoomer>()
        .Field("SpringTargetVal", &OrthoCameraZoomer::SpringTargetVal)
        .Field("SpringCalmVal", &OrthoCameraZoomer::SpringCalmVal);
}
