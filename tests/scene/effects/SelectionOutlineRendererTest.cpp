/*
 * Drives the selection outline through focus, fade and hide, and reads back the pixels it draws
 * offscreen. The fixture supplies a main camera, a hidden quad that shows the result, and a sprite
 * source that answers for one white square. A test makes the renderer, focuses an object, then
 * either runs quarter-second frames to follow the fade or inspects the textures, which are drawn
 * during the focus call itself. Screen size and sprite source are shared state outside the
 * fixture, so its destructor resets what it changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/startup/Platformer.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/LayerMask.h"
#include "platform/render/Textures.h"
#include "scene/effects/SelectionOutlineRenderer.h"
#include "support/TestSupport.h"

using namespace engine;
using engine::render::PixelA;
using engine::render::PixelB;
using engine::render::PixelG;
using engine::render::PixelR;

namespace {

// A 128x96 screen (density 1) seen by an orthographic camera of 12 world units high: 8 pixels per unit.
// Selected objects are 2-unit squares (16 pixels); quarter-second frames keep every fade value exact.
class SelectionOutline : public qmtest::AppTest {
protected:
    // The screen is set first, before any camera or renderer exists that could measure it.
    SelectionOutline() {
        SetScreen(128, 96);
        // Static because the sprite frame is handed a pointer to these pixels, not a copy of them.
        static const std::vector<render::Pixel> white(16 * 16, render::PackPixel(255, 255, 255, 255));
        render::Textures::SetAtlasSpriteSource([](const AtlasSprite& s, render::SpriteFrame& out) {
            if (s.spriteName != "square") return false;
            out.page = {white.data(), 16, 16};
            out.rect = {"square", 0, 0, 16, 16};
            // 16 texture pixels at 0.125 units give a 2-unit square. At 8 screen pixels per unit
            // that is 16 pixels again, so the texture maps one to one and its edges stay sharp.
            out.unitsPerPixel = 0.125f;
            return true;
        });
        auto* mainGo = GameObject::Create("Main Camera");
        mainGo->SetTag("MainCamera");
        mainGo->transform()->SetPosition({0, 0, -10});
        main = mainGo->AddComponent<Camera>();
        main->SetOrthographic(true);
        // Orthographic size is half the view height, so 6 gives the 12 units across 96 pixels.
        main->SetOrthographicSize(6);
        // The mask is a bit set: 1 shows layer 0 alone.
        main->SetCullingMask(1);
        quad = GameObject::Create("Quad");
        quad->AddComponent<MeshRenderer>();
        // Starts off, so an active quad later proves that the renderer switched it on.
        quad->SetActive(false);
    }
    // The sprite source is set through a static call and would otherwise still answer in the tests
    // that follow.
    ~SelectionOutline() override {
        render::Textures::SetAtlasSpriteSource(nullptr);
        Platformer::ResetForTests();
    }
    // The reset comes after the new size is stored, so that values Platformer derives from the
    // screen are worked out again from it.
    void SetScreen(int w, int h) {
        app().device().screenWidth = w;
        app().device().screenHeight = h;
        Platformer::ResetForTests();
    }
    // The renderer with its offscreen camera, configured before it wakes.
    SelectionOutlineRenderer* Make(const std::function<void(SelectionOutlineRenderer&)>& configure = {}) {
        auto* go = GameObject::Create("Outline");
        // Waking is put off until the references, colours and the caller's changes are in place,
        // since the textures and the settings checks depend on them.
        go->SetActive(false);
        auto* camGo = GameObject::Create("OutlineCamera", go->transform());
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Color::Clear());
        auto* r = go->AddComponent<SelectionOutlineRenderer>();
        r->renderCamera.Set(cam);
        r->objRenderer.Set(quad->GetComponent<MeshRenderer>());
        r->outlineColor = {1, 0, 0, 1};
        r->fillColor = {0, 0, 1, 1};
        if (configure) configure(*r);
        go->SetActive(true);
        return r;
    }
    // The position is set in world space after parenting, so a child's coordinates can be read
    // straight off as screen positions.
    GameObject* Square(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        go->AddComponent<AtlasSprite>()->spriteName = "square";
        return go;
    }
    // Hides the base version to fix the step at 0.25 s, which binary floats hold exactly; four
    // steps add up to exactly 1.
    void Frames(int n) { app().RunFrames(n, 0.25f); }
    Camera* main = nullptr;
    GameObject* quad = nullptr;
};

TEST_F(SelectionOutline, FadesInOncePerNewObjectThenPulses) {
    auto* r = Make();
    GameObject* a = Square("A", {0, 0, 0});
    GameObject* b = Square("B", {3, 0, 0});
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 0);
    r->SetFocusObject(a);
    EXPECT_TRUE(quad->activeSelf());
    // The camera sits at z -10 and looks towards positive z, so a smaller z is nearer to it.
    EXPECT_FLOAT_EQ(quad->transform()->position().z, -0.5f) << "in front of the object";
    Frames(3);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 0.75f);
    EXPECT_FLOAT_EQ(r->PulseTimer(), 0) << "no pulse while fading in";
    Frames(1);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 1) << "after one second of frames";
    EXPECT_FLOAT_EQ(r->PulseTimer(), 0.25f * 2 * float(M_PI)) << "the pulse starts in that frame";
    const float strength = r->RenderMaterial()->GetFloat("_GradientStrengthModifier");
    // The timer stands at half pi, where the sine peaks, so the expected strength is 1.5.
    EXPECT_FLOAT_EQ(strength, 1 + 0.5f * std::sin(0.5f * float(M_PI)));

    r->SetFocusObject(a);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 1) << "the same object again does not restart the fade";
    r->SetFocusObject(b);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 0) << "another object does";
    Frames(4);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 1);

    r->HideWithAnimation();
    // The fade runs back down at the same rate: two quarter-second frames take it from 1 to 0.5.
    Frames(2);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 0.5f);
    EXPECT_TRUE(quad->activeSelf()) << "still fading out";
    Frames(2);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 0);
    EXPECT_FALSE(quad->activeSelf()) << "off once faded out";

    // The fade had reached 0, so two frames bring it to 0.5. Hide then switches the quad off
    // without touching that value.
    r->SetFocusObject(a);
    Frames(2);
    r->Hide();
    EXPECT_FALSE(quad->activeSelf()) << "at once";
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 0.5f) << "keeping the fade timer";
}

TEST_F(SelectionOutline, NoObjectOrADestroyedOneShowsNothing) {
    auto* r = Make();
    r->SetFocusObject(nullptr);
    EXPECT_FALSE(quad->activeSelf());
    EXPECT_FALSE(r->IsActive());
    GameObject* a = Square("A", {0, 0, 0});
    // The Ref is taken before the destroy and used afterwards in place of the raw pointer, which
    // must not be relied on once the object is gone.
    Ref<GameObject> gone = a;
    GameObject::Destroy(a);
    Frames(1);
    r->SetFocusObject(gone);
    EXPECT_FALSE(quad->activeSelf());
    EXPECT_FALSE(r->IsActive());
}

TEST_F(SelectionOutline, FillsTheSilhouetteOutlinesItAndLeavesTheRestClear) {
    auto* r = Make();
    const int defaultLayer = 0, other = 3;
    GameObject* a = Square("A", {0, 0, 0});
    a->SetLayer(defaultLayer);
    // This child starts on a layer that the main camera's mask leaves out, yet it must appear in
    // the result as part of the selection.
    GameObject* moved = Square("Moved", {-4, 2, 0}, a->transform());
    moved->SetLayer(other);
    GameObject* hidden = Square("Unselected", {4, 2, 0}, a->transform());
    hidden->SetTag("unselect");
    hidden->SetLayer(other);
    GameObject* exclusive = Square("Exclusive", {-4, -3, 0}, a->transform());
    exclusive->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));

    r->SetFocusObject(a);
    // No frame has run since the focus call, so the picture must already be complete here.
    const auto& result = *r->ResultTexture();
    ASSERT_EQ(result.width(), 128);
    ASSERT_EQ(result.height(), 96);
    // Pixel rows run from the top: world (0, 0) is pixel (64, 48); the square spans 56..71 both ways.
    const render::Pixel centre = result.At(64, 48);
    EXPECT_EQ(centre, render::PackPixel(0, 0, 255, 255)) << "fillColor over the object";
    // The square's last column is 71. Pixel 74 therefore lies outside the fill and can only be
    // coloured by the outline.
    const render::Pixel band = result.At(74, 48);  // three pixels right of the edge
    EXPECT_GT(PixelA(band), 0) << "outline around the silhouette";
    // Premultiplied red carries its alpha in the red channel, so the two are equal at any strength
    // of the blur.
    EXPECT_EQ(PixelR(band), PixelA(band)) << "in outlineColor (red, premultiplied)";
    EXPECT_EQ(PixelG(band), 0);
    EXPECT_EQ(PixelB(band), 0);
    const render::Pixel nearer = result.At(72, 48), farther = result.At(76, 48);
    EXPECT_GT(PixelA(nearer), PixelA(farther)) << "a blurred band, fading outwards";
    EXPECT_EQ(result.At(5, 5), 0u) << "clear away from the object";
    // World (-4, 2) is 32 pixels left of and 16 above the centre, giving pixel (32, 32). The other
    // two children land on (96, 32) and (32, 72) in the same way.
    EXPECT_EQ(result.At(32, 32), render::PackPixel(0, 0, 255, 255)) << "a moved child is drawn";
    EXPECT_EQ(result.At(96, 32), 0u) << "a child tagged unselect is not";
    EXPECT_EQ(result.At(32, 72), 0u) << "nor one on the exclusive layer";

    EXPECT_EQ(a->layer(), defaultLayer);
    EXPECT_EQ(moved->layer(), defaultLayer) << "moved descendants carry the object's former layer";
    EXPECT_EQ(hidden->layer(), other);
    EXPECT_EQ(exclusive->layer(), LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_TRUE(r->renderCamera.Get(r)->gameObject()->activeSelf()) << "the offscreen camera is on again";
}

TEST_F(SelectionOutline, SolidOutlineIsOpaqueWhereverTheBlurReaches) {
    auto* r = Make([](SelectionOutlineRenderer& s) { s.solidOutline = true; });
    r->SetFocusObject(Square("A", {0, 0, 0}));
    // The same pixel that is partly transparent in the blurred outline has full alpha here.
    EXPECT_EQ(r->ResultTexture()->At(74, 48), render::PackPixel(255, 0, 0, 255));
    EXPECT_EQ(r->ResultTexture()->At(5, 5), 0u);
}

TEST_F(SelectionOutline, TexturesFollowTheScreenAndItsDensity) {
    SetScreen(1920, 1080);
    ASSERT_FLOAT_EQ(Platformer::CurRetinaScale(), 2);
    auto* r = Make();
    // Density 2 halves 1920x1080 to 960x540, and the blur texture is a quarter of that on each
    // side.
    EXPECT_EQ(r->ResultTexture()->width(), 960);
    EXPECT_EQ(r->ResultTexture()->height(), 540);
    EXPECT_EQ(r->BlurTexture()->width(), 240);
    EXPECT_EQ(r->BlurTexture()->height(), 135);

    GameObject* a = Square("A", {0, 0, 0});
    // Keeps hold of the first texture, so that it can still be asked about its state after the
    // renderer has replaced it.
    const auto first = r->ResultTexture();
    r->SetFocusObject(a);
    EXPECT_EQ(r->ResultTexture(), first) << "the same screen keeps its textures (density 2 included)";

    // The screen changes behind the renderer's back, and the next focus call has to notice. 1280
    // becomes 640 at density 2, then 160 for the downsampled texture.
    app().device().screenWidth = 1280;
    app().device().screenHeight = 720;
    r->SetFocusObject(Square("B", {0, 0, 0}));
    EXPECT_EQ(r->ResultTexture()->width(), 640) << "made again before drawing";
    EXPECT_EQ(r->DownsampleTexture()->width(), 160);
    EXPECT_EQ(r->DownsampleTexture()->height(), 90);
    EXPECT_FALSE(first->IsCreated()) << "the old ones are released";
}

TEST_F(SelectionOutline, BadSettingsAreLoggedAndClamped) {
    qmtest::QuietLog quiet;
    SetScreen(64, 48);
    auto* r = Make([](SelectionOutlineRenderer& s) {
        // A fade time of zero would put a zero divisor into any elapsed-over-duration sum; the
        // finite checks below guard against that reaching the material.
        s.FadeInTimeS = 0;
        s.downsampleAmount = 8;
        s.outlineIterations = -3;
    });
    EXPECT_TRUE(log_.Contains("FadeInTimeS"));
    EXPECT_TRUE(log_.Contains("outlineIterations"));
    EXPECT_TRUE(log_.Contains("too small for downsampleAmount"));
    // A side is held at one pixel at least, since a texture with a zero side could not be drawn
    // to.
    EXPECT_EQ(r->BlurTexture()->width(), 1);
    EXPECT_EQ(r->BlurTexture()->height(), 1);
    EXPECT_EQ(r->outlineIterations, 0);
    r->SetFocusObject(Square("A", {0, 0, 0}));
    Frames(1);
    EXPECT_FLOAT_EQ(r->FadeAlpha(), 1) << "an instant fade";
    // NAN is passed as the fallback, so a strength that was never set fails the check as well as
    // one that came out infinite.
    const float strength = r->RenderMaterial()->GetFloat("_GradientStrengthModifier", NAN);
    EXPECT_TRUE(std::isfinite(strength));
    r->HideWithAnimation();
    Frames(1);
    EXPECT_FALSE(quad->activeSelf());
    EXPECT_TRUE(std::isfinite(r->RenderMaterial()->GetFloat("_GradientStrengthModifier", NAN)));
}

}  // namespace
