#pragma once
// A pack: an item that stands for a list of other items. Opening it hands its content out as drops; every
// place that grants or sells a pack reads its content list.
#include <memory>
#include <string>
#include <vector>

#include "player/InventoryModel.h"

class ItemPackModel : public ItemModel {
public:
    static inline const std::string DropOriginID = "Pack";

    ItemPackModel() { MakePack(); }
    explicit ItemPackModel(std::string itemName) : ItemModel(std::move(itemName)) { MakePack(); }

    std::vector<std::shared_ptr<InventoryModel::Item>> ItemsList;  // the content, in order
    bool ShouldBeDecomposed = false;                               // item strips show the contents
    ItemType SubType = ItemType::Other;                            // kept in the data only

    // Drops the content at the scene camera (only recorded without one) and spends one pack. Always true.
    bool Use() override;
    // The content entries. The player's inventory is reached at use: a link here would fetch it with every
    // pack and write the shipped starting inventory into the save.
    ModelLinks GetLinks() override;
    // The entry's resolved definition, else the one at its path; none when there is none.
    static std::shared_ptr<ItemModel> EntryModel(const InventoryModel::Item& entry);

    static void Describe(engine::Schema<ItemPackModel>& s);

private:
    void MakePack();
};
