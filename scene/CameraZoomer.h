#pragma once
// The zoomable and pannable scene camera. It fits the scene's content area to the camera's viewport by the
// zoom profile of the screen orientation, takes one-finger pans and two-finger pinches from the input
// manager, and offers scripted zoom-outs, moves and follows, a split view and a saved camera state. Zoom is
// in percent of the fitted view (100: not zoomed; above 100 magnified). The geometry lives in the
// implementation's hooks (OrthoCameraZoomer); here they do nothing. At most one zoomer is current.
//
// Index: types and fields · static operations · gestures · scripted operations · hooks · life cycle.
#include <string>
#include <vector>

#include "CameraSizeSaver.h"
#include "core/cameras/CameraState.h"
#include "gui/windows/DeviceScreenOrientation.h"
#include "platform/base/Event.h"
#include "platform/serial/MathTypes.h"
#include "platform/tween/Tween.h"

class CameraZoomer : public CameraSizeSaver, public ICameraStateOwner {
public:
    // ---- types and fields
    enum class ZoomProfile {
        None = 0,
        FitWidth = 1,
        SimpleZoom = 2,
        SimpleZoomHeight = 3,
        SimpleZoomWidth = 4,
        Custom = 5,
        FitHeight = 6,
        Fit = 7,
        FitMax = 8
    };

    // One fitting entry per device kind and orientation, from the scene template.
    struct OrientationSetting {
        bool Mobile = false;  // used when equal to the device's tablet flag
        DeviceScreenOrientation Orientation = DeviceScreenOrientation::Unknown;
        ZoomProfile Profile = ZoomProfile::None;
        engine::Vector2 ContentArea{1024, 768};  // content pixels
        engine::Vector2 PositionOfContentArea;   // screen pixels from the viewport centre
        bool IsFullScreen = false;               // gestures anywhere, else only on the viewport
        static void Describe(engine::Schema<OrientationSetting>& s);
    };

    // (current orthographic size, size at zoom 100, size at the target zoom).
    using OnZoomDelegate = engine::Event<float, float, float>;

    engine::Event<> OnZoomOutFinished;
    engine::Event<engine::Vector2> OnStartMove;
    engine::Event<engine::Vector2> OnStopMove;
    engine::Event<engine::Vector2> OnMove;  // camera x, y
    OnZoomDelegate OnZoom;
    OnZoomDelegate OnStopZoom;

    std::vector<OrientationSetting> contentAreasOrientations;
    std::string ID;
    bool saveState = false;
    bool destroyAfterInitialization = false;
    bool disableZoom = false;
    bool disableMove = false;
    std::vector<engine::Ref<engine::Camera>> copyToCameras;
    ZoomProfile profile = ZoomProfile::FitWidth;
    engine::Rect SensitiveAreaRect;                                                  // the viewport on screen
    engine::Rect ContentAreaRect;                                                    // the content area on screen
    engine::Vector3 LeftTopPoint, RightTopPoint, LeftBottomPoint, RightBottomPoint;  // world
    bool isZooming = false;
    bool isZoomingInPoint = false;
    bool isMoving = false;
    bool isZoomingOut = false;
    bool isEnabled = true;
    float zoomStartDistance = 0;       // pixels; 0: no pinch
    float zoomStartValue = 100;        // orthographic size at the pinch's start
    engine::Vector2 lastMovePosition;  // screen pixels; zero: none
    engine::Vector2 lastTouchMetrics;  // world displacement waiting to be applied
    float currentZoom = 100;
    float targetZoom = 100;  // the far end of the zoom range, percent
    bool canMove = true;
    bool initialized = false;
    bool isMoveStarted = false;
    engine::Ref<engine::Transform> cameraTransform;
    DeviceScreenOrientation currentOrientation = DeviceScreenOrientation::Unknown;
    engine::Vector2 curContentArea{1024, 768};
    engine::Vector2 curPositionOfContentArea;
    bool curIsFullScreen = true;
    engine::Vector3 posOrg;
    float screenRatio = 1;  // screen pixels per world unit at the recorded size
    int screenWidth = 0, screenHeight = 0;
    int screenWidthShift = 0, screenHeightShift = 0;

    static inline engine::Event<bool> OnZoomInitializationComplete;  // true: the saved state was restored
    static inline int FollowID = -1;  // tween of the running move-to-point or follow; -1: none
    static inline engine::Ref<CameraZoomer> instance;
    static inline std::vector<engine::Ref<engine::GameObject>> ZoomHolders;

    // ---- static operations
    static CameraZoomer* Instance() { return instance.Get(); }
    // The dead zone of pans and pinches: 10 pixels times the retina scale.
    static float ZoomDistanceTreshold();
    static bool CanMakeZoomOut();
    // A holder switches zoom and pan off until every holder has run it again (or is gone).
    static void StopZoom(engine::GameObject* holder);
    static void RunZoom(engine::GameObject* holder);
    // dst takes src's orthographic size; nothing when either is missing.
    static void CopyCameraParameters(const engine::Camera* src, engine::Camera* dst);

    // ---- properties
    float CurrentZoom() const { return currentZoom; }
    // A different value zooms there about the screen origin and ends the zoom at once.
    void SetCurrentZoom(float value);
    float TargetZoom() const { return targetZoom; }
    void SetTargetZoom(float value) { targetZoom = value; }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }
    bool Initialized() const { return initialized; }
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value) { isEnabled = value; }
    bool IsZoom() const { return currentZoom != 100; }
    virtual bool IsZooming() const { return isZooming; }
    bool IsZoomingInPoint() const { return isZoomingInPoint; }
    virtual bool IsMoving() const { return isMoving; }
    bool IsZoomingOut() const { return isZoomingOut; }
    // False once the template's values were refused: the zoomer then never fits nor takes gestures.
    bool IsUsable() const { return !refused_; }

    // ---- gestures (screen pixels), from the input manager
    virtual void Move(engine::Vector2 position, bool UseSensitiveAreaRect);
    virtual void ResetMove(engine::Vector2 pos);
    virtual void Zoom(engine::Vector2 pos1, engine::Vector2 pos2);
    virtual void ResetZoom();

    // ---- scripted operations
    // zoomValue in percent; focusPoint in screen pixels.
    virtual void Zoom(float zoomValue, engine::Vector2 focusPoint);
    // movePoint: the camera's new world x, y.
    virtual void ZoomInPoint(float zoomValue, engine::Vector2 movePoint);
    // direction in pixels.
    virtual void MoveRelative(engine::Vector2 direction);
    virtual void MoveFromHint(engine::Vector2 position) {}
    virtual void MoveToPoint(engine::Vector3 point) {}
    // Seconds; the tween starts one frame later.
    virtual void MoveToPoint(engine::Vector3 point, float time) {}
    // Chases the transform in legs of `time` seconds until cancelled or a new move.
    virtual void FollowTransform(engine::Transform* trans, float time) {}
    virtual void CancelFollowOrMove() {}
    void ClampCameraPosition();
    virtual void ClampCameraPosition(engine::Vector3 newPosition) {}
    virtual void UpdateMoveArea() {}
    // Back to zoom 100 over zoomTime seconds; returns the seconds it takes (0: nothing started).
    float ZoomOut(float zoomTime);
    float ZoomOut(engine::Tween& tween, float zoomTime);
    float ZoomOut(engine::Vector2 focusPoint, float zoomTime);
    virtual float ZoomOut(engine::Tween& tween, engine::Vector2 focusPoint, float zoomTime);
    // Back to zoom 100 while the world point under movePoint (screen pixels) comes to the camera; seconds.
    virtual float ZoomOutInPoint(engine::Vector2 movePoint, float zoomOutTime, float scrollTime);
    virtual void BreakZoomOut();
    virtual void ZoomOutFinished();
    virtual void DisableWork() { isEnabled = false; }
    virtual void EnableWork() { isEnabled = true; }
    // After `time` seconds of game time; cancels a pending call of the opposite one.
    virtual void DisableWork(float time);
    virtual void EnableWork(float time);
    // Gives the camera a new viewport (screen fractions) and fits again.
    virtual void UpdateViewport(engine::Rect newRect);
    // Shows the scene twice side by side through two child cameras; gestures work on one half-width view.
    void SplitZoomer();
    void ReInit();
    // Rounds the zoomer's local position to whole units, halves to even.
    void MakePixelPerfect();
    const OrientationSetting* GetCurrentOrientationSettings() const { return GetOrientation(currentOrientation); }
    const OrientationSetting* GetOrientation(DeviceScreenOrientation orientation) const;
    void AddCameraToReplicationList(engine::Camera* cam);
    void CopyCameraParameters(engine::Camera* dst);
    void CopyCameraParameters();

    // ---- saved state ("CameraState_" + ID, only with saveState)
    void Save() override;
    bool Restore();
    std::string StateID() const override { return ID; }
    engine::Vector2 StatePosition() const override;
    float StateZoom() const override { return currentZoom; }
    void ApplyState(engine::Vector2 position, float zoom) override;

    static void Describe(engine::Schema<CameraZoomer>& s);

protected:
    // ---- hooks of the implementation
    virtual void Init();
    // Returns whether the saved state was restored.
    virtual bool PostInit(bool restoreState, bool afterReinit);
    virtual void InitCorners();
    virtual void InitialSetup() {}
    virtual void ZoomImpl(float zoomValue, engine::Vector2 focusPoint) {}
    virtual void ZoomImpl(engine::Vector2 pos1, engine::Vector2 pos2) {}
    // True when the pan has just started.
    virtual bool MoveImpl(engine::Vector2 position, bool useSensitiveArea, bool ignoreTreshold) { return false; }
    virtual void ZoomInPointImpl(float zoomValue, engine::Vector2 movePoint) {}
    virtual void MoveRelativeImpl(engine::Vector2 direction) {}
    virtual void ApplyZoom() {}
    virtual void ApplyMove() {}
    virtual float ZoomOutImpl(engine::Vector2 focusPoint, float zoomTime, engine::Tween& tween);
    // Why the template's values cannot be fitted; empty when they can. Checked at every fitting.
    virtual std::string RefusalReason() const;
    // Every tween on the object was cancelled: forget their ids and the boosts they held.
    virtual void OnObjectTweensCancelled() {}

    // Battery boosts, one slot per activity: taking a held slot or releasing a free one does nothing, so
    // the zoomer never gives back a boost that it (or the input manager) did not take from it.
    enum class Boost { Pan = 0, Zoom = 1, Fling = 2 };
    void TakeBoost(Boost b);
    void ReleaseBoost(Boost b);
    bool HoldsBoost(Boost b) const { return boosts_[static_cast<int>(b)]; }
    // The camera and the world point under a screen point (pixels, at the given distance).
    engine::Camera* Cam() const { return cachedCamera.Get(); }
    engine::Vector3 CameraPosition() const;
    void SetCameraPosition(engine::Vector3 p);
    void CancelObjectTweens();
    // Raising helpers: not while a zoom-in-point runs.
    void RaiseStartMove(engine::Vector2 p);
    void RaiseStopMove(engine::Vector2 p);
    void RaiseZoom(float current, float source, float target);
    void RaiseStopZoom(float current, float source, float target);
    // Zoom and pan handling on, and the template usable.
    bool Working() const { return isEnabled && !refused_; }

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void Fit(ZoomProfile mode);
    void OnOrientationChanged();
    bool boosts_[3] = {false, false, false};
    bool refused_ = false;
};

QM_ENUM_NAMES(CameraZoomer::ZoomProfile, {CameraZoomer::ZoomProfile::None, "None"},
              {CameraZoomer::ZoomProfile::FitWidth, "FitWidth"}, {CameraZoomer::ZoomProfile::SimpleZoom, "SimpleZoom"},
              {CameraZoomer::ZoomProfile::SimpleZoomHeight, "SimpleZoomHeight"},
              {CameraZoomer::ZoomProfile::SimpleZoomWidth, "SimpleZoomWidth"},
              {CameraZoomer::ZoomProfile::Custom, "Custom"}, {CameraZoomer::ZoomProfile::FitHeight, "FitHeight"},
              {CameraZoomer::ZoomProfile::Fit, "Fit"}, {CameraZoomer::ZoomProfile::FitMax, "FitMax"});
