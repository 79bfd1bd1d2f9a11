#pragma once
// The scene's registry of polygon adapters (the pairs table's items) with collision queries over them.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"

namespace Geometry::Poligon {

class MeshColliderToPolygonsAdapter;

class PolygonsController : public SceneBehaviourEx {
public:
    // The controller of the running scene; null outside one.
    static PolygonsController* Instance();

    void Awake() override;
    void OnDestroy() override;
    // Collects every adapter among the descendants again (what waking does).
    void CollectItems();
    void AddItem(MeshColliderToPolygonsAdapter* adapter);
    void RemoveItem(MeshColliderToPolygonsAdapter* adapter);
    std::vector<MeshColliderToPolygonsAdapter*> Items() const;

    bool CheckCollision(const MeshColliderToPolygonsAdapter* item1) const;
    // Counts only items other than exclude that lie in front of item1 (item1's Z greater than theirs).
    bool CheckCollisionWithZOrder(const MeshColliderToPolygonsAdapter* item1,
                                  const MeshColliderToPolygonsAdapter* exclude) const;

    static void Describe(engine::Schema<PolygonsController>&) {}

private:
    std::vector<engine::Ref<MeshColliderToPolygonsAdapter>> items;
};

}  // namespace Geometry::Poligon
