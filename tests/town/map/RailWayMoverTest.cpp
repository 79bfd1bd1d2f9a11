// The railway object: its down and up clips alternate for ever, each for its own length, with only the playing
// clip's object shown; a clip without length stops the alternation instead of switching every frame.
#include "town/map/RailWayMover.h"

#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "support/TestSupport.h"

namespace {

class RailWayMoverTest : public qmtest::AppTest {
protected:
    // Quarter-second frames: the clips' lengths (0.5 s, 0.75 s) end on whole frames.
    static constexpr float kFrame = 0.25f;
    engine::ClipAnimator* Animator(engine::GameObject* parent, const char* name, float length) {
        auto* obj = engine::GameObject::Create(name, parent->transform());
        auto* a = obj->AddComponent<engine::ClipAnimator>();
        engine::AnimationClip clip;
        clip.name = name;
        clip.keys = {{0, {0, 0, 0}}, {length, {0, -10, 0}}};
        a->clips = {clip};
        return a;
    }
    RailWayMover* Make(float down, float up) {
        auto* go = engine::GameObject::Create("Railway");
        go->SetActive(false);
        downAnim = Animator(go, "Down", down);
        upAnim = Animator(go, "Up", up);
        auto* mover = go->AddComponent<RailWayMover>();
        mover->DownAnimation.Set(downAnim);
        mover->UpAnimation.Set(upAnim);
        go->SetActive(true);
        return mover;
    }
    engine::ClipAnimator *downAnim = nullptr, *upAnim = nullptr;
};

TEST_F(RailWayMoverTest, DownAndUpAlternateByEachClipsLength) {
    auto* mover = Make(0.5f, 0.75f);
    std::string seen;
    for (int i = 0; i < 11; ++i) {
        Frames(1, kFrame);
        seen += mover->Playing() == "down" ? "d" : mover->Playing() == "up" ? "u" : "-";
        EXPECT_NE(downAnim->gameObject()->activeSelf(), upAnim->gameObject()->activeSelf()) << i;
        EXPECT_EQ(downAnim->gameObject()->activeSelf(), mover->Playing() == "down") << i;
    }
    EXPECT_EQ(seen, "dduuudduuud") << "two frames down, three up, and again";
    EXPECT_TRUE(downAnim->IsPlaying());
    EXPECT_FALSE(upAnim->gameObject()->activeSelf());
}

TEST_F(RailWayMoverTest, AClipWithoutLengthStopsTheAlternation) {
    qmtest::QuietLog quiet;
    auto* mover = Make(0.5f, 0);
    Frames(4, kFrame);
    EXPECT_EQ(mover->Playing(), "");
    EXPECT_TRUE(downAnim->gameObject()->activeSelf()) << "the last clip that played stays";
}

}  // namespace
