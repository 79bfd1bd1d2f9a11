#include "CameraZoomer.h"

#include <algorithm>

#include "core/timers/BaseGameController.h"
#include "platform/engine/ComponentRegistry.h"

void CameraZoomer::Save() {
    if (saveState) BaseGameController::SaveCameraState(this);
}

void CameraZoomer::AddCameraToReplicationList(engine::Camera* cam) {
    if (!cam || std::any_of(copyToCameras.begin(), copyToCameras.end(), [cam](auto& c) { return c.Get() == cam; }))
        return;
    copyToCameras.emplace_back(cam);
    CopyCameraParameters(cam);
}

void CameraZoomer::CopyCameraParameters(const engine::Camera* src, engine::Camera* dst) {
    if (src && dst) dst->SetOrthographicSize(src->orthographicSize());
}

void CameraZoomer::CopyCameraParameters(engine::Camera* dst) {
    if (!cachedCamera) {
        cachedCamera = GetComponent<engine::Camera>();
        if (auto* cam = cachedCamera.Get()) cameraSizeOrg = cam->orthographicSize();
    }
    CopyCameraParameters(cachedCamera.Get(), dst);
}

void CameraZoomer::CopyCameraParameters() {
    for (auto& c : copyToCameras) CopyCameraParameters(c.Get());
}

engine::Vector2 CameraZoomer::StatePosition() const {
    const engine::Camera* cam = cachedCamera.Get();
    const engine::Vector3 p = cam ? cam->transform()->position() : transform()->position();
    return {p.x, p.y};
}

void CameraZoomer::ApplyState(engine::Vector2 position, float zoom) {
    currentZoom = zoom;
    engine::Transform* t = cachedCamera ? cachedCamera->transform() : transform();
    t->SetPosition({position.x, position.y, t->position().z});
}

QM_COMPONENT(CameraZoomer, "CameraZoomer");
