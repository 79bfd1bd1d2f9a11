#pragma once
// A pack: an item that stands for a list of other items. Opening it hands its content out as drops; every
// place that grants or sells a pack reads its content list.
#include <memory>
#include <string>
#include <vector>

#include "core/state/SimpleModelLink.h"
#include "player/InventoryModel.h"

class ItemPackModel : public ItemModel {
public:
    static inline const std::string DropOriginID = "Pack";

    ItemPackModel() { MakePack(); }
    explicit ItemPackModel(std::string itemName) : ItemModel(std::move(itemName)) { MakePack(); }

    std::vector<std::shared_ptr<InventoryModel::Item>> ItemsList;  // the content, in order
    bool ShouldBeDecomposed = false;                               // kept in the data only
    ItemType SubType = ItemType::Other;                            // kept in the data only
    std::shared_ptr<SimpleModelLink<InventoryModel>> inventory;

    // Drops the content at the scene camera (only recorded without one) and spends one pack. Always true.
    bool Use() override;
    // The content entries, then the inventory.
    ModelLinks GetLinks() override;
    void InitClone(DataNode& clone) override;
    // The entry's resolved definition, else the one at its path; none when there is none.
    static std::shared_ptr<ItemModel> EntryModel(const InventoryModel::Item& entry);

    static void Describe(engine::Schema<ItemPackModel>& s) {
        s.Base<ItemModel>()
            .Field("ItemsList", &ItemPackModel::ItemsList)
            .Field("ShouldBeDecomposed", &ItemPackModel::ShouldBeDecomposed)
            .Field("SubType", &ItemPackModel::SubType);
    }

private:
    void MakePack();
};

QM_SERIALIZABLE(ItemPackModel, "ItemPackModel, Quillmere");
