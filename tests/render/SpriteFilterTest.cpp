// Sprites drawn scaled, at fractional places and nine-sliced: bilinear samples in premultiplied alpha, and
// exact texels only where a picture lands 1:1 on whole pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/Raster.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Textures.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UISprite.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::render;

namespace {

// 8 x 8 texels: an opaque square with a transparent ring one texel wide.
std::vector<Pixel> Square() {
    std::vector<Pixel> t(64, 0);
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) t[std::size_t(y * 8 + x)] = PackPixel(200, 40, 10, 255);
    return t;
}

bool IsPremultiplied(Pixel p) { return PixelR(p) <= PixelA(p) && PixelG(p) <= PixelA(p) && PixelB(p) <= PixelA(p); }

TEST(SpriteFiltering, ScaledEdgesRunThroughSeveralAlphaLevels) {
    const std::vector<Pixel> texels = Square();
    const TextureView square{texels.data(), 8, 8};
    RenderTexture t(40, 40);
    DrawImage(t, {4, 4, 28, 28}, square, {0, 0, 8, 8}, 0xffffffffu, IntRect::Of(t));  // three times the size
    std::set<int> levels, between;
    for (int x = 4; x < 16; ++x) {
        const Pixel p = t.At(x, 16);
        levels.insert(PixelA(p));
        if (PixelA(p) > 0 && PixelA(p) < 255) between.insert(PixelA(p));
        EXPECT_TRUE(IsPremultiplied(p)) << x;
    }
    EXPECT_GE(levels.size(), 3u) << "the edge across the row";
    EXPECT_GE(between.size(), 2u) << "two steps between clear and opaque";
    // Mirrored, the same edge from the other side.
    RenderTexture m(40, 40);
    DrawImage(m, {4, 4, 28, 28}, square, {8, 0, 0, 8}, 0xffffffffu, IntRect::Of(m));
    for (int x = 4; x < 28; ++x) EXPECT_NEAR(PixelA(m.At(x, 16)), PixelA(t.At(31 - x, 16)), 1) << x;
}

TEST(SpriteFiltering, OneToOneOnWholePixelsKeepsTheTexelsAndFractionsBlend) {
    const std::vector<Pixel> texels = Square();
    const TextureView square{texels.data(), 8, 8};
    RenderTexture exact(12, 12), half(12, 12);
    DrawImage(exact, {2, 2, 10, 10}, square, {0, 0, 8, 8}, 0xffffffffu, IntRect::Of(exact));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(exact.At(x + 2, y + 2), texels[std::size_t(y * 8 + x)]) << x << "," << y;
    // Half a pixel to the right: the edge column is half covered.
    DrawImage(half, {2.5f, 2, 10.5f, 10}, square, {0, 0, 8, 8}, 0xffffffffu, IntRect::Of(half));
    EXPECT_NEAR(PixelA(half.At(3, 5)), 128, 2);
    EXPECT_EQ(PixelA(half.At(5, 5)), 255);
    EXPECT_NEAR(PixelA(half.At(9, 5)), 128, 2);
    EXPECT_EQ(PixelA(half.At(2, 5)), 0);
}

TEST(SpriteFiltering, PatchesBlendIntoTheirSpriteButNotIntoItsNeighbours) {
    // A sprite of two patches (blue, red) beside another sprite (green) on one page.
    const Pixel blue = PackPixel(0, 0, 255, 255), red = PackPixel(255, 0, 0, 255), green = PackPixel(0, 255, 0, 255);
    std::vector<Pixel> page(24 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 24; ++x) page[std::size_t(y * 24 + x)] = x < 8 ? blue : x < 16 ? red : green;
    const TextureView view{page.data(), 24, 4};
    const IntRect sprite{0, 0, 16, 4};
    RenderTexture a(64, 8), b(64, 8);
    DrawImage(a, {0, 0, 64, 8}, view, {0, 0, 8, 4}, 0xffffffffu, IntRect::Of(a), &sprite);
    DrawImage(b, {0, 0, 64, 8}, view, {8, 0, 16, 4}, 0xffffffffu, IntRect::Of(b), &sprite);
    EXPECT_EQ(a.At(0, 4), blue);
    EXPECT_GT(PixelR(a.At(63, 4)), 0) << "the left patch runs into the right one";
    EXPECT_GT(PixelB(b.At(0, 4)), 0) << "and the right one into the left";
    EXPECT_EQ(b.At(63, 4), red) << "nothing of the sprite beside it";
}

TEST(SpriteFiltering, WideStepsAndSinglePixelsAgree) {
    // A picture of every colour and alpha, stretched unevenly: drawn whole (eight pixels a step where the
    // processor allows) and column by column (one pixel a step) it must come out the same.
    std::vector<Pixel> texels(13 * 11);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const auto a = std::uint8_t(i * 37 % 256);
        texels[i] = PackPixel(std::uint8_t(a * (i % 3) / 2), std::uint8_t(a * (i % 5) / 4), a, a);
    }
    const TextureView view{texels.data(), 13, 11};
    RenderTexture whole(53, 29), columns(53, 29);
    const RectF dst{1.3f, 0.7f, 51.9f, 28.2f}, src{0.5f, 0, 12.7f, 11};
    DrawImage(whole, dst, view, src, PackPixel(250, 200, 150, 230), IntRect::Of(whole));
    for (int x = 0; x < 53; ++x) DrawImage(columns, dst, view, src, PackPixel(250, 200, 150, 230), {x, 0, x + 1, 29});
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 53; ++x) ASSERT_EQ(whole.At(x, y), columns.At(x, y)) << x << "," << y;
}

TEST(SpriteFiltering, UnchangingPicturesDrawnAgainComeFromTheirFilteredCopy) {
    std::vector<Pixel> texels = Square();
    const RectF dst{3.25f, 2.5f, 30.75f, 25.f}, src{0, 0, 8, 8};
    // The reference: pixels that may change are filtered at every draw.
    RenderTexture reference(36, 30);
    DrawImage(reference, dst, {texels.data(), 8, 8}, src, PackPixel(200, 200, 200, 200), IntRect::Of(reference));
    const TextureView stable{texels.data(), 8, 8, NewStableId()};
    for (int draw = 0; draw < 3; ++draw) {  // the second draw makes the copy, the third uses it
        RenderTexture t(36, 30);
        DrawImage(t, dst, stable, src, PackPixel(200, 200, 200, 200), {0, 0, 36, 12});
        DrawImage(t, dst, stable, src, PackPixel(200, 200, 200, 200), {0, 12, 36, 30});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 36; ++x) ASSERT_EQ(t.At(x, y), reference.At(x, y)) << draw << ": " << x << "," << y;
    }
    // New pixels come with a new id: nothing of the old copy shows.
    for (Pixel& p : texels) p = p ? PackPixel(0, 90, 0, 255) : 0;
    RenderTexture changed(36, 30), fresh(36, 30);
    DrawImage(changed, dst, {texels.data(), 8, 8, NewStableId()}, src, 0xffffffffu, IntRect::Of(changed));
    DrawImage(fresh, dst, {texels.data(), 8, 8}, src, 0xffffffffu, IntRect::Of(fresh));
    EXPECT_EQ(changed.At(16, 14), fresh.At(16, 14));
    EXPECT_EQ(PixelG(changed.At(16, 14)), 90);
}

// The shipped window frame, nine-sliced at the complete window's size, under the shipped root's scaling.
class FrameCorners : public qmtest::AppTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Where a scan from outside crosses half coverage of the frame's outer colour (its red is 0x6b over black).
float Crossing(const std::vector<float>& coverage) {
    for (std::size_t i = 1; i < coverage.size(); ++i)
        if (coverage[i] >= 0.5f && coverage[i - 1] < 0.5f)
            return float(i) - (coverage[i] - 0.5f) / (coverage[i] - coverage[i - 1]);
    return -1;
}

TEST_P(FrameCorners, RoundCornersHaveNoStepsLongerThanAPixel) {
    const auto [w, h] = GetParam();
    app().device().screenWidth = w;
    app().device().screenHeight = h;
    Textures::Clear();
    GameObject* go = GameObject::Create("UI Root");
    go->SetLayer(5);
    auto* root = go->AddComponent<ui::UIRoot>();
    root->scalingStyle = ui::UIRoot::Scaling::Constrained;
    root->manualWidth = 768;
    root->manualHeight = 1024;
    root->fitWidth = false;
    root->fitHeight = true;
    go->AddComponent<ui::UIPanel>();
    GameObject* back = GameObject::Create("Back", go->transform());
    back->SetLayer(5);
    auto* frame = back->AddComponent<ui::UISprite>();
    frame->SetAtlasName("Common");
    frame->SetSpriteName("window_back");
    frame->SetType(ui::UIBasicSprite::Type::Sliced);
    frame->SetDimensions(640, 480);
    Frames(2);
    FrameRenderer painter;
    painter.Render();
    const RenderTexture& s = painter.screen();
    auto coverage = [&](int x, int y) { return float(PixelR(s.At(x, y))) / float(0x6b); };
    // The frame's straight left side and top, from the middle of each.
    std::vector<float> scan;
    for (int x = 0; x < w / 2; ++x) scan.push_back(coverage(x, h / 2));
    const float left = Crossing(scan);
    scan.clear();
    for (int y = 0; y < h / 2; ++y) scan.push_back(coverage(w / 2, y));
    const float top = Crossing(scan);
    ASSERT_GT(left, 0);
    ASSERT_GT(top, 0);
    const float radius = 14.f * float(h) / 1024.f;  // the art's corner radius, in screen pixels
    // Rows through the top-left corner: where the boundary is still curving it moves every row, and columns
    // likewise; a stair-step would hold it still for several.
    auto rowBoundary = [&](int y) {
        std::vector<float> c;
        for (int x = 0; x < int(left + radius + 4); ++x) c.push_back(coverage(x, y));
        return Crossing(c);
    };
    auto columnBoundary = [&](int x) {
        std::vector<float> c;
        for (int y = 0; y < int(top + radius + 4); ++y) c.push_back(coverage(x, y));
        return Crossing(c);
    };
    int checked = 0;
    for (int y = int(std::ceil(top)); y < int(top + radius); ++y) {
        const float a = rowBoundary(y), b = rowBoundary(y + 1);
        if (a < 0 || b < 0 || b < left + 0.25f || a - b > 1.f) continue;  // straight, or steeper than a pixel a row
        EXPECT_GT(a - b, 0.02f) << "row " << y << " of " << w << "x" << h;
        ++checked;
    }
    for (int x = int(std::ceil(left)); x < int(left + radius); ++x) {
        const float a = columnBoundary(x), b = columnBoundary(x + 1);
        if (a < 0 || b < 0 || b < top + 0.25f || a - b > 1.f) continue;
        EXPECT_GT(a - b, 0.02f) << "column " << x << " of " << w << "x" << h;
        ++checked;
    }
    EXPECT_GE(checked, 4) << "the corner was found";
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameCorners,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
