#include "platform/engine/physics/Collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/base/NoDestructor.h"

namespace engine {

// The collider list and, beside it in the same order, each one's world box for culling casts: grown by
// `reach` world units per unit of cast radius, with what it was measured from.
struct CastIndex {
    struct Box {
        Vector3 lo, hi;
        float reach = 0;
    };
    struct Stamp {
        const Transform* transform = nullptr;
        std::uint32_t transformVersion = 0, shapeVersion = 0;
    };
    std::vector<Collider*> all;
    std::vector<Box> boxes;
    std::vector<Stamp> stamps;
    std::uint64_t changes = 0;  // colliders made, gone or reshaped
    std::uint64_t syncedChanges = ~0ull, syncedMoves = ~0ull;

    static CastIndex& Get() {
        static NoDestructor<CastIndex> index;
        return *index;
    }
    static Box Everywhere() {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {{-inf, -inf, -inf}, {inf, inf, inf}, 0};
    }
    static Box Measure(const Collider& c);
    void Sync();
};

namespace {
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
    const Vector3 d = t->InverseTransformVector(ray.direction);
    const Vector3 s = t->lossyScale();
    return {o, d, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}};
}

float LocalRadius(float radius, float scale) { return scale > 0 ? radius / scale : 0.f; }

// Entry parameter of a ray into an axis-aligned box; a cast that starts inside the box does not hit it.
bool SlabEntry(const LocalRay& r, Vector3 lo, Vector3 hi, float maxDistance, float& entry) {
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    const float o[3] = {r.origin.x, r.origin.y, r.origin.z}, d[3] = {r.direction.x, r.direction.y, r.direction.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < l[i] || o[i] > h[i]) return false;
            continue;
        }
        float t0 = (l[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    if (tMin < 0 || tMin > maxDistance) return false;
    entry = tMin;
    return true;
}

bool Finish(const Collider* c, const Ray& ray, float t, RaycastHit& hit) {
    hit.collider = const_cast<Collider*>(c);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    return true;
}

// Distance between the ray points [0, maxT] and the segment a-b, and the ray parameter of the closest pair.
float RaySegmentDistance(Vector3 o, Vector3 d, float maxT, Vector3 a, Vector3 b, float& tRay) {
    const Vector3 e = b - a, w = o - a;
    const float dd = Dot(d, d), ee = Dot(e, e), de = Dot(d, e), dw = Dot(d, w), ew = Dot(e, w);
    const float den = dd * ee - de * de;
    float s = den > 1e-12f ? (de * ew - ee * dw) / den : 0.f;
    s = std::clamp(s, 0.f, maxT);
    float u = ee > 1e-12f ? std::clamp((de * s + ew) / ee, 0.f, 1.f) : 0.f;
    s = dd > 1e-12f ? std::clamp((de * u - dw) / dd, 0.f, maxT) : 0.f;
    tRay = s;
    return (o + d * s - (a + e * u)).Magnitude();
}
}  // namespace

Collider::Collider() {
    CastIndex& index = CastIndex::Get();
    index.all.push_back(this);
    index.boxes.push_back(CastIndex::Everywhere());
    index.stamps.emplace_back();
    ++index.changes;
}

Collider::~Collider() {
    CastIndex& index = CastIndex::Get();
    const auto at = std::find(index.all.begin(), index.all.end(), this);
    if (at == index.all.end()) return;
    const auto i = at - index.all.begin();
    index.all.erase(at);
    index.boxes.erase(index.boxes.begin() + i);
    index.stamps.erase(index.stamps.begin() + i);
    ++index.changes;
}

void Collider::ShapeChanged() {
    ++shapeVersion_;
    ++CastIndex::Get().changes;
}

const std::vector<Collider*>& Collider::All() { return CastIndex::Get().all; }

std::vector<Collider*> Collider::AllActive() {
    std::vector<Collider*> out;
    for (Collider* c : All())
        if (c->IsAlive() && c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
}

// ---- Culling

CastIndex::Box CastIndex::Measure(const Collider& c) {
    if (!c.CullsByBounds()) return Everywhere();
    const Transform* t = c.transform();
    const Transform::WorldCache& world = t->World();
    // A flattened axis maps every point onto the shape, wherever the world box is.
    const Vector3 s = world.lossyScale;
    if (!(s.x != 0 && s.y != 0 && s.z != 0 && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)))
        return Everywhere();
    const Bounds b = c.bounds();
    Vector3 lo = b.min(), hi = b.max();
    // The shape grows by radius / |lossy scale| along each local axis; the world map stretches that.
    const Transform::Affine& m = world.toWorld;
    const float ax = std::fabs(s.x), ay = std::fabs(s.y), az = std::fabs(s.z);
    const float reach = std::max({std::fabs(m.xx) / ax + std::fabs(m.xy) / ay,
                                  std::fabs(m.yx) / ax + std::fabs(m.yy) / ay, std::fabs(m.zz) / az});
    // Room for the rounding of the full test, which works in local units.
    const float largest = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x), std::fabs(hi.y),
                                    std::fabs(hi.z), std::fabs(m.t.x), std::fabs(m.t.y), std::fabs(m.t.z)});
    const float slack = 1e-4f * (1 + largest);
    lo -= Vector3{slack, slack, slack};
    hi += Vector3{slack, slack, slack};
    const auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(lo) || !finite(hi) || !std::isfinite(reach)) return Everywhere();
    return {lo, hi, reach * 1.001f};
}

void CastIndex::Sync() {
    const std::uint64_t moves = Transform::watchedMoves_;
    if (syncedChanges == changes && syncedMoves == moves) return;
    bool complete = true;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Collider* c = all[i];
        const Transform* t = c->transform();
        Stamp& stamp = stamps[i];
        if (!t) {  // made but not yet on an object
            boxes[i] = Everywhere();
            stamp = {};
            complete = false;
            continue;
        }
        if (stamp.transform == t && stamp.transformVersion == t->version_ && stamp.shapeVersion == c->shapeVersion_)
            continue;
        boxes[i] = Measure(*c);
        t->watched_ = true;
        stamp = {t, t->version_, c->shapeVersion_};
    }
    if (!complete) return;
    syncedChanges = changes;
    syncedMoves = Transform::watchedMoves_;
}

namespace {
// The boxes [first, last) a path meets, one axis at a time; `Flat` says which axes the path does not move
// along (x, y, z as bits 1, 2, 4), so that a cast through the camera's depth tests two ranges and one slab.
template <int Flat>
void Scan(const CastIndex& index, const float o[3], const float inv[3], float radius, float maxDistance, float slack,
          std::vector<const Collider*>& out) {
    const CastIndex::Box* boxes = index.boxes.data();
    const std::size_t n = index.boxes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CastIndex::Box& b = boxes[i];
        const float grow = radius * b.reach + slack;
        const float lo[3] = {b.lo.x - grow, b.lo.y - grow, b.lo.z - grow};
        const float hi[3] = {b.hi.x + grow, b.hi.y + grow, b.hi.z + grow};
        bool miss = false;
        for (int a = 0; a < 3; ++a)
            if (Flat & (1 << a)) miss |= o[a] < lo[a] || o[a] > hi[a];
        if (miss) continue;
        // The path [0, maxDistance] against the grown box; a NaN only widens it.
        float t0 = 0, t1 = maxDistance;
        for (int a = 0; a < 3; ++a) {
            if (Flat & (1 << a)) continue;
            float enter = (lo[a] - o[a]) * inv[a], leave = (hi[a] - o[a]) * inv[a];
            if (enter > leave) std::swap(enter, leave);
            t0 = std::max(t0, enter);
            t1 = std::min(t1, leave);
        }
        if (!(t0 > t1)) out.push_back(index.all[i]);
    }
}

template <int... Flat>
constexpr auto Scans(std::integer_sequence<int, Flat...>) {
    using Fn =
        void (*)(const CastIndex&, const float*, const float*, float, float, float, std::vector<const Collider*>&);
    return std::array<Fn, sizeof...(Flat)>{&Scan<Flat>...};
}
}  // namespace

void Collider::CastCandidates(const Ray& ray, float radius, float maxDistance, std::vector<const Collider*>& out) {
    out.clear();
    CastIndex& index = CastIndex::Get();
    index.Sync();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    float inv[3];
    int flat = 0;
    for (int a = 0; a < 3; ++a) {
        inv[a] = d[a] == 0 ? 0.f : 1.f / d[a];
        if (d[a] == 0) flat |= 1 << a;
    }
    const float slack = 1e-4f * (1 + std::max({std::fabs(o[0]), std::fabs(o[1]), std::fabs(o[2])}));
    static constexpr auto scans = Scans(std::make_integer_sequence<int, 8>{});
    scans[static_cast<std::size_t>(flat)](index, o, inv, radius, maxDistance, slack, out);
}

// ---- Box

Bounds BoxCollider::bounds() const { return TransformBounds(transform(), Bounds(center_, size_)); }

bool BoxCollider::Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    const LocalRay r = ToLocal(transform(), ray);
    const Vector3 grow{LocalRadius(radius, r.scale.x), LocalRadius(radius, r.scale.y), LocalRadius(radius, r.scale.z)};
    const Vector3 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, std::fabs(size_.z) * 0.5f};
    float t = 0;
    if (!SlabEntry(r, center_ - half - grow, center_ + half + grow, maxDistance, t)) return false;
    return Finish(this, ray, t, hit);
}

// ---- Mesh

Bounds MeshCollider::bounds() const {
    if (vertices.empty()) return TransformBounds(transform(), Bounds());
    Bounds local(vertices.front(), {});
    for (const Vector3& v : vertices) local.Encapsulate(v);
    return TransformBounds(transform(), local);
}

bool MeshCollider::Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    const LocalRay r = ToLocal(transform(), ray);
    const float localRadius = LocalRadius(radius, std::max({r.scale.x, r.scale.y, r.scale.z}));
    const int n = static_cast<int>(vertices.size());
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        const Vector3 a = vertices[ia], b = vertices[ib], c = vertices[ic];
        // Moller-Trumbore, both faces.
        const Vector3 e1 = b - a, e2 = c - a, p = Cross(r.direction, e2);
        const float det = Dot(e1, p);
        if (std::fabs(det) > 1e-12f) {
            const Vector3 s = r.origin - a;
            const float u = Dot(s, p) / det;
            const Vector3 q = Cross(s, e1);
            const float v = Dot(r.direction, q) / det;
            const float t = Dot(e2, q) / det;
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
    if (std::fabs(r.direction.z) < 1e-12f) return false;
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
    const float reach = radius + LocalRadius(castRadius, std::max(r.scale.x, r.scale.y));
    if ((at - offset).Magnitude() > reach) return false;
    return Finish(this, ray, t, hit);
}

QM_COMPONENT(MeshCollider, "MeshCollider");
QM_COMPONENT(BoxCollider2D, "BoxCollider2D");
QM_COMPONENT(CircleCollider2D, "CircleCollider2D");

}  // namespace engine
