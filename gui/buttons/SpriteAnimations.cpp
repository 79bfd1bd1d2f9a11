/*
 * Three independent components that change a sprite or widget over time. The glow starts
 * invisible, takes its size from the button when it is first rendered, and fades in and out
 * through Fade. The frame flipper runs on the shared update event from Start until destruction and
 * builds the sprite name from prefix and index. The alpha copier pushes its field to the widget on
 * update.
 */
#include "gui/buttons/SpriteAnimations.h"

#include <cmath>

#include "core/startup/InstancesManager.h"
#include "gui/widgets/Tweeners.h"
#include "platform/engine/scenes/Time.h"

// ---- glow

void TapButtonLighting::Start() {
    auto* glow = sprite.Get(this);
    if (!glow) return;
    glow->SetAlpha(0);
    glow->onRender = [self = engine::Ref<TapButtonLighting>(this)](const engine::Material* m) {
        if (auto* t = self.Get()) t->SetSize(m);
    };
}

void TapButtonLighting::SetSize(const engine::Material*) {
    auto* glow = sprite.Get(this);
    if (!glow) return;
    glow->onRender = nullptr;
    // A 100x40 button gets a 180x120 glow. nearbyint rounds before the cast, which would otherwise
    // cut the fraction.
    if (auto* b = button.Get(this))
        glow->SetDimensions(static_cast<int>(std::nearbyint(b->width() * 1.8f)),
                            static_cast<int>(std::nearbyint(b->height() * 3.f)));
}

void TapButtonLighting::Fade(float to) {
    if (auto* glow = sprite.Get(this)) Tweeners::TweenUIWidgetAlphaWithCancelation(glow, to, FadeSeconds);
}

void TapButtonLighting::Launch() { Fade(1); }
void TapButtonLighting::Cancel() { Fade(0); }
void TapButtonLighting::OnPress(bool isPressed) { Fade(isPressed ? 1.f : 0.f); }

// ---- frame flip

void PingPongSpriteAnimation::Start() {
    if (!sprite.Get(this)) sprite.Set(GetComponent<engine::ui::UISprite>());
    auto* s = sprite.Get(this);
    // Drops exactly one character, so "coin0" gives "coin"; a name ending in a two-digit number
    // needs its prefix set beforehand.
    if (prefix.empty() && s && !s->spriteName().empty()) prefix = s->spriteName().substr(0, s->spriteName().size() - 1);
    curTime = engine::Time::time();
    update_ = InstancesManager::OnUpdate.Add([self = engine::Ref<PingPongSpriteAnimation>(this)] {
        if (auto* p = self.Get()) p->OnUpdate();
    });
}

void PingPongSpriteAnimation::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    InstancesManager::OnUpdate.Remove(update_);
}

void PingPongSpriteAnimation::OnUpdate() {
    const float now = engine::Time::time();
    if (now - curTime < delay) return;
    // Restarts from now rather than adding delay, so a long stall moves one frame on, not several.
    curTime = now;
    curSprite += up;
    // Past either end it steps back two and turns, so an end frame is not shown twice in a row:
    // with 4 frames, 3 goes to 4, then 4 - 2 = 2, and 0 goes to -1, then -1 + 2 = 1. The turn
    // needs at least two frames.
    if (curSprite == -1 || curSprite == numSprites) {
        curSprite -= 2 * up;
        up = -up;
    }
    if (auto* s = sprite.Get(this)) s->SetSpriteName(prefix + std::to_string(curSprite));
}

// ---- alpha copy

void UIWidgetAlphaAnimator::OnCreate() {
    SceneBehaviourEx::OnCreate();
    widget = GetComponent<engine::ui::UIWidget>();
}

void UIWidgetAlphaAnimator::Update() {
    // The field wins over changes made elsewhere to the widget's alpha; the comparison spares the
    // call when they already agree.
    if (auto* w = widget.Get(); w && w->alpha() != alpha) w->SetAlpha(alpha);
}

QM_COMPONENT(TapButtonLighting, "TapButtonLighting");
QM_COMPONENT(PingPongSpriteAnimation, "PingPongSpriteAnimation");
QM_COMPONENT(UIWidgetAlphaAnimator, "UIWidgetAlphaAnimator");

void TapButtonLighting::Describe(engine::Schema<TapButtonLighting>& s) {
    s.Field("button", &TapButtonLighting::button).Field("sprite", &TapButtonLighting::sprite);
}

void PingPongSpriteAnimation::Describe(engine::Schema<PingPongSpriteAnimation>& s) {
    s.RoundsNumbers()
        .Field("sprite", &PingPongSpriteAnimation::sprite)
        .Field("prefix", &PingPongSpriteAnimation::prefix)
        .Field("numSprites", &PingPongSpriteAnimation::numSprites)
        .Field("delay", &PingPongSpriteAnimation::delay)
        .Field("curSprite", &PingPongSpriteAnimation::curSprite)
        .Field("up", &PingPongSpriteAnimation::up);
}

void UIWidgetAlphaAnimator::Describe(engine::Schema<UIWidgetAlphaAnimator>& s) {
    s.Field("alpha", &UIWidgetAlphaAnimator::alpha);
}
