/*
 * Checks what lies between a sprite component and its drawn pixels. The geometry tests pass a
 * component and one shared frame box to a single call, which cuts the sprite into patches, each
 * pairing a rectangle around the object with a rectangle of page texels. The colour tests need no
 * component: they set named values on a material, run a shader over single pixels or light a whole
 * frame, and read the resulting pixels back.
 */
#include <gtest/gtest.h>

#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/atlas/AtlasSlicedSprite.h"
#include "platform/render/SpriteDrawing.h"
#include "support/TestSupport.h"

namespace {

using engine::render::SpritePatch;
using engine::render::SpriteShaders;

class SpriteDrawingTest : public qmtest::AppTest {
protected:
    // A new object for each call, so the sliced and the tiled sprite of one test do not share one.
    template <class T>
    T* Make() {
        return engine::GameObject::Create("Sprite")->AddComponent<T>();
    }
    // A 200 x 100 frame on the page at (0, 0), centred on the object.
    const engine::render::SpriteFrameBox box{{0, 0, 200, 100}, {-100, -50, 100, 50}};
    // Reused within a test: the counts of 1 then 0, and 9 then 3, hold only if each call replaces
    // the old patches.
    std::vector<SpritePatch> patches;
};

// Local edges are left, bottom, right, top with y up, while texel rows count downwards, so a
// sprite's bottom edge has the larger texel y.
void ExpectPatch(const SpritePatch& p, engine::ui::Vector4 local, engine::render::RectF tex, const char* what) {
    EXPECT_FLOAT_EQ(p.local.x, local.x) << what;
    EXPECT_FLOAT_EQ(p.local.y, local.y) << what;
    EXPECT_FLOAT_EQ(p.local.z, local.z) << what;
    EXPECT_FLOAT_EQ(p.local.w, local.w) << what;
    EXPECT_FLOAT_EQ(p.texels.x0, tex.x0) << what;
    EXPECT_FLOAT_EQ(p.texels.y0, tex.y0) << what;
    EXPECT_FLOAT_EQ(p.texels.x1, tex.x1) << what;
    EXPECT_FLOAT_EQ(p.texels.y1, tex.y1) << what;
}

}  // namespace

TEST_F(SpriteDrawingTest, AClippedSpriteDrawsOnlyItsPartInPlace) {
    auto* clipped = Make<engine::AtlasClippedSprite>();
    // Fractions of the frame as x, y, width, height, with y from the bottom: x starts at -100 +
    // 0.5 * 200 = 0, and the lower half is texel rows 50 to 100.
    clipped->clipRect = {0.5f, 0.f, 0.5f, 0.5f};  // the bottom-right quarter
    engine::render::AtlasSpritePatches(*clipped, box, 1.f, patches);
    ASSERT_EQ(patches.size(), 1u);
    ExpectPatch(patches[0], {0, -50, 100, 0}, {100, 50, 200, 100}, "bottom-right");
    clipped->clipRect = {0.f, 0.f, 0.f, 1.f};
    engine::render::AtlasSpritePatches(*clipped, box, 1.f, patches);
    EXPECT_TRUE(patches.empty()) << "an empty clip draws nothing";
}

TEST_F(SpriteDrawingTest, SlicedSpritesKeepTheirBordersAndTiledOnesRepeatTheFrame) {
    auto* sliced = Make<engine::AtlasSlicedSprite>();
    // Centred, this spans -150 to 150 by -60 to 60. Patches run row by row from the bottom left,
    // so 0, 4 and 8 lie on the diagonal. Corners stay 10 x 10, while the middle stretches 180 x 80
    // texels over 280 x 100.
    sliced->dimensions = {300, 120};
    sliced->borderLeft = sliced->borderRight = sliced->borderTop = sliced->borderBottom = 10;
    engine::render::AtlasSpritePatches(*sliced, box, 1.f, patches);
    ASSERT_EQ(patches.size(), 9u);
    ExpectPatch(patches[0], {-150, -60, -140, -50}, {0, 90, 10, 100}, "bottom-left corner");
    ExpectPatch(patches[4], {-140, -50, 140, 50}, {10, 10, 190, 90}, "the stretched middle");
    ExpectPatch(patches[8], {140, 50, 150, 60}, {190, 0, 200, 10}, "top-right corner");

    auto* tiled = Make<engine::AtlasTiledSprite>();
    // 500 / 200 is two and a half frames: tiles start at -250, -50 and 150, and the last has 100
    // units left, so it takes only the frame's left 100 texels.
    tiled->dimensions = {500, 100};
    engine::render::AtlasSpritePatches(*tiled, box, 1.f, patches);
    ASSERT_EQ(patches.size(), 3u);
    ExpectPatch(patches[2], {150, -50, 250, 50}, {0, 0, 100, 100}, "the last tile is cut to what is left");
}

TEST_F(SpriteDrawingTest, TheSepiaShaderFadesColourToAWarmGreyAndBack) {
    const auto* sepia = SpriteShaders::Find(SpriteShaders::Sepia);
    ASSERT_TRUE(sepia);
    EXPECT_EQ(SpriteShaders::Find("Unknown/Shader"), nullptr);
    engine::Material m;
    m.SetColor("_SepiaCol", {0.44f, 0.26f, 0.08f, 1});
    // Blue is the strongest channel here and the weakest in the tint, so the order of the channels
    // must turn round once the colour is gone.
    const engine::render::Pixel blue = engine::render::PackPixel(40, 80, 200, 255);
    m.SetFloat("_Saturate", 1.f);
    EXPECT_EQ((*sepia)(blue, m), blue) << "full colour";
    m.SetFloat("_Saturate", 0.f);
    const auto toned = (*sepia)(blue, m);
    EXPECT_GT(engine::render::PixelR(toned), engine::render::PixelG(toned));
    EXPECT_GT(engine::render::PixelG(toned), engine::render::PixelB(toned));
    EXPECT_EQ(engine::render::PixelA(toned), 255);
    // A fully transparent pixel must stay zero, or the toning would show around a sprite's
    // outline.
    const engine::render::Pixel clear = engine::render::PackPixel(0, 0, 0, 0);
    EXPECT_EQ((*sepia)(clear, m), clear);
    // Full colour again, so only the intensity acts: blue 200 * 2 is clamped to 255, red 40 * 2
    // gives 80.
    m.SetFloat("_Saturate", 1.f);
    m.SetFloat("_Intensity", 2.f);
    EXPECT_EQ(engine::render::PixelB((*sepia)(blue, m)), 255) << "brightened and clamped";
    EXPECT_EQ(engine::render::PixelR((*sepia)(blue, m)), 80);
}

// The town's ground lit over its ripple maps: slopes turned from the light darken, and a light from the other
// side darkens the other slopes; flat ground and a material without maps keep their colour.
TEST_F(SpriteDrawingTest, NormalMapsShadeTheSlopesTurnedFromTheLight) {
    using namespace engine::render;
    using engine::TextureFormat;
    using engine::Vector3;
    // Draws the lit ground into a target of the frame's own size and returns it, so runs that
    // differ only in light or maps can be compared pixel by pixel.
    auto lit = [](Vector3 light, bool maps) {
        engine::Material m;
        m.shader = SpriteShaders::NormalLitGround;
        m.SetVector("_LightDir", light);
        if (maps) {
            auto t = std::make_shared<engine::Texture2D>("Map/Normals/Ripple1", 0, 0, TextureFormat::RGBA32);
            t->resourcePath = "Map/Normals/Ripple1";
            m.SetTexture("_NormalMap1", t);
        }
        // A page of plain ground with a 128-texel frame at (8, 4).
        static const std::vector<Pixel> texels(std::size_t(144 * 136), PackPixel(200, 200, 200, 255));
        // The texels are static because every call passes the same id, 77, which stands for
        // unchanging pixels.
        const TextureView page{texels.data(), 144, 136, 77};
        RectF tex{8, 4, 136, 132};
        // From here tex belongs with the returned view, not with the page, and must still be 128
        // texels wide.
        const TextureView out = LitByNormalMaps(page, tex, m);
        EXPECT_EQ(tex.x1 - tex.x0, 128.f);
        RenderTexture target(128, 128);
        // 128 texels on 128 whole pixels with a white tint: no filtering or tinting alters the lit
        // values.
        DrawImage(target, {0, 0, 128, 128}, out, tex, 0xffffffffu, IntRect::Of(target));
        return target;
    };
    // The two lights mirror each other in x, so only the side they come from differs.
    const RenderTexture left = lit({-1, 0, 1}, true), right = lit({1, 0, 1}, true), none = lit({-1, 0, 1}, false);
    int darkLeft = 0, darkRight = 0, differ = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            darkLeft += PixelR(left.At(x, y)) < 200;
            darkRight += PixelR(right.At(x, y)) < 200;
            differ += left.At(x, y) != right.At(x, y);
            EXPECT_EQ(none.At(x, y), PackPixel(200, 200, 200, 255));
            EXPECT_LE(PixelR(left.At(x, y)), 200) << "lighting only shades";
        }
    // The bounds are shares of the 16384 pixels: more than 1638 must darken, but fewer than 14745,
    // which an evenly darkened picture would fail.
    EXPECT_GT(darkLeft, 128 * 128 / 10) << "the ripples' slopes show";
    EXPECT_LT(darkLeft, 128 * 128 * 9 / 10) << "and so does the ground that faces the light";
    EXPECT_GT(darkRight, 128 * 128 / 10);
    EXPECT_GT(differ, 128 * 128 / 10) << "the other light darkens other slopes";
}
