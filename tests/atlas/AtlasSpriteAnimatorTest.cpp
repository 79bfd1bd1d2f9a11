// The sprite-frame animator: clips read with the collection, frames at the clip's rate, looping or holding the
// last frame, pause and resume, jumps, and clips that name no sprite.
#include <gtest/gtest.h>

#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteAnimator.h"
#include "support/AtlasTestResources.h"

using engine::AtlasSprite;
using engine::AtlasSpriteAnimator;
using engine::AtlasSpriteCollectionData;

namespace {

// Plays clips on a sprite of a small collection and reads back the frame index and the sprite name
// the animator has set. The constructor writes the table and the collection's wrapper first, then
// builds an object whose sprite and animator refer to that collection by name. Tests start a clip
// and advance the app in quarter seconds, so one step is one frame. The last test skips the
// animator and checks the clip rules where the collection is read.
class AtlasSpriteAnimatorTest : public qmtest::AtlasResourcesTest {
protected:
    static nlohmann::json Frames() {
        nlohmann::json sprites = nlohmann::json::array();
        // Four 8-pixel sprites side by side at x = 0, 8, 16 and 24, so all lie within the 64-pixel
        // page.
        for (int i = 0; i < 4; ++i)
            sprites.push_back({{"name", "f" + std::to_string(i)}, {"x", 8 * i}, {"y", 0}, {"width", 8}, {"height", 8}});
        return sprites;
    }
    AtlasSpriteAnimatorTest() {
        WriteTable({{"Anim", "gA"}});
        // "walk" gives no "loop" and is expected to loop, so looping is the default; "wave" turns
        // it off.
        WriteWrapper("gA", Collection("Anim", "gA", false, 64,
                                      {{"sprites", Frames()},
                                       {"clips",
                                        {{{"name", "walk"}, {"fps", 4}, {"frames", {"f0", "f1", "f2", "f3"}}},
                                         {{"name", "wave"}, {"fps", 4}, {"loop", false}, {"frames", {"f2", "f3"}}}}}}));
        auto* go = engine::GameObject::Create("Figure");
        sprite_ = go->AddComponent<AtlasSprite>();
        sprite_->collection = "Anim";
        sprite_->spriteName = "f0";
        animator_ = go->AddComponent<AtlasSpriteAnimator>();
    }
    // Quarter seconds: one frame of a 4 fps clip each.
    void Quarters(int n) { app().RunFrames(n, 0.25f); }
    AtlasSprite* sprite_;
    AtlasSpriteAnimator* animator_;
};

TEST_F(AtlasSpriteAnimatorTest, PlaysAClipAtItsRateAndLoops) {
    ASSERT_TRUE(animator_->Play("walk"));
    EXPECT_EQ(animator_->FrameCount(), 4);
    // Play starts on frame 0, so the first step shows 1 and the fourth wraps from 3 back to 0.
    for (int expected : {1, 2, 3, 0, 1}) {
        Quarters(1);
        EXPECT_EQ(animator_->CurrentFrame(), expected);
        EXPECT_EQ(sprite_->spriteName, "f" + std::to_string(expected));
    }
}

TEST_F(AtlasSpriteAnimatorTest, AClipThatDoesNotLoopHoldsItsLastFrame) {
    ASSERT_TRUE(animator_->Play("wave"));
    // Five steps run well past the two frames. The frame index counts within the clip, so the last
    // one is 1 although its sprite is f3.
    Quarters(5);
    EXPECT_EQ(animator_->CurrentFrame(), 1);
    EXPECT_EQ(sprite_->spriteName, "f3");
    EXPECT_FALSE(animator_->Playing());
}

TEST_F(AtlasSpriteAnimatorTest, PauseResumeJumpAndTheDefaultClip) {
    animator_->SetDefaultClip("walk");
    ASSERT_NE(animator_->DefaultClip(), nullptr);
    ASSERT_TRUE(animator_->Play());
    EXPECT_EQ(animator_->CurrentClip()->name, "walk");
    animator_->Pause();
    // Unpaused, these two steps would have reached frame 2.
    Quarters(2);
    EXPECT_EQ(animator_->CurrentFrame(), 0) << "paused";
    animator_->Resume();
    animator_->SetFrame(2);
    // The jump changes the sprite at once, before any frame has run.
    EXPECT_EQ(sprite_->spriteName, "f2");
    Quarters(1);
    EXPECT_EQ(animator_->CurrentFrame(), 3) << "plays on from the frame jumped to";
    animator_->SetFrame(9);
    EXPECT_EQ(animator_->CurrentFrame(), 3) << "clamped to the clip";
    EXPECT_FALSE(animator_->Play("nothing"));
    EXPECT_EQ(animator_->CurrentClip()->name, "walk") << "an unknown clip changes nothing";
}

TEST_F(AtlasSpriteAnimatorTest, ACollectionWithABadClipIsRefused) {
    // One fault each: a frame naming no sprite, a rate of zero, and an empty frame list.
    for (const nlohmann::json& clip :
         {nlohmann::json{{"name", "x"}, {"fps", 4}, {"frames", {"f0", "nope"}}},
          nlohmann::json{{"name", "x"}, {"fps", 0}, {"frames", {"f0"}}},
          nlohmann::json{{"name", "x"}, {"fps", 4}, {"frames", nlohmann::json::array()}}}) {
        std::string error;
        auto c = AtlasSpriteCollectionData::FromDescription(
            Collection("Bad", "gB", false, 64, {{"sprites", Frames()}, {"clips", {clip}}}), error);
        EXPECT_FALSE(c) << clip.dump();
        EXPECT_NE(error.find("clip 'x'"), std::string::npos) << error;
    }
}

}  // namespace
