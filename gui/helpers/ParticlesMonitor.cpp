/*
 * Gathers the particle systems once in OnCreate and polls them each frame while enabled, ending
 * the watch when none is alive.
 */
#include "gui/helpers/ParticlesMonitor.h"

#include "platform/engine/objects/ComponentRegistry.h"

void ParticlesMonitor::OnCreate() {
    SceneBehaviourEx::OnCreate();
    SetEnabled(enabledOnStart);
    for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) systems.emplace_back(ps);
}

void ParticlesMonitor::Update() {
    // With nothing to watch it only disables itself: the object stays and OnStopped is not raised.
    if (systems.empty()) {
        SetEnabled(false);
        return;
    }
    for (auto& ps : systems)
        if (ps && ps->IsAlive()) return;
    // Disabling comes first, so later frames do not repeat the ending.
    SetEnabled(false);
    if (destroyOnClear)
        engine::GameObject::Destroy(gameObject());
    else
        for (auto& ps : systems)
            if (ps) ps->Stop();
    OnStopped.Raise(this);
}

QM_COMPONENT(ParticlesMonitor, "ParticlesMonitor");

void ParticlesMonitor::Describe(engine::Schema<ParticlesMonitor>& s) {
    s.Field("enabledOnStart", &ParticlesMonitor::enabledOnStart)
        .Field("destroyOnClear", &ParticlesMonitor::destroyOnClear);
}
