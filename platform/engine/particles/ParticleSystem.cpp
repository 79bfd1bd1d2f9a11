/*
 * Runs a simple particle simulation: Play starts a cycle, Step ages and moves particles and emits
 * new ones, and the size, colour and position helpers derive a particle's look from its age.
 * Emitting and playing are separate states: a system that stopped emitting keeps playing until its
 * last particle dies. Play, Stop, Clear, Simulate and IsAlive work on the system and, on request,
 * those below it. The renderer only builds a box from the living particles.
 */
#include "platform/engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

namespace engine {

namespace {
// Systems without a seed of their own still differ from one another, and repeat from run to run.
std::uint32_t NextAutoSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter += 0x6D2B79F5u;
    // The low bit is forced on because zero means "not seeded" to PlaySelf and would stall the
    // generator.
    return counter | 1u;
}
}  // namespace

void ParticleSystem::Awake() {
    state_ = randomSeed ? randomSeed : NextAutoSeed();
    if (playOnAwake) PlaySelf();
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (!withChildren || !gameObject()) return out;
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (ps != this) out.push_back(ps);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    // Covers a Play that comes before Awake has seeded the state.
    if (state_ == 0) state_ = randomSeed ? randomSeed : NextAutoSeed();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    toEmit_ = 0;
    // Movement made before this point must not count towards rateOverDistance.
    if (transform()) lastLocal_ = transform()->localPosition();
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
    for (auto* ps : Family(withChildren)) {
        ps->emitting_ = false;
        if (clear) {
            ps->particles_.clear();
            ps->playing_ = false;
        } else if (ps->particles_.empty()) {
            // With nothing left to die out, playing ends at once; otherwise Step ends it after the
            // last particle.
            ps->playing_ = false;
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* ps : Family(withChildren)) {
        ps->particles_.clear();
        if (!ps->emitting_) ps->playing_ = false;
    }
}

// Step returns at once for a system that is not playing, so Play must come first.
void ParticleSystem::Simulate(float seconds, bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->Step(seconds);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (auto* ps : Family(withChildren))
        if (ps->isEmitting() || !ps->particles_.empty()) return true;
    return false;
}

void ParticleSystem::Update() { Step(Time::deltaTime()); }

void ParticleSystem::Step(float dt) {
    if (!playing_ || dt <= 0) return;
    // Existing particles move before new ones are emitted, so a newborn starts at age 0 where it
    // was placed.
    for (auto& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        const float left = std::max(0.f, duration - cycleTime_);
        // A one-shot system emits only for the time it has left: at 0.9 of a duration of 1, a step
        // of 0.3 counts as 0.1.
        const float spent = loop ? dt : std::min(dt, left);
        cycleTime_ += dt;
        toEmit_ += rateOverTime * spent;
        if (transform()) {
            const Vector3 at = transform()->localPosition();
            toEmit_ += rateOverDistance * (at - lastLocal_).Magnitude();
            lastLocal_ = at;
        }
        // Whole particles are emitted and the fraction is carried over: at 10 per second and steps
        // of 0.016, the seventh step reaches 1.12, emits one and keeps 0.12.
        const int n = int(toEmit_);
        toEmit_ -= float(n);
        Emit(n);
        if (cycleTime_ >= duration) {
            // The duration check keeps fmod from dividing by zero; a looping system with no
            // duration stops emitting here.
            if (loop && duration > 0) {
                // The overshoot is kept: 5.2 of a duration of 5 starts the next cycle at 0.2.
                cycleTime_ = std::fmod(cycleTime_, duration);
                Emit(burstCount);
            } else {
                emitting_ = false;
                cycleTime_ = duration;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

namespace {
// The larger of the x and y scales, signs dropped: (2, -3, 1) gives 3. Depth is ignored.
float PlaneScale(const Transform* t) {
    const Vector3 s = t->lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

void ParticleSystem::Emit(int count) {
    // Particles beyond the limit are dropped, not postponed, since Step has already deducted them.
    // A negative result emits nothing.
    count = std::min(count, maxParticles - int(particles_.size()));
    const bool world = worldSpace && transform();
    // World-space particles take the object's scale once, at birth; local ones stay unscaled here
    // and are scaled when WorldPosition and WorldSize read them.
    const float scale = world ? PlaneScale(transform()) : 1.f;
    for (int i = 0; i < count; ++i) {
        // A random angle over the full circle gives a direction in the xy plane.
        const float a = Random01() * 2.f * mathf::PI;
        Particle p;
        if (world) p.position = transform()->position();
        p.velocity = Vector3{std::cos(a), std::sin(a), 0} * (startSpeed * scale);
        p.lifetime = startLifetime;
        p.size = startSize * scale;
        p.color = startColor;
        particles_.push_back(p);
    }
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in 0 to 1 with 1 itself excluded.
    return float(state_ >> 8) / float(1u << 24);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    // endSize is a factor on the starting size: size 2 with endSize 0.5 is 1.5 at half life.
    return p.size * (1.f + (endSize - 1.f) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    Color c = p.color;
    // Only alpha fades: with endAlpha 0, three quarters of it remain after a quarter of the
    // lifetime.
    c.a *= 1.f + (endAlpha - 1.f) * t;
    return c;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform()->TransformPoint(p.position);
}

float ParticleSystem::WorldSize(const Particle& p) const {
    return worldSpace ? SizeOf(p) : SizeOf(p) * PlaneScale(transform());
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

Bounds ParticleSystemRenderer::bounds() const {
    Bounds b{transform()->position(), Vector3{}};
    const auto* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return b;
    bool first = true;
    for (const auto& p : ps->particles()) {
        const Vector3 c = ps->WorldPosition(p);
        const float h = ps->WorldSize(p) * 0.5f;
        // The first particle replaces the starting box, so the object's own position does not
        // stretch it when particles are far away.
        if (first) b = Bounds{c, Vector3{}};
        first = false;
        b.Encapsulate(c - Vector3{h, h, 0});
        b.Encapsulate(c + Vector3{h, h, 0});
    }
    return b;
}

QM_COMPONENT(ParticleSystem, "ParticleSystem");
QM_COMPONENT(ParticleSystemRenderer, "ParticleSystemRenderer");

}  // namespace engine
