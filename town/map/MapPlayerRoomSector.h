#pragma once
// The player's house on the town map: a sector without a location menu. A tap opens the player-room menu, never
// asking for a level; asked to show itself it always points at the house with the bouncing arrow, and a tap
// while the arrow shows opens the menu with the asked room pre-selected. The hint object elsewhere on the map
// brings the camera to the house.
#include <functional>
#include <string>

#include "town/map/MapSector.h"

class MapPlayerRoomSector : public MapSector {
public:
    // The house sector while one exists, else null.
    static MapPlayerRoomSector* Inst() { return inst_.Get(); }
    // Opens the player-room menu with that room's location pre-selected ("" for none); the room menu installs it.
    static inline std::function<void(const std::string& hintedLocation)> openRoomMenu;

    std::string hintedLocation;  // the room location to pre-select, until the arrow goes

    void OnUp(engine::GameObject* sender) override;
    void ShowSelection(const std::string& hint) override;
    void StartLocation(const std::shared_ptr<LocationModel>& location) override;
    void HideSelection() override;

    static void Describe(engine::Schema<MapPlayerRoomSector>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<MapPlayerRoomSector> inst_;
};

// A sign on the map pointing the way to the house: a tap shows the house.
class MapPlayerRoomHint : public SceneBehaviourEx {
public:
    // False while no house sector exists.
    bool OnClick();

    static void Describe(engine::Schema<MapPlayerRoomHint>&) {}

protected:
    void OnCreate() override;
};
