/*
 * Names the asset the location loader fetches for the current room and sends the player back to
 * the map scene.
 */
#include "town/rooms/scene/PlayerRoomLoader.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "town/rooms/PlayerRoomController.h"

QM_COMPONENT(PlayerRoomLoader, "PlayerRoomLoader");

std::string PlayerRoomLoader::GetAssetName() const {
    const auto room = PlayerRoomController::Instance()->GetCurrentRoom();
    // A room node named Attic gives Attic_scene.
    return room ? room->Name() + AssetSuffix : std::string();
}

void PlayerRoomLoader::ReturnToMap() {
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoTo("Map");
}
