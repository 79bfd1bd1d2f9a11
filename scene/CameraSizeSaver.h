#pragma once
// Remembers the orthographic size the object's camera had when the object was made.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/engine/objects/Camera.h"

class CameraSizeSaver : public SceneBehaviourEx {
public:
    float cameraSizeOrg = 0;
    engine::Ref<engine::Camera> cachedCamera;
    float CameraSizeOrg() const { return cameraSizeOrg; }

protected:
    void OnCreate() override;
};
