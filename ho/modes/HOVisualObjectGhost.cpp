/*
 * Init ties the ghost to its source and to the input sink. A tap on the ghost goes to the source's
 * OnTapUp, while a start of the source by other means just retires the ghost. Either way the
 * subscriptions and the collider go first, so the place answers once. When the ghost's own effect
 * runs, it fades in, ends the source's action and destroys itself.
 */
#include "HOVisualObjectGhost.h"

#include "HOGameDiffAddition.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputSink.h"

QM_COMPONENT(HOVisualObjectGhost, "HOVisualObjectGhost");

void HOVisualObjectGhost::Init(HOVisualObject* source) {
    visualObject = source;
    gameObject()->SetName(GhostName);
    if (auto* sprite = GetSprite()) {
        auto c = sprite->color();
        c.a = 0;
        sprite->SetColor(c);
    }
    HOGameDiffAddition::SwapLayer(gameObject());
    if (source) transform()->SetParent(source->transform());
    // Must follow SetParent: a zero local position now means the source's place.
    ResetLocal();
    UnSubscribe();
    if (source) source->VisualObjectStartAction.Add(this, &HOVisualObjectGhost::OnSourceStart);
    auto* sink = InputSinkSafe();
    // Kept so that UnSubscribe removes the handler from the same sink it was added to.
    sink_ = sink;
    sink->OnUp.Add(this, &HOVisualObjectGhost::OnTapUp);
    subscribed_ = true;
}

void HOVisualObjectGhost::ResetLocal() {
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalEulerAngles({0, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
}

void HOVisualObjectGhost::Start() { ResetLocal(); }

void HOVisualObjectGhost::UnSubscribe() {
    if (auto* sink = sink_.Get()) sink->OnUp.Remove(this, &HOVisualObjectGhost::OnTapUp);
    if (auto* source = visualObject.Get())
        source->VisualObjectStartAction.Remove(this, &HOVisualObjectGhost::OnSourceStart);
    subscribed_ = false;
}

// The drawn object was tapped: its empty place stops answering.
void HOVisualObjectGhost::OnSourceStart(HOVisualObject*) {
    UnSubscribe();
    ClearCollider();
}

void HOVisualObjectGhost::OnTapUp(engine::GameObject*) {
    // Guards against a call that still arrives after the ghost has unsubscribed.
    if (!subscribed_) return;
    // Unsubscribed before the tap is handed on, so the start it may cause in the source does not
    // come back through OnSourceStart.
    UnSubscribe();
    ClearCollider();
    auto* source = visualObject.Get();
    if (source && !source->ObjectInPickUpProcess()) source->OnTapUp(gameObject());
}

void HOVisualObjectGhost::StartEffect() {
    HOVisualObjectEffect::StartEffect();
    if (auto* sprite = GetSprite()) engine::TweenEngine::alphaSprite(sprite, 1.f, 0.3f);
}

void HOVisualObjectGhost::EndStartEffect() {
    ResetLocal();
    // The source is told before the ghost is destroyed, since the ghost is what holds the
    // reference to it.
    if (auto* source = visualObject.Get()) source->EndAction();
    engine::GameObject::Destroy(this);
}

void HOVisualObjectGhost::OnDestroyed() {
    UnSubscribe();
    HOVisualObjectEffect::OnDestroyed();
}

void HOVisualObjectGhost::Describe(engine::Schema<HOVisualObjectGhost>& s) { s.Base<HOVisualObjectEffect>(); }
