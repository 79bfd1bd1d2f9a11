// The screens gallery at three sizes: every screen the host reaches is pictured, and each picture still looks
// as its golden does.
#include <gtest/gtest.h>

#include <string>

#include "ScreensGallery.h"

namespace {

struct Size {
    int width, height;
};

class ScreensGallery : public ::testing::TestWithParam<Size> {};

TEST_P(ScreensGallery, EveryScreenLooksAsItsGolden) {
    const auto [w, h] = GetParam();
    const auto gallery = screenstest::RunGallery(w, h);
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    EXPECT_GE(gallery.shots.size(), 12u) << gallery.output;
    for (const auto& [name, image] : gallery.shots) {
        EXPECT_EQ(image.width, w) << name;
        EXPECT_EQ(image.height, h) << name;
    }
    EXPECT_TRUE(screenstest::MatchesGoldens(gallery, std::to_string(w) + "x" + std::to_string(h)));
    // The town and the play fill the screen: no black band beside the HUD or the picture.
    for (const char* name : {"03-town", "07-play", "11-play-mirror", "14-play-differences"}) {
        const auto it = gallery.shots.find(name);
        ASSERT_NE(it, gallery.shots.end()) << name;
        EXPECT_EQ(screenstest::WidestBlackColumnBand(it->second), 0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensGallery, ::testing::Values(Size{1920, 1080}, Size{2340, 1080}, Size{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
