/*
 * Looks up the layers, cameras and zoomer that a steered tool works with, and turns the detector's
 * place against its limits into a pan direction. Init has to succeed and MOVE_AREAS has to be
 * filled before FormingShifting can give anything but zero.
 */
#include "ADetector.h"

#include "DetectorMover.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "scene/OrthoCameraZoomer.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

DetectorMover* ADetector::Mover() { return GUIDetectorMover.Get(this); }

bool ADetector::Init() {
    auto* layers = InstancesManager::SceneLayersManager();
    GUILayer = layers ? layers->InterfaceLayer() : nullptr;
    SceneLayer = layers ? layers->GetSceneLayer() : nullptr;
    if (auto* gui = GUILayer.Get()) guiCamera = gui->GetMainCamera();
    auto* scene = SceneLayer.Get();
    if (!scene) {
        engine::Debug::LogError("Please, load scene with CameraZoomer!");
        return false;
    }
    sceneCamera = scene->GetMainCamera();
    if (auto* cam = sceneCamera.Get()) cameraZoom = cam->GetComponent<OrthoCameraZoomer>();
    return true;
}

// The comparisons include the limit itself because the mover clamps the detector exactly onto it.
// Crossed limits cancel out: with left 300, right 200 and the centre held at 250, x gets -1 and
// +1, so nothing pans on that axis.
engine::Vector2 ADetector::FormingShifting() const {
    auto* cam = guiCamera.Get();
    if (!cam || !transform() || MOVE_AREAS.empty()) return {};
    const engine::Vector3 p = cam->WorldToScreenPoint(transform()->position());
    engine::Vector2 shift{};
    auto side = [this](WorldSide s) {
        const auto it = MOVE_AREAS.find(s);
        return it != MOVE_AREAS.end() ? it->second : engine::Vector2{};
    };
    if (p.x <= side(WorldSide::Left).x) shift.x -= 1;
    if (p.x >= side(WorldSide::Right).x) shift.x += 1;
    if (p.y <= side(WorldSide::Bottom).y) shift.y -= 1;
    if (p.y >= side(WorldSide::Top).y) shift.y += 1;
    return shift * Platformer::CurRetinaScale();
}
