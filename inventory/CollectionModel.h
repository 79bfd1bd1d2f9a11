#pragma once
// A collection: a node of the group "Collections" with the pieces it needs and its rewards, and a saved
// record "Data" of how often it was completed. Requirements grow after completions with the collection
// feature; until then the current requirements are the listed ones.
#include <memory>
#include <string>
#include <vector>

#include "player/InventoryModel.h"

class CollectionData {
public:
    int CollectCount = 0;
    static void Describe(engine::Schema<CollectionData>& s);
};

class CollectionModel : public DataNode {
public:
    static inline const std::string GroupPath = "Collections";
    static inline const std::string DataName = "Data";

    std::vector<std::shared_ptr<InventoryModel::Item>> ItemsNeeded;
    std::vector<std::shared_ptr<InventoryModel::Item>> AdditionalItemsNeeded;
    std::shared_ptr<InventoryModel::Item> ItemReward;
    std::shared_ptr<InventoryModel::Item> AdditionalItemReward;

    // The saved record, made when missing (null without an attachment storage).
    std::shared_ptr<CollectionData> Data();
    const std::vector<std::shared_ptr<InventoryModel::Item>>& GetItemsNeeded() const { return ItemsNeeded; }
    const std::vector<std::shared_ptr<InventoryModel::Item>>& GetAdditionalItemsNeeded() const {
        return AdditionalItemsNeeded;
    }
    // Needs, or is rewarded with, the item.
    bool Mentions(const std::string& itemName) const;

    ModelLinks GetLinks() override;

    static void Describe(engine::Schema<CollectionModel>& s);
};

// Turns inventory changes into collection progress; saved as generic data. The progress itself comes with
// the collection feature.
class CollectionsWatcher {
public:
    static inline const std::string DataTypeName = "CollectionsWatcher";
    void StartWatch(const std::shared_ptr<InventoryModel>& inventory) { inventory_ = inventory; }
    static void Describe(engine::Schema<CollectionsWatcher>&) {}

private:
    std::weak_ptr<InventoryModel> inventory_;
};
