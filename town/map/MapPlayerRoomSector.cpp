/*
 * Turns the base sector's tap and selection flow into a way to the room menu. ShowSelection stores
 * the asked room and lets the base zoom and show its arrow; a tap then goes through StartLocation,
 * which hands the room to the openRoomMenu hook and forgets it. The sign's tap finds the house
 * through the shared inst_ and asks the map controller to show it.
 */
#include "town/map/MapPlayerRoomSector.h"

#include "content/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/InputSink.h"
#include "town/map/MapController.h"

void MapPlayerRoomSector::OnCreate() {
    MapSector::OnCreate();
    inst_ = this;
}

void MapPlayerRoomSector::OnDestroyed() {
    MapSector::OnDestroyed();
    // A house created before the old one went keeps its own registration.
    if (inst_ == this) inst_.Reset();
}

void MapPlayerRoomSector::OnUp(engine::GameObject*) {
    StartLocation(nullptr);
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "click_2");
}

void MapPlayerRoomSector::StartLocation(const std::shared_ptr<LocationModel>&) {
    engine::Debug::Log("MapPlayerRoomSector: opens the room menu" +
                       (hintedLocation.empty() ? std::string() : " at " + hintedLocation));
    if (openRoomMenu)
        openRoomMenu(hintedLocation);
    else
        engine::Debug::LogWarning("MapPlayerRoomSector: no room menu to open");
    hintedLocation.clear();
}

void MapPlayerRoomSector::ShowSelection(const std::string& hint) {
    hintedLocation = hint == SectorHint ? std::string() : hint;
    // Passing SectorHint for each request makes the base take the arrow branch, so no location
    // menu opens.
    MapSector::ShowSelection(SectorHint);
}

void MapPlayerRoomSector::HideSelection() {
    MapSector::HideSelection();
    hintedLocation.clear();
}

void MapPlayerRoomHint::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // The handler is not removed later, so it holds a Ref and does nothing once the sign is gone.
    engine::Ref<MapPlayerRoomHint> self(this);
    InputSinkSafe()->OnUp.Add([self](engine::GameObject*) {
        if (auto* hint = self.Get()) hint->OnClick();
    });
}

bool MapPlayerRoomHint::OnClick() {
    auto* house = MapPlayerRoomSector::Inst();
    if (!house || !MapController::IsExist()) return false;
    return MapController::Instance()->ShowSector(house->SectorName);
}

QM_COMPONENT(MapPlayerRoomSector, "MapPlayerRoomSector");
QM_COMPONENT(MapPlayerRoomHint, "MapPlayerRoomHint");

void MapPlayerRoomSector::Describe(engine::Schema<MapPlayerRoomSector>& s) { s.Base<MapSector>(); }
