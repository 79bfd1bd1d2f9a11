/*
 * Switches colliders on and off for one object, a whole subtree or the scene, and reads their
 * bounds. The two bulk disablers return a list of what they switched off, which the caller keeps
 * and later hands to EnableColliders to undo exactly that. No state is held here between calls.
 */
#include "ColliderWorker.h"

#include "platform/engine/objects/GameObject.h"

using engine::Collider;

Collider* ColliderWorker::GetCollider(const engine::GameObject* go) {
    return go ? go->GetComponent<Collider>() : nullptr;
}

void ColliderWorker::ActivateCollider(engine::GameObject* go) {
    if (auto* c = GetCollider(go); c && !c->enabled()) c->SetEnabled(true);
}

void ColliderWorker::UnActivateCollider(engine::GameObject* go) {
    if (auto* c = GetCollider(go); c && c->enabled()) c->SetEnabled(false);
}

void ColliderWorker::ActivateRecursivilityColliders(engine::GameObject* go) {
    if (!go) return;
    for (auto* c : go->GetComponentsInChildren<Collider>())
        if (!c->enabled()) c->SetEnabled(true);
}

void ColliderWorker::UnActivateRecursivilityColliders(engine::GameObject* go) {
    if (!go) return;
    for (auto* c : go->GetComponentsInChildren<Collider>())
        if (c->enabled()) c->SetEnabled(false);
}

ColliderWorker::ColliderList ColliderWorker::DisableAllObjectsColliders(engine::GameObject* src,
                                                                        const Collider* except) {
    ColliderList out;
    if (!src) return out;
    for (auto* c : src->GetComponentsInChildren<Collider>())
        if (c->enabled() && c != except) {
            c->SetEnabled(false);
            out.emplace_back(c);
        }
    return out;
}

ColliderWorker::ColliderList ColliderWorker::DisableAllSceneColliders(const Collider* except) {
    ColliderList out;
    for (auto* c : Collider::AllActive())
        if (c != except) {
            c->SetEnabled(false);
            out.emplace_back(c);
        }
    return out;
}

void ColliderWorker::EnableColliders(const ColliderList& disabledColliders) {
    // Entries whose collider is gone are skipped. The list isn't emptied, so passing it again
    // re-enables colliders disabled since.
    for (auto& r : disabledColliders)
        if (Collider* c = r.Get(); c && !c->enabled()) c->SetEnabled(true);
}

engine::Bounds ColliderWorker::GetBoundsFromCollider(const Collider* coll) {
    if (!coll) return {};
    const engine::Bounds world = coll->bounds();
    // Mixed spaces for 2D: the centre is the raw offset, the size comes from the world bounds.
    // With offset (3, 4) the centre is (3, 4, 0) wherever the object stands.
    if (auto* c2 = dynamic_cast<const engine::Collider2D*>(coll))
        return engine::Bounds({c2->offset.x, c2->offset.y, 0}, world.size());
    return world;
}

std::optional<std::vector<engine::Bounds>> ColliderWorker::GetBoundsFromColliders(const std::vector<Collider*>* colls) {
    if (!colls) return std::nullopt;
    std::vector<engine::Bounds> out;
    out.reserve(colls->size());
    // A null entry yields default bounds rather than being dropped, so result i belongs to
    // collider i.
    for (const Collider* c : *colls) out.push_back(GetBoundsFromCollider(c));
    return out;
}
