#include "town/map/MapMiracle.h"

#include <algorithm>

#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/CameraZoomer.h"
#include "town/map/MapController.h"

void MapMiracle::OnCreate() {
    SceneBehaviourEx::OnCreate();
    MapController::Instance()->mapMiracles.emplace_back(this);
}

void MapMiracle::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (MapController::IsExists())
        std::erase_if(MapController::Instance()->mapMiracles, [this](const auto& m) { return !m || m == this; });
}

bool MapMiracle::ScrollCameraToShow() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return false;
    zoomer->MoveToPoint(transform()->position(), 0.5f);
    return true;
}

QM_COMPONENT(MapMiracle, "MapMiracle");
