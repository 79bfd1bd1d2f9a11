/*
 * Checks the erasable cap of a cell as plain arithmetic on a texture of 128 by 64 texels. Begin
 * and DragTo turn finger positions into brush stamps, Stamp lowers the alpha under the brush, and
 * the amount removed adds up until TakeIntensity turns it into a share of the swept area and
 * clears it. Small square brushes keep the expected numbers easy to count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "minigames/scratchcard/ScratchMask.h"

namespace {

using engine::AlphaTexture;
using engine::Vector2;
using MiniGames::ScratchCard::ScratchMask;

// A solid square brush takes a texel's alpha away entirely.
std::shared_ptr<AlphaTexture> Brush(int size, float alpha = 1.f) {
    // A brush alpha below 1 takes that much away per stamp, so 0.5 leaves half.
    return std::make_shared<AlphaTexture>("brush", size, size, alpha);
}

// Counts fully erased texels; those that are partly erased do not count.
int OpenTexels(const AlphaTexture& t) {
    int n = 0;
    for (auto a : t.texels()) n += a == 0;
    return n;
}

}  // namespace

TEST(ScratchMaskTest, ADragIsCutIntoStampsAboutOneTexelApart) {
    // The starting point is (50, 32): 10 texels to the right give 10 stamps and 13 upwards give
    // 13. A move of 1.2 texels, or none at all, still gives one.
    const struct {
        Vector2 to;
        int stamps;
    } cases[] = {{{60, 32}, 10}, {{51.2f, 32}, 1}, {{50, 32}, 1}, {{50, 45}, 13}};
    for (const auto& c : cases) {
        ScratchMask mask(Brush(4));
        mask.Begin({50, 32});
        const int before = mask.Texture().applyCount();
        EXPECT_EQ(mask.DragTo(c.to), c.stamps) << c.to.x << "," << c.to.y;
        EXPECT_EQ(mask.Texture().applyCount() - before, c.stamps) << "one upload per stamp";
        EXPECT_EQ(mask.Previous(), c.to);
    }
}

TEST(ScratchMaskTest, AFastDragLeavesNoGap) {
    // With a brush 2 texels wide, stamps spaced wider than that would leave closed columns in the
    // 100 texels between the ends.
    ScratchMask mask(Brush(2));
    mask.Begin({10, 32});
    mask.DragTo({110, 32});
    for (int x = 10; x < 110; ++x) EXPECT_EQ(mask.Texture().GetAlpha(x, 32), 0.f) << "x " << x;
    EXPECT_EQ(mask.Texture().GetAlpha(5, 32), 1.f);
}

TEST(ScratchMaskTest, AStampErasesTheBrushSquareAndCountsTheAlphaRemoved) {
    ScratchMask mask(Brush(4, 0.5f));
    const float removed = mask.Stamp({20, 20});
    // Offset by half the brush: texels 18..21 on both axes.
    EXPECT_NEAR(mask.Texture().GetAlpha(18, 18), 0.5f, 0.01f);
    EXPECT_NEAR(mask.Texture().GetAlpha(21, 21), 0.5f, 0.01f);
    EXPECT_EQ(mask.Texture().GetAlpha(22, 21), 1.f);
    EXPECT_EQ(mask.Texture().GetAlpha(17, 18), 1.f);
    EXPECT_NEAR(removed, 16 * 0.5f, 0.1f);
    // Three stamps of 0.5 would take 1.5 from an alpha of 1, so the last has to stop at 0.
    mask.Stamp({20, 20});
    mask.Stamp({20, 20});
    EXPECT_EQ(mask.Texture().GetAlpha(19, 19), 0.f) << "alpha never goes below 0";
}

TEST(ScratchMaskTest, StampsAtTheEdgeStayInsideTheMask) {
    ScratchMask mask(Brush(16));
    for (Vector2 p : {Vector2{0, 0}, Vector2{128, 64}, Vector2{0, 64}, Vector2{128, 0}}) mask.Stamp(p);
    // Half of the 16-texel brush hangs over at each corner, which leaves 8 by 8 inside: 4 * 64 =
    // 256 texels.
    EXPECT_EQ(OpenTexels(mask.Texture()), 4 * 8 * 8);
    EXPECT_EQ(mask.Texture().texels().size(), 128u * 64u);
}

TEST(ScratchMaskTest, TouchesOutsideTheCellClampToTheMasksEdge) {
    // Local positions start from the cell's middle. For (50, -25), x is 50 / 200 * 128 + 64 = 96
    // and y is -25 / 100 * 64 + 32 = 16.
    const Vector2 view{200, 100};
    const struct {
        Vector2 local, texel;
    } cases[] = {
        {{0, 0}, {64, 32}}, {{-500, 0}, {0, 32}}, {{500, 500}, {128, 64}}, {{50, -25}, {96, 16}}, {{0, -80}, {64, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScratchMask::ToTexel(c.local, view), c.texel) << c.local.x << "," << c.local.y;
}

TEST(ScratchMaskTest, IntensityIsTheErasedShareOfTheSweptArea) {
    ScratchMask mask(Brush(4));
    // Begin already stamps once, so there is something to take without a drag. The result is about
    // 1.27: a square brush covers more than the circle, so intensity can exceed 1.
    mask.Begin({64, 32});
    // 16 texels of alpha 1 over a still brush's circle (pi * 2^2).
    EXPECT_NEAR(mask.TakeIntensity(0), 16 / (3.14159265f * 4), 1e-3f);
    EXPECT_EQ(mask.TakeIntensity(0), 0.f) << "the erased amount is spent";
    EXPECT_EQ(ScratchMask(nullptr).Stamp({5, 5}), 0.f) << "no brush erases nothing";
}
