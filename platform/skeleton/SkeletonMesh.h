#pragma once
// Builds a skeleton's mesh: the attachments of its slots in draw order as vertices in skeleton space, texture
// coordinates, colours and triangles, cut by clipping attachments (convex polygons) up to their end slot.
#include <functional>
#include <string>
#include <vector>

#include "Skeleton.h"
#include "platform/base/Math.h"

namespace engine {

struct SpriteUV {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class SkeletonMeshGenerator {
public:
    // The place of a sprite in its atlas; unknown sprites map to the whole texture.
    using UVLookup = std::function<SpriteUV(const std::string& sprite)>;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> indices;
    Bounds bounds;
    bool hadClipping = false;

    void Clear();
    void Build(const Skeleton& skeleton, const UVLookup& uv);
};

// Clips a triangle by a convex polygon (x, y pairs, either winding); the polygon of the result, maybe empty.
std::vector<Vector2> ClipConvex(const std::vector<Vector2>& triangle, const std::vector<Vector2>& clip);

}  // namespace engine
