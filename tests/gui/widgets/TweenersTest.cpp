/*
 * Exercises the tween helpers for camera shake, widget and sprite alpha, sprite size, audio volume
 * and pulsing. A test starts a tween, steps frames for a known time, then reads the target's value
 * or asks the engine what is still running. The running count covers the whole engine, so the
 * fixture resets it on both sides of a test; a leftover tween would shift the expected numbers.
 */
#include <gtest/gtest.h>

#include "gui/widgets/Tweeners.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/Camera.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {
class TweenersTest : public qmtest::AppTest {
protected:
    TweenersTest() { TweenEngine::reset(); }
    ~TweenersTest() override { TweenEngine::reset(); }
};
}  // namespace

TEST_F(TweenersTest, ShakeRepeatsEachLegByItsTime) {
    struct Case {
        float time;
        int legs;
    };
    for (Case c : {Case{1.f, 30}, Case{0.5f, 15}}) {
        auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
        Tweeners::Shake(cam, c.time, 2.f);
        // The count of 2 in the second case also needs the first shake to be over by then.
        EXPECT_EQ(TweenEngine::tweensRunning(), 2);
        // A leg lasts 0.1 s, or ten frames. For 30 legs, 298 frames stop at 2.98 s with the shake
        // still running, and six more reach 3.04 s, past its end.
        app().RunFrames(static_cast<int>(c.legs * 10) - 2, 0.01f);
        EXPECT_TRUE(TweenEngine::isTweening(cam->gameObject())) << c.time;
        app().RunFrames(6, 0.01f);
        EXPECT_FALSE(TweenEngine::isTweening(cam->gameObject())) << c.time;
    }
}

TEST_F(TweenersTest, WidgetFadesWithAndWithoutCancellation) {
    auto* go = GameObject::Create("W");
    go->AddComponent<ui::UIPanel>();
    auto* widget = GameObject::Create("S", go->transform())->AddComponent<ui::UISprite>();
    Tweeners::TweenUIWidgetAlpha(widget, 1.f, 0.f, 1.f);
    Tweeners::TweenUIWidgetAlpha(widget, 0.f, 1.f);
    EXPECT_EQ(TweenEngine::tweensRunning(), 2);  // side by side
    // This variant stops both earlier fades before starting its own, so the count drops from 2 to
    // 1 and the alpha ends at its target of 0.
    Tweeners::TweenUIWidgetAlphaWithCancelation(widget, 0.5f, 0.f, 1.f);
    EXPECT_EQ(TweenEngine::tweensRunning(), 1);
    app().RunFrames(30, 0.05f);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.f);
}

TEST_F(TweenersTest, SpriteSizeIsWholePixelsAndChildAlphaRules) {
    auto* sprite = GameObject::Create("S")->AddComponent<ui::UISprite>();
    sprite->SetDimensions(10, 10);
    Tweeners::TweenUISpriteSize(sprite, Vector2(10, 10), Vector2(20.9f, 15.9f), 0.1f);
    app().RunFrames(5, 0.05f);
    // Sizes are cut down to whole pixels, not rounded: 20.9 gives 20 and 15.9 gives 15.
    EXPECT_EQ(sprite->width(), 20);
    EXPECT_EQ(sprite->height(), 15);

    auto* root = GameObject::Create("R");
    auto* child = GameObject::Create("C", root->transform())->AddComponent<AtlasSprite>();
    auto* grandChild = GameObject::Create("G", child->transform())->AddComponent<AtlasSprite>();
    // A length of 0 sets the alpha at once and returns an empty tween, so no frame is needed
    // before the check. The last argument carries the change down to the sprites below.
    EXPECT_FALSE(Tweeners::TweenSpriteAlpha(child, 1.f, 0.25f, 0.f, true));
    EXPECT_FLOAT_EQ(grandChild->color().a, 0.25f);
    // An object without a sprite of its own takes the first one below it, with the sprites under that one.
    auto t = Tweeners::TweenSpriteAlpha(root, 0.75f, 0.1f, true);
    EXPECT_TRUE(t);
    app().RunFrames(5, 0.05f);
    EXPECT_FLOAT_EQ(child->color().a, 0.75f);
    EXPECT_FLOAT_EQ(grandChild->color().a, 0.75f);
    // The cast selects the sprite overload, as a bare nullptr would also fit the one taking a
    // GameObject. A null sprite yields an empty tween.
    EXPECT_FALSE(Tweeners::TweenSpriteAlpha(static_cast<AtlasSprite*>(nullptr), 1.f, 1.f));

    // A single atlas sprite fades too.
    auto* single = GameObject::Create("One")->AddComponent<AtlasSprite>();
    EXPECT_TRUE(Tweeners::TweenSpriteAlpha(single, 1.f, 0.2f, 0.1f));
    app().RunFrames(5, 0.05f);
    EXPECT_FLOAT_EQ(single->color().a, 0.2f);
}

TEST_F(TweenersTest, VolumeFadeSurvivesCancelAllAndPulseLoops) {
    auto* src = GameObject::Create("A")->AddComponent<AudioSource>();
    Tweeners::TweenVolume(src, 0.f, 1.f);
    int pulse = Tweeners::PulseOn(GameObject::Create("P"), 1.2f, 0.2f);
    // The volume fade outlives cancelAll while the pulse does not, so one tween remains; 25
    // frames, or 1.25 s, then carry the fade past its 1 s length to 0.
    TweenEngine::cancelAll();
    EXPECT_EQ(TweenEngine::tweensRunning(), 1);
    app().RunFrames(25, 0.05f);
    EXPECT_FLOAT_EQ(src->volume(), 0.f);
    EXPECT_FALSE(TweenEngine::isTweening(pulse));

    int endless = Tweeners::PulseOn(GameObject::Create("Q"), 1.2f, 0.2f);
    // Five seconds of frames show that a pulse goes on until something cancels it.
    app().RunFrames(100, 0.05f);
    EXPECT_TRUE(TweenEngine::isTweening(endless));
}
