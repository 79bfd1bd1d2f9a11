/*
 * Marks items as new by listening to one inventory's additions and keeps them in a saved list
 * until they are marked old. StartWatch connects the handler, which filters each addition by
 * source, item type and earlier possession before listing it. Changes to the list are announced
 * through one event, and an emptied list through a second.
 */
#include "InventoryWatcher.h"

#include <algorithm>

#include "core/state/GenericDataStorageModel.h"
#include "platform/base/Log.h"

std::vector<ItemModel::ItemType> InventoryWatcher::DefaultAcceptedItemTypes() {
    using T = ItemModel::ItemType;
    return {T::HOTool, T::Weapon, T::LocationKey, T::Amulets, T::Energetic, T::CollectionsCharger};
}

// One list shared by all watchers. SetIgnoredCategories replaces it whole, and the types passed to
// it are the ones accepted, not the ones left out.
std::vector<ItemModel::ItemType> InventoryWatcher::acceptedItemTypes = InventoryWatcher::DefaultAcceptedItemTypes();

std::shared_ptr<InventoryWatcher> InventoryWatcher::FromStorage(GenericDataStorageModel& storage) {
    // Looked at before GetSafeData, because that call replaces a datum of another type and the
    // mismatch could no longer be seen.
    const engine::serial::Any current = storage.GetData(DataTypeName);
    if (current && !current.Is<InventoryWatcher>())
        engine::Debug::LogError("Generic data " + DataTypeName + " is not an inventory watcher; a new one replaces it");
    return storage.GetSafeData<InventoryWatcher>(DataTypeName, [] { return std::make_shared<InventoryWatcher>(); });
}

InventoryWatcher::~InventoryWatcher() {
    // The handler captures this, so it must be gone before the watcher is. If the inventory died
    // first, the lock fails and there is nothing to disconnect.
    if (auto inv = inventory_.lock()) inv->OnInventoryItemAdded.Remove(connection_);
}

void InventoryWatcher::StartWatch(const std::shared_ptr<InventoryModel>& inventory) {
    // Disconnecting first means that watching the same inventory again does not run the handler
    // twice. A null inventory just ends the watch.
    if (auto previous = inventory_.lock()) previous->OnInventoryItemAdded.Remove(connection_);
    inventory_ = inventory;
    connection_ = {};
    if (!inventory) return;
    // InventoryModel::ClearEvents drops this connection without telling the watcher; StartWatch
    // has to be called again after it.
    connection_ = inventory->OnInventoryItemAdded.Add([this](std::shared_ptr<InventoryModel::Item> entry, int count,
                                                             bool fromShop) { OnItemAdded(entry, count, fromShop); });
}

bool InventoryWatcher::IsNewItem(const std::string& item) const {
    return std::any_of(newItems.begin(), newItems.end(), [&](const ItemInfo& i) { return i.ItemName == item; });
}

bool InventoryWatcher::HasItemsInCategory(ItemModel::ItemType itemType) const {
    return std::any_of(newItems.begin(), newItems.end(), [&](const ItemInfo& i) { return i.ItemType == itemType; });
}

void InventoryWatcher::OnItemAdded(const std::shared_ptr<InventoryModel::Item>& entry, int count, bool fromShop) {
    // Without a resolved Model the type is unknown, so the item cannot be marked.
    if (fromShop || !entry || !entry->Model) return;
    const auto type = entry->Model->Type;
    if (std::find(acceptedItemTypes.begin(), acceptedItemTypes.end(), type) == acceptedItemTypes.end()) return;
    if (IsNewItem(entry->ItemName)) return;
    const auto inventory = inventory_.lock();
    const auto held = inventory ? inventory->GetInventoryItem(entry->ItemName) : entry;
    // The total already includes this addition. A first receipt of 3 finds 3 held and is marked; 3
    // more find 6 and are not. An item removed completely and received again counts as new.
    if (held && count < held->Count) return;  // held before this addition
    newItems.push_back({entry->ItemName, type});
    OnNewItemsListUpdate.Raise();
}

void InventoryWatcher::MarkItemAsOld(const InventoryModel::Item& item) {
    // Runs from the end so that erasing does not shift entries still to be checked.
    for (auto i = newItems.size(); i-- > 0;)
        if (newItems[i].ItemName == item.ItemName) newItems.erase(newItems.begin() + static_cast<std::ptrdiff_t>(i));
    // Raised even when nothing matched, unlike in MarkAllItemsAsOld, which stays silent on an
    // empty list.
    OnNewItemsListUpdate.Raise();
    if (newItems.empty()) OnNoMoreNewItems.Raise();
}

void InventoryWatcher::MarkAllItemsAsOld() {
    if (newItems.empty()) return;
    // Cleared before the events, so listeners asking HasNewItems get false.
    newItems.clear();
    OnNewItemsListUpdate.Raise();
    OnNoMoreNewItems.Raise();
}

QM_SERIALIZABLE(InventoryWatcher, "InventoryWatcher, Quillmere");

void InventoryWatcher::ItemInfo::Describe(engine::Schema<ItemInfo>& s) {
    s.Field("ItemName", &ItemInfo::ItemName).Field("ItemType", &ItemInfo::ItemType);
}

void InventoryWatcher::Describe(engine::Schema<InventoryWatcher>& s) {
    // HasNewItems is written as a value derived from newItems; on reading it is ignored, so the
    // two cannot disagree.
    s.Field("newItems", &InventoryWatcher::newItems)
        .Property("HasNewItems", &InventoryWatcher::HasNewItems, &InventoryWatcher::IgnoreHasNewItems);
}
