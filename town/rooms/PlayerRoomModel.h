#pragma once
// A room of the player's house: a static node below "PlayerRooms" naming the location whose key items unlock
// it. Rooms open in tree order; the per-player state is the record "Data".
#include <memory>
#include <string>

#include "core/state/DataNode.h"
#include "core/state/SimpleModelLink.h"
#include "ho/LocationModel.h"
#include "town/rooms/PlayerRoomData.h"

class PlayerRoomModel : public DataNode {
public:
    int MaxRating = 1000;
    std::string Location;  // dotted path of the location ("Locations.PlayerHouse")

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // The resolved location; null when Location names none.
    std::shared_ptr<::LocationModel> LocationModel() const;
    // The saved record, made with its defaults when missing; null without an attachment storage.
    std::shared_ptr<PlayerRoomData> Data();

    ModelLinks GetLinks() override;
    void InitClone(DataNode& clone) override;

    static void Describe(engine::Schema<PlayerRoomModel>& s);

private:
    std::shared_ptr<SimpleModelLink<::LocationModel>> Link() const;
    mutable std::shared_ptr<SimpleModelLink<::LocationModel>> link_;
};
