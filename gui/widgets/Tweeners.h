#pragma once
// The one helper through which windows, widgets and scene scripts animate values. Each helper builds one
// tween (two for the shake) bound to a scene object and returns it, so callers chain easing, delay and
// completion onto it; a null tween means nothing was started.
#include "platform/tween/Tween.h"

namespace engine {
class AtlasSprite;
class AudioSource;
class Camera;
class GameObject;
class Skeleton;
class SkeletonRenderer;
namespace ui {
class UIPanel;
class UIWidget;
class UISprite;
}  // namespace ui
}  // namespace engine

class Tweeners {
public:
    using Tween = engine::Tween;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

    static Tween TweenSpriteAlpha(engine::AtlasSprite* sprite, float from, float to, float time);
    static Tween TweenSpriteAlpha(engine::AtlasSprite* sprite, float from, float to, float time, bool includeChildren);
    static Tween TweenSpriteAlpha(engine::AtlasSprite* sprite, float to, float time);
    static Tween TweenSpriteAlpha(engine::AtlasSprite* sprite, float to, float time, bool includeChildren);
    static Tween TweenSpriteAlpha(engine::GameObject* obj, float to, float time);
    static Tween TweenSpriteAlpha(engine::GameObject* obj, float to, float time, bool includeChildren);
    static Tween TweenSpriteScale(engine::AtlasSprite* sprite, Vector3 from, Vector3 to, float time);
    static Tween TweenSpriteScale(engine::AtlasSprite* sprite, Vector3 to, float time);
    // Survives a cancel-all of tweens, so music fades run across scene changes.
    static Tween TweenVolume(engine::AudioSource* source, float toVolume, float time);
    static Tween TweenUIPanelAlpha(engine::ui::UIPanel* panel, float from, float to, float time);
    static Tween TweenUIPanelAlpha(engine::ui::UIPanel* panel, float to, float time);
    static Tween TweenUIWidgetAlpha(engine::ui::UIWidget* widget, float from, float to, float time);
    static Tween TweenUIWidgetAlpha(engine::ui::UIWidget* widget, float to, float time);
    // Cancels every running tween of the widget's object first.
    static Tween TweenUIWidgetAlphaWithCancelation(engine::ui::UIWidget* widget, float from, float to, float time);
    static Tween TweenUIWidgetAlphaWithCancelation(engine::ui::UIWidget* widget, float to, float time);
    // Whole-pixel sizes, truncated toward zero.
    static Tween TweenUISpriteSize(engine::ui::UISprite* sprite, Vector2 from, Vector2 to, float time);
    static Tween TweenUISpriteSize(engine::ui::UISprite* sprite, Vector2 to, float time);
    static Tween TweenSkeletonAlpha(engine::Skeleton* skeleton, engine::GameObject* obj, float from, float to, float time);
    static Tween TweenSkeletonAlpha(engine::Skeleton* skeleton, engine::GameObject* obj, float to, float time);
    static Tween TweenSkeletonAlpha(engine::SkeletonRenderer* renderer, float from, float to, float time);
    static Tween TweenSkeletonAlpha(engine::SkeletonRenderer* renderer, float to, float time);
    static Tween TweenSkeletonColor(engine::Skeleton* skeleton, engine::GameObject* obj, Color to, float time);
    static Tween TweenSkeletonColor(engine::SkeletonRenderer* renderer, Color to, float time);
    // Two 0.1-s legs towards (8s, 8s, 0) and (-8s, 8s, 0), each repeated round(time / 0.1 x 3) times.
    static void Shake(engine::Camera* camera, float time, float strength);
    // An endless ping-pong scale towards maxScale; returns the tween's unique id.
    static int PulseOn(engine::GameObject* obj, float maxScale, float time);
    static void PauseTweens(engine::GameObject* obj);
    static void ResumeTweens(engine::GameObject* obj);
};
