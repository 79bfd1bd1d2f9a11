/*
 * Runs slot reels on hand-built objects and checks their timing and the strip of sprites they
 * move. Init leaves a reel with one sprite, SpinningInit grows it to the full strip and raises the
 * grid, and a spin then fills in the symbols and moves the strip until the drawn one has landed.
 * The reels share no state here; their stops differ by the index passed to each.
 */
#include <gtest/gtest.h>

#include <set>

#include "minigames/scratchcard/SlotRouletteItem.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/widgets/UISprite.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::ui::UIGrid;
using engine::ui::UISprite;

// Frames of an eighth of a second, so that the reels' stops (0.125 s apart) fall on frame ends.
constexpr float kFrame = 0.125f;

class SlotRouletteItemTest : public qmtest::AppTest {
protected:
    // A reel of five sprites, 100 units a cell.
    SlotRouletteItem* Reel(const std::string& name) {
        // The root carries the reel, with the grid that moves and the template for the symbols as
        // its children.
        auto* root = GameObject::Create(name);
        auto* gridObject = GameObject::Create("Grid", root->transform());
        auto* grid = gridObject->AddComponent<UIGrid>();
        grid->cellHeight = 100;
        auto* tpl = GameObject::Create("Symbol", root->transform());
        tpl->AddComponent<UISprite>()->SetDimensions(80, 80);
        auto* reel = root->AddComponent<SlotRouletteItem>();
        // The grid, the template and the sprite count have to be set before Init, which creates
        // the first sprite from them.
        reel->MovedObject.Set(grid);
        reel->TemplateSprite.Set(tpl);
        reel->HowMuchObjectIsUsed = 5;
        reel->Init("Start", false);
        return reel;
    }
    static std::size_t Count(SlotRouletteItem* r) { return r->MovedObject.Get(r)->gameObject()->children().size(); }
};

TEST_F(SlotRouletteItemTest, ReelsOfARowStopAnEighthOfASecondApart) {
    SlotRouletteItem* reels[] = {Reel("A"), Reel("B"), Reel("C")};
    for (int i = 0; i < 3; ++i) reels[i]->Spinning({"Coin", "Gem"}, "Gem", i);
    // -1 marks a reel that has not stopped yet, so the first frame that finds it stopped is the
    // one kept.
    float stopped[3] = {-1, -1, -1};
    // 24 frames of 0.125 s make 3 s, well past the last stop at 2.25 s.
    for (int frame = 1; frame <= 24; ++frame) {
        Frames(1, kFrame);
        for (int i = 0; i < 3; ++i)
            if (stopped[i] < 0 && !reels[i]->IsPlaying) stopped[i] = frame * kFrame;
    }
    // Expected stops are 2, 2.125 and 2.25 s.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(stopped[i], 2.f + 0.125f * i) << "reel " << i;
    for (auto* r : reels) {
        EXPECT_EQ(r->Last()->spriteName(), "Gem") << "the landed symbol sits on the bottom sprite";
        // Spinning leaves the symbol shown before the spin on the first sprite, whereas
        // FreeSpinning, tested below, puts the prize on both ends.
        EXPECT_EQ(r->First()->spriteName(), "Start");
        EXPECT_EQ(r->MovedObject.Get(r)->transform()->localPosition(), r->LastMovedObjectPosition);
        EXPECT_FLOAT_EQ(r->Last()->alpha(), 1.f);
    }
}

TEST_F(SlotRouletteItemTest, TheStripIsBuiltOnceAndAnEmptyListFillsItWithTheSecretChest) {
    auto* reel = Reel("A");
    ASSERT_EQ(Count(reel), 1u);
    reel->SpinningInit(false);
    ASSERT_EQ(Count(reel), 5u);
    const auto raised = reel->LastMovedObjectPosition;
    // Five cells of 100 units have four steps between the first and the last, so the grid rises by
    // 4 * 100.
    EXPECT_FLOAT_EQ(raised.y - reel->FirstMovedObjectPosition.y, 400.f);
    reel->SpinningInit(true);
    EXPECT_EQ(Count(reel), 5u) << "a second build changes nothing";
    EXPECT_EQ(reel->LastMovedObjectPosition, raised);
    EXPECT_FLOAT_EQ(reel->Last()->alpha(), 1.f);

    reel->FreeSpinning({}, "Prize", 0);
    // A set, so the three sprites between the ends fold into one name if they all match. The ends
    // are left out because they carry the prize.
    std::set<std::string> middle;
    for (const auto& child : reel->MovedObject.Get(reel)->gameObject()->children()) {
        auto* s = child->GetComponent<UISprite>();
        if (s != reel->First() && s != reel->Last()) middle.insert(s->spriteName());
    }
    EXPECT_EQ(middle, std::set<std::string>{SlotRouletteItem::DefaultSymbol});
    EXPECT_EQ(reel->First()->spriteName(), "Prize");
    EXPECT_EQ(reel->Last()->spriteName(), "Prize");
    EXPECT_TRUE(reel->IsPlaying);
}

}  // namespace
