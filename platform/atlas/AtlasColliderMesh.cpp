/*
 * Builds a two-sided collider mesh from a sprite's outline. ColliderMeshOf triangulates the
 * outline in pixels, falls back to the frame's rectangle when that yields nothing, and converts
 * the points to the sprite's local units. ApplyColliderMesh puts the result on the sprite's
 * object.
 */
#include "platform/atlas/AtlasColliderMesh.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace engine {

// An index out of range gives the zero vector itself, not the transform's position.
Vector3 AtlasColliderMesh::WorldVertex(const Transform& t, int i) const {
    if (i < 0 || i >= int(vertices.size())) return {};
    return t.TransformPoint(vertices[std::size_t(i)]);
}

namespace {

// Twice the signed area of the triangle, positive when a, b, c turn counter-clockwise: (0,0),
// (1,0), (0,1) gives 1, and points on one line give 0.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle: inside or on its edges.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// Cuts ears: a convex corner whose triangle holds no other point is stored and removed, until
// three points remain. A simple outline of n points gives at most n - 2 triangles. Fewer than
// three points, or a total area of zero, give an empty list.
std::vector<int> TriangulateOutline(const std::vector<Vector2>& outline) {
    std::vector<int> out;
    const int n = int(outline.size());
    if (n < 3) return out;
    float twiceArea = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = outline[std::size_t(i)], b = outline[std::size_t((i + 1) % n)];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (twiceArea == 0) return out;
    // Work counter-clockwise; the indices still name the outline's points.
    std::vector<int> ring(static_cast<std::size_t>(n));
    // A clockwise outline is walked backwards: four points give the ring 3, 2, 1, 0. The corner
    // tests below rely on this direction.
    for (int i = 0; i < n; ++i) ring[std::size_t(i)] = twiceArea > 0 ? i : n - 1 - i;
    auto pt = [&](int k) { return outline[std::size_t(ring[std::size_t(k)])]; };
    int guard = 0;
    // The guard limits the number of passes, and each pass either removes a point or leaves the
    // loop.
    while (ring.size() > 3 && guard++ < n * n) {
        const int m = int(ring.size());
        bool cut = false;
        for (int k = 0; k < m; ++k) {
            const int kp = (k + m - 1) % m, kn = (k + 1) % m;
            const Vector2 a = pt(kp), b = pt(k), c = pt(kn);
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
            // Points on the triangle's edge count as inside, so a corner touched by another point
            // is not cut yet.
            bool empty = true;
            for (int q = 0; q < m && empty; ++q)
                if (q != kp && q != k && q != kn && InTriangle(pt(q), a, b, c)) empty = false;
            if (!empty) continue;
            out.insert(out.end(), {ring[std::size_t(kp)], ring[std::size_t(k)], ring[std::size_t(kn)]});
            ring.erase(ring.begin() + k);
            cut = true;
            break;
        }
        if (!cut) {
            // Only flat corners left (collinear points): drop one and go on.
            bool dropped = false;
            for (int k = 0; k < m; ++k)
                if (Cross(pt((k + m - 1) % m), pt(k), pt((k + 1) % m)) == 0) {
                    ring.erase(ring.begin() + k);
                    dropped = true;
                    break;
                }
            if (!dropped) break;  // self-crossing outline: keep what was cut
        }
    }
    // The last three points are stored only if they still form a proper triangle; flat or reversed
    // ones are left out.
    if (ring.size() == 3 && Cross(pt(0), pt(1), pt(2)) > 0) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

AtlasColliderMesh ColliderMeshOf(AtlasSprite& sprite) {
    AtlasColliderMesh mesh;
    const AtlasSpriteDefinition* d = sprite.CurrentSprite();
    if (!d) return mesh;
    const float s = sprite.Collection()->AssetScale();
    const float fw = float(d->FrameWidth()), fh = float(d->FrameHeight());
    std::vector<Vector2> outline = d->outline;
    std::vector<int> tris = TriangulateOutline(outline);
    if (tris.empty()) {
        // The warning comes once per sprite name for the whole run; the lock lets several threads
        // share the set.
        static std::mutex mu;
        static std::set<std::string> told;
        {
            std::lock_guard lock(mu);
            if (told.insert(d->name).second)
                Debug::LogWarning("Atlas: sprite \"" + d->name +
                                  "\" has no usable collider outline; its rectangle is used");
        }
        outline = {{0, 0}, {fw, 0}, {fw, fh}, {0, fh}};
        tris = TriangulateOutline(outline);
    }
    const Vector3 sc = sprite.scale();
    const int n = int(outline.size());
    // Moves the origin to the frame's centre and turns y upwards. In a 100 by 50 frame with an
    // asset scale of 100 and a sprite scale of 1, pixel (100, 0) becomes (0.5, 0.25). Front
    // vertices take indices 0 to n - 1, back ones n to 2n - 1.
    for (int face = 0; face < 2; ++face)
        for (const Vector2& p : outline)
            mesh.vertices.push_back({(p.x - fw / 2) / s * sc.x, (fh / 2 - p.y) / s * sc.y,
                                     face == 0 ? AtlasColliderMesh::FrontZ : AtlasColliderMesh::BackZ});
    // Pixel y grows downwards, so a counter-clockwise outline in pixels is clockwise in local units: the
    // front face gets the flipped order so both faces wind outwards.
    for (std::size_t t = 0; t < tris.size(); t += 3)
        mesh.triangles.insert(mesh.triangles.end(), {tris[t], tris[t + 2], tris[t + 1]});
    // With n = 4, triangle 0, 1, 2 is stored as 0, 2, 1 in front and 4, 5, 6 behind. No side walls
    // join the two faces.
    for (std::size_t t = 0; t < tris.size(); t += 3)
        mesh.triangles.insert(mesh.triangles.end(), {n + tris[t], n + tris[t + 1], n + tris[t + 2]});
    return mesh;
}

// Can be called again after the sprite changes: an existing collider is reused and its mesh
// replaced. Returns null, and adds no component, when the sprite has no current definition or no
// object.
MeshCollider* ApplyColliderMesh(AtlasSprite& sprite) {
    AtlasColliderMesh mesh = ColliderMeshOf(sprite);
    if (mesh.vertices.empty() || !sprite.gameObject()) return nullptr;
    auto* collider = sprite.GetComponent<MeshCollider>();
    if (!collider) collider = sprite.gameObject()->AddComponent<MeshCollider>();
    collider->vertices = std::move(mesh.vertices);
    collider->triangles = std::move(mesh.triangles);
    return collider;
}

}  // namespace engine
