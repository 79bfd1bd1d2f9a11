#pragma once
// One cloud of the wandering fog: a particle effect that drifts over the picture in straight legs of random
// length and speed, turning a little at the end of each leg and back inward at the edges of the content
// area.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/serial/MathTypes.h"

class HOWanderingFogSettings;

class HOGameWanderingFog : public SceneBehaviourEx {
public:
    static inline const std::string TemplatePath = "Particles/HiddenObject/HOParticlesWanderingFog";

    std::string particlesTemplate;  // the cloud's particle effect
    engine::Vector3 Scale{400, 1, 400};
    float positionZ = 50;
    std::shared_ptr<HOWanderingFogSettings> settings;
    engine::Ref<engine::GameObject> particles;
    engine::Rect rect;         // where the cloud wanders: local x, y
    engine::Vector3 position;  // local position
    float angle = 0;           // radians
    engine::Vector3 direct;    // unit direction in the x-y plane
    float speed = 0;           // units per second
    float distance = 0;        // units left before the next turn

    // A new direction: any at the start, later the current one turned by at most the settings' angle.
    void NextDirection(bool first);
    // One frame of `dt` seconds.
    void Step(float dt);

    static void Describe(engine::Schema<HOGameWanderingFog>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    bool started_ = false;
};
