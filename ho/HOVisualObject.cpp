#include "HOVisualObject.h"

#include "HOObject.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputSink.h"

QM_COMPONENT(HOVisualObjectEffect, "HOVisualObjectEffect");
QM_COMPONENT(HOVisualObject, "HOVisualObject");

// ---- effect base

void HOVisualObjectEffect::OnCreate() {
    SceneBehaviourEx::OnCreate();
    orgZ = transform()->position().z;
}

HOObject* HOVisualObjectEffect::MyHOObject() {
    if (auto* o = myHOObject.Get()) return o;
    auto* parent = gameObject()->parentObject();
    HOObject* found = parent ? parent->GetComponent<HOObject>() : nullptr;
    if (!found && parent && parent->parentObject()) found = parent->parentObject()->GetComponent<HOObject>();
    myHOObject = found;
    return found;
}

void HOVisualObjectEffect::StartEffect() {
    StartObjectEffect();
    StopTween(effectCall_, false);
    effectCall_ = engine::TweenEngine::delayedCall(gameObject(), 0.5f, [this] {
                      effectCall_ = -1;
                      StartEffectComplete();
                  }).uniqueId();
}

void HOVisualObjectEffect::StartObjectEffect() {
    const auto to = transform()->localScale() * 1.33f;
    StopAndPlayTween(pulseTween_, false,
                     [&] { return engine::TweenEngine::scale(gameObject(), to, 0.3f).setLoopPingPong().uniqueId(); });
}

void HOVisualObjectEffect::StartEffectComplete() {
    engine::TweenEngine::cancel(gameObject(), false);
    pulseTween_ = -1;
    engine::TweenEngine::scale(gameObject(), {1, 1, 1}, 0.33f).setOnComplete([this] { EndStartEffect(); });
}

void HOVisualObjectEffect::MoveToTopZPosition() {
    auto p = transform()->position();
    auto* cam = MyHOObject() ? MyHOObject()->SuitableCamera() : nullptr;
    if (!cam) return;
    p.z = cam->transform()->position().z + 10;
    transform()->SetPosition(p);
}

void HOVisualObjectEffect::MoveToOrgZPosition() {
    auto p = transform()->position();
    p.z = orgZ;
    transform()->SetPosition(p);
}

void HOVisualObjectEffect::MakePixelPerfect() {}

// ---- visual variant

void HOVisualObject::OnCreate() {
    HOVisualObjectEffect::OnCreate();
    auto* sink = InputSinkSafe();
    sink_ = sink;
    sink->OnUp.Add(this, &HOVisualObject::OnTapUp);
}

void HOVisualObject::OnDestroyed() {
    if (auto* sink = sink_.Get()) sink->OnUp.Remove(this, &HOVisualObject::OnTapUp);
    HOVisualObjectEffect::OnDestroyed();
}

void HOVisualObject::OnTapUp(engine::GameObject* sender) {
    if (auto* sink = sink_.Get()) sink->OnUp.Remove(this, &HOVisualObject::OnTapUp);
    HOVisualObjectEffect* fx = sender ? sender->GetComponent<HOVisualObjectEffect>() : nullptr;
    effect = fx ? fx : this;
    StartAction();
}

void HOVisualObject::StartAction() {
    VisualObjectStartAction.Raise(this);
    objectInPickupProcess = true;
}

void HOVisualObject::Dispose() { objectInPickupProcess = false; }

void HOVisualObject::StartRoundParticles() {
    if (!effect) effect = this;
    effect->StartEffect();
}

void HOVisualObject::StartObjectEffect() {
    HOVisualObjectEffect::StartObjectEffect();
    MoveToTopZPosition();
}

void HOVisualObject::EndStartEffect() { RunMoveToPanel(); }

void HOVisualObject::RunMoveToPanel() { MoveObjectComplete(); }

engine::ui::UISprite* HOVisualObject::PlacementUISprite(engine::ui::UIWidget*, engine::ui::UIPanel*) { return nullptr; }

void HOVisualObject::MoveObjectComplete() {
    if (auto* r = RemovableObject.Get()) engine::GameObject::Destroy(r);
    EndAction();
}

void HOVisualObject::EndAction() { VisualObjectEndAction.Raise(this); }

void HOVisualObject::ClearCollider() {
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) {
        engine::GameObject::DestroyImmediate(box);
        return;
    }
    if (auto* mesh = gameObject()->GetComponent<engine::MeshCollider>()) engine::GameObject::DestroyImmediate(mesh);
}
