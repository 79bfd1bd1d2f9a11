/*
 * Rewrites a picture's depth late in the frame whenever its sorting line has moved, and otherwise
 * leaves the transform alone. A layer without EnableInPlayMode never subscribes.
 */
#include "town/npc/IsometricLayer.h"

#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "town/npc/IsometricController.h"

void IsometricLayer::Start() {
    if (!EnableInPlayMode) {
        SetEnabled(false);
        return;
    }
    InstancesManager::OnLateUpdate.Add(this, &IsometricLayer::OnLateUpdate);
}

void IsometricLayer::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    InstancesManager::OnLateUpdate.Remove(this, &IsometricLayer::OnLateUpdate);
}

void IsometricLayer::OnLateUpdate() {
    engine::Vector3 p = transform()->position();
    // With y 100, Low -20 and Height 5 the line is 85; at the default scale 1 and offset 1000 the
    // depth is 1085, while x and y stay.
    const float bound = p.y + Low + Height;
    if (bound == prevBoundY) return;
    auto* controller = IsometricController::Instance();
    // prevBoundY is left unchanged here, so the next frame tries again.
    if (!controller) return;
    transform()->SetPosition(controller->GetPosition({p.x, p.y}, bound));
    prevBoundY = bound;
}

QM_COMPONENT(IsometricLayer, "IsometricLayer");

void IsometricLayer::Describe(engine::Schema<IsometricLayer>& s) {
    s.Field("Height", &IsometricLayer::Height)
        .Field("Low", &IsometricLayer::Low)
        .Field("ShowGizmos", &IsometricLayer::ShowGizmos)
        .Field("EnableInPlayMode", &IsometricLayer::EnableInPlayMode);
}
