// The renderer against committed pictures: small scenes that each exercise one part of drawing (blending,
// clipping and text, camera order and viewports, mirrored and sliced sprites, render textures), and the
// rules around them (missing pictures, drawing only on demand).
#include <gtest/gtest.h>

#include <cmath>

#include "Golden.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteMask.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/TrailRenderer.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/render/Glyphs.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Textures.h"
#include "platform/ui/panels/PanelClipTexture.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::ui;
using engine::render::Pixel;
using engine::render::RenderTexture;

namespace {

// World cameras in these tests cull to layer 0, so objects on this layer are left to the
// interface.
constexpr int kUiLayer = 5;

// Calls paint once for each texel, row by row with y = 0 at the top, and stores straight (not
// premultiplied) RGBA bytes. Channels must lie within 0..1, because a larger value would wrap in
// the cast to a byte; 0.6 is stored as 153.
std::shared_ptr<const Texture> MakeTexture(int w, int h, const std::function<Color(int x, int y)>& paint) {
    auto t = std::make_shared<Texture>();
    t->name = "test";
    t->width = w;
    t->height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = paint(x, y);
            for (float v : {c.r, c.g, c.b, c.a}) t->rgba.push_back(std::uint8_t(std::lround(v * 255)));
        }
    return t;
}

// Integer division groups the texels in squares of 2x2: (0, 0) and (1, 1) are dark green, (2, 0)
// is light, and (2, 2) is dark again.
std::shared_ptr<const Texture> Checker() {
    return MakeTexture(8, 8, [](int x, int y) {
        return (x / 2 + y / 2) % 2 ? Color{0.9f, 0.9f, 0.85f} : Color{0.2f, 0.45f, 0.3f};
    });
}

// A disc, half transparent inside, with a soft rim.
std::shared_ptr<const Texture> Disc() {
    return MakeTexture(16, 16, [](int x, int y) {
        // The centre lies between texels, at 7.5. Alpha stays 0.6 up to a distance of 7, is 0.3 at
        // 7.5 and reaches 0 at 8, so the corners, 10.6 away, are clear.
        const float d = std::hypot(float(x) - 7.5f, float(y) - 7.5f);
        return Color{0.95f, 0.2f, 0.1f, std::clamp(8.f - d, 0.f, 1.f) * 0.6f};
    });
}

// An arrow pointing right and up: any mirroring shows.
std::shared_ptr<const Texture> Arrow() {
    return MakeTexture(12, 12, [](int x, int y) {
        const bool shaft = y >= 5 && y <= 6 && x < 9;
        // The head narrows to the right: at x = 7 it takes rows 2 to 9, at x = 10 only rows 5 and
        // 6, and at x = 11 none.
        const bool head = x >= 7 && std::abs(y - 5.5f) <= float(11 - x);
        const bool flag = x < 3 && y < 4;  // a mark in the top-left corner
        if (flag) return Color{0.2f, 0.4f, 1.f};
        return shaft || head ? Color{1.f, 0.85f, 0.1f} : Color{0, 0, 0, 0};
    });
}

// Gives each test an app with a 96x64 screen and helpers to build a scene, which Draw then steps
// and paints. Scene coordinates have y upwards from the centre while frame pixels have y downwards
// from the top left, so a point (x, y) of the interface is read back at (48 + x, 32 - y).
class SceneRendering : public qmtest::AppTest {
protected:
    SceneRendering() {
        app().device().screenWidth = 96;
        app().device().screenHeight = 64;
        // The texture registry is shared by the whole process, so it is emptied before a test as
        // well as after it.
        render::Textures::Clear();
    }
    ~SceneRendering() override {
        // The sprite source is process-wide too; left in place it would go on answering for the
        // sprites of later tests.
        render::Textures::SetAtlasSpriteSource(nullptr);
        render::Textures::Clear();
        ScreenCapture::Clear();
    }

    // The position is relative to the parent, or to the world without one. The layer is set on
    // this object alone, so a child meant for a world camera has to be given layer 0 itself.
    GameObject* Obj(const std::string& name, GameObject* parent = nullptr, Vector3 pos = {}, int layer = kUiLayer) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->SetLocalPosition(pos);
        go->SetLayer(layer);
        return go;
    }
    // An interface root of 64 virtual pixels high (one per screen pixel) with a panel.
    GameObject* Root() {
        GameObject* go = Obj("UI Root");
        auto* root = go->AddComponent<UIRoot>();
        // The constrained size equals the screen size, so widget sizes and positions can be read
        // as pixels in the tests.
        root->scalingStyle = UIRoot::Scaling::Constrained;
        root->manualWidth = 96;
        root->manualHeight = 64;
        go->AddComponent<UIPanel>();
        return go;
    }
    // Adds a widget centred on pos, whose y points up. A higher depth is drawn later, over the
    // others of its panel.
    UITexture* Picture(const std::string& name, GameObject* parent, std::shared_ptr<const Texture> t, int w, int h,
                       Vector3 pos, int depth) {
        auto* widget = Obj(name, parent, pos)->AddComponent<UITexture>();
        widget->SetMainTexture(std::move(t));
        widget->SetDimensions(w, h);
        widget->SetDepth(depth);
        return widget;
    }
    // The camera stands at z = -10, so a larger z is farther away. The orthographic size is half
    // the visible height: 32 on the full 64 rows gives one unit per pixel.
    Camera* WorldCamera(const std::string& name, float depth, Rect rect, float size, Color background) {
        auto* cam = Obj(name, nullptr, {0, 0, -10}, 0)->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(size);
        cam->SetDepth(depth);
        cam->SetRect(rect);
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(background);
        // The bit of layer 0 alone: the interface objects on layer 5 stay out of this camera's
        // picture.
        cam->SetCullingMask(1);
        return cam;
    }
    // Atlas sprites of these tests show the arrow.
    void ArrowSprites() {
        // Static, because the source hands out a bare pointer to these pixels and the renderer
        // reads them after the call has returned. Pages hold premultiplied colour, hence the
        // conversion.
        static const auto arrow = render::PremultiplyImage(image::Image{12, 12, Arrow()->rgba});
        render::Textures::SetAtlasSpriteSource([](const AtlasSprite& s, render::SpriteFrame& out) {
            // Returning false says that this source has no picture under that name.
            if (s.spriteName != "arrow") return false;
            out.page = {arrow.data(), 12, 12};
            out.rect = {"arrow", 0, 0, 12, 12};
            return true;
        });
    }
    // Steps the app by two frames and paints the scene once. The reference is to the painter's one
    // screen texture: a later Draw paints over it, so a test that keeps the reference sees the new
    // picture through it, and one that needs the old values must copy them first.
    const RenderTexture& Draw() {
        Frames(2);
        painter_.Render();
        return painter_.screen();
    }
    render::FrameRenderer painter_;
};

TEST_F(SceneRendering, AlphaSpriteOverBackground) {
    GameObject* root = Root();
    Picture("Back", root, Checker(), 96, 64, {}, 0);
    UITexture* disc = Picture("Disc", root, Disc(), 40, 40, {10, 5, 0}, 1);
    // The widget's alpha multiplies the texture's: 0.6 * 0.8 = 0.48 in the middle of the disc.
    // Over the dark squares that gives red of about 0.56 against green of 0.33, over the light
    // ones 0.92 against 0.56, so the check below holds on either.
    disc->SetColor({1, 1, 1, 0.8f});
    const RenderTexture& frame = Draw();
    EXPECT_TRUE(rendertest::MatchesGolden(frame, "alpha_over_background"));
    // Half-transparent red over the checker: redder than the checker, which shows through.
    const Pixel centre = frame.At(48 + 10, 32 - 5);
    EXPECT_GT(render::PixelR(centre), render::PixelG(centre));
    // Blending over an opaque background leaves the frame opaque.
    EXPECT_EQ(render::PixelA(centre), 255);
}

TEST_F(SceneRendering, ClippedPanelWithLabel) {
    GameObject* root = Root();
    Picture("Back", root, MakeTexture(1, 1, [](int, int) { return Color{0.1f, 0.1f, 0.3f}; }), 96, 64, {}, 0);
    GameObject* clipObj = Obj("Clip", root);
    auto* clip = clipObj->AddComponent<UIPanel>();
    clip->clipping = UIPanel::Clipping::SoftClip;
    // Centre and size: the region covers x from 18 to 77 and y from 17 to 46. The picture (80x50)
    // is larger both ways and the label (90x24) is wider, so both are cut.
    clip->SetBaseClipRegion({0, 0, 60, 30});
    clip->SetDepth(1);
    Picture("Inside", clipObj, Checker(), 80, 50, {}, 0);
    auto* label = Obj("Label", clipObj)->AddComponent<UILabel>();
    label->SetDimensions(90, 24);
    label->SetFontSize(18);
    label->SetColor({1, 0.9f, 0.2f});
    label->SetText("Ab\xe4\xb8\xad\xe6\x96\x87");  // "Ab" and two Chinese characters
    label->SetDepth(1);
    const RenderTexture& frame = Draw();
    EXPECT_TRUE(rendertest::MatchesGolden(frame, "clipped_panel_label"));
    // Outside the 60x30 region only the background shows.
    EXPECT_EQ(frame.At(5, 32), frame.At(90, 5));
    // Column 19 lies just inside the region's left edge at 18, so the clipped picture must already
    // show there.
    EXPECT_NE(frame.At(48 - 29, 32), frame.At(5, 32));
}

TEST_F(SceneRendering, ATextureMaskPanelDrawsOnlyWhereItsTextureIsOpaque) {
    GameObject* root = Root();
    const auto back = MakeTexture(1, 1, [](int, int) { return Color{0.1f, 0.1f, 0.3f}; });
    Picture("Back", root, back, 96, 64, {}, 0);
    GameObject* maskObj = Obj("Mask", root);
    auto* panel = maskObj->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::TextureMask;
    // The region covers x from 16 to 79 and y from 16 to 47, so each texel of the 4x2 mask lies
    // over 16x16 pixels. The points read below fall on texel centres in height, where the two mask
    // rows do not mix.
    panel->SetBaseClipRegion({0, 0, 64, 32});
    panel->SetDepth(1);
    Picture("Cap", maskObj, MakeTexture(1, 1, [](int, int) { return Color{1, 1, 1}; }), 64, 32, {}, 0);
    // Opaque on the right half, half open at the top-left quarter, open at the bottom-left one.
    auto mask = std::make_shared<AlphaTexture>("mask", 4, 2, 1.f);
    // Row 0 of the mask is its bottom row, and texels that are not set keep the constructor's 1.
    // Columns 0 and 1 are the left half.
    mask->SetAlpha(0, 0, 0.f);
    mask->SetAlpha(1, 0, 0.f);
    mask->SetAlpha(0, 1, 0.5f);
    mask->SetAlpha(1, 1, 0.5f);
    PanelClipTexture::Set(panel, mask);
    const RenderTexture& frame = Draw();
    // Read outside the panel, so this is the plain background to compare with.
    const Pixel behind = frame.At(2, 2);
    EXPECT_EQ(render::PixelR(frame.At(48 + 20, 32)), 255) << "opaque: the cap";
    EXPECT_EQ(frame.At(48 - 20, 32 + 8), behind) << "open at the bottom: the background";
    // Half of white over a background red of 26 comes to about 141, well within the two limits.
    const int half = render::PixelR(frame.At(48 - 20, 32 - 8));
    EXPECT_GT(half, render::PixelR(behind) + 80) << "half open: between the two";
    EXPECT_LT(half, 200);
    // Taking the texture away must bring back the point that the mask had left open.
    PanelClipTexture::Set(panel, nullptr);
    EXPECT_EQ(render::PixelR(Draw().At(48 - 20, 32 + 8)), 255) << "without its texture the panel draws it all";
}

// Turned panels clip along their own edges, and the labels in them turn with them.
TEST_F(SceneRendering, TurnedPanelsClipAndWriteInTheirOwnFrame) {
    const auto white = MakeTexture(1, 1, [](int, int) { return Color{1, 1, 1}; });
    const auto back = MakeTexture(1, 1, [](int, int) { return Color{0.1f, 0.1f, 0.3f}; });
    {
        // A texture mask turned a quarter: open on the panel's left half, which now lies below its centre.
        GameObject* root = Root();
        Picture("Back", root, back, 96, 64, {}, 0);
        GameObject* maskObj = Obj("Mask", root);
        // A quarter turn anticlockwise carries the panel's left side to the bottom. The 60x30
        // region then stands upright, over x from 33 to 62 and y from 2 to 61.
        maskObj->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        auto* panel = maskObj->AddComponent<UIPanel>();
        panel->clipping = UIPanel::Clipping::TextureMask;
        panel->SetBaseClipRegion({0, 0, 60, 30});
        panel->SetDepth(1);
        Picture("Cap", maskObj, white, 60, 30, {}, 0);
        auto mask = std::make_shared<AlphaTexture>("mask", 2, 1, 1.f);
        mask->SetAlpha(0, 0, 0.f);
        PanelClipTexture::Set(panel, mask);
        const RenderTexture& frame = Draw();
        const Pixel behind = frame.At(2, 2);
        // Both columns must agree: a mask that had not turned would split the panel between left
        // and right instead of above and below.
        for (const int dx : {-10, 10}) {
            EXPECT_EQ(render::PixelR(frame.At(48 + dx, 32 - 20)), 255) << dx << ": the panel's right half, above";
            EXPECT_EQ(frame.At(48 + dx, 32 + 20), behind) << dx << ": its open left half, below";
        }
        PanelClipTexture::Set(panel, nullptr);
        // Destroyed at once, so that nothing of this scene is drawn in the next one.
        GameObject::DestroyImmediate(root);
    }
    {
        // A clipping panel turned an eighth: a diamond, whatever lies in the box around it but outside is not drawn.
        GameObject* root = Root();
        Picture("Back", root, back, 96, 64, {}, 0);
        GameObject* clipObj = Obj("Clip", root);
        // Turned by 45 degrees, the 40x40 square reaches 20 * 1.414 = 28.3 pixels from the centre
        // along the screen's axes. A point is inside when |dx| + |dy| is below that: (24, 0) is,
        // though an unturned square would end at 20, and (20, 20) with its sum of 40 is not.
        clipObj->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
        auto* clip = clipObj->AddComponent<UIPanel>();
        clip->clipping = UIPanel::Clipping::SoftClip;
        clip->SetBaseClipRegion({0, 0, 40, 40});
        clip->SetDepth(1);
        // Large enough to cover the points tested outside the diamond as well, so only the
        // clipping can keep them dark.
        Picture("Inside", clipObj, white, 90, 90, {}, 0);
        auto* label = Obj("Label", clipObj)->AddComponent<UILabel>();
        label->SetText("\xe4\xb8\x80\xe4\xb8\x80\xe4\xb8\x80");  // three level strokes
        label->SetFontSize(10);
        label->SetColor({0, 0, 0, 1});
        label->SetDimensions(40, 14);
        label->SetDepth(1);
        const RenderTexture& frame = Draw();
        const Pixel behind = frame.At(2, 2);
        EXPECT_EQ(render::PixelG(frame.At(48 + 24, 32)), 255) << "inside the diamond";
        EXPECT_EQ(frame.At(48 + 20, 32 + 20), behind) << "in the box around it, outside the diamond";
        EXPECT_EQ(frame.At(48 - 20, 32 - 20), behind);
        // The strokes run along the panel's diagonal: the ink stays near the line y = -x through the centre.
        int inked = 0, astray = 0;
        for (int y = 12; y < 52; ++y)
            for (int x = 28; x < 68; ++x) {
                // Only points with |dx| + |dy| up to 24 count, which keeps clear of the diamond's
                // edge at 28.3, where the dark background would pass for ink. Inside it the
                // picture is white, so a dark pixel belongs to the label.
                if (std::abs(x - 48) + std::abs(y - 32) > 24 || render::PixelR(frame.At(x, y)) > 128) continue;
                ++inked;
                const float off = std::fabs(float(x - 48) + float(y - 32)) / std::sqrt(2.f);  // distance from y = -x
                if (off > 4) ++astray;
            }
        EXPECT_GT(inked, 15) << "the label is drawn";
        // Fewer than one inked pixel in ten may lie more than 4 pixels from the line. Level
        // strokes placed along it would stray farther.
        EXPECT_LT(astray * 10, inked) << "glyphs drawn unturned leave the line";
    }
}

TEST_F(SceneRendering, TwoCamerasByDepthAndViewport) {
    ArrowSprites();
    // Made in the opposite order of their depths: depth decides.
    WorldCamera("Zoomed", 1, {0.5f, 0.5f, 0.5f, 0.5f}, 8, {0.4f, 0.1f, 0.1f});
    // Viewport fractions count from the bottom left, so the zoomed camera has x from 48 to 95 and
    // y from 0 to 31. Its size of 8 shows 16 units over 32 rows, two pixels per unit against one
    // here, so the arrow appears twice, the second time doubled in size.
    WorldCamera("Full", 0, {0, 0, 1, 1}, 32, {0.1f, 0.1f, 0.4f});
    auto* sprite = Obj("Arrow", nullptr, {}, 0)->AddComponent<AtlasSprite>();
    sprite->spriteName = "arrow";
    const RenderTexture& frame = Draw();
    EXPECT_TRUE(rendertest::MatchesGolden(frame, "two_cameras"));
    EXPECT_EQ(frame.At(2, 62), render::Premultiplied({0.1f, 0.1f, 0.4f}));  // bottom-left: the full camera
    EXPECT_EQ(frame.At(94, 2), render::Premultiplied({0.4f, 0.1f, 0.1f}));  // top-right: the zoomed one on top
}

// A panel standing in the world (a walker drawn by its widget) sorts by depth with the world's sprites: behind
// a nearer sprite, in front of a farther one.
TEST_F(SceneRendering, AWorldPanelSortsByDepthWithTheSprites) {
    ArrowSprites();
    WorldCamera("Map", 0, {0, 0, 1, 1}, 32, {0.1f, 0.1f, 0.4f});
    // Seen from z = -10 the arrow is 15 away. The figure starts at 18, behind it, and ends at 12,
    // in front.
    auto* arrow = Obj("Arrow", nullptr, {0, 0, 5}, 0)->AddComponent<AtlasSprite>();
    arrow->spriteName = "arrow";
    GameObject* walker = Obj("Walker", nullptr, {0, 0, 8}, 0);
    // There is no UIRoot above this panel, so its units are world units, and with layer 0 the map
    // camera draws it.
    walker->AddComponent<UIPanel>();
    auto* figure = Obj("Figure", walker, {}, 0)->AddComponent<UITexture>();
    figure->SetMainTexture(MakeTexture(1, 1, [](int, int) { return Color{1, 1, 1}; }));
    figure->SetDimensions(10, 10);
    const Pixel white = render::Premultiplied({1, 1, 1});
    // The arrow's shaft crosses the figure at the centre.
    EXPECT_NE(Draw().At(48, 32), white) << "farther: behind the arrow";
    // The figure spans x from 43 to 52 and y from 27 to 36. At (44, 36) the arrow's texel is (2,
    // 10), which is clear, so white shows there even with the arrow in front.
    EXPECT_EQ(Draw().At(48 - 4, 32 + 4), white) << "below the shaft the figure shows";
    walker->transform()->SetPosition({0, 0, 2});
    EXPECT_EQ(Draw().At(48, 32), white) << "nearer: over the arrow";
}

TEST_F(SceneRendering, FlippedAndSlicedSprites) {
    GameObject* root = Root();
    // The 12x12 arrow is drawn at two pixels per texel, so its blue mark of 3x4 texels is 6x8
    // pixels; the points checked below lie 2 pixels in from the corner where the mark should be.
    Picture("Plain", root, Arrow(), 24, 24, {-30, 14, 0}, 0);
    Picture("Mirrored", root, Arrow(), 24, 24, {0, 14, 0}, 0)->flip = UIBasicSprite::Flip::Horizontally;
    Picture("Upside", root, Arrow(), 24, 24, {30, 14, 0}, 0)->flip = UIBasicSprite::Flip::Vertically;
    UITexture* sliced = Picture("Sliced", root, Checker(), 80, 20, {0, -18, 0}, 0);
    sliced->SetType(UIBasicSprite::Type::Sliced);
    // The border is given in texels. The corners keep their size of 2x2 while the 4x4 middle is
    // stretched over the remaining 76x16.
    sliced->SetBorder({2, 2, 2, 2});
    const RenderTexture& frame = Draw();
    EXPECT_TRUE(rendertest::MatchesGolden(frame, "flipped_sliced"));
    // The blue mark is top-left, top-right once mirrored, bottom-left upside down.
    const Pixel blue = render::Premultiplied({0.2f, 0.4f, 1.f});
    EXPECT_EQ(frame.At(48 - 30 - 10, 32 - 14 - 10), blue);
    EXPECT_EQ(frame.At(48 + 10, 32 - 14 - 10), blue);
    EXPECT_EQ(frame.At(48 + 30 - 10, 32 - 14 + 10), blue);
}

TEST_F(SceneRendering, RenderTextureDrawnIntoASprite) {
    ArrowSprites();
    auto target = std::make_shared<RenderTexture>(24, 24);
    // The widget below finds the target by this name, so the camera and the interface share one
    // texture.
    render::Textures::Register("test-target", target);
    Camera* cam = WorldCamera("Offscreen", 5, {0, 0, 1, 1}, 12, {0.2f, 0.6f, 0.2f});
    // With a target the camera draws there and not on the screen. Half a height of 12 over 24 rows
    // gives one unit per pixel, so the arrow keeps its 12x12 size in the middle.
    cam->SetTargetTexture(target);
    Obj("Arrow", nullptr, {}, 0)->AddComponent<AtlasSprite>()->spriteName = "arrow";
    GameObject* root = Root();
    UITexture* shown = Obj("Shown", root)->AddComponent<UITexture>();
    shown->SetTextureName("test-target");
    shown->SetDimensions(40, 40);
    shown->transform()->SetLocalEulerAngles({0, 0, 30});  // turned: drawn as triangles
    const RenderTexture& frame = Draw();
    EXPECT_TRUE(rendertest::MatchesGolden(frame, "render_texture_sprite"));
    EXPECT_EQ(target->At(0, 0), render::Premultiplied({0.2f, 0.6f, 0.2f}));
    // The screen's centre samples between rows 11 and 12 of the target, and both belong to the
    // arrow's shaft, so filtering and turning leave the colour exactly the same.
    EXPECT_EQ(frame.At(48, 32), target->At(12, 12));
    render::Textures::Unregister("test-target");
}

TEST_F(SceneRendering, AtlasSpritesDrawTheirCollectionsTrimmedFrame) {
    // The platform is a process-wide setting; it is kept here and put back at the end for the
    // tests that follow.
    const std::string platform = AtlasSystem::CurrentPlatform();
    AtlasSystem::SetCurrentPlatform("1x");
    // One sprite of 8x8 pixels trimmed from the top-left of a 12x12 frame.
    const nlohmann::json desc = {
        {"type", "AtlasSpriteCollectionData"},
        {"spriteCollectionGUID", "gRenderTest"},
        {"spriteCollectionName", "RenderTest"},
        {"assetName", "RenderTest"},
        {"pages", {{{"format", "RGBA32"}, {"width", 16}, {"height", 16}}}},
        {"materials", {{{"name", "m"}, {"page", 0}}}},
        {"sprites",
         {{{"name", "a"}, {"x", 4}, {"y", 4}, {"width", 8}, {"height", 8}, {"frameWidth", 12}, {"frameHeight", 12}}}}};
    std::string error;
    auto collection = AtlasSpriteCollectionData::FromDescription(desc, error);
    ASSERT_TRUE(collection) << error;
    std::vector<std::uint8_t> page(16 * 16 * 4);
    for (std::size_t i = 0; i < page.size(); i += 4) page[i] = page[i + 3] = 255;  // opaque red
    // The description gives only the page's size, so its pixels are supplied by hand.
    collection->textures.at(0)->SetPixels(16, 16, page);
    WorldCamera("Camera", 0, {0, 0, 1, 1}, 32, {0, 0, 0});
    auto* sprite = Obj("Sprite", nullptr, {}, 0)->AddComponent<AtlasSprite>();
    ASSERT_TRUE(sprite->SetSprite(collection, "a"));
    const Pixel red = render::PackPixel(255, 0, 0, 255), black = render::PackPixel(0, 0, 0, 255);
    // The frame is centred on the object: the picture covers its top-left 8x8 pixels.
    const RenderTexture& frame = Draw();
    // The 12x12 frame covers x from 42 to 53 and y from 26 to 37, and the picture its first 8
    // columns and rows, up to (49, 33). So (43, 27) and (49, 33) are red, while (51, 35) lies in
    // the trimmed part.
    EXPECT_EQ(frame.At(48 - 5, 32 - 5), red);
    EXPECT_EQ(frame.At(48 + 1, 32 + 1), red);
    EXPECT_EQ(frame.At(48 + 3, 32 + 3), black);
    sprite->flipX = true;  // mirrored, the picture moves to the frame's right
    Draw();
    // The same frame reference shows the new drawing. Flipping mirrors the whole frame and not
    // just the trimmed picture, which now covers x from 46 to 53.
    EXPECT_EQ(frame.At(48 - 5, 32 - 5), black);
    EXPECT_EQ(frame.At(48 + 5, 32 - 5), red);
    AtlasSystem::SetCurrentPlatform(platform);
}

// A sprite that opts into masking shows only where a mask in the same view passes its cut-off; the others
// ignore the masks, and a mask is never drawn itself.
TEST_F(SceneRendering, MaskedSpritesShowOnlyWhereTheMaskPasses) {
    // 4x4 pages: an opaque red square, a mask clear on its left half, a mask of alpha 0.5 everywhere.
    static const std::vector<Pixel> red(16, render::PackPixel(255, 0, 0, 255));
    static const std::vector<Pixel> rightHalf = [] {
        std::vector<Pixel> p(16);
        for (int i = 0; i < 16; ++i) p[i] = i % 4 >= 2 ? render::PackPixel(255, 255, 255, 255) : 0;
        return p;
    }();
    static const std::vector<Pixel> half(16, render::PackPixel(128, 128, 128, 128));
    render::Textures::SetAtlasSpriteSource([](const AtlasSprite& s, render::SpriteFrame& out) {
        const std::vector<Pixel>* page = s.spriteName == "red"         ? &red
                                         : s.spriteName == "rightHalf" ? &rightHalf
                                         : s.spriteName == "half"      ? &half
                                                                       : nullptr;
        if (!page) return false;
        out.page = {page->data(), 4, 4};
        out.rect = {s.spriteName, 0, 0, 4, 4};
        return true;
    });
    WorldCamera("Camera", 0, {0, 0, 1, 1}, 32, {0, 0, 0});
    auto* sprite = Obj("Copy", nullptr, {0, 0, 1}, 0)->AddComponent<AtlasSprite>();
    sprite->spriteName = "red";
    auto* maskObject = Obj("Mask", nullptr, {0, 0, 2}, 0);
    auto* maskSprite = maskObject->AddComponent<AtlasSprite>();
    // The mask takes its shape from the sprite on its own object, which is why the cases below
    // change that sprite's name.
    auto* mask = maskObject->AddComponent<AtlasSpriteMask>();
    const Pixel shown = render::PackPixel(255, 0, 0, 255), black = render::PackPixel(0, 0, 0, 255);
    // The square covers pixels 46..49 across and 30..33 down; 47 is in its left half, 48 in its right.
    struct Case {
        const char* label;
        bool masked;
        const char* mask;
        float cutOff;
        Pixel left, right;
    };
    // The half page has alpha 128. It must fail a cut-off of 0.5, which rounds to 128 of 255, so
    // being equal is not enough; a cut-off of 0.4, or 102, lets it through.
    for (const Case& c : {Case{"not opted in", false, "rightHalf", 0.5f, shown, shown},
                          Case{"left half clear", true, "rightHalf", 0.5f, black, shown},
                          // Black, not grey: the mask itself is never drawn.
                          Case{"alpha at the cut-off", true, "half", 0.5f, black, black},
                          Case{"alpha above the cut-off", true, "half", 0.4f, shown, shown}}) {
        sprite->masked = c.masked;
        maskSprite->spriteName = c.mask;
        mask->cutOff = c.cutOff;
        const RenderTexture& frame = Draw();
        for (int y = 30; y < 34; ++y) {
            EXPECT_EQ(frame.At(47, y), c.left) << c.label << " row " << y;
            EXPECT_EQ(frame.At(48, y), c.right) << c.label << " row " << y;
        }
    }
    maskObject->SetActive(false);
    sprite->masked = true;
    // Without a mask the sprite is hidden, not shown whole.
    EXPECT_EQ(Draw().At(48, 31), black) << "no mask in view: a masked sprite is not drawn";
}

// A widget naming an atlas collection (the copy of a found object flying to the panel) draws its sprite.
TEST_F(SceneRendering, AWidgetShowsAPictureOfAnAtlasCollection) {
    GameObject* root = Root();
    auto* shown = Obj("Flying", root)->AddComponent<UISprite>();
    shown->SetAtlasName("GreenhouseObjects");
    shown->SetSpriteName("Cup2");
    shown->SetDimensions(40, 40);
    shown->SetDepth(1);
    const RenderTexture& frame = Draw();
    // A corner well outside the 40x40 widget, taken as the colour of an empty screen.
    const Pixel back = frame.At(1, 1);
    int drawn = 0;
    for (int y = 12; y < 52; ++y)
        for (int x = 28; x < 68; ++x) drawn += frame.At(x, y) != back ? 1 : 0;
    // The widget covers 1600 pixels; the limit leaves room for the clear parts around the cup.
    EXPECT_GT(drawn, 200) << "the cup's pixels";
    EXPECT_EQ(log_.Count("not found"), 0);
    shown->SetSpriteName("NoSuchThing");
    Draw();
    // Draw runs two frames and a painting, yet the missing name may be reported only once.
    EXPECT_EQ(log_.Count("Sprite not found: GreenhouseObjects/NoSuchThing"), 1);
    log_.Clear();
}

TEST_F(SceneRendering, ParticlesAreDrawnAtTheirObjectsScaleWhileTheirRendererIsOn) {
    WorldCamera("Camera", 0, {0, 0, 1, 1}, 32, {0, 0, 0});  // one unit per pixel
    GameObject* go = Obj("Burst", nullptr, {}, 0);
    auto* ps = go->AddComponent<ParticleSystem>();
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    // Stopped while it is being set up, so that Play starts it with these values. A burst of one
    // and a rate of 0 leave a single particle, and its lifetime of 10 outlasts the draws below.
    ps->Stop(true);
    ps->burstCount = 1;
    ps->rateOverTime = 0;
    ps->startSize = 8;
    ps->startLifetime = 10;
    ps->startColor = {1, 0, 0, 1};
    ps->Play();
    const Pixel red = render::PackPixel(255, 0, 0, 255), black = render::PackPixel(0, 0, 0, 255);
    const RenderTexture& frame = Draw();
    // A particle of size 8 reaches 4 pixels from the centre, so an offset of 3 is inside and 6 is
    // outside. At scale 2 it reaches 8, and the same offset of 6 turns red.
    EXPECT_EQ(frame.At(48 + 3, 32 + 3), red);
    EXPECT_EQ(frame.At(48 + 6, 32), black);
    go->transform()->SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_EQ(frame.At(48 + 6, 32), red) << "the object's scale sizes its particles";
    // Switching the renderer off hides the particles without stopping the system, so they can come
    // back below.
    renderer->SetEnabled(false);
    Draw();
    EXPECT_EQ(frame.At(48, 32), black);
    renderer->SetEnabled(true);
    Draw();
    EXPECT_EQ(frame.At(48, 32), red) << "switched back on, the same particles show";
}

TEST_F(SceneRendering, ATrailIsDrawnFromItsOldestPointToItsObjectFadingAndWidenedByItsMultiplier) {
    WorldCamera("Camera", 0, {0, 0, 1, 1}, 32, {0, 0, 0});  // one unit per pixel
    GameObject* go = Obj("Comet", nullptr, {-30, 0, 0}, 0);
    auto* trail = go->AddComponent<TrailRenderer>();
    // Long enough that the first point is still part of the trail in each of the draws below.
    trail->time = 10;
    trail->startWidth = trail->endWidth = 8;
    trail->startColor = trail->endColor = {0, 1, 0, 1};
    // The step must come before the move: it records the old position, and without it there would
    // be no strip across the screen.
    app().Step(0.25f);  // a point at x = -30
    go->transform()->SetPosition({30, 0, 0});
    const Pixel green = render::PackPixel(0, 255, 0, 255), black = render::PackPixel(0, 0, 0, 255);
    const RenderTexture& frame = Draw();
    // A width of 8 reaches 4 pixels to either side of the line, so an offset of 2 is inside and 6
    // is outside. The multiplier of 2 makes it 8 to either side, which takes in the 6.
    EXPECT_EQ(frame.At(48, 32 + 2), green) << "the strip runs from the point to the object";
    EXPECT_EQ(frame.At(48, 32 + 6), black) << "and is 8 pixels wide";
    trail->widthMultiplier = 2;
    Draw();
    EXPECT_EQ(frame.At(48, 32 + 6), green) << "the multiplier widens it";
    trail->material()->SetColor("_TintColor", {1, 1, 1, 0});
    Draw();
    EXPECT_EQ(frame.At(48, 32), black) << "a clear tint hides it";
}

TEST_F(SceneRendering, AMissingPictureIsLoggedOnceAndTheFrameGoesOn) {
    GameObject* root = Root();
    Picture("Back", root, Checker(), 96, 64, {}, 0);
    UITexture* missing = Obj("Missing", root)->AddComponent<UITexture>();
    missing->SetTextureName("Textures/not_there");
    missing->SetDepth(1);
    Draw();
    // The second drawing asks for the missing picture again, so the count of one shows that the
    // failure is remembered.
    const RenderTexture& frame = Draw();
    EXPECT_EQ(log_.Count("Texture not found: Textures/not_there"), 1);
    EXPECT_EQ(render::PixelA(frame.At(48, 32)), 255);
    EXPECT_NE(frame.At(48, 32), render::PackPixel(0, 0, 0, 255));  // the checker is drawn
    log_.Clear();
}

TEST_F(SceneRendering, FramesAreDrawnOnlyWhenPixelsAreWanted) {
    Root();
    Frames(1);
    // With no capture requested and false passed, nothing is drawn and the count of frames stays
    // at 0.
    EXPECT_FALSE(painter_.RenderIfWanted(false));
    EXPECT_EQ(painter_.framesDrawn(), 0);
    int seen = 0;
    // The callback runs while a later frame is being drawn. It refers to seen on the stack, so the
    // request must be served before the test ends, as the pending check at the end confirms.
    ScreenCapture::CaptureNextFrame([&](const RenderTexture& f) {
        ++seen;
        EXPECT_EQ(f.width(), 96);
        EXPECT_EQ(f.height(), 64);
    });
    EXPECT_TRUE(painter_.RenderIfWanted(false));
    // Passing true draws without any request; the callback has already been used up and is not
    // called again.
    EXPECT_TRUE(painter_.RenderIfWanted(true));
    EXPECT_EQ(seen, 1);  // a request takes one frame
    EXPECT_FALSE(ScreenCapture::pending());
}

TEST(Glyphs, ChineseAndLatinCharactersHaveRealGlyphs) {
    render::GlyphAtlas& atlas = render::GlyphAtlas::Shared();
    // Stops here without a suitable font, since the glyph checks below would then fail for a
    // reason outside the code.
    ASSERT_TRUE(atlas.ready()) << "no font with Chinese and Latin glyphs is installed (scripts/setup)";
    for (char32_t ch : {U'A', U'g', U'\u4e2d', U'\u6587', U'\u4f53'}) {
        const render::Glyph* g = atlas.Get(ch, 24);
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->missing) << std::uint32_t(ch);
        int inked = 0;
        // Rows of coverage lie stride apart, which need not equal the glyph's width. More than 128
        // of 255 counts as ink.
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x) inked += g->coverage[y * g->stride + x] > 128;
        EXPECT_GT(inked, 10) << std::uint32_t(ch);
    }
    const std::size_t before = atlas.glyphCount();
    // The same character at the same size as in the loop above.
    atlas.Get(U'A', 24);
    EXPECT_EQ(atlas.glyphCount(), before);  // kept, not rasterised again
}

// A label turned by half a turn (an upside-down list) draws the same ink, turned about the label's centre.
TEST_F(SceneRendering, ALabelTurnedOverDrawsItsTextTurnedOver) {
    GameObject* root = Root();
    Picture("Back", root, MakeTexture(1, 1, [](int, int) { return Color{0, 0, 0}; }), 96, 64, {}, 0);
    auto* label = Obj("Label", root)->AddComponent<UILabel>();
    label->SetDimensions(80, 24);
    label->SetFontSize(18);
    label->SetColor({1, 1, 1});
    label->SetText("Fg");
    label->SetDepth(1);
    // Starts turned inside out, with the minimum at 1000 and the maximum at -1, so the first inked
    // pixel sets all four sides.
    struct Box {
        int x0 = 1000, y0 = 1000, x1 = -1, y1 = -1, ink = 0;
    };
    auto inked = [&](const RenderTexture& f) {
        Box b;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (render::PixelR(f.At(x, y)) > 128) {
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y), b.ink + 1};
                }
        return b;
    };
    // Reduced to a Box right away, because the next Draw paints over the same screen.
    const Box upright = inked(Draw());
    label->transform()->SetLocalEulerAngles({0, 0, 180});
    const Box turned = inked(Draw());
    ASSERT_GT(upright.ink, 10);
    // Up to a tenth of the ink may differ, since turned glyphs can fall otherwise on the pixel
    // grid.
    EXPECT_NEAR(turned.ink, upright.ink, upright.ink / 10);
    // Mirrored through the centre pixel (48, 32): x -> 96 - x, y -> 64 - y, give or take a pixel of rounding.
    EXPECT_NEAR(turned.x0, 96 - upright.x1, 2);
    // Turning swaps the sides: the right edge of the turned text comes from the left edge of the
    // upright one, and likewise for top and bottom.
    EXPECT_NEAR(turned.x1, 96 - upright.x0, 2);
    EXPECT_NEAR(turned.y0, 64 - upright.y1, 2);
    EXPECT_NEAR(turned.y1, 64 - upright.y0, 2);
}

}  // namespace
