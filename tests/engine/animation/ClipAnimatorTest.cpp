/*
 * Plays small hand-made clips on a game object and reads the resulting transform. Most steps are
 * given to the animator directly, so a pose can be worked out from the keys; Frames is used where
 * the component's own start, enabling and disabling matter. The alpha writer is shared by all
 * animators, so the test that replaces it also puts the previous one back.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/GameObject.h"
#include "support/TestSupport.h"

namespace {

using engine::AnimationClip;
using engine::ClipAnimator;
using engine::ClipKey;
using engine::ClipSwitch;

// A roll from x 100 to -100 over 4 s, and a swell of the scale over 1 s.
struct Animated {
    engine::GameObject* go = engine::GameObject::Create("Animated");
    ClipAnimator* a = go->AddComponent<ClipAnimator>();
    Animated() {
        AnimationClip roll;
        roll.name = "Roll";
        // Roll sets no length, so the time of its last key, 4 s, serves as one.
        roll.keys = {{0, {100, 0, 0}}, {4, {-100, 0, 0}}};
        AnimationClip swell;
        swell.name = "Swell";
        swell.length = 1;
        swell.loop = true;
        // Position is animated unless switched off; left on, the empty positions in these keys
        // would move the object.
        swell.animatePosition = false;
        swell.animateScale = true;
        swell.keys = {{0, {}, {1, 1, 1}}, {0.5f, {}, {2, 2, 2}}, {1, {}, {1, 1, 1}}};
        a->clips = {roll, swell};
        // Setting Happy to true plays Swell; the empty name for false stops playing.
        a->switches = {ClipSwitch{"Happy", "Swell", ""}};
    }
    ~Animated() { engine::GameObject::DestroyImmediate(go); }
    float X() const { return go->transform()->localPosition().x; }
    float Scale() const { return go->transform()->localScale().x; }
};

class ClipAnimatorTest : public qmtest::AppTest {};

}  // namespace

TEST_F(ClipAnimatorTest, AStatePlaysAtItsSpeedStandsStillAtZeroAndEndsAtItsLength) {
    Animated t;
    EXPECT_FLOAT_EQ(t.a->ClipLength("Roll"), 4.f) << "the last key's time";
    EXPECT_FLOAT_EQ(t.a->ClipLength("Swell"), 1.f);
    EXPECT_FLOAT_EQ(t.a->ClipLength("None"), 0.f);
    t.a->Play("Roll");
    EXPECT_FLOAT_EQ(t.X(), 100.f);
    t.a->Step(1);
    // One of four seconds covers a quarter of the 200 units: 100 - 50 = 50.
    EXPECT_FLOAT_EQ(t.X(), 50.f);
    t.a->SetSpeed(0);
    t.a->Step(5);
    EXPECT_FLOAT_EQ(t.X(), 50.f) << "speed 0 stands still";
    EXPECT_TRUE(t.a->IsPlaying());
    t.a->SetSpeed(2);
    t.a->Step(1);
    // At speed 2 one second adds two, so the state is at 3 s: 100 - 150 = -50.
    EXPECT_FLOAT_EQ(t.X(), -50.f);
    t.a->Step(10);
    EXPECT_FLOAT_EQ(t.X(), -100.f);
    EXPECT_FALSE(t.a->IsPlaying()) << "a clip that does not loop ends at its length";

    t.a->Play("Roll");
    // Play keeps the speed of 2 set above, so this step reaches 2 s and x 0, where Stop then holds
    // it.
    t.a->Step(1);
    t.a->Stop();
    t.a->Step(1);
    EXPECT_FLOAT_EQ(t.X(), 0.f) << "stopped where it was";
    t.a->Rewind();
    EXPECT_FLOAT_EQ(t.X(), 100.f);
    EXPECT_FLOAT_EQ(t.a->StateTime(), 0.f);

    t.a->Play("None");  // logged
    EXPECT_FALSE(t.a->IsPlaying());
}

TEST_F(ClipAnimatorTest, ABooleanParameterSwitchesBetweenClipsOnlyWhenItChanges) {
    Animated t;
    // A place that no clip uses, so any write to the position would show.
    t.go->transform()->SetLocalPosition({7, 0, 0});
    t.a->SetBool("Happy", true);
    EXPECT_TRUE(t.a->GetBool("Happy"));
    EXPECT_EQ(t.a->State(), "Swell");
    t.a->Step(0.25f);
    // 0.25 s is halfway between the keys at 0 and 0.5 s, so the scale is halfway from 1 to 2.
    EXPECT_FLOAT_EQ(t.Scale(), 1.5f);
    EXPECT_FLOAT_EQ(t.X(), 7.f) << "a scale clip leaves the place alone";
    // The state time becomes 1.25 s and wraps to 0.25 s in the one-second loop, which gives the
    // same scale again.
    t.a->Step(1.f);
    EXPECT_FLOAT_EQ(t.Scale(), 1.5f) << "looped";
    t.a->SetBool("Happy", true);  // unchanged: not restarted
    EXPECT_FLOAT_EQ(t.a->StateTime(), 0.25f);
    t.a->SetBool("Happy", false);
    EXPECT_FALSE(t.a->IsPlaying());
    EXPECT_FALSE(t.a->GetBool("Other"));
}
TEST_F(ClipAnimatorTest, AlphaKeysReachTheWriterAndStatesPlayByHashWithZeroTheDefault) {
    std::vector<float> written;
    // The writer captures the local list by reference, so it must be replaced before the list
    // goes; the object lives in an inner block and is destroyed before that.
    auto previous = ClipAnimator::SetAlphaWriter([&](engine::GameObject&, float a) { written.push_back(a); });
    {
        Animated t;
        AnimationClip fade;
        fade.name = "Fade";
        fade.animatePosition = false;
        fade.animateAlpha = true;
        fade.keys = {{0, {}, {1, 1, 1}, 0.f}, {1, {}, {1, 1, 1}, 1.f}};
        t.a->clips.push_back(fade);
        Frames(1);  // started with no start state

        t.a->Play(0u);
        EXPECT_EQ(t.a->State(), "Roll") << "no start state: the first clip";
        EXPECT_TRUE(written.empty()) << "a clip without alpha keys writes none";
        t.a->playOnStart = "Fade";
        t.a->Play(0u);
        EXPECT_EQ(t.a->State(), "Fade");
        t.a->Step(0.25f);
        // One write comes from Play, which applies the pose at time 0, and one from the step.
        ASSERT_EQ(written.size(), 2u);
        EXPECT_FLOAT_EQ(written.back(), 0.25f);

        // A disabled animator holds its clip; enabled again it goes on.
        t.a->SetEnabled(false);
        // Were the animator still running, these 0.6 s would move its state time.
        Frames(6, 0.1f);
        EXPECT_FLOAT_EQ(t.a->StateTime(), 0.25f);
        t.a->SetEnabled(true);
        Frames(5, 0.1f);
        // Five frames add 0.5 s to the held 0.25 s; the tolerance allows for summing 0.1 in
        // floats.
        EXPECT_NEAR(t.a->StateTime(), 0.75f, 1e-4f);

        t.a->Play(ClipAnimator::StateHash("Swell"));
        EXPECT_EQ(t.a->State(), "Swell");
        EXPECT_NE(ClipAnimator::StateHash(""), 0u) << "0 stays the default state's";
        t.a->Play(ClipAnimator::StateHash("None"));  // logged
        // Swell was playing, so an unknown state stops the current one instead of letting it go
        // on.
        EXPECT_FALSE(t.a->IsPlaying());
    }
    ClipAnimator::SetAlphaWriter(std::move(previous));
}
