#pragma once
// Switching colliders of one object, of a hierarchy or of the whole process off and on; the disabling
// operations return what they switched off so that EnableColliders can undo exactly that.
#include <optional>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/engine/physics/Collider.h"

class ColliderWorker {
public:
    using ColliderList = std::vector<engine::Ref<engine::Collider>>;

    // The object's own collider; none for no object.
    static engine::Collider* GetCollider(const engine::GameObject* go);
    static void ActivateCollider(engine::GameObject* go);
    static void UnActivateCollider(engine::GameObject* go);
    // Every collider on the active objects of go's hierarchy, go included.
    static void ActivateRecursivilityColliders(engine::GameObject* go);
    static void UnActivateRecursivilityColliders(engine::GameObject* go);
    // Disables the enabled colliders of src's active hierarchy except `except`, in hierarchy order.
    static ColliderList DisableAllObjectsColliders(engine::GameObject* src, const engine::Collider* except);
    // The same over every collider on an active object, in creation order.
    static ColliderList DisableAllSceneColliders(const engine::Collider* except);
    static ColliderList DisableAllColliders(const engine::Collider* except) { return DisableAllSceneColliders(except); }
    // Enables each listed collider that still exists and is off.
    static void EnableColliders(const ColliderList& disabledColliders);
    // A 2D collider: its offset as the centre (z 0) with the size of its world bounds; others their world bounds.
    static engine::Bounds GetBoundsFromCollider(const engine::Collider* coll);
    static std::optional<std::vector<engine::Bounds>> GetBoundsFromColliders(
        const std::vector<engine::Collider*>* colls);
};
