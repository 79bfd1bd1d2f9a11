/*
 * Answers ray and sphere casts against the colliders, a ray being a sphere of radius zero. The
 * public calls end in one of two walks: one keeps the closest hit, the other gathers the hits of a
 * cast. Both refuse unusable input, take the culled candidates, drop those the layer mask or their
 * state rules out, and only then run the exact shape test.
 */
#include "platform/engine/physics/Physics.h"

#include <cmath>

#include "platform/base/NoDestructor.h"

namespace engine {
namespace {
// Candidates come whatever their state, so it is checked here. Layer 3 passes when the mask has
// the bit of value 8.
bool Castable(const Collider* c, int layerMask) {
    if (!c->IsAlive() || !c->enabled()) return false;
    const GameObject* go = c->gameObject();
    return go && (layerMask & (1 << go->layer())) != 0 && go->activeInHierarchy();
}

bool Usable(const Ray& ray, float radius, float maxDistance) {
    const auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // An infinite maxDistance passes, a NaN does not.
    return finite(ray.origin) && finite(ray.direction) && std::isfinite(radius) && radius >= 0 && maxDistance >= 0 &&
           !std::isnan(maxDistance);
}

// The colliders near a cast's path, kept so that a warm cast allocates nothing. Casts do not nest.
std::vector<const Collider*>& Near(const Ray& ray, float radius, float maxDistance) {
    static NoDestructor<std::vector<const Collider*>> near;
    Collider::CastCandidates(ray, radius, maxDistance, *near);
    return *near;
}

bool Nearest(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!Usable(ray, radius, maxDistance)) return false;
    bool found = false;
    RaycastHit h;
    for (const Collider* c : Near(ray, radius, maxDistance)) {
        if (!Castable(c, layerMask) || !c->Cast(ray, radius, maxDistance, h)) continue;
        // The strict comparison lets the earlier created collider win a tie: of distances 5, 3, 3
        // the second stays. On a miss `hit` keeps what the caller had in it.
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
    }
    return found;
}

// Hits come in creation order, not by distance, at most one per collider.
int Every(const Ray& ray, float radius, float maxDistance, int layerMask, std::vector<RaycastHit>& hits) {
    hits.clear();
    if (!Usable(ray, radius, maxDistance)) return 0;
    RaycastHit h;
    for (const Collider* c : Near(ray, radius, maxDistance))
        if (Castable(c, layerMask) && c->Cast(ray, radius, maxDistance, h)) hits.push_back(h);
    return static_cast<int>(hits.size());
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Nearest(ray, 0, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    return Nearest(ray, radius, hit, maxDistance, layerMask);
}

int Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits) {
    return Every(ray, 0, maxDistance, layerMask, hits);
}

int Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                           std::vector<RaycastHit>& hits) {
    return Every(ray, radius, maxDistance, layerMask, hits);
}

}  // namespace engine
