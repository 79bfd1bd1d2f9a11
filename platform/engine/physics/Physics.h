#pragma once
// Ray and sphere casts against the enabled colliders of active objects whose render layer is in the mask.
// Distances are world units from the cast's origin; a cast that starts inside a box does not hit that box.
#include <vector>

#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"

namespace engine {

class Physics {
public:
    static constexpr int AllLayers = -1;
    // The nearest hit (the earlier-made collider on a tie); false on a miss.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = AllLayers);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask = AllLayers);
    // Every hit, in collider creation order, into `hits` (emptied first; its room is reused).
    static int RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits);
    static int SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                             std::vector<RaycastHit>& hits);
};

}  // namespace engine
