/*
 * Checks that a backdrop is enlarged evenly until both of its sides reach the screen's size.
 */
#include "gui/anchors/ScreenCover.h"

#include <gtest/gtest.h>

TEST(ScreenCoverTest, ABackdropGrowsAtItsAspectUntilItCoversTheScreenAndNeverShrinks) {
    struct Case {
        const char* screen;
        engine::Vector2 ui, expected;
    };
    // A 1820x1024 backdrop under a root 1024 units high.
    for (const Case& c :
         {Case{"1920x1080", {1820.4f, 1024}, {1821, 1025}}, Case{"2340x1080", {2218.7f, 1024}, {2219, 1249}},
          Case{"2048x1536", {1365.3f, 1024}, {1820, 1024}}}) {
        // In the 2340x1080 case the width ratio 2218.7 / 1820, about 1.219, beats the height ratio
        // of 1, so the height becomes about 1248.3.
        const auto size = ScreenCover::CoverSize({1820, 1024}, c.ui);
        EXPECT_GE(size.x, c.ui.x) << c.screen;
        EXPECT_GE(size.y, c.ui.y) << c.screen;
        EXPECT_NEAR(size.x, c.expected.x, 1) << c.screen;
        EXPECT_NEAR(size.y, c.expected.y, 1) << c.screen;
    }
    EXPECT_FLOAT_EQ(ScreenCover::CoverSize({0, 0}, {100, 100}).x, 0) << "an empty widget stays empty";
}
