#pragma once
// The frame-rate label. It destroys its object as soon as it is made, so it never runs; its frame step is
// kept for a developer who removes that line.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Camera.h"

class FPSGUI : public SceneBehaviourEx {
public:
    float updateInterval = 0.5f;  // seconds
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    std::string format;
    float fps = 0;
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::Camera> curCamera;

protected:
    void OnCreate() override;
    void Update() override;
};
