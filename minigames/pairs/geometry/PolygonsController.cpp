/*
 * Holds the table's adapters and answers whether one meets another, either at any depth or only
 * with those nearer the viewer. Awake makes the component the current instance and collects the
 * adapters below it; later ones come and go by AddItem and RemoveItem. Entries are engine
 * references that are checked for null before use, since an item may be destroyed while listed.
 */
#include "minigames/pairs/geometry/PolygonsController.h"

#include <algorithm>

#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

namespace Geometry::Poligon {

namespace {
engine::Ref<PolygonsController> instance;
}

PolygonsController* PolygonsController::Instance() { return instance.Get(); }

void PolygonsController::Awake() {
    instance = this;
    CollectItems();
}

void PolygonsController::OnDestroy() {
    // Only the current instance clears itself, so a late destroy of an older controller leaves its
    // successor in place.
    if (instance == this) instance.Reset();
}

void PolygonsController::CollectItems() {
    items.clear();
    for (auto* a : gameObject()->GetComponentsInChildren<MeshColliderToPolygonsAdapter>(true)) items.emplace_back(a);
}

void PolygonsController::AddItem(MeshColliderToPolygonsAdapter* adapter) {
    if (adapter && std::find(items.begin(), items.end(), adapter) == items.end()) items.emplace_back(adapter);
}

void PolygonsController::RemoveItem(MeshColliderToPolygonsAdapter* adapter) {
    // Also sweeps out entries whose object is gone.
    std::erase_if(items, [adapter](const auto& r) { return !r || r == adapter; });
}

std::vector<MeshColliderToPolygonsAdapter*> PolygonsController::Items() const {
    std::vector<MeshColliderToPolygonsAdapter*> out;
    for (const auto& r : items)
        if (r) out.push_back(r.Get());
    return out;
}

bool PolygonsController::CheckCollision(const MeshColliderToPolygonsAdapter* item1) const {
    if (!item1) return false;
    for (const auto& r : items)
        if (r && r.Get() != item1 && item1->CheckCollision(r.Get())) return true;
    return false;
}

bool PolygonsController::CheckCollisionWithZOrder(const MeshColliderToPolygonsAdapter* item1,
                                                  const MeshColliderToPolygonsAdapter* exclude) const {
    if (!item1) return false;
    for (const auto& r : items) {
        const MeshColliderToPolygonsAdapter* other = r.Get();
        // Strictly nearer counts: an item at Z 5 can be blocked by one at 3 but not by one at 5.
        if (!other || other == item1 || other == exclude || !(item1->Z > other->Z)) continue;
        if (item1->CheckCollision(other)) return true;
    }
    return false;
}

}  // namespace Geometry::Poligon

QM_COMPONENT(Geometry::Poligon::PolygonsController, "PolygonsController");
