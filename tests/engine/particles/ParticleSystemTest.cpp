/*
 * Plays particle systems in a stepped app and checks their emission, ageing, play state, space and
 * size. Make hands out a stopped, empty system, which a test sets up, starts with Play and moves
 * on with Frames or Simulate. Play makes the burst at once, so the fields that shape it must be
 * set before the call. The time scale is shared by the whole program, and the fixture puts it back
 * when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Time.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Quarter-second frames keep every age and count exact.
class Particles : public qmtest::AppTest {
protected:
    // Runs however the test ends, so a scale of 0 cannot reach the next test and stop its
    // particles.
    ~Particles() override { Time::SetTimeScale(1); }
    ParticleSystem* Make(const std::string& name, GameObject* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent ? parent->transform() : nullptr)->AddComponent<ParticleSystem>();
        // The first argument also removes the living particles, and the second leaves the children
        // alone. The burst made on waking would otherwise be counted by the tests.
        ps->Stop(true, false);  // woken playing; each test starts it itself
        return ps;
    }
};

TEST_F(Particles, ABurstAndARateForTheDurationThenTheParticlesLiveOut) {
    auto* ps = Make("Burst");
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 4;
    ps->burstCount = 3;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 3) << "the burst comes with Play";
    // Expected state after one frame. In the third row the count stays at 2 because the particle
    // born at 0.25 s reaches its 0.5 s of life just as a new one is born at 0.75 s.
    struct Step {
        int count;
        bool emitting, alive;
    };
    // The burst dies at 0.5 s; one a frame is born until the cycle ends at 1 s; the last lives to 1.5 s.
    const Step steps[] = {{4, true, true},  {2, true, true},  {2, true, true},
                          {2, false, true}, {1, false, true}, {0, false, false}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        Frames(1, 0.25f);
        SCOPED_TRACE(i);
        EXPECT_EQ(ps->particleCount(), steps[i].count);
        EXPECT_EQ(ps->isEmitting(), steps[i].emitting);
        EXPECT_EQ(ps->IsAlive(), steps[i].alive);
    }
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, ParticlesAgeWithScaledFrameTimeAndSimulateMovesAtOnce) {
    auto* ps = Make("Spark");
    // Shorter than one frame, and with no rate, so the burst of 8 is all there is.
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->burstCount = 8;
    ps->startLifetime = 1;
    ps->startSpeed = 2;
    ps->startSize = 4;
    ps->endSize = 0.5f;
    ps->endAlpha = 0;
    ps->Play();
    Time::SetTimeScale(0);
    Frames(4, 0.25f);
    EXPECT_EQ(ps->particles()[0].age, 0.f) << "a paused game stops the particles";
    Time::SetTimeScale(1);
    Frames(1, 0.25f);
    // Adds its 0.25 s to the 0.25 s of the frame without another frame being run, so the particles
    // are at 0.5 of their one-second life.
    ps->Simulate(0.25f);
    for (const auto& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.age, 0.5f);
        EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 1.f, 1e-5f) << "outwards at 2 units a second";
        // endSize is a share of startSize and not a size in units: half way the factor is (1 +
        // 0.5) / 2 = 0.75, and 4 * 0.75 = 3. endAlpha works on the alpha in the same way.
        EXPECT_FLOAT_EQ(ps->SizeOf(p), 3.f);
        EXPECT_FLOAT_EQ(ps->ColorOf(p).a, 0.5f);
    }
}

TEST_F(Particles, PlayStopAndClearReachTheSystemsBelowUnlessToldNot) {
    auto* top = Make("Effect");
    auto* child = Make("Sparks", top->gameObject());
    for (auto* ps : {top, child}) {
        ps->duration = 1;
        ps->rateOverTime = 0;
        ps->burstCount = 2;
        ps->startLifetime = 5;
    }
    // False keeps the call to this one system. Without an argument, Play, Clear, IsAlive and Stop
    // take in the child as well.
    top->Play(false);
    EXPECT_TRUE(top->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    top->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(top->particleCount(), 4) << "playing again restarts the emission and keeps the particles";
    // Two seconds are past the duration of 1 but short of the lifetime of 5, so emission is over
    // while the particles live on.
    Frames(8, 0.25f);
    EXPECT_FALSE(top->isEmitting());
    top->Clear(false);
    EXPECT_FALSE(top->IsAlive(false));
    EXPECT_TRUE(top->IsAlive()) << "its child still has particles";
    // The child's particles have three seconds left, so only the clearing asked for by true can
    // bring its count to 0.
    top->Stop(true);
    EXPECT_FALSE(top->IsAlive());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(Particles, ALoopingSystemBurstsEachCycleUntilStopped) {
    auto* ps = Make("Loop");
    ps->loop = true;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->burstCount = 2;
    ps->startLifetime = 10;
    ps->Play();
    Frames(4, 0.25f);
    // Bursts of 2 come at 0, 0.5 and 1 s. The last falls on the end of the second cycle, where the
    // time has already wrapped to 0.
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_FLOAT_EQ(ps->time(), 0.f);
    ps->Stop();
    Frames(4, 0.25f);
    EXPECT_EQ(ps->particleCount(), 6) << "stopping ends the emission, not the particles";
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, LocalParticlesFollowTheirObjectAndWorldOnesStayWhereTheyWereBorn) {
    for (bool world : {false, true}) {
        SCOPED_TRACE(world ? "world" : "local");
        auto* ps = Make("Trail");
        ps->transform()->SetPosition({5, 0, 0});
        ps->transform()->SetLocalScale({2, 2, 1});
        ps->worldSpace = world;
        ps->rateOverTime = 0;
        ps->burstCount = 1;
        ps->startSize = 3;
        ps->startLifetime = 10;
        ps->Play();
        // Moved and scaled after the birth but before any frame, so the particle's own speed has
        // no part in the result.
        ps->transform()->SetPosition({9, 0, 0});
        ps->transform()->SetLocalScale({1, 1, 1});
        const auto& p = ps->particles()[0];
        EXPECT_EQ(ps->WorldPosition(p), (Vector3{world ? 5.f : 9.f, 0, 0}));
        EXPECT_FLOAT_EQ(ps->WorldSize(p), world ? 6.f : 3.f) << "world particles keep the scale of their birth";
    }
}

TEST_F(Particles, ATemplateConfiguresTheSystemAndItsRendererWhoseBoxFollowsTheScale) {
    auto tpl = Resources::ParseTemplate(R"({"name": "Round", "scale": [2, 2, 1], "components": [
        {"type": "ParticleSystem", "duration": 0.5, "burstCount": 1, "rateOverTime": 0, "startSize": 3,
         "startColor": [1, 0.5, 0, 1], "randomSeed": 7},
        {"type": "ParticleSystemRenderer", "enabled": false, "texture": "Particles/spark"}]})",
                                        "test");
    ASSERT_TRUE(tpl);
    GameObject* go = Resources::Instantiate(*tpl);
    ASSERT_TRUE(go);
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps && ps->renderer());
    EXPECT_TRUE(ps->isPlaying()) << "played on awake";
    EXPECT_FALSE(ps->renderer()->enabled());
    EXPECT_EQ(ps->renderer()->texture, "Particles/spark");
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 0.5f, 0, 1}));
    go->transform()->SetPosition({10, 0, 0});
    const Bounds b = ps->renderer()->bounds();
    EXPECT_EQ(b.center, (Vector3{10, 0, 0}));
    // The burst particle is counted in the box although the renderer is disabled.
    EXPECT_FLOAT_EQ(b.size().x, 6.f) << "a particle of 3 local units under a scale of 2";
    go->transform()->SetLocalScale({4, 4, 1});
    EXPECT_FLOAT_EQ(ps->renderer()->bounds().size().x, 12.f);
}

}  // namespace

TEST_F(Particles, TheRateOverDistanceEmitsAsTheObjectMovesInItsParentAndNotWhileItStands) {
    auto* parent = GameObject::Create("Cell");
    // Measured in the world, the 10 units below would be only 0.1 and would emit nothing.
    parent->transform()->SetLocalScale({0.01f, 0.01f, 1});  // the parent's scale does not count
    auto* ps = Make("Trail", parent);
    ps->loop = true;
    ps->rateOverTime = 0;
    ps->rateOverDistance = 0.5f;
    ps->startLifetime = 10;
    ps->transform()->SetLocalPosition({0, 0, 0});
    ps->Play();
    Frames(2, 0.25f);
    EXPECT_EQ(ps->particleCount(), 0) << "standing still";
    ps->transform()->SetLocalPosition({6, 8, 0});  // 10 units
    Frames(1, 0.25f);
    // 10 units * 0.5 = 5. The two moves of one unit that follow add 0.5 each, and the fraction is
    // carried from frame to frame until it makes a whole particle.
    EXPECT_EQ(ps->particleCount(), 5);
    ps->transform()->SetLocalPosition({6, 9, 0});
    Frames(1, 0.25f);
    ps->transform()->SetLocalPosition({6, 10, 0});
    Frames(1, 0.25f);
    EXPECT_EQ(ps->particleCount(), 6) << "half a particle owed after the first unit";
    ps->rateOverDistance = 0;
    ps->transform()->SetLocalPosition({0, 0, 0});
    Frames(1, 0.25f);
    EXPECT_EQ(ps->particleCount(), 6);
    ps->Stop();
    ps->rateOverDistance = 1;
    // The rate is back at 1, so these 10 units would give particles if the system were still
    // playing.
    ps->transform()->SetLocalPosition({10, 0, 0});
    Frames(1, 0.25f);
    EXPECT_EQ(ps->particleCount(), 6) << "a stopped system emits nothing";
}
