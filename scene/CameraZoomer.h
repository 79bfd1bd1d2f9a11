#pragma once
// The zoomable and pannable scene camera.
#include "core/SceneBehaviourEx.h"

class CameraZoomer : public SceneBehaviourEx {
public:
    static CameraZoomer* Current() { return current_.Get(); }
    bool saveState = false;
    // Stores the camera state in the save's generic data when saveState is set.
    void Save() {}

protected:
    static inline engine::Ref<CameraZoomer> current_;
};
