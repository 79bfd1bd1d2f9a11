// The host's screenshot flags on the shipped game: the town and the play window come out as pictures with
// the colours of what is known to be on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "support/TestSupport.h"

namespace {

struct Shot {
    int status = -1;
    std::optional<engine::image::Image> image;
};

Shot RunHost(const qmtest::TempDir& dir, const std::string& flags) {
    const std::string png = dir / "shot.png";
    const std::string cmd = std::string("'") + QM_HOST_BINARY + "' --skip-tutorial --fast --data-dir '" +
                            (dir / "data") + "' --screenshot '" + png + "' " + flags + " > '" + (dir / "out.txt") +
                            "' 2>&1";
    Shot s;
    s.status = std::system(cmd.c_str());
    s.image = engine::image::LoadPng(png);
    return s;
}

struct Rgb {
    int r, g, b;
};
Rgb At(const engine::image::Image& i, int x, int y) {
    const std::uint8_t* p = i.rgba.data() + (std::size_t(y) * std::size_t(i.width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}
bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST(HostScreenshot, TheTownAfterAutoplay) {
    qmtest::TempDir dir;
    // A script without touches leaves the town alone: the autoplay's airship player would choose the avatar.
    const Shot shot =
        RunHost(dir, "--autoplay --town-only --seconds 3 --script " + qmtest::FixturePath("scripts/idle_town.json"));
    ASSERT_EQ(shot.status, 0) << *engine::files::ReadAll(dir / "out.txt");
    ASSERT_TRUE(shot.image);
    const auto& image = *shot.image;
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 1080);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97)
        colours.insert(std::uint32_t(image.rgba[i]) << 16 | std::uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 20u);
    // The town's picture fills the screen, dimmed behind the avatar selector of a first start: sky at the
    // top, the path at the bottom middle, grass beside it; the selector's light window in the middle (beside
    // its rows of looks, which fill the centre).
    EXPECT_TRUE(Near(At(image, 960, 4), {54, 79, 91}));
    EXPECT_TRUE(Near(At(image, 960, 1070), {81, 72, 51}));
    const Rgb grass = At(image, 100, 1070);
    EXPECT_TRUE(grass.g > grass.r + 15 && grass.g > grass.b + 15);
    const Rgb window = At(image, 640, 540);
    EXPECT_GT(window.r + window.g + window.b, 3 * 180);
}

TEST(HostScreenshot, ThePlayWindowAtAChosenFrame) {
    qmtest::TempDir dir;
    const Shot shot = RunHost(dir, "--frames 200 --at-frame 100 --size 1280x720");
    ASSERT_EQ(shot.status, 0) << *engine::files::ReadAll(dir / "out.txt");
    ASSERT_TRUE(shot.image);
    const auto& image = *shot.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // The play button: 280x90 virtual pixels 200 below the middle of a 1024-high interface.
    const float k = 720.f / 1024.f;
    const int x0 = int(640 - 140 * k), x1 = int(640 + 140 * k), y0 = int(360 + 155 * k), y1 = int(360 + 245 * k);
    int green = 0, white = 0, total = 0;
    for (int y = y0 + 3; y < y1 - 3; ++y)
        for (int x = x0 + 8; x < x1 - 8; ++x, ++total) {
            const Rgb c = At(image, x, y);
            green += c.g > c.r + 40 && c.g > c.b + 40;
            white += c.r > 230 && c.g > 230 && c.b > 230;
        }
    EXPECT_GT(green, total * 6 / 10);
    EXPECT_GT(white, 30) << "the label \"Play\" is drawn in white";
}
