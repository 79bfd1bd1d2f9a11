/*
 * Drives button effects frame by frame and reads scale, colour, voices and sprite state between
 * the steps. The tests build their objects, step once so that start-up work is done, and then call
 * OnPress or let a timer run out. Tweens are followed through the id the button holds for the one
 * in progress, where -1 means none. The later tests cover a timed pulse on the same button, a glow
 * that follows the press, and a sprite that flips through its frames.
 */
#include "gui/buttons/ButtonAnimation.h"

#include <gtest/gtest.h>

#include "gui/buttons/ButtonTemporaryAnimation.h"
#include "gui/buttons/SpriteAnimations.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"

namespace {

// Frames of 0.05 s: the squeeze, the spring and the settle end on frame boundaries.
class ButtonAnimationTest : public guitest::WindowsFixture {
protected:
    void SetUp() override { audio = UseShippedAudio(); }
    // The collider is needed because a button without one loses its animation on the first step.
    // Sprite and label get different colours, so a mix-up between them shows when they are
    // restored.
    ButtonAnimation* MakeButton() {
        auto* go = engine::GameObject::Create("Button");
        auto* sprite = go->AddComponent<engine::ui::UISprite>();
        sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
        go->AddComponent<engine::BoxCollider>()->SetSize({100, 50, 1});
        auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::ui::UILabel>();
        label->SetColor({0.9f, 0.8f, 0.7f, 1});
        return go->AddComponent<ButtonAnimation>();
    }
    float ScaleX(ButtonAnimation* b) { return b->transform()->localScale().x; }
    // Half a frame is added before the cast, so that 0.15 / 0.05 landing slightly under 3 still
    // gives 3 frames and not 2.
    void Run(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
    AudioManager* audio = nullptr;
};

TEST_F(ButtonAnimationTest, PressSqueezesThenTapsAFrameLaterAndReleaseSpringsAndSettlesToExactlyOne) {
    ASSERT_NE(audio, nullptr);
    auto* b = MakeButton();
    app().Step(0.05f);
    b->OnPress(true);
    const int id = b->curTweenID;
    ASSERT_NE(id, -1);
    EXPECT_EQ(engine::TweenEngine::descr(id)->easeType, engine::EaseType::easeOutCubic);
    EXPECT_EQ(VoicesPlaying("tap"), 0) << "the tap sounds a frame later";
    app().Step(0.05f);
    EXPECT_EQ(VoicesPlaying("tap"), 1);
    app().Step(0.05f);
    EXPECT_FLOAT_EQ(ScaleX(b), 0.9f) << "squeezed in 0.1 s";
    b->OnPress(false);
    Run(0.15f);
    EXPECT_NEAR(ScaleX(b), 1.15f, 1e-5f);
    // The spring has ended at 1.15 by now and the settle tween has taken its place, so the id has
    // to be read afresh.
    const int settle = b->curTweenID;
    ASSERT_NE(settle, -1);
    EXPECT_EQ(engine::TweenEngine::descr(settle)->easeType, engine::EaseType::easeOutExpo);
    Run(0.3f);
    EXPECT_EQ(b->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(b->curTweenID, -1);
}

TEST_F(ButtonAnimationTest, ALiftInsideTheSqueezeStillSpringsAndSettles) {
    auto* b = MakeButton();
    app().Step(0.05f);
    b->OnPress(true);
    app().Step(0.05f);
    // The lift comes 0.05 s into a squeeze of 0.1 s. It must not cut the squeeze short, yet it has
    // to be remembered so that the spring follows.
    b->OnPress(false);
    EXPECT_TRUE(b->downAnimating) << "the squeeze goes on";
    Run(0.1f);
    EXPECT_TRUE(b->upAnimating);
    // Long enough for the rest of the 0.15 s spring and the 0.3 s settle, with a little to spare.
    Run(0.5f);
    EXPECT_EQ(b->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(b->animating);
}

TEST_F(ButtonAnimationTest, ADisabledButtonNeitherSqueezesNorSoundsAndReEnablingRestoresTheCapturedColours) {
    auto* b = MakeButton();
    app().Step(0.05f);
    auto* sprite = b->GetComponent<engine::ui::UISprite>();
    auto* label = b->gameObject()->GetComponentInChildren<engine::ui::UILabel>();
    b->SetIsEnabled(false);
    EXPECT_EQ(sprite->color(), b->disabledColor);
    EXPECT_EQ(label->color(), b->disabledLabelColor);
    EXPECT_FALSE(b->GetComponent<engine::BoxCollider>()->enabled());
    b->OnPress(true);
    // Longer than both the 0.1 s squeeze and the one-frame delay of the tap, so neither can merely
    // be late.
    Run(0.2f);
    EXPECT_FLOAT_EQ(ScaleX(b), 1.f);
    EXPECT_EQ(VoicesPlaying("tap"), 0);
    b->SetIsEnabled(true);
    EXPECT_EQ(sprite->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(label->color(), (engine::Color{0.9f, 0.8f, 0.7f, 1}));
    EXPECT_TRUE(b->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(ButtonAnimationTest, AButtonWithoutAColliderRemovesItsAnimation) {
    auto* go = engine::GameObject::Create("Plain");
    go->AddComponent<ButtonAnimation>();
    app().Step();
    EXPECT_EQ(go->GetComponent<ButtonAnimation>(), nullptr);
}

TEST_F(ButtonAnimationTest, EqualStopDelaysGiveOneRubberStageAndASettleEveryStartDelay) {
    auto* b = MakeButton();
    auto* pulse = b->gameObject()->AddComponent<ButtonTemporaryAnimation>();
    // Equal bounds leave a single possible delay, which makes the moments of the pulse
    // predictable.
    pulse->startDelayFrom = pulse->startDelayTo = 2.f;
    pulse->stopDelayFrom = pulse->stopDelayTo = 1.f;
    app().Step(0.05f);
    EXPECT_TRUE(pulse->animating) << "the first start is scheduled";
    Run(2.f);  // the starts come at 2.05 s and 4.05 s
    for (int round = 0; round < 2; ++round) {
        // A round runs 0.1 + 0.8 + 1.1 = 2 s, the same as the start delay, so the second pass
        // meets the next start at the same point as the first.
        Run(0.1f);
        EXPECT_TRUE(b->shouldStop) << round;
        EXPECT_NE(b->transform()->localScale(), (engine::Vector3{1, 1, 1})) << "the first stage runs";
        Run(0.8f);
        EXPECT_FALSE(b->shouldStop) << round;
        EXPECT_FLOAT_EQ(ScaleX(b), 1.f) << "settled after one stage";
        Run(1.1f);
    }
}

TEST_F(ButtonAnimationTest, TheGlowIsSizedAtItsFirstRenderAndFadesWithThePress) {
    auto* root = engine::GameObject::Create("Panel");
    root->AddComponent<engine::ui::UIPanel>();
    auto* button = engine::GameObject::Create("Button", root->transform())->AddComponent<engine::ui::UIWidget>();
    // The odd width makes the scaled size 181.8, which tells rounding (182) from truncation (181).
    button->SetDimensions(101, 50);
    auto* glow = engine::GameObject::Create("Glow", root->transform())->AddComponent<engine::ui::UISprite>();
    auto* lighting = button->gameObject()->AddComponent<TapButtonLighting>();
    lighting->button.Set(button);
    lighting->sprite.Set(glow);
    // At alpha 0 the glow is not rendered, so its onRender handler is still waiting after these
    // frames. The first press makes it visible, and only then is it sized.
    Frames(2, 0.05f);
    EXPECT_FLOAT_EQ(glow->alpha(), 0.f);
    EXPECT_TRUE(glow->onRender) << "a transparent glow is not drawn yet";
    lighting->OnPress(true);
    Run(0.2f);
    EXPECT_FLOAT_EQ(glow->alpha(), 1.f);
    EXPECT_EQ(glow->width(), 182) << "round(101 x 1.8)";
    EXPECT_EQ(glow->height(), 150);
    EXPECT_FALSE(glow->onRender) << "one shot";
    lighting->OnPress(false);
    Run(0.2f);
    EXPECT_FLOAT_EQ(glow->alpha(), 0.f);
}

TEST_F(ButtonAnimationTest, PingPongFramesRunForwardsAndBack) {
    // The end frames show once per turn: with four frames the order is f0 f1 f2 f3 f2 f1 and then
    // f0 again. Two frames simply alternate.
    for (auto [frames, expected] : {std::pair{4, std::vector<std::string>{"f1", "f2", "f3", "f2", "f1", "f0", "f1"}},
                                    std::pair{2, std::vector<std::string>{"f1", "f0", "f1", "f0"}}}) {
        auto* go = engine::GameObject::Create("Flip");
        auto* sprite = go->AddComponent<engine::ui::UISprite>();
        sprite->SetSpriteName("f0");
        auto* flip = go->AddComponent<PingPongSpriteAnimation>();
        flip->numSprites = frames;
        flip->delay = 0.25f;  // exact in binary, so every frame is one change
        // The first step starts the component, which takes its prefix from the sprite name "f0".
        // No name is recorded here, so the expected lists begin with f1.
        app().Step(0.25f);
        EXPECT_EQ(flip->prefix, "f");
        std::vector<std::string> names;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            app().Step(0.25f);
            InstancesManager::OnUpdate.Raise();  // the core object's frame event
            names.push_back(sprite->spriteName());
        }
        EXPECT_EQ(names, expected) << frames;
        // Destroyed at once, so that this animation is gone before the next case raises the same
        // static event.
        engine::GameObject::DestroyImmediate(go);
    }
}

}  // namespace
