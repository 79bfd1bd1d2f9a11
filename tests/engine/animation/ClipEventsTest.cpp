// A clip's events reach the scripts of the animated object (or of the nearest ancestor that takes them) once
// per play at their time whatever the speed; rotation keys turn the object; a state played from a point of
// its length at speed 0 holds that pose.
#include <gtest/gtest.h>

#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Messages.h"
#include "support/TestSupport.h"

namespace {

using engine::AnimationClip;
using engine::ClipAnimator;

struct ClipEventsListener : engine::Behaviour, engine::MessageReceiver {
    std::vector<std::string> heard;
    bool OnMessage(const std::string& method, const std::string& argument) override {
        if (method != "Landed") return false;
        heard.push_back(argument);
        return true;
    }
};

// A half-second drop with an event "Landed" at 0.3 s, on a child of a holder.
struct Dropping {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* go = engine::GameObject::Create("Drop", holder->transform());
    ClipAnimator* a = go->AddComponent<ClipAnimator>();
    Dropping() {
        AnimationClip drop;
        drop.name = "Drop";
        drop.length = 0.5f;
        drop.keys = {{0, {0, 0, 0}}, {0.5f, {0, -100, 0}}};
        drop.events = {{0.3f, "Landed", "once"}};
        AnimationClip turn;
        turn.name = "Turn";
        turn.animatePosition = false;
        turn.animateRotation = true;
        turn.keys = {{0, {}, {1, 1, 1}, 1, {0, 0, 0}}, {1, {}, {1, 1, 1}, 1, {0, 0, 90}}};
        a->clips = {drop, turn};
    }
    ~Dropping() { engine::GameObject::DestroyImmediate(holder); }
};

class ClipEventsTest : public qmtest::AppTest {};

TEST_F(ClipEventsTest, AnEventReachesItsMethodOncePerPlayAtItsTimeWhateverTheSpeed) {
    struct Case {
        float speed, heardAt;  // seconds of scaled time to the event
    };
    for (const Case& c : {Case{1, 0.3f}, Case{2, 0.15f}}) {
        Dropping t;
        auto* listener = t.go->AddComponent<ClipEventsListener>();
        t.a->SetSpeed(c.speed);
        t.a->Play("Drop");
        const int before = static_cast<int>(c.heardAt / 0.05f + 0.5f) - 1;
        for (int i = 0; i < before; ++i) t.a->Step(0.05f);
        EXPECT_TRUE(listener->heard.empty()) << "speed " << c.speed << ": not before " << c.heardAt << " s";
        t.a->Step(0.05f);
        EXPECT_EQ(listener->heard, std::vector<std::string>{"once"}) << "speed " << c.speed;
        for (int i = 0; i < 30; ++i) t.a->Step(0.05f);
        EXPECT_EQ(listener->heard.size(), 1u) << "speed " << c.speed << ": once per play";
        t.a->Play("Drop");
        t.a->Step(1);
        EXPECT_EQ(listener->heard.size(), 2u) << "speed " << c.speed << ": a new play fires again";
    }
}

TEST_F(ClipEventsTest, AnEventNoScriptOfTheObjectTakesGoesToTheNearestAncestorThatDoes) {
    Dropping t;
    auto* above = t.holder->AddComponent<ClipEventsListener>();
    t.a->Play("Drop");
    t.a->Step(0.5f);
    EXPECT_EQ(above->heard.size(), 1u);
    // Played from past the event, it does not fire.
    t.a->Play("Drop", 0.8f);
    t.a->Step(0.5f);
    EXPECT_EQ(above->heard.size(), 1u);
}

TEST_F(ClipEventsTest, RotationKeysTurnTheObjectAndANormalisedStartAtSpeedZeroHoldsThatPose) {
    Dropping t;
    t.a->SetSpeed(0);
    t.a->Play("Turn", 0.5f);
    EXPECT_FLOAT_EQ(t.go->transform()->localEulerAngles().z, 45.f);
    t.a->Step(1);
    EXPECT_FLOAT_EQ(t.go->transform()->localEulerAngles().z, 45.f) << "speed 0 holds the pose";
    EXPECT_FLOAT_EQ(t.a->StateTime(), 0.5f);
    t.a->SetSpeed(1);
    t.a->Step(0.25f);
    EXPECT_FLOAT_EQ(t.go->transform()->localEulerAngles().z, 67.5f);
    t.a->Play("Turn", 7.f);  // clamped to the end
    EXPECT_FLOAT_EQ(t.go->transform()->localEulerAngles().z, 90.f);
}

}  // namespace
