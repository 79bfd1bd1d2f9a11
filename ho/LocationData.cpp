/*
 * Keeps the items a location needs and its reward candidates, along with two lists of indices into
 * those candidates. RewardsSlots names the candidate drawn for each slot, with -1 for an empty
 * one, and PossibleSlots holds the shuffled display order. Both depend on candidate positions, so
 * removing a candidate can change what an index means. Repair checks both lists against the
 * candidates and resets what does not fit.
 */
#include "LocationData.h"

#include <algorithm>

#include "core/text/Randomizer.h"
#include "platform/base/Log.h"

ModelLinks LocationData::GetLinks() {
    ModelLinks links;
    links.reserve(ItemsNeeded.size() + ContainingItems.size());
    for (const auto* list : {&ItemsNeeded, &ContainingItems})
        for (const auto& item : *list) links.push_back(item);
    return links;
}

bool LocationData::RemoveUnresolved() {
    const auto unresolved = [](const ItemPtr& item) { return !item || !item->Model; };
    bool removed = std::erase_if(ItemsNeeded, unresolved) > 0;
    // Slots and the display order hold candidate indices: they follow the candidates that stay, and a slot
    // of a candidate that left is empty, so no slot comes to show another item than the one drawn.
    std::vector<int> newIndex(ContainingItems.size(), -1);
    // With the middle one of three candidates unresolved, newIndex becomes {0, -1, 1}. Slots {2,
    // 1, -1} then turn into {1, -1, -1}, and a display order of {2, 0, 1} into {1, 0}.
    std::vector<ItemPtr> kept;
    for (std::size_t i = 0; i < ContainingItems.size(); ++i) {
        if (unresolved(ContainingItems[i])) continue;
        newIndex[i] = static_cast<int>(kept.size());
        kept.push_back(ContainingItems[i]);
    }
    // No candidate left, so the indices still hold and only the needed items decide the result.
    if (kept.size() == ContainingItems.size()) return removed;
    ContainingItems = std::move(kept);
    // An index outside the old list passes through unchanged, so Repair can still report it.
    const auto remap = [&](int index) {
        return index >= 0 && index < static_cast<int>(newIndex.size()) ? newIndex[static_cast<std::size_t>(index)]
                                                                       : index;
    };
    for (int& slot : RewardsSlots) slot = remap(slot);
    // Slots keep their number and go empty, but the order lists candidates, so an entry without
    // one is dropped.
    std::vector<int> order;
    for (const int index : PossibleSlots)
        if (const int mapped = remap(index); mapped != -1) order.push_back(mapped);
    PossibleSlots = std::move(order);
    return true;
}

void LocationData::Repair(const std::string& locationName) {
    if (RewardsSlots.size() != static_cast<std::size_t>(SlotsCount)) {
        engine::Debug::LogError("Location " + locationName + ": " + std::to_string(RewardsSlots.size()) +
                                " reward slots saved instead of " + std::to_string(SlotsCount) +
                                "; they read as empty");
        // A wrong count empties the whole list, including slots that held valid indices.
        RewardsSlots.assign(SlotsCount, -1);
    }
    for (int& slot : RewardsSlots) {
        if (slot == -1 || IsCandidate(slot)) continue;
        engine::Debug::LogError("Location " + locationName + ": reward slot value " + std::to_string(slot) +
                                " names no reward candidate; the slot reads as empty");
        slot = -1;
    }
    // An empty order is valid: it has not been drawn yet, and FillUpPossibleSlots draws it.
    if (PossibleSlots.empty()) return;
    std::vector<int> sorted = PossibleSlots;
    std::ranges::sort(sorted);
    bool permutation = sorted.size() == ContainingItems.size();
    // Sorted, the order must read 0, 1, 2 and so on: {2, 0, 1} passes, while {0, 0, 2} fails at
    // its second entry.
    for (std::size_t i = 0; permutation && i < sorted.size(); ++i) permutation = sorted[i] == static_cast<int>(i);
    if (!permutation) {
        engine::Debug::LogError("Location " + locationName +
                                ": the display order of the reward candidates does not fit them; drawn again");
        // Forced, because the misfit order is not empty and would otherwise be kept.
        FillUpPossibleSlots(true);
    }
}

void LocationData::FillUpPossibleSlots(bool forceRebuild) {
    if (!PossibleSlots.empty() && !forceRebuild) return;
    PossibleSlots = Randomizer::CreateRandomOrder(0, static_cast<int>(ContainingItems.size()));
}

// Removes only the first candidate with the item's name and returns false if there is none. The
// display order is redrawn because later candidates move down by one.
bool LocationData::RemoveContainingItem(const InventoryModel::Item& item) {
    const auto it =
        std::ranges::find_if(ContainingItems, [&](const ItemPtr& c) { return c && c->ItemName == item.ItemName; });
    if (it == ContainingItems.end()) return false;
    ContainingItems.erase(it);
    FillUpPossibleSlots(true);
    return true;
}

LocationData::ItemPtr LocationData::GetRewardSlotItem(int index) const {
    return IsCandidate(index) ? ContainingItems[static_cast<std::size_t>(index)] : nullptr;
}

// Empty slots are skipped, so a position in the result is not a slot number: slots {2, -1, 0} give
// two items.
std::vector<LocationData::ItemPtr> LocationData::GetRewardSlotItems(int slotsCount) const {
    std::vector<ItemPtr> out;
    const int n = std::min(slotsCount, static_cast<int>(RewardsSlots.size()));
    for (int i = 0; i < n; ++i)
        if (auto item = GetRewardSlotItem(RewardsSlots[static_cast<std::size_t>(i)])) out.push_back(std::move(item));
    return out;
}

// The index is a slot number, not a candidate index. The slot keeps its value, so a second call
// returns the item again unless the slots are cleared in between.
void LocationData::ReturnRewardSlots(int index) {
    if (index < 0 || index >= static_cast<int>(RewardsSlots.size())) return;
    if (const auto item = GetRewardSlotItem(RewardsSlots[static_cast<std::size_t>(index)])) item->Return();
}

// Overwrites the values but keeps the number of slots, which Repair checks.
void LocationData::ClearRewardSlots() { std::ranges::fill(RewardsSlots, -1); }

LocationData::ItemPtr LocationData::ContainsItem(const std::string& itemName, const std::vector<ItemPtr>& items) {
    for (const auto& item : items)
        if (item && item->ItemName == itemName) return item;
    return nullptr;
}

QM_SERIALIZABLE(LocationData, "LocationData, Quillmere");

void LocationData::Describe(engine::Schema<LocationData>& s) {
    s.Base<IModelLinksProvider>()
        .Field("ItemsNeeded", &LocationData::ItemsNeeded)
        .Field("ContainingItems", &LocationData::ContainingItems)
        .Field("RewardsSlots", &LocationData::RewardsSlots)
        .Field("PossibleSlots", &LocationData::PossibleSlots)
        .Field("IgnoreLevelRefCount", &LocationData::IgnoreLevelRefCount);
}
