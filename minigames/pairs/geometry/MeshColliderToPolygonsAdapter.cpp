/*
 * Keeps an object's front face as convex polygons in two parallel lists, local points and their
 * world x, y. CreatePolygons collects the triangles, MergePolygons joins them in local space, and
 * UpdatePolygonsPosition projects the result to the world. After a move UpdatePolygonsPosition
 * must run, by the caller or by the per-frame flag, before collisions or areas are asked for.
 * Overlap areas are summed over polygon pairs and cached on the asking adapter.
 */
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"

#include <cmath>

#include "minigames/pairs/geometry/PolygonsController.h"
#include "platform/atlas/AtlasColliderMesh.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace Geometry::Poligon {

using engine::Vector3;

void MeshColliderToPolygonsAdapter::Awake() { CreatePolygons(); }

void MeshColliderToPolygonsAdapter::Update() {
    if (AutoUpdatePosition) UpdatePolygonsPosition();
}

void MeshColliderToPolygonsAdapter::OnDestroy() {
    if (auto* c = PolygonsController::Instance()) c->RemoveItem(this);
}

void MeshColliderToPolygonsAdapter::CreatePolygons() {
    polygons.clear();
    points.clear();
    intersectionArea.clear();
    vertices.clear();
    triangles.clear();
    if (auto* sprite = GetComponent<engine::AtlasSprite>(); sprite && sprite->CurrentSprite()) {
        // The sprite's mesh also becomes the touch collider, so taps hit the outline that is measured.
        if (auto* mc = engine::ApplyColliderMesh(*sprite)) vertices = mc->vertices, triangles = mc->triangles;
    } else if (auto* mc = GetComponent<engine::MeshCollider>()) {
        vertices = mc->vertices;
        triangles = mc->triangles;
    }
    const engine::Transform* t = transform();
    bool first = true;
    // The bound drops an incomplete last triple: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= int(vertices.size()) || b >= int(vertices.size()) ||
            c >= int(vertices.size()))
            continue;  // a broken index names no vertex
        std::vector<Vector3> local{vertices[std::size_t(a)], vertices[std::size_t(b)], vertices[std::size_t(c)]};
        // Only triangles with all three corners on the front plane count; the compare is exact, so
        // a face at another depth yields no polygons.
        if (local[0].z != ColliderZ || local[1].z != ColliderZ || local[2].z != ColliderZ) continue;
        ConvexPolygon2D poly;
        for (const Vector3& p : local) {
            const Vector3 w = t->TransformPoint(p);
            poly.Points.emplace_back(w.x, w.y);
            // The box starts at the first point, since growing a default one could pull in the
            // origin.
            if (first)
                bounds = engine::Bounds({w.x, w.y, 0}, {});
            else
                bounds.Encapsulate({w.x, w.y, 0});
            first = false;
        }
        points.push_back(std::move(local));
        polygons.push_back(std::move(poly));
    }
    Z = t->localPosition().z;
    MergePolygons();
    // Measured after the merge has put world points back into polygons. UpdatePolygonsPosition
    // does not renew it, so a new scale shows in Area() only when CreatePolygons runs again.
    area = GetArea();
}

// Joins greedily until a whole pass changes nothing, because a grown polygon may accept a triangle
// it refused before. Each merge removes one list, so the loop ends.
void MeshColliderToPolygonsAdapter::MergePolygons() {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            for (std::size_t j = i + 1; j < points.size();) {
                int at = 0;
                Vector3 add;
                // Only triangles are absorbed, since HaveCommonLine hands over a single new point.
                if (points[j].size() == 3 && HaveCommonLine(points[i], points[j], at, add)) {
                    auto& list = points[i];
                    // Triangles (0,0), (2,0), (2,2) and (0,0), (2,2), (0,2) share the edge from
                    // (2,2) to (0,0): at is 3, and adding (0,2) makes the square.
                    list.insert(list.begin() + at, add);
                    ConvexPolygon2D local;
                    for (const Vector3& p : list) local.Points.emplace_back(p.x, p.y);
                    if (local.IsConvex()) {
                        polygons[i] = std::move(local);
                        // Both lists lose the same index to stay parallel.
                        points.erase(points.begin() + std::ptrdiff_t(j));
                        polygons.erase(polygons.begin() + std::ptrdiff_t(j));
                        merged = true;
                        continue;  // j now names the next list
                    }
                    // The joined shape was concave, so the point is taken back out.
                    list.erase(list.begin() + at);
                }
                ++j;
            }
        }
    }
    // Merged entries of polygons hold local coordinates until this call turns them into world
    // ones.
    UpdatePolygonsPosition();
}

bool MeshColliderToPolygonsAdapter::HaveCommonLine(const std::vector<Vector3>& poly1, const std::vector<Vector3>& poly2,
                                                   int& pointIndex, Vector3& addPoint) {
    auto same = [](Vector3 a, Vector3 b) {
        const Vector3 d = a - b;
        // Squared distance, so corners closer than 0.00001 local units are one.
        return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
    };
    const std::size_t n = poly1.size(), m = poly2.size();
    for (std::size_t b = 0; b < n; ++b) {
        const Vector3 P = poly1[b], Q = poly1[(b + 1) % n];
        for (std::size_t k = 0; k < m; ++k) {
            const Vector3 R = poly2[k], S = poly2[(k + 1) % m];
            // Both directions are tried, as neighbours with the same winding run their shared edge
            // opposite ways.
            if ((same(P, R) && same(Q, S)) || (same(P, S) && same(Q, R))) {
                pointIndex = int(b) + 1;
                addPoint = poly2[(k + 2) % m];
                return true;
            }
        }
    }
    pointIndex = 0;
    addPoint = {};
    return false;
}

void MeshColliderToPolygonsAdapter::UpdatePolygonsPosition() {
    const engine::Transform* t = transform();
    bool first = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto& poly = polygons[i].Points;
        poly.resize(points[i].size());
        for (std::size_t k = 0; k < points[i].size(); ++k) {
            const Vector3 w = t->TransformPoint(points[i][k]);
            poly[k] = {w.x, w.y};
            if (first)
                bounds = engine::Bounds({w.x, w.y, 0}, {});
            else
                bounds.Encapsulate({w.x, w.y, 0});
            first = false;
        }
    }
    // Local depth, so Z compares sensibly between items under one parent.
    Z = t->localPosition().z;
    intersectionArea.clear();
}

float MeshColliderToPolygonsAdapter::GetArea() const {
    float sum = 0;
    for (const auto& p : polygons) sum += p.Area();
    return sum;
}

engine::Bounds MeshColliderToPolygonsAdapter::GetLocalBounds() const {
    const float deg = transform()->localEulerAngles().z;
    const float r = deg * 3.14159265358979f / 180.f, c = std::cos(r), s = std::sin(r);
    engine::Bounds box;
    bool first = true;
    for (const auto& list : points)
        for (const Vector3& p : list) {
            // Turned 90 degrees, (1,0) becomes (0,1), so a 4 by 2 face gives a 2 by 4 box.
            const Vector3 q{c * p.x - s * p.y, s * p.x + c * p.y, 0};
            if (first)
                box = engine::Bounds(q, {});
            else
                box.Encapsulate(q);
            first = false;
        }
    return box;
}

bool MeshColliderToPolygonsAdapter::CheckCollision(const MeshColliderToPolygonsAdapter* other) const {
    if (!other || other == this || !bounds.Intersects(other->bounds)) return false;
    for (const auto& a : other->polygons)
        for (const auto& b : polygons)
            if (ConvexPolygon2D::IsPolygonsIntersects(a, b)) return true;
    return false;
}

float MeshColliderToPolygonsAdapter::GetIntersectionArea(const MeshColliderToPolygonsAdapter* other) {
    if (!other) return 0.f;
    if (auto it = intersectionArea.find(other->GetInstanceID()); it != intersectionArea.end()) return it->second;
    float sum = 0;
    // An area is counted once as long as the parts of each adapter do not overlap among
    // themselves.
    for (const auto& a : polygons)
        for (const auto& b : other->polygons) sum += ConvexPolygon2D::GetIntersectionArea(a, b);
    intersectionArea[other->GetInstanceID()] = sum;
    return sum;
}

}  // namespace Geometry::Poligon

QM_COMPONENT(Geometry::Poligon::MeshColliderToPolygonsAdapter, "MeshColliderToPolygonsAdapter");

void Geometry::Poligon::MeshColliderToPolygonsAdapter::Describe(engine::Schema<MeshColliderToPolygonsAdapter>& s) {
    // The polygons are not stored; Awake rebuilds them from the mesh.
    s.Field("AutoUpdatePosition", &MeshColliderToPolygonsAdapter::AutoUpdatePosition);
}
