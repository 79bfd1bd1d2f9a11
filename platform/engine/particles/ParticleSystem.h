#pragma once
// A particle effect. While it plays it emits particles for `duration` seconds of scaled game time (a
// looping one cycle after cycle): `burstCount` at the start of each cycle, `rateOverTime` per second
// over it and `rateOverDistance` per unit the object moves in its parent's space. Each particle lives `startLifetime`
// seconds, ageing with the frames' time, then leaves. Particles live in the object's local space, so the object's
// position, rotation and scale (its parents' included) carry them and their size; in world space (a trail) they stay
// where they were born, sized by the scale of their birth. A ParticleSystemRenderer on the same object draws them while
// the renderer is enabled; switching it off hides them without stopping the simulation. Stop ends the emission, and the
// system stays alive until its last particle has lived out (or at once with a clear). Play, Stop, Clear and IsAlive act
// on the systems below the object too unless told not to.
#include <cstdint>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/serial/Serial.h"

namespace engine {

class ParticleSystemRenderer;

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position;  // local units (world units in world space)
        Vector3 velocity;  // units per second
        float age = 0;     // seconds lived
        float lifetime = 1;
        float size = 1;      // local units, at birth
        float rotation = 0;  // degrees about z
        Color color = Color::White();
    };

    float duration = 1.f;       // seconds of one emission cycle
    float startLifetime = 1.f;  // seconds a particle lives
    float startSpeed = 0.f;     // local units per second, outwards in a random direction of the x/y plane
    float startSize = 1.f;      // local units
    Color startColor = Color::White();
    float endSize = 1.f;           // size at the end of a life, as a share of the start size (linear in between)
    float endAlpha = 1.f;          // alpha at the end of a life, as a share of the start alpha
    float rateOverTime = 10.f;     // particles per second while emitting
    float rateOverDistance = 0.f;  // particles per unit moved (in the parent's space) while emitting
    int burstCount = 0;            // particles at the start of each cycle
    int maxParticles = 1000;
    bool loop = false;
    bool playOnAwake = true;
    bool worldSpace = false;
    std::uint32_t randomSeed = 0;  // 0: a seed of its own per system

    // Starts a new cycle (a playing system restarts its emission, its particles stay).
    void Play(bool withChildren = true);
    // Ends the emission; with `clear` the particles go too and the system stops at once.
    void Stop(bool clear = false, bool withChildren = true);
    // Removes the particles; the emission goes on when playing.
    void Clear(bool withChildren = true);
    // Moves the system on by `seconds` at once, as that much frame time would.
    void Simulate(float seconds, bool withChildren = true);
    // Emitting, or particles still alive.
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's size and colour at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // Where a particle is and how large, in the world.
    Vector3 WorldPosition(const Particle& p) const;
    float WorldSize(const Particle& p) const;
    // The renderer on the same object; null when it has none.
    ParticleSystemRenderer* renderer() const;

    static void Describe(Schema<ParticleSystem>& s) {
        s.Field("duration", &ParticleSystem::duration)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("endSize", &ParticleSystem::endSize)
            .Field("endAlpha", &ParticleSystem::endAlpha)
            .Field("rateOverTime", &ParticleSystem::rateOverTime)
            .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
            .Field("burstCount", &ParticleSystem::burstCount)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("loop", &ParticleSystem::loop)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("worldSpace", &ParticleSystem::worldSpace)
            .Field("randomSeed", &ParticleSystem::randomSeed);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void PlaySelf();
    void Step(float dt);
    void Emit(int count);
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float toEmit_ = 0;   // the fraction of a particle the rate has owed so far
    Vector3 lastLocal_;  // where the object stood at the last step, for the rate over distance
    std::uint32_t state_ = 0;
};

// Draws the particles of the system on its object: camera-facing quads of one texture (a picture of the
// resources by path, or a registered render texture; none: plain colour), cut by `uv` (0..1, from the
// bottom left).
class ParticleSystemRenderer : public Renderer {
public:
    std::string texture;
    Rect uv{0, 0, 1, 1};
    // The world box around the living particles; a point at the object when there are none.
    Bounds bounds() const override;

    static void Describe(Schema<ParticleSystemRenderer>& s) {
        s.Field("texture", &ParticleSystemRenderer::texture).Field("uv", &ParticleSystemRenderer::uv);
    }
};

}  // namespace engine
