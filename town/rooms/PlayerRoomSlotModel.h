#pragma once
// A decoration slot of a room: a static node below its room (or below another slot of the same room), the
// decorations it offers, its price in coupons, and the per-player record "Data".
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "player/items/PlayerRoomItemModel.h"
#include "town/rooms/PlayerRoomData.h"

class PlayerRoomModel;

class PlayerRoomSlotModel : public DataNode {
public:
    std::vector<std::string> Items;  // decoration paths, in display order
    int Price = 1;                   // coupons
    bool IsFirstItemActive = false;  // the first decoration is the free default, not for sale
    std::string SpriteName;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // The saved record, made with its defaults when missing; null without an attachment storage.
    std::shared_ptr<PlayerRoomSlotData> Data();
    // The chosen decoration, else the free default, else "".
    std::string ActiveItemPath();
    // The decoration at ActiveItemPath; null for an empty path or one naming no decoration.
    std::shared_ptr<PlayerRoomItemModel> ActiveItem();
    // Decorations on offer: the free default does not count.
    int ItemsCount() const;
    // The nearest ancestor room; null when the slot lies outside every room.
    std::shared_ptr<PlayerRoomModel> GetRoom() const;

    static void Describe(engine::Schema<PlayerRoomSlotModel>& s);
};
