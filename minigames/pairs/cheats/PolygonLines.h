#pragma once
// Developer builds: the pairs table's convex polygons drawn as lines along their edges, so that the merged
// outlines can be checked against the pictures. The developer window's collider view turns them on and off
// for the running table.
#include "minigames/pairs/geometry/ConvexPolygon2D.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Geometry::Poligon {

class MeshColliderToPolygonsAdapter;

// The name of the object under an adapter's own that holds its lines.
inline constexpr const char* PolygonLinesName = "PolygonLines";

// One closed line along the polygon's edges (world x, y at depth z) under `parent`; null for fewer than two
// points.
engine::GameObject* DrawLines(const ConvexPolygon2D& polygon, engine::Transform* parent, float z);
// The lines of every polygon of the adapter, replacing those it showed before.
void DrawLines(MeshColliderToPolygonsAdapter& adapter);
void HideLines(MeshColliderToPolygonsAdapter& adapter);
// Every adapter of the running table at once; nothing outside a pairs table.
void ShowTableLines(bool shown);

}  // namespace Geometry::Poligon
