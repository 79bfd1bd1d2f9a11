/*
 * Shows and hides a hint arrow through two tweens on its object, a fade and an endless ping-pong
 * move. Show fades out the arrows in the shared list, joins the list and restarts its own tweens;
 * a faded Hide leaves the list when its fade completes. OnCreate has to run first, since it
 * decides which kind of graphic receives the alpha and stores the position an immediate hide
 * restores.
 */
#include "town/map/MapArrow.h"

#include <algorithm>

#include "content/skeleton/UISkeletonWidget.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/tween/TweenEngine.h"

void MapArrow::OnCreate() {
    SceneBehaviourEx::OnCreate();
    isSprite = GetSprite() != nullptr;
    isSkeleton =
        gameObject()->GetComponent<UISkeletonWidget>() || gameObject()->GetComponent<engine::SkeletonRenderer>();
    orgPos = transform()->localPosition();
}

void MapArrow::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    Unlist();
}

void MapArrow::Unlist() {
    // References to arrows that no longer exist go out together with this one.
    std::erase_if(arrows, [this](const engine::Ref<MapArrow>& a) { return !a || a.Get() == this; });
}

void MapArrow::SetAlpha(float a) {
    if (isSprite) {
        if (auto* sprite = GetSprite()) sprite->SetColor({1, 1, 1, a});
    } else if (isSkeleton) {
        if (auto* widget = gameObject()->GetComponent<UISkeletonWidget>())
            widget->SetAlpha(a);
        else if (auto* skeleton = gameObject()->GetComponent<engine::SkeletonRenderer>())
            skeleton->skeleton()->SetAlpha(a);
    }
}

bool MapArrow::FadeTo(float to, float seconds, std::function<void()> done) {
    engine::Tween tween;
    if (isSprite) {
        if (auto* sprite = GetSprite()) tween = engine::TweenEngine::alphaSprite(sprite, to, seconds);
    } else if (isSkeleton) {
        if (auto* widget = gameObject()->GetComponent<UISkeletonWidget>()) {
            tween = engine::TweenEngine::alphaWidget(widget, to, seconds);
        } else if (auto* skeleton = gameObject()->GetComponent<engine::SkeletonRenderer>()) {
            // The tween may outlive the renderer, so the callback holds a Ref and checks it at
            // each step instead of keeping the raw pointer.
            engine::Ref<engine::SkeletonRenderer> held = skeleton;
            tween = engine::TweenEngine::value(gameObject(), skeleton->skeleton()->alpha(), to, seconds)
                        .setOnUpdate([held](float a) {
                            if (auto* s = held.Get()) s->skeleton()->SetAlpha(a);
                        });
        }
    }
    if (!tween) return false;
    if (done) tween.setOnComplete(std::move(done));
    return true;
}

void MapArrow::Show(bool alpha) {
    // If this arrow is already shown, HideAll starts a fade on it too; the cancel below stops that
    // fade before its completion can deactivate the object.
    HideAll();
    if (std::none_of(arrows.begin(), arrows.end(), [this](const auto& a) { return a.Get() == this; }))
        arrows.emplace_back(this);
    isShowArrow = true;
    gameObject()->SetActive(true);
    // Must come before the new fade and bounce start, as it would cancel them as well.
    engine::TweenEngine::cancel(gameObject());
    SetAlpha(alpha ? 0.f : 1.f);
    if (alpha) FadeTo(1.f, FadeSeconds, nullptr);
    const engine::Vector3 from = transform()->localPosition();
    engine::TweenEngine::moveLocal(gameObject(), from + diffPos, BounceSeconds)
        .setEase(engine::EaseType::easeInOutSine)
        .setLoopPingPong();
}

void MapArrow::Hide(bool immediate) {
    if (!isShowArrow) return;
    // Cleared at once, not when the fade ends, so a second Hide during the fade returns early.
    isShowArrow = false;
    if (immediate) {
        engine::TweenEngine::cancel(gameObject());
        transform()->SetLocalPosition(orgPos);
        gameObject()->SetActive(false);
        return;
    }
    engine::Ref<MapArrow> self = this;
    FadeTo(0.f, FadeSeconds, [self] {
        auto* arrow = self.Get();
        // Shown again while fading: the new show cancelled this fade, so this never runs then.
        if (!arrow) return;
        engine::TweenEngine::cancel(arrow->gameObject());
        arrow->gameObject()->SetActive(false);
        arrow->Unlist();
    });
}

void MapArrow::HideAll() {
    const auto shown = arrows;  // a hide may take arrows off the list
    for (const auto& a : shown)
        if (auto* arrow = a.Get(); arrow && arrow->isShowArrow) arrow->Hide(false);
}

QM_COMPONENT(MapArrow, "MapArrow");

void MapArrow::Describe(engine::Schema<MapArrow>& s) { s.Field("diffPos", &MapArrow::diffPos); }
