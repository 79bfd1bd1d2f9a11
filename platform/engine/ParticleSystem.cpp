/*
 * Runs the effect as two timers that Update advances in turn, elapsed_ during emission and
 * sinceStop_ after it.
 */
#include "ParticleSystem.h"

#include "ComponentRegistry.h"
#include "Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    stopped_ = false;
    elapsed_ = 0;
    sinceStop_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    if (!playing_) return;
    // A repeated Stop must not restart the countdown.
    if (!stopped_) sinceStop_ = 0;
    stopped_ = true;
    if (clear) playing_ = false;
}

bool ParticleSystem::IsAlive() const { return playing_; }

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    if (!stopped_) {
        elapsed_ += dt;
        if (!loop && elapsed_ >= duration) {
            stopped_ = true;
            // The overshoot already counts as particle life: with duration 1 and elapsed_ 1.1,
            // sinceStop_ starts at about 0.1.
            sinceStop_ = elapsed_ - duration;
        }
        return;
    }
    sinceStop_ += dt;
    if (sinceStop_ >= startLifetime) playing_ = false;
}

QM_COMPONENT(ParticleSystem, "ParticleSystem");

}  // namespace engine
