/*
 * Keeps the blocker created last in a static Instance, through which SetActive switches its
 * collider.
 */
#include "BlockSceneCollider.h"

#include "platform/engine/objects/ComponentRegistry.h"

void BlockSceneCollider::OnCreate() {
    SceneBehaviourEx::OnCreate();
    Instance = this;
    Collider = GetComponent<engine::Collider>();
    // Must follow both assignments, since SetActive reads Instance and its Collider.
    SetActive(false);
}

void BlockSceneCollider::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // A newer blocker's entry is left alone.
    if (Instance.Get() == this) Instance.Reset();
}

void BlockSceneCollider::SetActive(bool isActive) {
    auto* blocker = Instance.Get();
    if (!blocker) return;
    if (auto* c = blocker->Collider.Get()) c->SetEnabled(isActive);
}

QM_COMPONENT(BlockSceneCollider, "BlockSceneCollider");
