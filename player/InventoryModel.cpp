/*
 * Stores inventory entries in a vector of slots, with a map from item path to slot position and a
 * stack of freed positions. Store and Erase keep the three in step, and lookups go through the map
 * while listings walk the slots, so order is that of the slots. An addition or removal first
 * changes the stored entry, then reports it outward (game event or analytics), and raises its own
 * event last. On load the entry list is filled as read, and Deserialized then drops the unusable
 * ones before the base class finishes.
 */
#include "InventoryModel.h"

#include <cstdint>
#include <exception>
#include <sstream>

#include "GameController.h"
#include "PlayerProfileValues.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"

// A null model gives an entry with an empty ItemName instead of a crash; Percentage keeps its
// default of 0.5.
InventoryModel::Item::Item(const std::shared_ptr<ItemModel>& model, int count)
    : ItemName(model ? model->GetFullPath() : std::string()), Count(count), Model(model) {}

InventoryModel::Item::Item(const std::shared_ptr<ItemModel>& model, int count, float percent)
    : ItemName(model ? model->GetFullPath() : std::string()), Count(count), Percentage(percent), Model(model) {}

// Changes the entry alone: reaching 0 neither takes it out of the inventory nor raises an event.
void InventoryModel::Item::Use() {
    // Without this test a count of 0 would drop to -1, which means unlimited.
    if (Count == 0 || Count == -1) return;
    --Count;
    if (Count == 0) {
        Prioritized = false;
        PercentageList.clear();
    }
}

std::string InventoryModel::Item::ToString() const {
    // A stream prints the default percentage as 0.5, where std::to_string would give 0.500000. An
    // entry "Items.A" with count 3 reads "Items.A(3),P:0.5,Pr:False".
    std::ostringstream percent;
    percent << Percentage;
    return ItemName + "(" + std::to_string(Count) + "),P:" + percent.str() + ",Pr:" + (Prioritized ? "True" : "False");
}

// ---- stored order

void InventoryModel::Store(const std::string& key, std::shared_ptr<Item> item) {
    std::size_t at;
    // With A, B, C in slots 0, 1, 2, erasing A and then C leaves 0, 2 on the stack. D then takes
    // slot 2 and E slot 0, so the stored order becomes E, B, D.
    if (!freeSlots_.empty()) {
        at = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[at] = Slot{key, std::move(item)};
    } else {
        at = slots_.size();
        slots_.push_back(Slot{key, std::move(item)});
    }
    // The key must not be stored already: its old slot would keep its entry with no index pointing
    // to it. AddInventoryItem looks the path up first for that reason.
    index_[key] = at;
}

void InventoryModel::Erase(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return;
    // The slot is emptied, not removed, because index_ holds positions and shifting the later
    // slots would make them wrong.
    slots_[it->second] = Slot{};
    freeSlots_.push_back(it->second);
    // Comes last, since the iterator supplies the position for the two lines above.
    index_.erase(it);
}

// The vector is a snapshot, but the entries in it are the live ones: changing a Count through it
// changes the inventory.
std::vector<std::shared_ptr<InventoryModel::Item>> InventoryModel::Items() const {
    std::vector<std::shared_ptr<Item>> out;
    out.reserve(index_.size());
    for (const auto& slot : slots_)
        if (slot.item) out.push_back(slot.item);
    return out;
}

// Freed slots are skipped, so the written list has no holes. After a save and load the next new
// item therefore goes to the end, not into an old gap.
InventoryModel::Entries InventoryModel::ItemsForWrite() const {
    Entries out;
    out.reserve(index_.size());
    for (const auto& slot : slots_)
        if (slot.item) out.insert_or_assign(slot.key, slot.item);
    return out;
}

// Replaces the whole content. Null and unnamed entries are stored too and stay until Deserialized
// runs.
void InventoryModel::SetItemsFromRead(Entries items) {
    slots_.clear();
    freeSlots_.clear();
    index_.clear();
    // Entries without an item name are dropped in Deserialized, where the inventory's path is known.
    for (auto& [key, item] : items) Store(key, std::move(item));
}

void InventoryModel::Deserialized() {
    // Counts on slots just filled by SetItemsFromRead, which leaves no holes; a freed slot also
    // has a null item and would be reported as a bad entry.
    std::vector<std::string> bad;
    for (const auto& slot : slots_)
        if (!slot.item || slot.item->ItemName.empty() || slot.key.empty()) bad.push_back(slot.key);
    for (const auto& key : bad) {
        engine::Debug::LogError("Inventory " + GetFullPath() + ": entry \"" + key + "\" without an item name skipped");
        Erase(key);
    }
    if (!bad.empty()) {
        // Compact again, so the dropped entries leave no free slots behind.
        auto kept = ItemsForWrite();
        // The map shares ownership of the entries, so they survive the clearing of slots_. With a
        // bad entry in slot 1 of three, the third one moves from slot 2 to slot 1.
        SetItemsFromRead(std::move(kept));
    }
    DataNode::Deserialized();
}

// ---- operations

void InventoryModel::AddInventoryItem(const std::shared_ptr<ItemModel>& item, int count, bool fromShop) {
    if (!item) return;
    const std::string path = item->GetFullPath();
    std::shared_ptr<Item> entry = GetInventoryItem(path);
    if (entry) {
        // Counts are unchecked, but a total past the 32-bit range would wrap; it stays at the limit instead.
        const long long total = static_cast<long long>(entry->Count) + count;
        // For example, 2147483640 held plus 10 gives 2147483650 in 64 bits, above the limit, so
        // the count becomes 2147483647.
        if (total > INT32_MAX || total < INT32_MIN) {
            engine::Debug::LogError("Inventory " + GetFullPath() + ": count of " + path +
                                    " would leave the 32-bit range; kept at the limit");
            entry->Count = total > INT32_MAX ? INT32_MAX : INT32_MIN;
        } else {
            entry->Count = static_cast<int>(total);
        }
    } else {
        entry = std::make_shared<Item>(item, count);
        Store(path, entry);
    }
    // The inventory has already changed here, so a failing game event is logged and the listeners
    // below are still told.
    try {
        GameController::Instance()->Notify(engine::serial::Any(entry), GameController::EventType::ItemWasFound);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("Game event ItemWasFound of ") + path + " failed: " + e.what());
    }
    // Must follow the count change: InventoryWatcher compares the count added with the entry's new
    // total to tell a first receipt from a later one.
    OnInventoryItemAdded.Raise(entry, count, fromShop);
}

std::shared_ptr<InventoryModel::Item> InventoryModel::GetInventoryItem(const std::string& name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : slots_[it->second].item;
}

std::vector<std::shared_ptr<InventoryModel::Item>> InventoryModel::GetInventoryItems(
    ItemModel::ItemType itemType) const {
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& slot : slots_)
        if (slot.item && slot.item->Model && slot.item->Model->Type == itemType) out.push_back(slot.item);
    return out;
}

void InventoryModel::RemoveInventoryItem(const std::shared_ptr<ItemModel>& item, int count,
                                         ResourceAnalytics::ItemSpentType origin) {
    if (item) RemoveInventoryItem(item->GetFullPath(), count, origin);
}

void InventoryModel::RemoveInventoryItem(const std::string& itemPath, int count,
                                         ResourceAnalytics::ItemSpentType origin) {
    // This copy of the pointer keeps the entry alive after Erase, for the analytics and the
    // listeners below.
    const std::shared_ptr<Item> entry = GetInventoryItem(itemPath);
    if (!entry) return;
    const int held = entry->Count;
    int removed;
    // With 5 held, a count of 2 leaves 3 and reports 2; a count of 5, 9 or 0 drops the entry and
    // reports 5.
    if (count > 0 && count < held) {
        entry->Count = held - count;
        removed = count;
    } else {
        // Anyone still holding the entry then sees that nothing is left; the old count lives on in
        // held.
        entry->Count = 0;
        Erase(itemPath);
        removed = held;
    }
    // Sent before the listeners run, so level and coins are read before they can react to the
    // removal.
    SendSpend(*entry, removed, origin);
    OnInventoryItemRemoved.Raise(entry, removed);
}

void InventoryModel::SendSpend(const Item& entry, int removed, ResourceAnalytics::ItemSpentType origin) const {
    std::string name;
    // The name comes from the resolved model, else from the static definition at the entry's path.
    if (entry.Model) {
        name = entry.Model->Name();
    } else if (const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
               state && state->StaticDataRoot() && state->StaticDataRoot()->Find<ItemModel>(entry.ItemName)) {
        name = state->StaticDataRoot()->Find<ItemModel>(entry.ItemName)->Name();
    } else {
        // No definition: the path's last segment still tells what was spent.
        name = DataNode::GetDataNodeNameFromPath(entry.ItemName);
    }
    const PlayerProfileValues profile = PlayerProfileValues::Read();
    std::vector<engine::services::AnalyticsParameter> params{
        {"Name", name},
        {"Count", static_cast<double>(removed)},
        {"Action", ResourceAnalytics::Name(origin)},
        {"Level", static_cast<double>(profile.level)},
        {"Coins", static_cast<double>(profile.coins)},
        {"Crystals", static_cast<double>(profile.crystals)},
    };
    std::string quests;
    // Each quest name is followed by a space, as in "Q1 Q2 "; with no quests the parameter is left
    // out altogether.
    if (GameController::IsExists())
        for (const auto& q : GameController::Instance()->VisibleQuestsInProgress()) quests += q + " ";
    if (!quests.empty()) params.push_back({"Current Quests", quests});
    ResourceAnalytics::NewCustomEvent("ItemSpend", std::move(params));
}

bool InventoryModel::IsEnough(const Item& item) const {
    const auto entry = GetInventoryItem(item.ItemName);
    // A missing entry is not enough even for a required count of 0.
    return entry && entry->Count >= item.Count;
}

bool InventoryModel::Compare() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto saved = state && state->DynamicDataRoot() ? state->DynamicDataRoot()->Find(GetFullPath()) : nullptr;
    // Without a game state or a dynamic root nothing is found either, so a cloned inventory then
    // also counts as changed.
    if (!saved && wasCloned) return false;
    return DataNode::Compare();
}

ModelLinks InventoryModel::GetLinks() {
    ModelLinks links;
    // The links are the stored entries themselves, so SetLinkedModel on one resolves the Model of
    // the live entry.
    for (const auto& slot : slots_)
        if (slot.item) links.push_back(slot.item);
    return links;
}

void InventoryModel::InitClone(DataNode& clone) {
    DataNode::InitClone(clone);
    auto* inv = dynamic_cast<InventoryModel*>(&clone);
    // The test is on the source node, not on the new clone.
    if (!inv || !wasCloned) return;
    // A clone of a working copy gets entries of its own, in the same order.
    inv->slots_.clear();
    inv->freeSlots_.clear();
    inv->index_.clear();
    // Sharing the entries instead would make a count changed in one inventory change in the other.
    // The copies still point to the same Model, and free slots are not carried over.
    for (const auto& slot : slots_)
        if (slot.item) inv->Store(slot.key, slot.item->CloneItem());
}

QM_SERIALIZABLE(InventoryModel::Item, "InventoryModel+Item, Quillmere");
QM_SERIALIZABLE(InventoryModel, "InventoryModel, Quillmere");

void InventoryModel::Item::Describe(engine::Schema<Item>& s) {
    s.Field("ItemName", &Item::ItemName)
        .Field("Count", &Item::Count)
        .Field("Percentage", &Item::Percentage)
        .Field("PercentageList", &Item::PercentageList)
        .Field("Prioritized", &Item::Prioritized);
}

void InventoryModel::Describe(engine::Schema<InventoryModel>& s) {
    // Goes through the two methods so that slot positions never reach the saved data and index_ is
    // rebuilt on reading.
    s.Base<DataNode>().Property("InventoryItems", &InventoryModel::ItemsForWrite, &InventoryModel::SetItemsFromRead);
}
