#pragma once
// Which items the player has received but not looked at yet: an item received for the first time (not
// bought) of a kind worth pointing out is marked new until the inventory window shows it. Saved as the
// generic data "InventoryWatcher".
#include <memory>
#include <string>
#include <vector>

#include "InventoryModel.h"
#include "platform/base/Event.h"

class GenericDataStorageModel;

class InventoryWatcher {
public:
    static inline const std::string DataTypeName = "InventoryWatcher";

    struct ItemInfo {
        std::string ItemName;
        ItemModel::ItemType ItemType = ItemModel::ItemType::Other;
        static void Describe(engine::Schema<ItemInfo>& s);
    };

    std::vector<ItemInfo> newItems;
    engine::Event<> OnNewItemsListUpdate;
    engine::Event<> OnNoMoreNewItems;

    // The kinds that can be marked; every run starts with the six defaults.
    static std::vector<ItemModel::ItemType> acceptedItemTypes;
    static std::vector<ItemModel::ItemType> DefaultAcceptedItemTypes();
    static void SetIgnoredCategories(std::vector<ItemModel::ItemType> types) { acceptedItemTypes = std::move(types); }

    // The save's watcher, made empty when missing; a datum of another type is logged and replaced.
    static std::shared_ptr<InventoryWatcher> FromStorage(GenericDataStorageModel& storage);

    InventoryWatcher() = default;
    ~InventoryWatcher();
    InventoryWatcher(const InventoryWatcher&) = delete;
    InventoryWatcher& operator=(const InventoryWatcher&) = delete;

    // Listens to the inventory's additions (one inventory at a time).
    void StartWatch(const std::shared_ptr<InventoryModel>& inventory);
    bool HasNewItems() const { return !newItems.empty(); }
    bool IsNewItem(const std::string& item) const;
    bool HasItemsInCategory(ItemModel::ItemType itemType) const;
    void MarkItemAsOld(const InventoryModel::Item& item);
    void MarkAllItemsAsOld();

    static void Describe(engine::Schema<InventoryWatcher>& s);

private:
    void IgnoreHasNewItems(bool) {}
    void OnItemAdded(const std::shared_ptr<InventoryModel::Item>& entry, int count, bool fromShop);

    std::weak_ptr<InventoryModel> inventory_;
    engine::Connection connection_{};
};
