#pragma once
// The zoomable and pannable scene camera.
#include <string>
#include <vector>

#include "CameraSizeSaver.h"
#include "core/CameraState.h"

class CameraZoomer : public CameraSizeSaver, public ICameraStateOwner {
public:
    static CameraZoomer* Current() { return current_.Get(); }
    std::string ID;
    bool saveState = false;
    float currentZoom = 100;  // percent
    std::vector<engine::Ref<engine::Camera>> copyToCameras;

    // Stores the camera state in the save's generic data when saveState is set.
    void Save() override;
    void AddCameraToReplicationList(engine::Camera* cam);
    // dst takes src's orthographic size; nothing when either is missing.
    static void CopyCameraParameters(const engine::Camera* src, engine::Camera* dst);
    void CopyCameraParameters(engine::Camera* dst);
    void CopyCameraParameters();

    std::string StateID() const override { return ID; }
    engine::Vector2 StatePosition() const override;
    float StateZoom() const override { return currentZoom; }
    void ApplyState(engine::Vector2 position, float zoom) override;

    static void Describe(engine::Schema<CameraZoomer>& s) {
        s.Field("ID", &CameraZoomer::ID).Field("saveState", &CameraZoomer::saveState);
    }

protected:
    static inline engine::Ref<CameraZoomer> current_;
};
