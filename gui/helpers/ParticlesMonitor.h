#pragma once
// Watches the particle effects at and below its object and, once none is alive, disables itself and
// destroys its object (or stops the effects), then raises OnStopped.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/particles/ParticleSystem.h"

class ParticlesMonitor : public SceneBehaviourEx {
public:
    engine::Event<ParticlesMonitor*> OnStopped;
    bool enabledOnStart = false;
    bool destroyOnClear = true;
    std::vector<engine::Ref<engine::ParticleSystem>> systems;

    void StartMonitor() { SetEnabled(true); }
    void StopMonitoring() { SetEnabled(false); }

    static void Describe(engine::Schema<ParticlesMonitor>& s);

protected:
    void OnCreate() override;
    void Update() override;
};
