// Pictures drawn minified come from their mip levels: a fine pattern far away is its average, not a moiré
// of the texels the pixel centres happen to hit, straight or turned; and a sprite never takes in its page
// neighbours' colours however small it is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Mipmaps.h"
#include "platform/render/Raster.h"

using namespace engine;
using namespace engine::render;

namespace {

// A side x side picture of one-texel stripes (vertical, horizontal) or a one-texel checker, opaque.
std::vector<Pixel> Pattern(int side, const std::string& kind) {
    std::vector<Pixel> p(std::size_t(side) * std::size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool on = kind == "columns" ? x % 2 : kind == "rows" ? y % 2 : (x + y) % 2;
            p[std::size_t(y * side + x)] = on ? PackPixel(255, 255, 255, 255) : PackPixel(0, 0, 0, 255);
        }
    return p;
}

// The box average of each n x n block: what a perfect downscale gives.
std::vector<Pixel> BoxDownscale(const std::vector<Pixel>& p, int side, int n) {
    const int out = side / n;
    std::vector<Pixel> r(std::size_t(out) * std::size_t(out));
    for (int y = 0; y < out; ++y)
        for (int x = 0; x < out; ++x) {
            int sum[4] = {};
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += int((p[std::size_t((y * n + j) * side + x * n + i)] >> (8 * c)) & 0xff);
            Pixel v = 0;
            for (int c = 0; c < 4; ++c) v |= Pixel((sum[c] + n * n / 2) / (n * n)) << (8 * c);
            r[std::size_t(y * out + x)] = v;
        }
    return r;
}

int WorstChannel(Pixel a, Pixel b) {
    int worst = 0;
    for (int c = 0; c < 32; c += 8) worst = std::max(worst, std::abs(int((a >> c) & 0xff) - int((b >> c) & 0xff)));
    return worst;
}

TEST(Mipmaps, MinifiedPatternsComeOutAsTheirAverage) {
    ClearMipLevels();
    constexpr int kSide = 256;
    for (const std::string kind : {"columns", "rows", "checker"})
        for (const int n : {3, 4, 8, 13}) {
            const std::vector<Pixel> texels = Pattern(kSide, kind);
            const TextureView view{texels.data(), kSide, kSide, NewStableId()};
            const int out = kSide / n;
            const float side = float(kSide) / float(n);
            RenderTexture t(out, out);
            DrawImage(t, {0, 0, side, side}, view, {0, 0, float(kSide), float(kSide)}, 0xffffffffu, IntRect::Of(t));
            // Away from the edges, every pixel is mid grey, as the box average is.
            const std::vector<Pixel> reference = BoxDownscale(texels, kSide, n);
            int worst = 0;
            for (int y = 2; y < out - 2; ++y)
                for (int x = 2; x < out - 2; ++x)
                    worst = std::max(worst, WorstChannel(t.At(x, y), reference[std::size_t(y * out + x)]));
            EXPECT_LE(worst, 48) << kind << " at 1/" << n;
        }
}

TEST(Mipmaps, TurnedMinifiedPicturesAreSmoothToo) {
    ClearMipLevels();
    constexpr int kSide = 256;
    const std::vector<Pixel> texels = Pattern(kSide, "checker");
    const TextureView view{texels.data(), kSide, kSide, NewStableId()};
    // A quarter of the size, turned by 30 degrees about the target's centre.
    RenderTexture t(96, 96);
    const float c = std::cos(0.5236f), s = std::sin(0.5236f), h = 32;
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{48 + x * c - y * s, 48 + x * s + y * c, u, v, 0xffffffffu};
    };
    const Vertex q[4] = {corner(-h, h, 0, float(kSide)), corner(-h, -h, 0, 0), corner(h, -h, float(kSide), 0),
                         corner(h, h, float(kSide), float(kSide))};
    ASSERT_TRUE(DrawQuad(t, q, view, IntRect::Of(t)));
    for (int y = 40; y < 56; ++y)
        for (int x = 40; x < 56; ++x) EXPECT_NEAR(PixelR(t.At(x, y)), 128, 40) << x << "," << y;
}

TEST(Mipmaps, ASpriteDrawnSmallKeepsItsNeighboursOut) {
    ClearMipLevels();
    // Three sprites side by side at odd places on one page: red [0, 37), green [37, 75), blue [75, 128).
    std::vector<Pixel> page(128 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            page[std::size_t(y * 128 + x)] = x < 37   ? PackPixel(255, 0, 0, 255)
                                             : x < 75 ? PackPixel(0, 255, 0, 255)
                                                      : PackPixel(0, 0, 255, 255);
    const TextureView view{page.data(), 128, 64, NewStableId()};
    for (const float scale : {0.5f, 0.25f, 0.1f}) {
        RenderTexture t(40, 40);
        const float w = 38 * scale, h = 64 * scale;
        DrawImage(t, {0, 0, w, h}, view, {37, 0, 75, 64}, 0xffffffffu, IntRect::Of(t));
        for (int y = 0; y < int(h); ++y)
            for (int x = 0; x < int(w); ++x) {
                const Pixel p = t.At(x, y);
                EXPECT_EQ(PixelR(p), 0) << scale << ": " << x << "," << y;
                EXPECT_EQ(PixelB(p), 0) << scale << ": " << x << "," << y;
            }
    }
}

TEST(Mipmaps, LevelsAreBoxAveragesKeptByThePicture) {
    ClearMipLevels();
    std::vector<Pixel> texels{PackPixel(255, 0, 0, 255), PackPixel(0, 0, 0, 0),  //
                              PackPixel(0, 128, 0, 128), PackPixel(0, 0, 64, 64)};
    const TextureView view{texels.data(), 2, 2, NewStableId()};
    int level = -1;
    const TextureView one = MipLevel(view, 2.5f, level);
    ASSERT_EQ(level, 1);
    ASSERT_EQ(one.width, 1);
    EXPECT_EQ(one.pixels[0], PackPixel(64, 32, 16, 112)) << "premultiplied channels averaged";
    EXPECT_NE(one.stableId, view.stableId);
    EXPECT_EQ(MipLevel(view, 3.f, level).pixels, one.pixels) << "made once, then kept";
    EXPECT_EQ(MipLevel(view, 1.9f, level).pixels, texels.data());
    EXPECT_EQ(level, 0);
    const TextureView changing{texels.data(), 2, 2};
    EXPECT_EQ(MipLevel(changing, 8.f, level).pixels, texels.data()) << "pixels that may change have no levels";
}

}  // namespace
