#pragma once
// A piece of furniture for the player's house: a rating value and a saved purchase flag ("Data").
#include <memory>
#include <string>

#include "player/ItemModel.h"

class PlayerRoomItemData {
public:
    static inline const std::string DataTypeName = "Data";
    bool IsPurchased = false;
    static void Describe(engine::Schema<PlayerRoomItemData>& s);
};

class PlayerRoomItemModel : public ItemModel {
public:
    PlayerRoomItemModel() = default;
    explicit PlayerRoomItemModel(std::string name) : ItemModel(std::move(name)) {}

    int RatingPoints = 1;  // added to its room's rating while it is the active item of a slot

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // The purchase record, made when missing; null without an attachment storage.
    std::shared_ptr<PlayerRoomItemData> Data();
    // Free, or bought.
    bool IsAviable();

    static void Describe(engine::Schema<PlayerRoomItemModel>& s);
};
