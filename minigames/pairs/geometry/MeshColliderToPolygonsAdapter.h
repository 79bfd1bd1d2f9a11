#pragma once
// Turns the front face of an object's collider mesh (triangles at local z ColliderZ) into a few convex
// polygons in world x, y, merged greedily, and caches its overlap area with other adapters until it moves.
#include <unordered_map>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "minigames/pairs/geometry/ConvexPolygon2D.h"
#include "platform/base/Math.h"

namespace Geometry::Poligon {

class MeshColliderToPolygonsAdapter : public SceneBehaviourEx {
public:
    static constexpr float ColliderZ = -0.1f;  // local z of the collider's front face

    bool AutoUpdatePosition = false;  // follow the object every frame
    float Z = 0;                      // the object's local z: its depth, smaller is nearer the viewer

    const std::vector<ConvexPolygon2D>& Polygons() const { return polygons; }
    const engine::Bounds& Bounds() const { return bounds; }
    const std::vector<std::vector<engine::Vector3>>& Points() const { return points; }
    float Area() const { return area; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Rebuilds the polygons from the mesh: the collider mesh of the object's atlas sprite when it has one,
    // else its mesh collider's; without either the adapter stays empty.
    void CreatePolygons();
    void MergePolygons();
    // On a shared edge of poly1 and poly2: pointIndex is where poly2's third point goes into poly1.
    static bool HaveCommonLine(const std::vector<engine::Vector3>& poly1, const std::vector<engine::Vector3>& poly2,
                               int& pointIndex, engine::Vector3& addPoint);
    // Moves the polygons to the object's world place, takes its local z as Z and empties this adapter's
    // overlap cache (the caches other adapters hold for this one stay until they update).
    void UpdatePolygonsPosition();

    float GetArea() const;
    // Box of the local points turned by the object's rotation only (no scale, no translation), z 0.
    engine::Bounds GetLocalBounds() const;
    bool CheckCollision(const MeshColliderToPolygonsAdapter* other) const;
    // Square world units, cached per other adapter until this one moves.
    float GetIntersectionArea(const MeshColliderToPolygonsAdapter* other);

    static void Describe(engine::Schema<MeshColliderToPolygonsAdapter>& s);

private:
    std::vector<ConvexPolygon2D> polygons;
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<std::vector<engine::Vector3>> points;  // local points, parallel to polygons
    engine::Bounds bounds;
    float area = 0;
    // Keyed by instance id, never reused, so a destroyed adapter's entry cannot answer for a new one.
    std::unordered_map<int, float> intersectionArea;
};

}  // namespace Geometry::Poligon
