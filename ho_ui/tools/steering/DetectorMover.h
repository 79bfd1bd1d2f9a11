#pragma once
// Drags a detector with the finger: a touch outside its grab radius makes it jump under the finger, inside it
// the detector follows the finger's moves; moves shorter than the zoomer's dead zone from the drag's start do
// nothing, touches over the interface are ignored. The detector is kept inside its clamp limits, and while it
// is held against one the scene pans that way at 500 pixels per second times the retina scale.
#include <map>

#include "ADetector.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class DetectorMover : public SceneBehaviourEx {
public:
    static constexpr float EdgePanSpeed = 500;  // pixels per second, times the retina scale

    engine::ui::ObjectRef<ADetector> Detector;
    float TouchRadiusInPix = 60;  // pixels; times the retina scale once the object is made
    engine::Ref<engine::Camera> guiCamera;
    std::map<WorldSide, float> ClampPositions{
        {WorldSide::Left, 0}, {WorldSide::Right, 0}, {WorldSide::Top, 0}, {WorldSide::Bottom, 0}};
    bool IsDrag = false;
    engine::Vector3 firstPosition;
    engine::Vector3 firstDragPosition;
    engine::Vector2 firstMovePosition;

    ADetector* GetDetector() { return Detector.Get(this); }
    engine::Camera* GUICamera() const { return guiCamera.Get(); }
    void CalculateClampPositions(const std::map<WorldSide, engine::Vector2>& moveAreas);
    // Where the mover must stand for its detector to sit inside the clamp limits.
    engine::Vector3 ClampPositionsFunc();
    void BeginDrag();
    // Under the screen point p (pixels), keeping the mover's depth.
    void MoveTo(engine::Vector3 p);
    void FinishDrag();
    // Brings the detector inside the clamp limits now (nothing while no limits are set).
    void Clamp();
    void OnUpdate();
    // Makes the night flashlight's mover ride on `object`.
    void MountMover(engine::GameObject* object);
    // Puts the night flashlight's mover back under the hint-area panel of its screen point.
    void UnMountMover();

    static void Describe(engine::Schema<DetectorMover>& s);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    engine::Connection update_{};
};
