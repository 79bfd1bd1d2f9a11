#pragma once
// The abstract detector of a hand-steered tool: it knows the GUI and Scene layers, their cameras and the scene's
// camera zoomer, keeps its move areas (the four limits in screen pixels its centre may reach) and reports the
// edge shift that pans the scene while it is pushed against a limit.
#include <map>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class DetectorMover;
class OrthoCameraZoomer;
class SceneLayer;
namespace engine {
class Camera;
}

enum class WorldSide : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class ADetector : public SceneBehaviourEx {
public:
    engine::Ref<::SceneLayer> GUILayer;
    engine::Ref<::SceneLayer> SceneLayer;
    engine::Ref<engine::Camera> guiCamera;
    engine::Ref<engine::Camera> sceneCamera;  // shows the part of the scene under the detector
    engine::Ref<OrthoCameraZoomer> cameraZoom;
    // Screen pixels: Left and Right use x, Top and Bottom use y.
    std::map<WorldSide, engine::Vector2> MOVE_AREAS;
    engine::ui::ObjectRef<DetectorMover> GUIDetectorMover;  // set by the template or the tool

    engine::Camera* GUICamera() const { return guiCamera.Get(); }
    engine::Camera* SceneCamera() const { return sceneCamera.Get(); }
    virtual void SetSceneCamera(engine::Camera* cam) { sceneCamera = cam; }
    OrthoCameraZoomer* CameraZoom() const { return cameraZoom.Get(); }
    DetectorMover* Mover();

    // GUI units; zero here.
    virtual engine::Vector2 Size() const { return {}; }
    engine::Vector2 HalfSize() const { return Size() * 0.5f; }
    virtual bool IsAssignMoveAreasInDynamic() const = 0;
    virtual void AssignMoveAreasInDynamic(engine::Vector3 position) = 0;
    // (-1, 0, 1) per axis where the detector is at or past a limit (y up), times the retina scale.
    virtual engine::Vector2 FormingShifting() const;
    // size: half the detector in GUI units; position: a screen point.
    virtual void SetUpMoveAreas(engine::Vector2 size, engine::Vector3 position) = 0;
    // Layers, cameras and zoomer; false (logged "Please, load scene with CameraZoomer!") without a Scene layer.
    virtual bool Init();
};
