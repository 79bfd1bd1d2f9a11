#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UITweenAppliers.h"
#include "platform/ui/widgets/UIColorTarget.h"
#include "platform/ui/widgets/UISprite.h"

using namespace uitest;

namespace {

// A tinted component from outside the toolkit, as the sprite toolkit's sprites are.
class Tinted : public Component, public UIColorTarget {
public:
    Color tint{1, 0, 0, 1};
    Color TintColor() const override { return tint; }
    void SetTintColor(Color c) override { tint = c; }
};

class TweenAppliers : public qmtest::AppTest {
protected:
    TweenAppliers() { RegisterTweenAppliers(); }
    void Run(int frames) { Frames(frames, 0.25f); }
};

TEST_F(TweenAppliers, WidgetAlphaStartsFromTheCurrentAlpha) {
    auto* w = Widget("W", nullptr, 10, 10);
    w->SetColor({0.3f, 0.6f, 0.9f, 0.5f});
    TweenEngine::alphaWidget(w, 1.f, 1.f);
    Run(2);
    EXPECT_FLOAT_EQ(w->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(w->color().g, 0.6f);
    Run(2);
    EXPECT_FLOAT_EQ(w->alpha(), 1.f);
}

TEST_F(TweenAppliers, PanelAlphaAndAWidgetWithItsPanelMoveTogether) {
    auto* panel = Add<UIPanel>("P");
    panel->SetAlpha(1);
    TweenEngine::alphaPanel(panel, 0.f, 1.f);
    auto* w = Widget("W", panel->gameObject(), 10, 10);
    TweenEngine::alphaWidget(w, 0.f, 1.f).setUIPanel(panel);
    Run(1);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(w->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(w->finalAlpha(), 0.75f * 0.75f);
    Run(3);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.f);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(TweenAppliers, SpriteAlphaKeepsTheTint) {
    auto* sprite = Add<UISprite>("S");
    sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
    TweenEngine::alphaSprite(sprite, 0.f, 0.5f);
    auto* other = Obj("Other")->AddComponent<Tinted>();
    TweenEngine::alphaSprite(other, 0.5f, 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.5f);
    EXPECT_EQ(sprite->color().r, 0.2f);
    EXPECT_FLOAT_EQ(other->tint.a, 0.75f);
    EXPECT_EQ(other->tint.r, 1.f);
    Run(1);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.f);
    EXPECT_FLOAT_EQ(other->tint.a, 0.5f);
}

TEST_F(TweenAppliers, TargetsOfOtherKindsAreLeftAlone) {
    auto* plain = Obj("Plain")->AddComponent<Behaviour>();
    Tween t = TweenEngine::alphaWidget(plain, 0.f, 0.25f);
    bool done = false;
    t.setOnComplete([&] { done = true; });
    Run(2);
    EXPECT_TRUE(done);
}

// A clip's alpha keys reach a widget's alpha (and so its children's final alpha), or a tint.
TEST_F(TweenAppliers, ClipAlphaKeysGoToTheRectangleElseTheTint) {
    auto* w = Widget("W", nullptr, 10, 10);
    auto* child = Widget("Child", w->gameObject(), 10, 10);
    auto* other = Obj("Other")->AddComponent<Tinted>();
    AnimationClip fade;
    fade.name = "Fade";
    fade.animatePosition = false;
    fade.animateAlpha = true;
    fade.keys = {{0, {}, {1, 1, 1}, 0.f}, {1, {}, {1, 1, 1}, 1.f}};
    for (GameObject* go : {w->gameObject(), other->gameObject()}) {
        auto* a = go->AddComponent<ClipAnimator>();
        a->clips = {fade};
        a->Play("Fade");
        a->Step(0.5f);
    }
    EXPECT_FLOAT_EQ(w->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(child->finalAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(other->tint.a, 0.5f);
    EXPECT_FLOAT_EQ(other->tint.r, 1.f);
}

}  // namespace
