/*
 * Sets a figure's depth from its own y each time its position has changed, so y 40 gives 1040 at
 * the default scale and offset.
 */
#include "town/npc/IsometricPoint.h"

#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "town/npc/IsometricController.h"

void IsometricPoint::OnStart() {
    if (!EnableInPlayMode) {
        SetEnabled(false);
        return;
    }
    InstancesManager::OnUpdate.Add(this, &IsometricPoint::OnUpdate);
}

void IsometricPoint::OnDestroy() { InstancesManager::OnUpdate.Remove(this, &IsometricPoint::OnUpdate); }

void IsometricPoint::OnUpdate() {
    engine::Vector3 p = transform()->position();
    if (p == prevPosition) return;
    auto* controller = IsometricController::Instance();
    if (!controller) return;
    p.z = controller->Depth(p.y);
    transform()->SetPosition(p);
    // Stored with the new depth; with the old one the next comparison would differ and the
    // transform would be written again every frame.
    prevPosition = p;
}

QM_COMPONENT(IsometricPoint, "IsometricPoint");

void IsometricPoint::Describe(engine::Schema<IsometricPoint>& s) {
    s.Field("EnableInPlayMode", &IsometricPoint::EnableInPlayMode);
}
