/*
 * Fits an orthographic camera to a content area and lets gestures, scripts and tweens zoom and pan
 * it, with 100 as the fitted zoom. Init measures the viewport, picks the orientation's entry and
 * applies its profile; PostInit must follow, as it derives the corners, may restore a saved view
 * and clamps the position. Zoom steps are computed, applied and then copied to the replicated
 * cameras. The moving and zooming flags decide which events go out and when battery boosts are
 * given back. The current zoomer and the zoom holders are shared, and a zoomer enabled while
 * another is current does not take over.
 */
#include "CameraZoomer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "InputManager.h"
#include "SceneLayer.h"
#include "SceneLayersManager.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/timers/BaseGameController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/DelayedCalls.h"
#include "platform/tween/TweenEngine.h"

using engine::Vector2;
using engine::Vector3;

namespace {
const char* OrientationName(DeviceScreenOrientation o) {
    switch (o) {
        case DeviceScreenOrientation::Landscape:
            return "Landscape";
        case DeviceScreenOrientation::Portrait:
            return "Portrait";
        default:
            return "Unknown";
    }
}

// The window manager's orientation; before it has sampled the screen, the screen's own.
DeviceScreenOrientation ScreenOrientation() {
    auto* wm = InstancesManager::WindowsManager();
    if (wm && wm->CurrentOrientation() != DeviceScreenOrientation::Unknown) return wm->CurrentOrientation();
    auto* app = engine::Application::Current();
    // Without an application there is no screen to measure, and Unknown makes Init leave the view
    // unfitted.
    if (!app) return DeviceScreenOrientation::Unknown;
    // The comparison is strict, so a square screen counts as portrait.
    return app->device().screenWidth > app->device().screenHeight ? DeviceScreenOrientation::Landscape
                                                                  : DeviceScreenOrientation::Portrait;
}

// Infinity would pass the plain comparison with 0, so finiteness is tested as well; NaN, zero and
// negative values fail too.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// Stream output drops trailing zeros: 100 is logged as "100", where std::to_string would give
// "100.000000".
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// ---- static operations

float CameraZoomer::ZoomDistanceTreshold() { return 10.f * Platformer::CurRetinaScale(); }

// The comparison is exact and works both ways: a zoom below 100 also counts as something to zoom
// out from.
bool CameraZoomer::CanMakeZoomOut() {
    auto* z = Instance();
    return z && z->currentZoom != 100;
}

// Each holder is listed once, however often it asks, so one RunZoom takes back all its StopZoom
// calls. The first holder switches the zoomer off, and later ones only lengthen the list.
void CameraZoomer::StopZoom(engine::GameObject* holder) {
    auto* z = Instance();
    if (!z || std::any_of(ZoomHolders.begin(), ZoomHolders.end(), [holder](auto& h) { return h.Get() == holder; }))
        return;
    ZoomHolders.emplace_back(holder);
    z->isEnabled = false;
}

void CameraZoomer::RunZoom(engine::GameObject* holder) {
    auto* z = Instance();
    if (!z || ZoomHolders.empty()) return;
    // Empty references go too, so a holder destroyed without calling RunZoom does not keep the
    // zoom off once another one calls it. With holders A and B, RunZoom(A) leaves the zoomer off
    // until B is released.
    std::erase_if(ZoomHolders, [holder](auto& h) { return !h || h.Get() == holder; });
    if (ZoomHolders.empty()) z->isEnabled = true;
}

void CameraZoomer::CopyCameraParameters(const engine::Camera* src, engine::Camera* dst) {
    if (src && dst) dst->SetOrthographicSize(src->orthographicSize());
}

// ---- properties

void CameraZoomer::SetCurrentZoom(float value) {
    // Setting the value it already has does nothing, so no boost is taken and no zoom step runs.
    if (value == currentZoom) return;
    // The value is a percentage applied in one step, with ResetZoom ending the gesture straight
    // away. The boost is therefore held only for this call, unless a zoom-out is running and still
    // needs it.
    TakeBoost(Boost::Zoom);
    Zoom(value, Vector2{0, 0});
    ResetZoom();
    // A refused or disabled zoom never set the flags that make ResetZoom give the boost back.
    if (!isZooming && !isZoomingOut) ReleaseBoost(Boost::Zoom);
}

// ---- gestures

void CameraZoomer::Move(Vector2 position, bool UseSensitiveAreaRect) {
    if (!Working() || !canMove) return;
    // An entry marked full screen ignores the sensitive area whatever the caller asks. The boost
    // is taken only when MoveImpl returns true, so a refused pan costs nothing.
    if (MoveImpl(position, UseSensitiveAreaRect && !curIsFullScreen, false)) TakeBoost(Boost::Pan);
    ApplyMove();
}

// Ends a pan. The stored touch data and the boost are cleared even when no pan is flagged; the
// stop event and the snap to whole positions come only after a real one.
void CameraZoomer::ResetMove(Vector2 pos) {
    lastMovePosition = {};
    lastTouchMetrics = {};
    // A pan that left the sensitive area lost its flags but still holds its boost.
    ReleaseBoost(Boost::Pan);
    if (!isMoveStarted && !isMoving) return;
    RaiseStopMove(pos);
    isMoving = false;
    isMoveStarted = false;
    if (currentZoom == 100) MakePixelPerfect();
}

void CameraZoomer::Zoom(Vector2 pos1, Vector2 pos2) {
    if (!Working()) return;
    ZoomImpl(pos1, pos2);
    // The order matters: the replicated cameras copy this camera's size, so the step has to be
    // applied first.
    ApplyZoom();
    CopyCameraParameters();
}

void CameraZoomer::ResetZoom() {
    // A zoom-out that has set only isZoomingOut is not ended here; ZoomOutFinished clears that
    // flag itself.
    if (!isZooming && !isZoomingInPoint) return;
    zoomStartDistance = 0;
    // The size now reached becomes the base value for the next zoom gesture.
    if (auto* cam = Cam()) zoomStartValue = cam->orthographicSize();
    isZooming = false;
    isZoomingInPoint = false;
    ReleaseBoost(Boost::Zoom);
    if (currentZoom == 100) MakePixelPerfect();
}

// ---- scripted operations

void CameraZoomer::Zoom(float zoomValue, Vector2 focusPoint) {
    if (!Working()) return;
    // Callers give percent and the implementation takes a factor: 150 becomes 1.5.
    ZoomImpl(zoomValue / 100.f, focusPoint);
    ApplyZoom();
    CopyCameraParameters();
}

void CameraZoomer::ZoomInPoint(float zoomValue, Vector2 movePoint) {
    if (!Working()) return;
    // A zoom already under way holds its own boost, so one is taken only for the first step of a
    // new zoom.
    if (!isZooming && !isZoomingOut && !isZoomingInPoint) TakeBoost(Boost::Zoom);
    ZoomInPointImpl(zoomValue / 100.f, movePoint);
    ApplyZoom();
    CopyCameraParameters();
}

// Unlike Move, a scripted move takes no pan boost and knows no sensitive area.
void CameraZoomer::MoveRelative(Vector2 direction) {
    if (!Working() || !canMove) return;
    MoveRelativeImpl(direction);
    ApplyMove();
}

void CameraZoomer::ClampCameraPosition() { ClampCameraPosition(CameraPosition()); }

float CameraZoomer::ZoomOut(float zoomTime) {
    engine::Tween discarded;
    return ZoomOut(discarded, zoomTime);
}

float CameraZoomer::ZoomOut(engine::Tween& tween, float zoomTime) {
    return ZoomOut(tween, {SensitiveAreaRect.width * 0.5f, SensitiveAreaRect.height * 0.5f}, zoomTime);
}

float CameraZoomer::ZoomOut(Vector2 focusPoint, float zoomTime) {
    engine::Tween discarded;
    return ZoomOut(discarded, focusPoint, zoomTime);
}

float CameraZoomer::ZoomOut(engine::Tween& tween, Vector2 focusPoint, float zoomTime) {
    // Only a started zoom-out counts as zooming: a flag left set for nothing would make the input manager
    // treat the next touch as part of a gesture.
    const float time = ZoomOutImpl(focusPoint, zoomTime, tween);
    if (isZoomingOut) isZooming = true;
    return time;
}

float CameraZoomer::ZoomOutImpl(Vector2 focusPoint, float zoomTime, engine::Tween& tween) {
    // At 100 there is nothing to animate: the caller's tween stays untouched and the returned time
    // is 0.
    if (currentZoom == 100) return 0;
    engine::Ref<CameraZoomer> self = this;
    const Vector2 centre{SensitiveAreaRect.width * 0.5f, SensitiveAreaRect.height * 0.5f};
    // The caller's focus point is used only if the target zoom lies below 100; otherwise the
    // zoom-out runs around the middle of the area.
    const Vector2 p = targetZoom < 100 ? focusPoint : centre;
    // Each tween step goes through the scripted Zoom, so steps are skipped while the zoomer is not
    // working. The callbacks hold a Ref and test it, because the tween may outlive the zoomer.
    tween = engine::TweenEngine::value(gameObject(), currentZoom, 100.f, zoomTime)
                .setOnUpdate([self, p](float v) {
                    if (self) self->Zoom(v, p);
                })
                .setOnComplete([self] {
                    if (self) self->ZoomOutFinished();
                });
    isZoomingOut = true;
    TakeBoost(Boost::Zoom);
    return zoomTime;
}

// Zooms out to 100 while moving the camera to a screen point, and returns the time it will take.
// Away from 100 one tween does both; at 100 a second tween only scrolls. Each path, with or
// without a tween, ends in ZoomOutFinished, so listeners can rely on the finished event unless the
// tween is cancelled.
float CameraZoomer::ZoomOutInPoint(Vector2 movePoint, float zoomOutTime, float scrollTime) {
    CancelObjectTweens();
    isZoomingOut = true;
    auto* cam = Cam();
    const Vector2 centre = SensitiveAreaRect.center();
    const Vector2 off = movePoint - centre;
    // The squared length is compared, so an offset under 0.00001 pixels counts as already centred.
    if (currentZoom == 100 && off.x * off.x + off.y * off.y < 1e-10f) {
        ZoomOutFinished();
        return 0;
    }
    if (!cam) {
        ZoomOutFinished();
        return 0;
    }
    // The target is turned into world coordinates before anything moves, since the conversion
    // depends on the current view.
    const Vector3 endW = cam->ScreenToWorldPoint({movePoint.x, movePoint.y, 0});
    const Vector2 end{endW.x, endW.y};
    const Vector3 camPos = CameraPosition();
    const Vector2 start{camPos.x, camPos.y};
    const float startZoom = currentZoom;
    const float diagonal = Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)).Magnitude();
    engine::Ref<CameraZoomer> self = this;
    if (currentZoom != 100) {
        const float distance = Vector3::Distance(Vector3(end), camPos);
        // The longer of two times wins: a distance of 500 with a diagonal of 1000 and a scrollTime
        // of 2 gives 1, which beats a zoomOutTime of 0.5. A long way is thus not rushed.
        const float time = diagonal > 0 ? std::max(zoomOutTime, distance * scrollTime / diagonal) : zoomOutTime;
        if (time != 0) {
            TakeBoost(Boost::Zoom);
            engine::TweenEngine::value(gameObject(), currentZoom, 100.f, time)
                .setOnUpdate([self, start, end, startZoom](float v) {
                    // Position follows the zoom's progress: from 200, a value of 150 gives (150 -
                    // 200) / (100 - 200) = 0.5, half the way. The divisor cannot be 0, because
                    // this branch requires a start zoom other than 100.
                    if (self) self->ZoomInPoint(v, start + (end - start) * ((v - startZoom) / (100 - startZoom)));
                })
                .setOnComplete([self] {
                    if (self) self->ZoomOutFinished();
                });
            isZoomingInPoint = true;
            return time;
        }
        // With no time to spend, the zoom jumps to 100 and the code below handles the position.
        SetCurrentZoom(100);
    }
    // The scroll time grows with the offset in pixels: 500 pixels on a diagonal of 1000 with a
    // scrollTime of 2 take 1.
    const float time2 = diagonal > 0 ? off.Magnitude() * scrollTime / diagonal : 0;
    // While this flag is set the move and zoom events are held back, so listeners do not take the
    // scripted scroll for a gesture.
    isZoomingInPoint = true;
    if (time2 != 0) {
        TakeBoost(Boost::Zoom);
        engine::TweenEngine::value(gameObject(), start, end, time2)
            .setOnUpdate([self](Vector2 v) {
                if (self) self->ZoomInPoint(100, v);
            })
            .setOnComplete([self] {
                if (self) self->ZoomOutFinished();
            });
    } else {
        ZoomInPoint(100, end);
        ZoomOutFinished();
    }
    return time2;
}

// Stops the object's tweens and finishes by hand. The finished event goes out even if no zoom-out
// was running.
void CameraZoomer::BreakZoomOut() {
    CancelObjectTweens();
    ZoomOutFinished();
}

void CameraZoomer::ZoomOutFinished() {
    ApplyZoom();
    ResetZoom();
    ResetMove({0, 0});
    isZoomingOut = false;
    isZoomingInPoint = false;
    // ResetZoom returns early when only isZoomingOut was set, so the boost is released here as
    // well. A second release does nothing.
    ReleaseBoost(Boost::Zoom);
    // Raised last, when the flags are already clear, so a listener may start a new zoom without
    // having its state wiped.
    OnZoomOutFinished.Raise();
}

void CameraZoomer::DisableWork(float time) {
    // The opposite pending call is dropped, so the latest request wins: EnableWork(2) followed by
    // DisableWork(1) leaves only the disabling.
    engine::DelayedCalls::CancelInvoke(this, "EnableWork");
    engine::DelayedCalls::Invoke(this, "DisableWork", time, [this] { DisableWork(); });
}

void CameraZoomer::EnableWork(float time) {
    engine::DelayedCalls::CancelInvoke(this, "DisableWork");
    engine::DelayedCalls::Invoke(this, "EnableWork", time, [this] { EnableWork(); });
}

void CameraZoomer::UpdateViewport(engine::Rect newRect) {
    auto* cam = Cam();
    if (!cam) return;
    // The rectangle is set before the lookup, so it stays in force even when no entry matches and
    // the fit is skipped.
    cam->SetRect(newRect);
    const DeviceScreenOrientation o = ScreenOrientation();
    const OrientationSetting* entry = GetOrientation(o);
    if (!entry) {
        engine::Debug::LogError("CameraZoomer " + gameObject()->name() + ": no entry for orientation " +
                                OrientationName(o) + "; viewport set, view not fitted again");
        return;
    }
    curContentArea = entry->ContentArea;
    ReInit();
}

// Splits the view between two child cameras, one per half, that draw in place of this one. This
// camera stays as the reference for size and coordinates, and the children follow its zoom through
// the replication list, which is emptied of earlier cameras first.
void CameraZoomer::SplitZoomer() {
    auto* main = Cam();
    if (!main) return;
    copyToCameras.clear();
    // Read now, because the main camera's rectangle is replaced below.
    const float w = main->rect().width;
    SceneLayer* layer = GetSceneLayer();
    auto make = [&](const char* name, engine::Rect rect) {
        auto* go = engine::GameObject::Create(name, transform());
        go->transform()->SetLocalPosition({0, 0, -1});
        go->SetLayer(gameObject()->layer());
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(main->orthographicSize());
        // The children copy the mask here, so the main camera's mask may be emptied only after
        // both are made.
        cam->SetCullingMask(main->cullingMask());
        cam->SetDepth(main->depth());
        cam->SetClearFlags(engine::CameraClearFlags::Nothing);
        if (layer) layer->AddNewSceneObject(gameObject(), go);
        cam->SetRect(rect);
        copyToCameras.emplace_back(cam);
    };
    make("CameraLeft", {0, 0, w * 0.5f, 1});
    make("CameraRight", {w * 0.5f, 0, w * 0.5f, 1});
    main->SetClearFlags(engine::CameraClearFlags::Nothing);
    main->SetCullingMask(0);
    // Half as wide and centred, the main camera has the same proportions as each child: with a
    // width of 1 it spans 0.25 to 0.75, the children 0 to 0.5 and 0.5 to 1.
    main->SetRect({w * 0.25f, 0, w * 0.5f, 1});
    if (auto* layers = InstancesManager::SceneLayersManager()) layers->RefreshSceneCameras();
    UpdateMoveArea();
}

void CameraZoomer::ReInit() {
    const Vector3 pos = CameraPosition();
    // Forgetting the orientation makes Init load the entry again. The content area was converted
    // to pixels by the last fit and would otherwise be scaled a second time.
    currentOrientation = DeviceScreenOrientation::Unknown;
    Init();
    PostInit(false, true);
    // Init moved the camera to its original position. The earlier one is put back and clamped, as
    // the new fit may allow a smaller area; the zoom stays at 100.
    SetCameraPosition(pos);
    ClampCameraPosition();
}

void CameraZoomer::MakePixelPerfect() {
    const Vector3 p = transform()->localPosition();
    // Rounds the local position, z included: 10.4 becomes 10. With the default rounding mode
    // halves go to the even number, so 2.5 becomes 2.
    transform()->SetLocalPosition({std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)});
}

// The first matching entry wins, and null means none. Going by the comparison, entries with Mobile
// set serve tablets and the others serve the remaining devices.
const CameraZoomer::OrientationSetting* CameraZoomer::GetOrientation(DeviceScreenOrientation orientation) const {
    const bool tablet = Platformer::IsTablet();
    for (const auto& e : contentAreasOrientations)
        if (e.Mobile == tablet && e.Orientation == orientation) return &e;
    return nullptr;
}

void CameraZoomer::AddCameraToReplicationList(engine::Camera* cam) {
    if (!cam || std::any_of(copyToCameras.begin(), copyToCameras.end(), [cam](auto& c) { return c.Get() == cam; }))
        return;
    copyToCameras.emplace_back(cam);
    // The new camera gets the size at once and need not wait for the next zoom step. Null and
    // already listed cameras were turned away above.
    CopyCameraParameters(cam);
}

void CameraZoomer::CopyCameraParameters(engine::Camera* dst) {
    // A replicator may ask before this zoomer has cached its camera, so the lookup is made on
    // demand.
    if (!cachedCamera) CameraSizeSaver::OnCreate();
    CopyCameraParameters(cachedCamera.Get(), dst);
}

void CameraZoomer::CopyCameraParameters() {
    // Works on a copy, so changes to the list during the loop cannot disturb it; empty entries are
    // skipped by the static copy.
    const auto cameras = copyToCameras;
    for (auto& c : cameras) CopyCameraParameters(c.Get());
}

// ---- saved state

void CameraZoomer::Save() {
    if (saveState) BaseGameController::SaveCameraState(this);
}

bool CameraZoomer::Restore() { return BaseGameController::RestoreCameraState(this); }

Vector2 CameraZoomer::StatePosition() const {
    const Vector3 p = CameraPosition();
    return {p.x, p.y};
}

// The position is written last, so the stored one stands whatever the zoom step did to the camera.
// Its z is kept, as only x and y are stored.
void CameraZoomer::ApplyState(Vector2 position, float zoom) {
    SetCurrentZoom(zoom);
    SetCameraPosition({position.x, position.y, CameraPosition().z});
}

// ---- hooks

void CameraZoomer::Init() {
    instance = this;
    SetCurrent(this);
    auto* cam = Cam();
    auto* app = engine::Application::Current();
    if (!cam || !app) {
        engine::Debug::LogError("CameraZoomer " + gameObject()->name() + ": no camera on the object; not fitted");
        refused_ = true;
        currentOrientation = DeviceScreenOrientation::Unknown;
        return;
    }
    // Starts from the size at creation, so a repeated Init does not build on a zoomed or fitted
    // size.
    cam->SetOrthographicSize(cameraSizeOrg);
    const engine::Rect vp = cam->rect();
    const float sw = static_cast<float>(app->device().screenWidth);
    const float sh = static_cast<float>(app->device().screenHeight);
    screenWidth = static_cast<int>(vp.width * sw);
    screenHeight = static_cast<int>(vp.height * sh);
    // The shift is the viewport's centre in screen pixels: a viewport from 0.5 to 1 on a screen
    // 1000 wide gives a width of 500 and a shift of 250 + 500 = 750. The sensitive area then
    // starts at 750 - 250 = 500.
    screenWidthShift = static_cast<int>(static_cast<float>(screenWidth / 2) + vp.x * sw);
    screenHeightShift = static_cast<int>(static_cast<float>(screenHeight / 2) + vp.y * sh);
    SensitiveAreaRect = {static_cast<float>(screenWidthShift) - screenWidth * 0.5f,
                         static_cast<float>(screenHeightShift) - screenHeight * 0.5f, static_cast<float>(screenWidth),
                         static_cast<float>(screenHeight)};

    const DeviceScreenOrientation o = ScreenOrientation();
    if (currentOrientation != o) {
        currentOrientation = o;
        const OrientationSetting* entry = GetOrientation(o);
        if (!entry) {
            engine::Debug::LogWarning("CameraZoomer " + gameObject()->name() + ": no entry for orientation " +
                                      OrientationName(o) + "; not fitted, no gestures");
            // Unknown tells PostInit that nothing was fitted, and makes the next Init look for an
            // entry again.
            currentOrientation = DeviceScreenOrientation::Unknown;
            if (auto* im = InstancesManager::InputManager()) im->ZoomObjectRemove(this);
            return;
        }
        profile = entry->Profile;
        curContentArea = entry->ContentArea;
        curPositionOfContentArea = entry->PositionOfContentArea;
        curIsFullScreen = entry->IsFullScreen;
    }
    // Bad template values would put infinite or NaN sizes into the camera: refuse them like a missing entry.
    const std::string why = RefusalReason();
    // Checked before the first division by these values below.
    refused_ = !why.empty();
    if (refused_) {
        engine::Debug::LogError("CameraZoomer " + gameObject()->name() + ": " + why + "; not fitted, no gestures");
        currentOrientation = DeviceScreenOrientation::Unknown;
        if (auto* im = InstancesManager::InputManager()) im->ZoomObjectRemove(this);
        return;
    }
    SetCameraPosition(posOrg);
    // Pixels per world unit at the original size: a height of 1000 and a size of 250 give 1000 /
    // 500 = 2. The simple profiles use it to turn one side of the content area into pixels, so 400
    // units become 800.
    screenRatio = static_cast<float>(screenHeight) / (2.f * cameraSizeOrg);
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    switch (profile) {
        case ZoomProfile::None:
            screenRatio = 1;
            curContentArea = {W, H};
            break;
        case ZoomProfile::SimpleZoomHeight:
            curContentArea = {W, curContentArea.y * screenRatio};
            break;
        case ZoomProfile::SimpleZoomWidth:
            curContentArea = {curContentArea.x * screenRatio, H};
            break;
        case ZoomProfile::FitWidth:
        case ZoomProfile::FitHeight:
        case ZoomProfile::Fit:
        case ZoomProfile::FitMax:
            Fit(profile);
            break;
        default:
            break;
    }
    // Centres the area on the viewport's centre plus the entry's offset: a centre at 500 and a
    // width of 2000 give a left edge of -500.
    ContentAreaRect = {screenWidthShift + curPositionOfContentArea.x - curContentArea.x * 0.5f,
                       screenHeightShift + curPositionOfContentArea.y - curContentArea.y * 0.5f, curContentArea.x,
                       curContentArea.y};
    currentZoom = 100;
    // Registered only after a successful fit, so gestures cannot reach a view without valid sizes.
    if (auto* im = InstancesManager::InputManager()) im->ZoomObjectRegistration(this);
    ZoomHolders.clear();
}

// Returns the first failing check as text for the log; an empty string means the values can be
// used.
std::string CameraZoomer::RefusalReason() const {
    if (!Positive(curContentArea.x) || !Positive(curContentArea.y))
        return "content area " + std::to_string(curContentArea.x) + " x " + std::to_string(curContentArea.y);
    if (!Positive(cameraSizeOrg)) return "camera size " + std::to_string(cameraSizeOrg);
    if (screenWidth <= 0 || screenHeight <= 0)
        return "viewport " + std::to_string(screenWidth) + " x " + std::to_string(screenHeight) + " pixels";
    if (!Positive(targetZoom)) return "targetZoom " + std::to_string(targetZoom);
    return {};
}

// Sets the camera size so that one side of the content fills the viewport, and rewrites the
// content area in pixels. Each side is at least the viewport's, so the area is never smaller than
// the view.
void CameraZoomer::Fit(ZoomProfile mode) {
    auto* cam = Cam();
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    const float cx = curContentArea.x, cy = curContentArea.y, S = cam->orthographicSize();
    // The content's height in pixels once its width fills the viewport: 2000 x 1500 in a viewport
    // of 1000 x 500 gives 750.
    const float fittedHeight = W / (cx / cy);
    auto widthFit = [&] {
        // S cancels out, leaving cx * H / (2 * W): 2000 * 500 / 2000 = 500. The view is then 1000
        // units high and 2000 wide, exactly the content's width.
        cam->SetOrthographicSize(S / ((W / cx) * (S / (H * 0.5f))));
        curContentArea = {W, std::max(fittedHeight, H)};
    };
    auto heightFit = [&] {
        cam->SetOrthographicSize(cy * 0.5f);
        // The width is scaled by H / cy, here 2000 * 500 / 1500 = 667, and raised to the
        // viewport's 1000.
        curContentArea = {std::max(cx * (S / (cy * 0.5f)) * screenRatio, W), H};
    };
    switch (mode) {
        case ZoomProfile::FitWidth:
            widthFit();
            break;
        case ZoomProfile::FitHeight:
            heightFit();
            break;
        case ZoomProfile::Fit:
            // Fills the viewport and lets the content overflow: 750 is not below 500, so the width
            // is fitted and 250 pixels of height are left to pan over.
            fittedHeight < H ? heightFit() : widthFit();
            break;
        case ZoomProfile::FitMax:
            // The opposite choice, which keeps the whole content in view: 750 exceeds 500, so the
            // height is fitted and the sides stay partly empty.
            fittedHeight <= H ? widthFit() : heightFit();
            break;
        default:
            break;
    }
    // The area is in pixels now, so later steps must not scale it again.
    screenRatio = 1;
}

bool CameraZoomer::PostInit(bool restoreState, bool afterReinit) {
    bool restored = false;
    if (currentOrientation != DeviceScreenOrientation::Unknown) {
        // Init has just set the zoom to 100, so the target becomes 100 too.
        if (disableZoom) targetZoom = currentZoom;
        if (disableMove) canMove = false;
        InitialSetup();
        if (destroyAfterInitialization) {
            if (auto* im = InstancesManager::InputManager()) im->ZoomObjectRemove(this);
            engine::GameObject::Destroy(this);
        }
        InitCorners();
        // Only Start asks for a restore; after a rotation or viewport change the running view
        // counts, not the saved one.
        restored = restoreState && saveState && Restore();
        if (restored) {
            const Vector3 p = CameraPosition();
            engine::Debug::Log("CameraZoomer " + gameObject()->name() + ": view restored from " +
                               CameraState::KeyPrefix + ID + " at (" + Num(p.x) + ", " + Num(p.y) + "), zoom " +
                               Num(currentZoom));
        }
        UpdateMoveArea();
        CopyCameraParameters();
        // Comes after the restore, so a saved position is clamped to the present move area as
        // well.
        ClampCameraPosition();
    } else if (initialized) {
        return false;
    } else if (!refused_) {
        // A missing orientation entry still gets its first set-up, while refused values do not.
        InitialSetup();
    }
    if (!afterReinit) initialized = true;
    return restored;
}

void CameraZoomer::InitCorners() {
    auto* cam = Cam();
    if (!cam) return;
    const Vector3 keep = CameraPosition();
    // The corners are measured with the camera at x and y 0, so they do not depend on where the
    // view stands; the position is put back at the end.
    SetCameraPosition({0, 0, keep.z});
    const float depth = cam->farClipPlane() * 0.5f;
    auto corner = [&](float x, float y) { return cam->ScreenToWorldPoint({x, y, depth}) * screenRatio; };
    const engine::Rect& r = ContentAreaRect;
    LeftTopPoint = corner(r.xMin(), r.yMax());
    RightTopPoint = corner(r.xMax(), r.yMax());
    LeftBottomPoint = corner(r.xMin(), r.yMin());
    RightBottomPoint = corner(r.xMax(), r.yMin());
    SetCameraPosition(keep);
}

// ---- helpers

void CameraZoomer::TakeBoost(Boost b) {
    // One flag per kind keeps the calls to the battery manager paired: repeated pan steps acquire
    // once, while a pan and a zoom together hold two.
    bool& held = boosts_[static_cast<int>(b)];
    if (held) return;
    held = true;
    if (auto* battery = InstancesManager::BatteryManager()) battery->AcquireResources();
}

void CameraZoomer::ReleaseBoost(Boost b) {
    bool& held = boosts_[static_cast<int>(b)];
    if (!held) return;
    held = false;
    if (auto* battery = InstancesManager::BatteryManager()) battery->ReleaseResources();
}

// Before OnCreate has stored the transform, the object's own is used.
Vector3 CameraZoomer::CameraPosition() const {
    const engine::Transform* t = cameraTransform ? cameraTransform.Get() : transform();
    return t->position();
}

void CameraZoomer::SetCameraPosition(Vector3 p) {
    engine::Transform* t = cameraTransform ? cameraTransform.Get() : transform();
    t->SetPosition(p);
}

// Cancels by game object, so tweens started on it by other code stop too; the hook then lets the
// zoomer react.
void CameraZoomer::CancelObjectTweens() {
    engine::TweenEngine::cancel(gameObject());
    OnObjectTweensCancelled();
}

// A scripted move to a point is not a gesture, so this and the next three helpers stay silent
// while it runs.
void CameraZoomer::RaiseStartMove(Vector2 p) {
    if (!isZoomingInPoint) OnStartMove.Raise(p);
}
void CameraZoomer::RaiseStopMove(Vector2 p) {
    if (!isZoomingInPoint) OnStopMove.Raise(p);
}
void CameraZoomer::RaiseZoom(float current, float source, float target) {
    if (!isZoomingInPoint) OnZoom.Raise(current, source, target);
}
void CameraZoomer::RaiseStopZoom(float current, float source, float target) {
    if (!isZoomingInPoint) OnStopZoom.Raise(current, source, target);
}

// ---- life cycle

void CameraZoomer::OnCreate() {
    CameraSizeSaver::OnCreate();
    initialized = false;
    cameraTransform = transform();
    WindowsManager::OnDeviceOrientationChanged.Add(this, &CameraZoomer::OnOrientationChanged);
}

void CameraZoomer::OnEnable() {
    if (instance) return;
    // Stored before Init, which moves the camera to this position.
    posOrg = CameraPosition();
    Init();
}

void CameraZoomer::Start() {
    const bool restored = PostInit(true, false);
    // Raised even when the view could not be fitted; the argument tells only whether a saved view
    // was restored.
    OnZoomInitializationComplete.Raise(restored);
}

void CameraZoomer::OnOrientationChanged() {
    // Only the current zoomer fits itself again; a second one never took over the camera.
    if (instance.Get() == this) ReInit();
}

void CameraZoomer::OnDestroyed() {
    CameraSizeSaver::OnDestroyed();
    // The view is saved before this zoomer gives up its place as the current one.
    Save();
    if (instance.Get() == this) instance = nullptr;
    if (ICameraStateOwner::Current() == this) SetCurrent(nullptr);
    // Pending delayed calls hold a plain this pointer, so they must not outlive the object.
    engine::DelayedCalls::CancelInvoke(this, "EnableWork");
    engine::DelayedCalls::CancelInvoke(this, "DisableWork");
    OnZoomInitializationComplete.Clear();
    OnZoomOutFinished.Clear();
    OnStartMove.Clear();
    OnStopMove.Clear();
    OnMove.Clear();
    OnZoom.Clear();
    OnStopZoom.Clear();
    WindowsManager::OnDeviceOrientationChanged.Remove(this, &CameraZoomer::OnOrientationChanged);
    // Gives back any boost still held when the object goes away in mid-gesture.
    for (Boost b : {Boost::Pan, Boost::Zoom, Boost::Fling}) ReleaseBoost(b);
}

QM_COMPONENT(CameraZoomer, "CameraZoomer");

// Mobile and Orientation select the entry; Init reads the other four when it loads one.
void CameraZoomer::OrientationSetting::Describe(engine::Schema<OrientationSetting>& s) {
    s.Field("Mobile", &OrientationSetting::Mobile)
        .Field("Orientation", &OrientationSetting::Orientation)
        .Field("Profile", &OrientationSetting::Profile)
        .Field("ContentArea", &OrientationSetting::ContentArea)
        .Field("PositionOfContentArea", &OrientationSetting::PositionOfContentArea)
        .Field("IsFullScreen", &OrientationSetting::IsFullScreen);
}

// targetZoom is only a starting value: PostInit overwrites it when disableZoom is set.
void CameraZoomer::Describe(engine::Schema<CameraZoomer>& s) {
    s.Field("contentAreasOrientations", &CameraZoomer::contentAreasOrientations)
        .Field("ID", &CameraZoomer::ID)
        .Field("saveState", &CameraZoomer::saveState)
        .Field("destroyAfterInitialization", &CameraZoomer::destroyAfterInitialization)
        .Field("disableZoom", &CameraZoomer::disableZoom)
        .Field("disableMove", &CameraZoomer::disableMove)
        .Field("targetZoom", &CameraZoomer::targetZoom);
}
