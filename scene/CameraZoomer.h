#pragma once
// The zoomable and pannable scene camera.
#include <string>
#include <vector>

#include "CameraSizeSaver.h"
#include "core/timers/CameraState.h"

class CameraZoomer : public CameraSizeSaver, public ICameraStateOwner {
public:
    static CameraZoomer* Current() { return current_.Get(); }
    std::string ID;
    bool saveState = false;
    float currentZoom = 100;  // percent
    std::vector<engine::Ref<engine::Camera>> copyToCameras;

    // Gestures handed over by the input manager; positions are screen pixels.
    virtual void Move(engine::Vector2 position, bool useSensitiveAreaRect) {}
    virtual void ResetMove(engine::Vector2 position) {}
    virtual void Zoom(engine::Vector2 finger0, engine::Vector2 finger1) {}
    virtual void ResetZoom() {}
    // A pinch or a pan has really started (past the zoomer's own threshold).
    virtual bool IsZooming() const { return false; }
    virtual bool IsMoving() const { return false; }
    virtual bool IsEnabled() const { return isActiveAndEnabled(); }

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
