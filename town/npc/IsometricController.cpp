/*
 * Keeps one shared controller for the town map: OnCreate registers it, OnDestroyed releases it,
 * and a search by tag serves callers that ask earlier. It also installs the hook through which
 * player code learns whether the town map is loaded.
 */
#include "town/npc/IsometricController.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/SceneQueries.h"
#include "player/PlayerHooks.h"
#include "town/npc/WayPointsGraph.h"

IsometricController* IsometricController::Instance() {
    if (!instance)
        if (auto* go = engine::FindWithTag(Tag)) instance = go->GetComponent<IsometricController>();
    return instance.Get();
}

WayPointsGraph* IsometricController::WayPoints() { return wayPoints.Get(this); }

void IsometricController::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance = this;
}

void IsometricController::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // A newer controller may have registered before the old one is destroyed; its entry must stay.
    if (instance.Get() == this) instance.Reset();
}

QM_COMPONENT(IsometricController, "IsometricController");

namespace {
// The drops and the idle amulet offer ask whether the town map is the loaded scene.
[[maybe_unused]] const bool isometricControllerInstalled = [] {
    // Installed during static initialisation; the lookup itself runs at each call.
    PlayerHooks::townMapLoaded = [] { return IsometricController::Instance() != nullptr; };
    return true;
}();
}  // namespace

void IsometricController::Describe(engine::Schema<IsometricController>& s) {
    s.Field("ZScale", &IsometricController::ZScale)
        .Field("ZOffset", &IsometricController::ZOffset)
        .Field("wayPoints", &IsometricController::wayPoints)
        .Field("NPCGroup", &IsometricController::NPCGroup);
}
