#pragma once
// A sprite's collider mesh: its outline from the collection data (the frame's rectangle without one),
// triangulated, as a front face at local z FrontZ and a back face behind it, in the sprite's local units.
// The touch ray hits the front face; the pairs table reads the front face as its polygons.
#include <vector>

#include "platform/base/Math.h"

namespace engine {

class AtlasSprite;
class MeshCollider;
class Transform;

struct AtlasColliderMesh {
    static constexpr float FrontZ = -0.1f;
    static constexpr float BackZ = 0.1f;

    std::vector<Vector3> vertices;  // local units
    std::vector<int> triangles;     // three vertex indices per triangle

    // Vertex i in world units through the transform; the origin for an index out of range.
    Vector3 WorldVertex(const Transform& t, int i) const;
};

// Ear clipping of a simple polygon (either winding); three indices per triangle, none for fewer than three
// points or a polygon with no area.
std::vector<int> TriangulateOutline(const std::vector<Vector2>& outline);

// The current sprite's mesh; empty without a sprite. A sprite without an outline gets its frame's rectangle,
// logged once per sprite name.
AtlasColliderMesh ColliderMeshOf(AtlasSprite& sprite);

// Writes the sprite's mesh into the object's mesh collider, adding one when missing; null without a sprite.
MeshCollider* ApplyColliderMesh(AtlasSprite& sprite);

}  // namespace engine
