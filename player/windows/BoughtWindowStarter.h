#pragma once
// Opens the received-items window ("BoughtWindow"/"BoughtWindow") for a set of items.
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "player/InventoryModel.h"
#include "player/ResourceAnalytics.h"

class BoughtWindowViewController;
class ViewController;

class BoughtWindowStarter : public IWindowStarter {
public:
    // A real-money catalogue entry as the window reads it.
    struct ProductEntry {
        std::string SKU;
        bool Subscription = false;
        std::string AssignedItem;  // item path
    };

    std::vector<InventoryModel::Item> items;
    ResourceAnalytics::ItemType resourceOrigin = ResourceAnalytics::ItemType::Unknown;
    bool noDrop = true;    // grant at once instead of by flying drops
    bool onlyShow = true;  // show only, grant nothing

    BoughtWindowStarter(InventoryModel::Item item, ResourceAnalytics::ItemType origin, bool noDrop, bool onlyShow);
    BoughtWindowStarter(std::vector<InventoryModel::Item> items, ResourceAnalytics::ItemType origin, bool noDrop,
                        bool onlyShow);

    std::string GetGroup() const override { return "BoughtWindow"; }
    std::string GetName() const override { return "BoughtWindow"; }
    void SetupModels(ViewController* window) override;

    // One of the item, granted (only-show false); none when the window cannot be made.
    static BoughtWindowViewController* ShowWindow(ViewController* parent, const std::shared_ptr<ItemModel>& item,
                                                  ResourceAnalytics::ItemType origin, bool noDrop);
    static BoughtWindowViewController* ShowWindow(ViewController* parent, const ProductEntry& product,
                                                  ResourceAnalytics::ItemType origin, bool noDrop);
    // One of each product's item, leaving out the subscription "SubscriptionV2"; none when no product maps
    // to an item.
    static BoughtWindowViewController* ShowWindow(ViewController* parent, const std::vector<ProductEntry>& products,
                                                  ResourceAnalytics::ItemType origin, bool noDrop);

    // The list as given; none when the window cannot be made.
    static BoughtWindowViewController* ShowList(ViewController* parent, std::vector<InventoryModel::Item> items,
                                                ResourceAnalytics::ItemType origin, bool noDrop, bool onlyShow);

private:
    static BoughtWindowViewController* Open(ViewController* parent, std::shared_ptr<BoughtWindowStarter> starter);
};
