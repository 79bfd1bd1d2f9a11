#pragma once
// Small picture animations of buttons and sprites: a glow that fades in behind a held button, a sprite
// flipped through numbered frames forwards and backwards, and a widget whose alpha follows an animated field.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UISprite.h"

class TapButtonLighting : public SceneBehaviourEx, public engine::ui::UIEventReceiver {
public:
    static constexpr float FadeSeconds = 0.15f;
    engine::ui::ObjectRef<engine::ui::UIWidget> button;  // the button it lights
    engine::ui::ObjectRef<engine::ui::UISprite> sprite;  // the glow

    void Launch();
    void Cancel();
    void OnPress(bool isPressed) override;
    // The glow's one-shot render callback: width round(button width x 1.8), height round(button height x 3).
    void SetSize(const engine::Material* material);

    static void Describe(engine::Schema<TapButtonLighting>& s);

protected:
    void Start() override;

private:
    void Fade(float to);
};

class PingPongSpriteAnimation : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> sprite;
    std::string prefix;
    int numSprites = 0;
    float delay = 1.f / 30.f;  // seconds per frame
    int curSprite = 0;
    int up = 1;
    float curTime = 0;

    void OnUpdate();

    static void Describe(engine::Schema<PingPongSpriteAnimation>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Connection update_{};
};

class UIWidgetAlphaAnimator : public SceneBehaviourEx {
public:
    float alpha = 1;
    engine::Ref<engine::ui::UIWidget> widget;

    static void Describe(engine::Schema<UIWidgetAlphaAnimator>& s);

protected:
    void OnCreate() override;
    void Update() override;
};
