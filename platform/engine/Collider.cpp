/*
 * Tests rays, optionally thickened to a radius, against box, mesh and flat 2D shapes, and keeps a
 * list of the existing colliders. Each Cast moves the ray into the object's local space, finds the
 * parameter t of the hit there, and passes it to Finish, which places the hit on the world ray.
 * That works only while the local direction keeps its unnormalised length. Construction and
 * destruction maintain the list, which holds plain pointers and owns nothing.
 */
#include "Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/NoDestructor.h"
#include "Camera.h"
#include "ComponentRegistry.h"
#include "Renderer.h"

namespace engine {
namespace {
std::vector<Collider*>& Registry() {
    static NoDestructor<std::vector<Collider*>> all;
    return *all;
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The cast in the object's local space. The map is affine, so a parameter t along the local ray is the
// same point as t along the world ray, whose direction has unit length: t is the world distance.
struct LocalRay {
    Vector3 origin, direction;
    Vector3 scale;  // absolute world scale per local axis, to turn a world radius into local units
};

LocalRay ToLocal(const Transform* t, const Ray& ray) {
    const Vector3 o = t->InverseTransformPoint(ray.origin);
    // Must not be normalised. On an object scaled by 2 a unit direction becomes 0.5 long, so a
    // face 3 local units ahead gives t = 6, its world distance.
    const Vector3 d = t->InverseTransformPoint(ray.origin + ray.direction) - o;
    const Vector3 s = t->lossyScale();
    return {o, d, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}};
}

// A world radius of 1 on an axis scaled by 2 is 0.5 local units. A zero scale gives no radius
// instead of a division by zero.
float LocalRadius(float radius, float scale) { return scale > 0 ? radius / scale : 0.f; }

// Entry parameter of a ray into an axis-aligned box; a cast that starts inside the box does not hit it.
bool SlabEntry(const LocalRay& r, Vector3 lo, Vector3 hi, float maxDistance, float& entry) {
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    const float o[3] = {r.origin.x, r.origin.y, r.origin.z}, d[3] = {r.direction.x, r.direction.y, r.direction.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: it must already lie between them, and the
        // axis then sets no limit on t.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < l[i] || o[i] > h[i]) return false;
            continue;
        }
        float t0 = (l[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        // A ray heading in the negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box from the latest entry to the earliest exit over the axes; if
        // these cross, it misses. From z = -5 along +z, a box from -0.5 to 0.5 gives 4.5 and 5.5.
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    // A negative entry means the box is behind the origin or around it. Starting exactly on a face
    // and heading inwards gives 0 and still counts.
    if (tMin < 0 || tMin > maxDistance) return false;
    entry = tMin;
    return true;
}

bool Finish(const Collider* c, const Ray& ray, float t, RaycastHit& hit) {
    hit.collider = const_cast<Collider*>(c);
    hit.distance = t;
    // This lies on the ray itself, so for a cast with a radius it is a point on the centre line,
    // not on the shape's surface.
    hit.point = ray.GetPoint(t);
    return true;
}

// Distance between the ray points [0, maxT] and the segment a-b, and the ray parameter of the closest pair.
float RaySegmentDistance(Vector3 o, Vector3 d, float maxT, Vector3 a, Vector3 b, float& tRay) {
    // `d` need not have unit length; the dot products below carry its scale.
    const Vector3 e = b - a, w = o - a;
    const float dd = Dot(d, d), ee = Dot(e, e), de = Dot(d, e), dw = Dot(d, w), ew = Dot(e, w);
    const float den = dd * ee - de * de;
    // Nearest point of the two endless lines. For parallel lines `den` vanishes and any start will
    // do, so 0 is taken.
    float s = den > 1e-12f ? (de * ew - ee * dw) / den : 0.f;
    s = std::clamp(s, 0.f, maxT);
    float u = ee > 1e-12f ? std::clamp((de * s + ew) / ee, 0.f, 1.f) : 0.f;
    // Clamping `u` to the segment can move the nearest ray point, so `s` is solved again for the
    // final `u`.
    s = dd > 1e-12f ? std::clamp((de * u - dw) / dd, 0.f, maxT) : 0.f;
    tRay = s;
    return (o + d * s - (a + e * u)).Magnitude();
}
}  // namespace

// Keeps the list in order of construction.
Collider::Collider() { Registry().push_back(this); }

Collider::~Collider() { std::erase(Registry(), this); }

const std::vector<Collider*>& Collider::All() { return Registry(); }

// Returns a copy, so the caller may create or destroy colliders while walking it, though a
// destroyed one leaves a dangling pointer in the copy. A collider not yet attached has no game
// object and is left out.
std::vector<Collider*> Collider::AllActive() {
    std::vector<Collider*> out;
    for (Collider* c : Registry())
        if (c->IsAlive() && c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
}

// ---- Box

Bounds BoxCollider::bounds() const { return TransformBounds(transform(), Bounds(center, size)); }

bool BoxCollider::Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    const LocalRay r = ToLocal(transform(), ray);
    // The box grows by the radius on each axis and keeps its square corners. With size 1, radius
    // 0.5 and scale 2, the half extent becomes 0.5 + 0.25 = 0.75.
    const Vector3 grow{LocalRadius(radius, r.scale.x), LocalRadius(radius, r.scale.y), LocalRadius(radius, r.scale.z)};
    // The absolute value keeps low below high for a negative size, as SlabEntry tests the bounds
    // in that order on parallel axes.
    const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float t = 0;
    if (!SlabEntry(r, center - half - grow, center + half + grow, maxDistance, t)) return false;
    return Finish(this, ray, t, hit);
}

// ---- Mesh

Bounds MeshCollider::bounds() const {
    if (vertices.empty()) return TransformBounds(transform(), Bounds());
    // Starts at the first vertex with no extent; a default box would pull in a point that may not
    // belong to the mesh.
    Bounds local(vertices.front(), {});
    for (const Vector3& v : vertices) local.Encapsulate(v);
    return TransformBounds(transform(), local);
}

bool MeshCollider::Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    const LocalRay r = ToLocal(transform(), ray);
    // A single radius serves all directions, and dividing by the largest scale gives the smallest:
    // radius 1 at scale (2, 1, 1) becomes 0.5.
    const float localRadius = LocalRadius(radius, std::max({r.scale.x, r.scale.y, r.scale.z}));
    const int n = static_cast<int>(vertices.size());
    float best = std::numeric_limits<float>::infinity();
    // Walks every triangle, since the nearest hit may come last. An incomplete triple at the end
    // is ignored, and triangles with an index outside `vertices` are skipped.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        const Vector3 a = vertices[ia], b = vertices[ib], c = vertices[ic];
        // Moller-Trumbore, both faces.
        const Vector3 e1 = b - a, e2 = c - a, p = Cross(r.direction, e2);
        const float det = Dot(e1, p);
        // Near zero the ray is parallel to the triangle or the triangle has no area; the edge test
        // below still applies.
        if (std::fabs(det) > 1e-12f) {
            const Vector3 s = r.origin - a;
            const float u = Dot(s, p) / det;
            const Vector3 q = Cross(s, e1);
            const float v = Dot(r.direction, q) / det;
            const float t = Dot(e2, q) / det;
            // u and v are the weights of b and c at the crossing, and inside the triangle neither
            // is negative and their sum is at most 1. Edges count as hits.
            if (u >= 0 && v >= 0 && u + v <= 1 && t >= 0 && t <= maxDistance) best = std::min(best, t);
        }
        if (localRadius > 0) {
            // A sphere passing beside the triangle touches it first on an edge.
            for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
                float t = 0;
                if (RaySegmentDistance(r.origin, r.direction, maxDistance, from, to, t) <= localRadius)
                    best = std::min(best, t);
            }
        }
    }
    if (!(best <= maxDistance)) return false;
    return Finish(this, ray, best, hit);
}

// ---- 2D shapes: flat on the local plane z = 0

namespace {
bool PlaneCrossing(const LocalRay& r, float maxDistance, float& t, Vector2& at) {
    // A ray parallel to the plane never hits, even when it lies in it.
    if (std::fabs(r.direction.z) < 1e-12f) return false;
    // Solves origin.z + direction.z * t = 0: from z = -10 with direction 1, t is 10.
    t = -r.origin.z / r.direction.z;
    if (t < 0 || t > maxDistance) return false;
    at = {r.origin.x + r.direction.x * t, r.origin.y + r.direction.y * t};
    return true;
}
}  // namespace

Bounds BoxCollider2D::bounds() const {
    return TransformBounds(transform(), Bounds({offset.x, offset.y, 0}, {size.x, size.y, 0}));
}

bool BoxCollider2D::Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    const LocalRay r = ToLocal(transform(), ray);
    float t = 0;
    Vector2 at;
    if (!PlaneCrossing(r, maxDistance, t, at)) return false;
    // The radius widens the rectangle within its plane only, each axis by its own scale; t remains
    // the crossing of the centre line.
    if (std::fabs(at.x - offset.x) > std::fabs(size.x) * 0.5f + LocalRadius(radius, r.scale.x)) return false;
    if (std::fabs(at.y - offset.y) > std::fabs(size.y) * 0.5f + LocalRadius(radius, r.scale.y)) return false;
    return Finish(this, ray, t, hit);
}

Bounds CircleCollider2D::bounds() const {
    return TransformBounds(transform(), Bounds({offset.x, offset.y, 0}, {2 * radius, 2 * radius, 0}));
}

bool CircleCollider2D::Cast(const Ray& ray, float castRadius, float maxDistance, RaycastHit& hit) const {
    const LocalRay r = ToLocal(transform(), ray);
    float t = 0;
    Vector2 at;
    if (!PlaneCrossing(r, maxDistance, t, at)) return false;
    // `radius` is the circle's own, already in local units, while castRadius is in world units and
    // needs converting. The test is made in local space, so uneven scaling turns the circle into
    // an ellipse in the world.
    const float reach = radius + LocalRadius(castRadius, std::max(r.scale.x, r.scale.y));
    if ((at - offset).Magnitude() > reach) return false;
    return Finish(this, ray, t, hit);
}

QM_COMPONENT(MeshCollider, "MeshCollider");
QM_COMPONENT(BoxCollider2D, "BoxCollider2D");
QM_COMPONENT(CircleCollider2D, "CircleCollider2D");

}  // namespace engine
