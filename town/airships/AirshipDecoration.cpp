/*
 * Drives one sprite's alpha with tweens on its own object, and each entry point first cancels the
 * running tween, so two never pull at the same alpha.
 */
#include "town/airships/AirshipDecoration.h"

#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

namespace {
void SetAlpha(engine::AtlasSprite* sprite, float alpha) {
    auto c = sprite->color();
    sprite->SetColor({c.r, c.g, c.b, alpha});
}
}  // namespace

void AirshipDecoration::StartFly() {
    engine::TweenEngine::cancel(gameObject());
    auto* sprite = gameObject()->GetComponent<engine::AtlasSprite>();
    if (!sprite) return;
    const float from = increaseAlpha ? 1.f : 0.f;
    SetAlpha(sprite, from);
    // True gives 1 and a target of 0, false gives 0 and a target of 1; the ping-pong has no end of
    // its own and runs until cancelled.
    engine::TweenEngine::alphaSprite(sprite, 1.f - from, time).setLoopPingPong();
}

void AirshipDecoration::EndFly() { engine::TweenEngine::cancel(gameObject()); }

void AirshipDecoration::Hide(float hideTime) {
    // The fade starts from whatever alpha the swing had reached.
    engine::TweenEngine::cancel(gameObject());
    if (auto* sprite = gameObject()->GetComponent<engine::AtlasSprite>())
        engine::TweenEngine::alphaSprite(sprite, 0.f, hideTime);
}

void AirshipDecoration::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    engine::TweenEngine::cancel(gameObject());
}

QM_COMPONENT(AirshipDecoration, "AirshipDecoration");

void AirshipDecoration::Describe(engine::Schema<AirshipDecoration>& s) {
    s.Field("time", &AirshipDecoration::time).Field("increaseAlpha", &AirshipDecoration::increaseAlpha);
}
