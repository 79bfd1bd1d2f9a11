/*
 * Drives the engine frame by frame with chosen frame lengths and checks how many fixed steps run
 * before each Update. A counting behaviour records its calls and the delta time it sees, and the
 * tests compare running totals. Time left over from one frame carries into the next, so the order
 * of the frames matters. Further tests cover layer names and masks, and line points in local and
 * world space.
 */
#include <gtest/gtest.h>

#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/LayerMask.h"
#include "platform/engine/objects/LineRenderer.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int fixed = 0, updates = 0;
    std::vector<float> deltas;
    std::vector<int> fixedBeforeUpdate;

protected:
    void FixedUpdate() override {
        ++fixed;
        deltas.push_back(Time::deltaTime());
    }
    void Update() override {
        ++updates;
        fixedBeforeUpdate.push_back(fixed);
    }
};

using FixedStep = qmtest::AppTest;

TEST_F(FixedStep, RunsAsManyStepsAsTheFrameTimeAllowsBeforeUpdate) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    app().Step(0.f);  // Start
    EXPECT_EQ(c->fixed, 0);
    struct Case {
        float dt;
        int total;  // steps of 0.02 s reached after the frame
    };
    // The remainder carries over: 0.01 gives no step, the next 0.01 completes one, 0.05 gives two
    // with 0.01 left, 0.005 brings the rest to 0.015, and 0.1 makes 0.115, which holds five more.
    for (const Case& k : {Case{0.01f, 0}, Case{0.01f, 1}, Case{0.05f, 3}, Case{0.005f, 3}, Case{0.1f, 8}}) {
        app().Step(k.dt);
        EXPECT_EQ(c->fixed, k.total) << "after a frame of " << k.dt;
        EXPECT_EQ(c->fixedBeforeUpdate.back(), k.total) << "steps run before Update";
    }
    for (float d : c->deltas) EXPECT_FLOAT_EQ(d, 0.02f) << "deltaTime inside a fixed step is the step";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f) << "and the frame's own afterwards";
}

TEST_F(FixedStep, ALongFrameCatchesUpAtMostTheMaximumAndAPausedGameTakesNone) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    app().Step(0.f);
    app().Step(5.f);
    // The cap of 1/3 s divided by 0.02 s is 16.67, so sixteen whole steps run.
    EXPECT_EQ(c->fixed, 16) << "1/3 s of steps, the rest dropped";
    app().Step(0.02f);
    EXPECT_EQ(c->fixed, 17) << "and it goes on in step afterwards";
    Time::SetTimeScale(0);
    app().RunFrames(10, 0.05f);
    EXPECT_EQ(c->fixed, 17);
    // The scale is static state, so it is put back before another test runs.
    Time::SetTimeScale(1);
}

TEST(LayerMaskTable, NamesLayersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    const int outline = LayerMask::NameToLayer("SelectionOutline");
    ASSERT_GE(outline, 8) << "a project layer";
    EXPECT_EQ(LayerMask::LayerToName(outline), "SelectionOutline");
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Layer 0 sets bit 0 and layer 2 sets bit 2; the unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Ignore Raycast", "NoSuchLayer"}), 0b101);
}

TEST_F(FixedStep, LineRendererKeepsItsPointsAndTheirWorldBox) {
    auto* go = GameObject::Create("line");
    go->transform()->SetPosition({10, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 0});
    line->SetPosition(5, {9, 9, 9});  // outside: ignored
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 0}));
    EXPECT_EQ(line->GetPosition(5), (Vector3{}));
    EXPECT_EQ(line->WorldPosition(1), (Vector3{1, 2, 0}));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(1), (Vector3{11, 2, 0}));
    line->startWidth = line->endWidth = 0;
    // Zero width keeps the box from growing around the points. Point 0 was never set and stays at
    // the local origin, so it lands at x = 10.
    EXPECT_EQ(line->bounds().min(), (Vector3{10, 0, 0}));
    EXPECT_EQ(line->bounds().max(), (Vector3{11, 2, 0}));
}

}  // namespace
