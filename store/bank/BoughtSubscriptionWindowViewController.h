#pragma once
// The window after a completed subscription purchase ("BoughtWindow"/"BoughtSubscriptionWindow"): it lists
// what the subscription gives, the pack without its last entry (the hidden amulet) and with inner packs
// replaced by their entries, two columns for exactly four. It only lists: the grant is the starter's, once
// per purchase, so a window made again (as on a rotation) grants nothing.
#include <memory>

#include "player/products/ProductShopModel.h"
#include "player/windows/BoughtWindowViewController.h"

class BoughtSubscriptionWindowViewController : public BoughtWindowViewController {
public:
    std::shared_ptr<ProductShopModel::Item> Data;  // the catalogue entry, from the starter

    void Init() override;
    // The entries the window lists for the subscription pack `packPath` (unexpanded: the base expands).
    static std::vector<InventoryModel::Item> ListedEntries(const std::string& packPath);

    static void Describe(engine::Schema<BoughtSubscriptionWindowViewController>& s);
};
