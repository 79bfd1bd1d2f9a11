#pragma once
// A particle effect reduced to its life: it plays for `duration` seconds of game time, and its last
// particles live `startLifetime` seconds more; a looping one never ends by itself. Stop ends the emission,
// and the system stays alive until its last particle has lived out (or at once with clear).
#include "Behaviour.h"
#include "platform/serial/Serial.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    float duration = 1.f;       // seconds of emission
    float startLifetime = 1.f;  // seconds a particle lives
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    // Particles are emitted or still alive.
    bool IsAlive() const;

    static void Describe(Schema<ParticleSystem>& s) {
        s.Field("duration", &ParticleSystem::duration)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("loop", &ParticleSystem::loop)
            .Field("playOnAwake", &ParticleSystem::playOnAwake);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    bool stopped_ = false;
    float elapsed_ = 0;    // since Play
    float sinceStop_ = 0;  // since Stop or the emission's end
};

}  // namespace engine
