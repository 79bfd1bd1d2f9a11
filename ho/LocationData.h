#pragma once
// What the player has of one location: the items that unlock it, its reward candidates with their draw
// bags, the five reward slots, the display order of the candidates and the level-ignore count. Attached to
// the location's node as "LocationData" and saved with the attachments.
#include <memory>
#include <string>
#include <vector>

#include "core/state/IModelLink.h"
#include "player/InventoryModel.h"

class LocationData : public IModelLinksProvider {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    static inline const std::string DataTypeName = "LocationData";
    static constexpr int SlotsCount = 5;

    std::vector<ItemPtr> ItemsNeeded;
    std::vector<ItemPtr> ContainingItems;  // reward candidates
    std::vector<int> RewardsSlots;         // indices into ContainingItems; -1 is an empty slot
    std::vector<int> PossibleSlots;        // display order: a permutation of the candidates' indices
    int IgnoreLevelRefCount = 0;           // above 0: the location needs player level 1

    LocationData() : RewardsSlots(SlotsCount, -1) {}

    // Every needed item, then every candidate.
    ModelLinks GetLinks() override;
    void OnLinked() override {}
    std::string ProviderText() const override { return DataTypeName; }
    // After linking: items whose definition no longer exists leave both lists; the slots and the display
    // order follow the candidates that stay. True when any left.
    bool RemoveUnresolved();
    // Damaged slots read as empty, a slot list of another length as five empty slots, a display order that
    // is no permutation of the candidates is drawn again; each repair is logged with the location's name.
    void Repair(const std::string& locationName);

    // A new random display order, unless one exists and `forceRebuild` is false.
    void FillUpPossibleSlots(bool forceRebuild);
    // Removes the first candidate of the item's name and redraws the display order; false when none matches.
    bool RemoveContainingItem(const InventoryModel::Item& item);
    // Null when the index lies outside the candidates.
    ItemPtr GetRewardSlotItem(int index) const;
    // The candidates of the first `slotsCount` slots, in slot order; empty slots skipped.
    std::vector<ItemPtr> GetRewardSlotItems(int slotsCount) const;
    // Gives the slot's candidate one count back; nothing for an empty slot.
    void ReturnRewardSlots(int index);
    void ClearRewardSlots();
    // The first candidate of that name, or null.
    ItemPtr ContainsItem(const std::string& itemName) const { return ContainsItem(itemName, ContainingItems); }
    ItemPtr ContainsItem(const InventoryModel::Item& item) const { return ContainsItem(item.ItemName); }
    static ItemPtr ContainsItem(const std::string& itemName, const std::vector<ItemPtr>& items);

    static void Describe(engine::Schema<LocationData>& s);

private:
    // A slot value that points at a candidate.
    bool IsCandidate(int index) const { return index >= 0 && index < static_cast<int>(ContainingItems.size()); }
};
