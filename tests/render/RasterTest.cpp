// The rasteriser's arithmetic and coverage rules, render textures and material blits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/render/Material.h"
#include "platform/render/Raster.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::render;

namespace {
// Draws alpha first and keeps each colour channel at or below it, so the pixel is valid
// premultiplied colour. A quarter of the draws force alpha to 0 or 255. The three ch() arguments
// run in an unspecified order, so one seed can give other pixels on another compiler; the tests
// compare with pictures computed in the same run.
Pixel RandomPremultiplied(std::mt19937& rng) {
    const auto a = std::uint8_t(rng() % 4 == 0 ? (rng() % 2) * 255 : rng() % 256);  // opaque and clear ones too
    auto ch = [&] { return std::uint8_t(a ? rng() % (a + 1u) : 0); };
    return PackPixel(ch(), ch(), ch(), a);
}

// Source-over for premultiplied pixels, one channel at a time: s + d * (255 - alpha) / 255,
// rounded. Adding 128 and folding t >> 8 back in divides by 255 exactly: d = 200 under ia = 127
// gives t = 25528, then 25627 >> 8 = 100, where 25400 / 255 is 99.6. A premultiplied s cannot
// overflow its byte, since s is at most alpha and the second term at most ia, so the channels can
// be joined with |.
Pixel ReferenceOver(Pixel s, Pixel d) {
    const unsigned ia = 255u - PixelA(s);
    auto mix = [&](int shift) {
        const unsigned t = ((d >> shift) & 0xffu) * ia + 128;
        return (((s >> shift) & 0xffu) + ((t + (t >> 8)) >> 8)) << shift;
    };
    return mix(0) | mix(8) | mix(16) | mix(24);
}
}  // namespace

TEST(Raster, RowBlendingMatchesTheOneByOneRuleAtEveryLength) {
    // The vector paths take 8 and 4 pixels at a time; lengths around those sizes reach every tail.
    std::mt19937 rng(3);
    // Length 0 checks the empty row; 37 is four groups of 8, one of 4 and a single pixel, so each
    // step size and the leftover are met in one row.
    for (int n = 0; n <= 37; ++n) {
        std::vector<Pixel> src(static_cast<std::size_t>(n)), dst(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            src[std::size_t(k)] = RandomPremultiplied(rng);
            dst[std::size_t(k)] = RandomPremultiplied(rng);
        }
        // Runs of 8 opaque or clear pixels take the shortcuts.
        if (n >= 16) {
            std::fill(src.begin(), src.begin() + 8, PackPixel(10, 20, 30, 255));
            std::fill(src.begin() + 8, src.begin() + 16, Pixel(0));
        }
        // Worked out from a copy before the call, because BlendRow writes its result over dst.
        std::vector<Pixel> expected(dst);
        for (int k = 0; k < n; ++k) expected[std::size_t(k)] = ReferenceOver(src[std::size_t(k)], dst[std::size_t(k)]);
        BlendRow(dst.data(), src.data(), n);
        EXPECT_EQ(dst, expected) << "length " << n;
    }
}

// A half-white layer over black leaves 128. A pixel covered by both triangles would read 128 + 64
// = 192 and one covered by neither 0, so any slip along the shared edge from a to c shows as a
// wrong value.
TEST(Raster, TrianglesSharingAnEdgeCoverItOnce) {
    RenderTexture t(20, 20);
    FillRect(t, IntRect::Of(t), PackPixel(0, 0, 0, 255));
    const Pixel half = Premultiplied({1, 1, 1, 0.5f});
    const Vertex a{2.3f, 2.1f, 0, 0, half}, b{17.6f, 3.2f, 0, 0, half}, c{16.2f, 17.7f, 0, 0, half},
        d{3.1f, 16.4f, 0, 0, half};
    // Both triangles wind the same way, so they walk the shared edge in opposite directions, c to
    // a here and a to c in the next call. The fill rule must give a pixel on it to just one of
    // them.
    DrawTriangle(t, a, b, c, nullptr, IntRect::Of(t));
    DrawTriangle(t, c, d, a, nullptr, IntRect::Of(t));
    // Inside the quad every pixel got exactly one half-white layer; the diagonal is no darker or lighter.
    const Pixel once = t.At(9, 9);
    EXPECT_EQ(PixelR(once), 128);
    for (int i = 5; i < 15; ++i) EXPECT_EQ(t.At(i, i), once) << i;
    EXPECT_EQ(t.At(0, 0), PackPixel(0, 0, 0, 255));
}

TEST(Raster, QuadsDrawWhatTheirTwoTrianglesDraw) {
    // Rotated, mirrored, clipped and magnified parallelograms; the row spans and the sampler must cover and
    // colour the very pixels the two triangles do.
    std::mt19937 rng(7);
    std::vector<Pixel> texels(16 * 12);
    for (Pixel& p : texels) p = RandomPremultiplied(rng);
    const TextureView texture{texels.data(), 16, 12};
    // A texel rectangle inside the 16x12 picture, handed to both drawing paths as their optional
    // bounds, so that the quad and the triangles have to treat it alike.
    const IntRect inner{2, 1, 14, 11};
    struct Case {
        float cx, cy, angle, sx, sy;
        Pixel tint;
        IntRect clip;
        const IntRect* bounds;
    } cases[] = {
        {20, 20, 0.3f, 1.f, 1.f, 0xffffffffu, {0, 0, 40, 40}, nullptr},
        {20, 18, 2.2f, 2.5f, 1.7f, Premultiplied({0.8f, 0.5f, 1, 0.7f}), {0, 0, 40, 40}, nullptr},
        {5, 30, -0.7f, -1.3f, 2.f, 0xffffffffu, {3, 4, 31, 36}, &inner},
        {30, 10, 1.5708f, 0.4f, 0.6f, Premultiplied({1, 1, 1, 0.5f}), {0, 0, 40, 40}, &inner},
    };
    for (const Case& k : cases) {
        const float cs = std::cos(k.angle), sn = std::sin(k.angle);
        auto corner = [&](float x, float y, float u, float v) {
            // At scale 1 the quad is 16x12 pixels, one per texel. A scale of 2.5 makes it 40
            // pixels wide, and the negative -1.3 mirrors it at 20.8 pixels wide.
            x *= k.sx * 8, y *= k.sy * 6;
            return Vertex{k.cx + x * cs - y * sn, k.cy + x * sn + y * cs, u, v, k.tint};
        };
        // The order runs round the outline: bottom left, top left, top right, bottom right. The
        // two triangles below split it along q[0] to q[2], so changing the order here changes what
        // they cover.
        const Vertex q[4] = {corner(-1, 1, 0, 12), corner(-1, -1, 0, 0), corner(1, -1, 16, 0), corner(1, 1, 16, 12)};
        RenderTexture quad(40, 40), triangles(40, 40);
        FillRect(quad, IntRect::Of(quad), PackPixel(10, 60, 30, 255));
        FillRect(triangles, IntRect::Of(triangles), PackPixel(10, 60, 30, 255));
        // DrawnPixels is a running total, so only differences mean anything: first the quad's
        // share, then the triangles' share, which is what remains after taking off both the start
        // value and the quad's.
        const std::uint64_t before = DrawnPixels();
        ASSERT_TRUE(DrawQuad(quad, q, texture, k.clip, k.bounds));
        const std::uint64_t quadPixels = DrawnPixels() - before;
        DrawTriangle(triangles, q[0], q[1], q[2], &texture, k.clip, k.bounds);
        DrawTriangle(triangles, q[2], q[3], q[0], &texture, k.clip, k.bounds);
        // Equal counts catch a pixel drawn twice or left out, which the colour comparison below
        // could miss where a texel is nearly clear.
        EXPECT_EQ(DrawnPixels() - before - quadPixels, quadPixels) << "angle " << k.angle;
        int worst = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((quad.At(x, y) >> shift) & 0xff) -
                                                     int((triangles.At(x, y) >> shift) & 0xff)));
        // The two paths may round differently by up to 2 of 255 in a channel.
        EXPECT_LE(worst, 2) << "angle " << k.angle;
    }
    // Anything but a one-colour parallelogram is left to the triangles.
    Vertex skew[4] = {{0, 0, 0, 0}, {10, 0, 16, 0}, {12, 9, 16, 12}, {0, 10, 0, 12}};
    // In a parallelogram the opposite corners add up to the same point. Here (0, 0) + (12, 9) is
    // (12, 9) while (10, 0) + (0, 10) is (10, 10), so DrawQuad has to refuse, and its caller must
    // look at the result.
    RenderTexture t(16, 16);
    EXPECT_FALSE(DrawQuad(t, skew, texture, IntRect::Of(t)));
}

// A view with a stable id may be answered from a kept, already filtered copy. The test holds that
// copy to exact equality with a freshly sampled draw, in colour and in pixel count, and then
// changes position and pixels to see that the copy is not used where it no longer fits.
TEST(Raster, TurnedPicturesDrawnAgainComeFromTheirFilteredCopy) {
    std::mt19937 rng(11);
    std::vector<Pixel> texels(16 * 12);
    for (Pixel& p : texels) p = RandomPremultiplied(rng);
    const Pixel tint = Premultiplied({0.9f, 0.6f, 1, 0.8f});
    const float cs = std::cos(0.6f), sn = std::sin(0.6f);
    auto corner = [&](float x, float y, float u, float v) {
        // Half sizes of 14 and 10 draw the 16x12 picture at 28x20 pixels, so it is magnified.
        x *= 14, y *= 10;
        return Vertex{20.3f + x * cs - y * sn, 19.6f + x * sn + y * cs, u, v, tint};
    };
    const Vertex q[4] = {corner(-1, 1, 0, 12), corner(-1, -1, 0, 0), corner(1, -1, 16, 0), corner(1, 1, 16, 12)};
    const IntRect clip{2, 3, 38, 36};
    // Each call draws into a new target over the same background, so that the returned picture and
    // pixel count depend on the texture view alone.
    auto draw = [&](const TextureView& texture) {
        RenderTexture t(40, 40);
        FillRect(t, IntRect::Of(t), PackPixel(10, 60, 30, 255));
        const std::uint64_t before = DrawnPixels();
        EXPECT_TRUE(DrawQuad(t, q, texture, clip));
        return std::pair{std::move(t), DrawnPixels() - before};
    };
    // The reference: pixels that may change are sampled at every draw.
    const auto [reference, referencePixels] = draw({texels.data(), 16, 12});
    // The same texels as the reference, now under an id. The id promises that the pixels behind it
    // stay as they are.
    const TextureView stable{texels.data(), 16, 12, NewStableId()};
    for (int round = 0; round < 3; ++round) {  // the second draw makes the copy, the third uses it
        const auto [t, pixels] = draw(stable);
        // Drawing from the kept copy must add as many pixels to the counter as sampling does.
        EXPECT_EQ(pixels, referencePixels) << round;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(t.At(x, y), reference.At(x, y)) << round << ": " << x << "," << y;
    }
    // Moved by a hair, clipped otherwise or tinted otherwise, the draw is sampled afresh.
    Vertex moved[4] = {q[0], q[1], q[2], q[3]};
    for (Vertex& v : moved) v.x += 0.25f;
    // Two rounds, because a second identical draw is the one that makes a copy: the moved quad is
    // compared both before and while it gets its own.
    for (int round = 0; round < 2; ++round) {
        RenderTexture a(40, 40), b(40, 40);
        DrawQuad(a, moved, stable, clip);
        DrawQuad(b, moved, {texels.data(), 16, 12}, clip);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << round << ": " << x << "," << y;
    }
    // New pixels come with a new id: nothing of the old copy shows.
    for (Pixel& p : texels) p = PackPixel(0, 90, 0, 255);
    // The texels were overwritten in place, so the view called stable must not be drawn from here
    // on: its id still stands for the old pixels.
    const auto [changed, changedPixels] = draw({texels.data(), 16, 12, NewStableId()});
    const auto [fresh, freshPixels] = draw({texels.data(), 16, 12});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(changed.At(x, y), fresh.At(x, y)) << x << "," << y;
    // Makes sure the old and new pictures differ at the centre; otherwise the equality above would
    // prove nothing.
    EXPECT_NE(changed.At(20, 20), reference.At(20, 20));
}

TEST(Raster, ImagesStretchMirrorAndClip) {
    std::vector<Pixel> texels{PackPixel(255, 0, 0, 255), PackPixel(0, 255, 0, 255)};
    const TextureView two{texels.data(), 2, 1};
    RenderTexture t(8, 2);
    // Pixel x samples at (x + 0.5) / 4, with texel centres at 0.5 and 1.5. Pixel 1 falls at 0.375,
    // before the first centre, and stays red; pixel 3 at 0.875 is 3/8 green, pixel 4 at 1.125 is
    // 5/8 green, and pixel 7 at 1.875 is all green.
    DrawImage(t, {0, 0, 8, 2}, two, {0, 0, 2, 1}, 0xffffffffu, IntRect::Of(t));
    // Stretched four times, bilinearly: each end keeps its texel, the middle goes from one to the other.
    EXPECT_EQ(t.At(0, 0), texels[0]);
    EXPECT_EQ(t.At(1, 1), texels[0]);
    EXPECT_EQ(t.At(7, 1), texels[1]);
    EXPECT_GT(PixelR(t.At(3, 0)), PixelR(t.At(4, 0)));
    EXPECT_LT(PixelG(t.At(3, 0)), PixelG(t.At(4, 0)));
    EXPECT_EQ(t.At(3, 0), t.At(3, 1));
    // Mirrored source, clipped to the left half.
    const Pixel fifth = t.At(4, 0);
    // Cleared first, so that pixel 4, outside the clip of the next draw, has to read 0.
    t.DiscardContents();
    // A source running from 2 down to 0 mirrors the picture: pixel 3 now samples at 2 - 0.875 =
    // 1.125, where pixel 4 sampled before.
    DrawImage(t, {0, 0, 8, 2}, two, {2, 0, 0, 1}, 0xffffffffu, {0, 0, 4, 2});
    EXPECT_EQ(t.At(0, 0), texels[1]);
    EXPECT_NEAR(PixelR(t.At(3, 0)), PixelR(fifth), 1);  // the same mix, seen from the other side
    EXPECT_NEAR(PixelG(t.At(3, 0)), PixelG(fifth), 1);
    EXPECT_EQ(t.At(4, 0), Pixel(0));
}

TEST(RenderTextures, CreateReleaseDiscardAndReadBack) {
    RenderTexture t;
    EXPECT_FALSE(t.IsCreated());
    // A zero side and an oversized one are refused with false, and the same object can still be
    // created afterwards.
    EXPECT_FALSE(t.Create(0, 4));
    EXPECT_FALSE(t.Create(9000, 4));
    ASSERT_TRUE(t.Create(3, 2));
    // The target holds premultiplied colour and ReadPixels gives straight colour: 64 * 255 / 128 =
    // 127.5 becomes 128, and 32 * 255 / 128 = 63.75 becomes 64. The 24 bytes are 3 * 2 pixels of 4
    // channels.
    FillRect(t, IntRect::Of(t), PackPixel(64, 0, 32, 128));
    const image::Image straight = t.ReadPixels();
    ASSERT_EQ(straight.rgba.size(), 24u);
    EXPECT_EQ(std::vector<int>(straight.rgba.begin(), straight.rgba.begin() + 4), (std::vector<int>{128, 0, 64, 128}));
    // Discarding clears the pixels but keeps the texture created; only Release gives up its size.
    t.DiscardContents();
    EXPECT_EQ(t.At(2, 1), Pixel(0));
    t.Release();
    EXPECT_FALSE(t.IsCreated());
    EXPECT_EQ(t.width(), 0);
}

TEST(MaterialBlits, PassesReadNamedParametersAndRunInTurn) {
    // A two-pass shader: fill with "_Color", then darken by "_Amount".
    Graphics::RegisterShader("Test/FillThenDarken",
                             {[](const RenderTexture&, RenderTexture& d, const Material& m) {
                                  FillRect(d, IntRect::Of(d), Premultiplied(m.GetColor("_Color")));
                              },
                              [](const RenderTexture& s, RenderTexture& d, const Material& m) {
                                  // With "_Amount" at 0.5 this is lround(127.5) = 128, so white
                                  // comes out as 255 * 128 / 255 = 128.
                                  const auto keep = std::uint32_t(std::lround((1 - m.GetFloat("_Amount")) * 255));
                                  for (int y = 0; y < d.height(); ++y)
                                      for (int x = 0; x < d.width(); ++x) {
                                          // s is what the pass before has drawn. The blit's own
                                          // source is left blank, so the grey expected below can
                                          // only come from the first pass's white.
                                          const Pixel p = s.At(x, y);
                                          d.row(y)[x] = PackPixel(std::uint8_t(PixelR(p) * keep / 255),
                                                                  std::uint8_t(PixelG(p) * keep / 255),
                                                                  std::uint8_t(PixelB(p) * keep / 255), PixelA(p));
                                      }
                              }});
    EXPECT_EQ(Graphics::PassCount("Test/FillThenDarken"), 2);
    Material m("Test/FillThenDarken");
    m.SetColor("_Color", {1, 1, 1, 1});
    m.SetFloat("_Amount", 0.5f);
    m.SetVector("_Offset", {1, 2, 3, 4});
    EXPECT_TRUE(m.HasProperty("_Offset"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // A property that was not set gives the caller's default.
    EXPECT_EQ(m.GetFloat("_Missing", 7), 7);
    RenderTexture src(4, 4), dst(4, 4);
    ASSERT_TRUE(Graphics::Blit(src, dst, m));
    EXPECT_EQ(dst.At(1, 1), PackPixel(128, 128, 128, 255));
    ASSERT_TRUE(Graphics::Blit(src, dst, m, 0));  // one pass only
    EXPECT_EQ(dst.At(1, 1), PackPixel(255, 255, 255, 255));

    qmtest::LogCapture log;
    EXPECT_FALSE(Graphics::Blit(src, dst, Material("Test/Unknown")));
    // The passes are numbered 0 and 1, so 2 is out of range. Each of the three refused blits
    // returns false and logs one entry.
    EXPECT_FALSE(Graphics::Blit(src, dst, m, 2));
    RenderTexture released;
    EXPECT_FALSE(Graphics::Blit(released, dst, m));
    EXPECT_TRUE(log.Contains("Shader not found: Test/Unknown"));
    EXPECT_EQ(log.Entries().size(), 3u);

    // The built-in copy stretches.
    RenderTexture small(2, 2), large(4, 4);
    // Fills the right column only. Doubled in size, pixel 3 samples at 1.75, beyond the last texel
    // centre, and stays blue; pixel 0 samples at 0.25 and stays clear.
    FillRect(small, {1, 0, 2, 2}, PackPixel(0, 0, 255, 255));
    Graphics::Blit(small, large);
    EXPECT_EQ(large.At(3, 3), PackPixel(0, 0, 255, 255));
    EXPECT_EQ(large.At(0, 3), Pixel(0));
}
