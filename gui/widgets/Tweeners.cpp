/*
 * Starts tweens on scene objects, mostly by handing the target to TweenEngine or by tweening a
 * plain value whose update callback writes it to the target. Overloads without a start value read
 * the current one and pass it on to the fuller overload, so a new tween carries on from what is on
 * screen. Callbacks outlive the call, so they hold a Ref and do nothing once the object is gone.
 * The AtlasSprite helpers accept null and return an empty tween; the audio, panel, widget, UI
 * sprite, skeleton and camera ones need a valid target.
 */
#include "gui/widgets/Tweeners.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/atlas/AtlasSprite.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/Camera.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"

using engine::AtlasSprite;
using engine::Ref;
using engine::TweenEngine;

namespace {
void SetSpriteAlpha(AtlasSprite* s, float a) {
    auto c = s->color();
    c.a = a;
    s->SetColor(c);
}
}  // namespace

Tweeners::Tween Tweeners::TweenSpriteAlpha(AtlasSprite* sprite, float from, float to, float time) {
    if (!sprite) return {};
    // The start alpha is written at once, so it already shows if the caller puts a delay on the
    // returned tween.
    SetSpriteAlpha(sprite, from);
    return TweenEngine::alphaSprite(sprite, to, time);
}

Tweeners::Tween Tweeners::TweenSpriteAlpha(AtlasSprite* sprite, float from, float to, float time, bool includeChildren) {
    if (!sprite) return {};
    if (!includeChildren) return TweenSpriteAlpha(sprite, from, to, time);
    // The sprites are collected once; ones added later keep their alpha.
    auto sprites = std::make_shared<std::vector<Ref<AtlasSprite>>>();
    for (auto* s : sprite->gameObject()->GetComponentsInChildren<AtlasSprite>()) sprites->emplace_back(s);
    // Each sprite gets the same absolute alpha, not one scaled by its own: a child at 0.3 jumps to
    // 1 when `from` is 1. With a zero time the end value is set right here and no tween is
    // started, so the caller gets an empty one.
    for (auto& s : *sprites) SetSpriteAlpha(s.Get(), time == 0 ? to : from);
    if (time == 0) return {};
    // The shared list lives as long as the callback does, and each entry is checked on every
    // update because single children may be destroyed during the fade.
    return TweenEngine::value(sprite->gameObject(), from, to, time).setOnUpdate([sprites](float a) {
        for (auto& s : *sprites)
            if (s) SetSpriteAlpha(s.Get(), a);
    });
}

Tweeners::Tween Tweeners::TweenSpriteAlpha(AtlasSprite* sprite, float to, float time) {
    if (!sprite) return {};
    return TweenSpriteAlpha(sprite, sprite->color().a, to, time);
}

Tweeners::Tween Tweeners::TweenSpriteAlpha(AtlasSprite* sprite, float to, float time, bool includeChildren) {
    if (!sprite) return {};
    return TweenSpriteAlpha(sprite, sprite->color().a, to, time, includeChildren);
}

Tweeners::Tween Tweeners::TweenSpriteAlpha(engine::GameObject* obj, float to, float time) {
    // An object without a sprite ends up as a null sprite in the next overload and so gives an
    // empty tween.
    return obj ? TweenSpriteAlpha(obj->GetComponent<AtlasSprite>(), to, time) : Tween{};
}

Tweeners::Tween Tweeners::TweenSpriteAlpha(engine::GameObject* obj, float to, float time, bool includeChildren) {
    if (!obj) return {};
    AtlasSprite* sprite = obj->GetComponent<AtlasSprite>();
    // Without a sprite on the object itself, the first one found below it takes its place: its
    // alpha is the start value, and the fade covers it and the sprites under it.
    if (!sprite && includeChildren) sprite = obj->GetComponentInChildren<AtlasSprite>();
    return TweenSpriteAlpha(sprite, to, time, includeChildren);
}

Tweeners::Tween Tweeners::TweenSpriteScale(AtlasSprite* sprite, Vector3 from, Vector3 to, float time) {
    if (!sprite) return {};
    Ref<AtlasSprite> ref(sprite);
    // Unlike the alpha helpers, `from` is not written here; the scale changes only through the
    // updates.
    return TweenEngine::value(sprite->gameObject(), from, to, time).setOnUpdate([ref](Vector3 v) {
        if (ref) ref->SetScale(v);
    });
}

Tweeners::Tween Tweeners::TweenSpriteScale(AtlasSprite* sprite, Vector3 to, float time) {
    if (!sprite) return {};
    return TweenSpriteScale(sprite, sprite->scale(), to, time);
}

Tweeners::Tween Tweeners::TweenVolume(engine::AudioSource* source, float toVolume, float time) {
    Ref<engine::AudioSource> ref(source);
    return TweenEngine::value(source->gameObject(), source->volume(), toVolume, time)
        .setOnUpdate([ref](float v) {
            if (ref) ref->SetVolume(v);
        })
        .setSurviveCancelAll(true);
}

Tweeners::Tween Tweeners::TweenUIPanelAlpha(engine::ui::UIPanel* panel, float from, float to, float time) {
    // Set before the tween is built, so the panel shows `from` even while a delay added by the
    // caller is running.
    panel->SetAlpha(from);
    return TweenEngine::alphaPanel(panel, to, time);
}

Tweeners::Tween Tweeners::TweenUIPanelAlpha(engine::ui::UIPanel* panel, float to, float time) {
    return TweenUIPanelAlpha(panel, panel->alpha(), to, time);
}

Tweeners::Tween Tweeners::TweenUIWidgetAlpha(engine::ui::UIWidget* widget, float from, float to, float time) {
    widget->SetAlpha(from);
    return TweenEngine::alphaWidget(widget, to, time);
}

Tweeners::Tween Tweeners::TweenUIWidgetAlpha(engine::ui::UIWidget* widget, float to, float time) {
    return TweenUIWidgetAlpha(widget, widget->alpha(), to, time);
}

Tweeners::Tween Tweeners::TweenUIWidgetAlphaWithCancelation(engine::ui::UIWidget* widget, float from, float to, float time) {
    widget->SetAlpha(from);
    // The cancel has to come before the new tween is started, or it would stop that one too, as
    // both belong to the widget's object.
    TweenEngine::cancel(widget->gameObject(), false);
    return TweenEngine::alphaWidget(widget, to, time);
}

Tweeners::Tween Tweeners::TweenUIWidgetAlphaWithCancelation(engine::ui::UIWidget* widget, float to, float time) {
    // The alpha is read before the running tweens are cancelled: a fade-out interrupted at 0.4
    // turns into a fade from 0.4 to `to`, without a jump.
    return TweenUIWidgetAlphaWithCancelation(widget, widget->alpha(), to, time);
}

Tweeners::Tween Tweeners::TweenUISpriteSize(engine::ui::UISprite* sprite, Vector2 from, Vector2 to, float time) {
    Ref<engine::ui::UISprite> ref(sprite);
    return TweenEngine::value(sprite->gameObject(), from, to, time).setOnUpdate([ref](Vector2 v) {
        // Dimensions are integers, so a width of 59.7 on the way is set as 59.
        if (ref) ref->SetDimensions(static_cast<int>(v.x), static_cast<int>(v.y));
    });
}

Tweeners::Tween Tweeners::TweenUISpriteSize(engine::ui::UISprite* sprite, Vector2 to, float time) {
    return TweenUISpriteSize(sprite, sprite->localSize(), to, time);
}

Tweeners::Tween Tweeners::TweenSkeletonAlpha(engine::Skeleton* skeleton, engine::GameObject* obj, float from, float to,
                                             float time) {
    Ref<engine::GameObject> keep(obj);
    // The skeleton is a raw pointer and `keep` is the only check on its lifetime. So `obj` must be
    // the object that owns the skeleton, or one that goes no later than it, and the skeleton must
    // not be replaced while the tween runs.
    return TweenEngine::value(obj, from, to, time).setOnUpdate([skeleton, keep](float a) {
        if (keep) skeleton->SetAlpha(a);
    });
}

Tweeners::Tween Tweeners::TweenSkeletonAlpha(engine::Skeleton* skeleton, engine::GameObject* obj, float to, float time) {
    return TweenSkeletonAlpha(skeleton, obj, skeleton->alpha(), to, time);
}

Tweeners::Tween Tweeners::TweenSkeletonAlpha(engine::SkeletonRenderer* renderer, float from, float to, float time) {
    return TweenSkeletonAlpha(renderer->skeleton(), renderer->gameObject(), from, to, time);
}

Tweeners::Tween Tweeners::TweenSkeletonAlpha(engine::SkeletonRenderer* renderer, float to, float time) {
    return TweenSkeletonAlpha(renderer->skeleton(), renderer->gameObject(), to, time);
}

Tweeners::Tween Tweeners::TweenSkeletonColor(engine::Skeleton* skeleton, engine::GameObject* obj, Color to, float time) {
    Ref<engine::GameObject> keep(obj);
    // The same lifetime rule as for the alpha holds here: only `obj` is checked before the
    // skeleton is written to.
    return TweenEngine::value(obj, skeleton->color(), to, time).setOnUpdate([skeleton, keep](Color c) {
        if (keep) skeleton->SetColor(c);
    });
}

Tweeners::Tween Tweeners::TweenSkeletonColor(engine::SkeletonRenderer* renderer, Color to, float time) {
    return TweenSkeletonColor(renderer->skeleton(), renderer->gameObject(), to, time);
}

void Tweeners::Shake(engine::Camera* camera, float time, float strength) {
    const float a = 8.f * strength;
    // Rounding to the nearest whole keeps float error from losing a repeat: a time of 0.5 gives
    // 15. A strength of 0.5 gives targets (4, 4, 0) and (-4, 4, 0), and both tweens are started
    // together on the camera's object.
    const int repeats = static_cast<int>(std::nearbyint(time / 0.1f * 3.f));
    for (Vector3 target : {Vector3(a, a, 0), Vector3(-a, a, 0)})
        TweenEngine::moveLocal(camera->gameObject(), target, 0.1f)
            .setEase(engine::EaseType::easeShake)
            .setLoopClamp(repeats);
}

int Tweeners::PulseOn(engine::GameObject* obj, float maxScale, float time) {
    // Nothing here ends the pulse, so the caller has to keep the id to be able to cancel it.
    return TweenEngine::scale(obj, Vector3(1, 1, 1) * maxScale, time).setLoopPingPong(-1).uniqueId();
}

void Tweeners::PauseTweens(engine::GameObject* obj) { TweenEngine::pauseTree(obj); }
void Tweeners::ResumeTweens(engine::GameObject* obj) { TweenEngine::resumeTree(obj); }
