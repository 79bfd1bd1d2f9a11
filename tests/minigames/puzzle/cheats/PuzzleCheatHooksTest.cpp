// The scene cheats' background buttons on a running puzzle.
#include <gtest/gtest.h>

#include "../PuzzleTestSupport.h"
#include "ho/cheats/CheatHooks.h"
#include "platform/atlas/AtlasClippedSprite.h"

namespace {

using namespace puzzletest;

// Gives the test the puzzle world of the shared support code: Deal starts a puzzle, and store_
// records the loads that the test must answer by hand.
class PuzzleCheatHooksTest : public PuzzleWorld {};

inline const char* kGarden = R"({"name": "Picture", "components": [
  {"type": "AtlasClippedSpriteCustom", "collection": "PuzzleGarden", "spriteName": "picture"}]})";

}  // namespace

TEST_F(PuzzleCheatHooksTest, TheBackgroundStepsLoadTheNeighbourPictureAndWrap) {
    EXPECT_FALSE(CheatHooks::stepPuzzleBackground(1)) << "no puzzle runs";
    Deal();
    const auto& sprites = puzzle->LevelSettings().Sprites;
    ASSERT_GE(sprites.size(), 2u);
    const auto indexOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i].CollectionName == name) return static_cast<int>(i);
        return -1;
    };
    const int n = static_cast<int>(sprites.size());
    const int first = indexOf(puzzle->CurBGName());
    ASSERT_GE(first, 0);
    // One step forward and two back end one picture before the start, so the second pass returns
    // to the first picture and the third goes beyond it.
    for (int direction : {1, -1, -1}) {
        const int at = indexOf(puzzle->CurBGName());
        // The remainder of a negative number is negative in C++, hence the added n. With n = 3, at
        // = 0 and direction -1, this gives (-1 + 3) % 3 = 2, the last picture.
        const std::string expected = sprites[static_cast<std::size_t>(((at + direction) % n + n) % n)].CollectionName;
        const auto loads = store_->ops.size();
        ASSERT_TRUE(CheatHooks::stepPuzzleBackground(direction));
        ASSERT_EQ(store_->ops.size(), loads + 1) << direction;
        EXPECT_EQ(store_->ops.back()->DebugName(), expected);
        EXPECT_NE(puzzle->CurBGName(), expected) << "nothing changes before the picture is there";
        // The same garden template answers whichever name was asked for, so the elements'
        // collection is PuzzleGarden in all three passes and CurBGName alone tells the pictures
        // apart.
        store_->ops.back()->Succeed(engine::Resources::ParseTemplate(kGarden, "garden"), "");
        Step(1);
        EXPECT_EQ(puzzle->CurBGName(), expected) << direction;
        for (auto* p : puzzle->Elements())
            EXPECT_EQ(p->Sprite()->Collection()->spriteCollectionName, "PuzzleGarden") << p->name();
    }
    EXPECT_EQ(indexOf(puzzle->CurBGName()), ((first - 1) % n + n) % n);
}
