/*
 * Checks how per-texel alpha values are clamped, turned into RGBA bytes and merged.
 */
#include <gtest/gtest.h>

#include "platform/engine/objects/AlphaTexture.h"

using engine::AlphaTexture;

TEST(AlphaTextureTest, ApplyUploadsWhiteWithTheTexelsAlphaAndMergeKeepsTheSmaller) {
    AlphaTexture a("a", 2, 1, 1.f), b("b", 2, 1, 0.f);
    a.SetAlpha(1, 0, 0.5f);
    b.SetAlpha(0, 0, 2.f);  // clamped to 1
    a.Apply();
    ASSERT_EQ(a.texture()->pixels().size(), 8u);
    EXPECT_EQ(a.texture()->pixels()[3], 255);
    // Alpha is every fourth byte, and 0.5 * 255 = 127.5 is rounded up.
    EXPECT_EQ(a.texture()->pixels()[7], 128);
    EXPECT_EQ(a.texture()->pixels()[4], 255);
    EXPECT_TRUE(a.MergeMin(b));
    EXPECT_EQ(a.GetAlpha(0, 0), 1.f);
    EXPECT_EQ(a.GetAlpha(1, 0), 0.f);
    EXPECT_FALSE(a.MergeMin(AlphaTexture("c", 3, 1))) << "another size is refused";
    // Reading outside the texture gives 0.
    EXPECT_EQ(a.GetAlpha(5, 5), 0.f);
}
