#pragma once
// The shop window: the inventory window filled with priced entries instead of owned items. Its top tab
// leads with the shop's special entries and the packs of its kind; entries above the player's level are
// not listed. It answers the item information window's buy and use.
#include <memory>
#include <string>

#include "inventory/window/InventoryWindowViewController.h"
#include "player/items/IItemInfo.h"
#include "store/ShopModel.h"

class ShopItem;

// A page of shop cells.
class ShopPage : public InventoryPage {
public:
    virtual void UpdateBuyButtons();
    static void Describe(engine::Schema<ShopPage>& s);
};

class ShopWindowViewController : public InventoryWindowViewController, public IItemInfoBuy, public IItemInfoUse {
public:
    std::shared_ptr<ShopModel> shop;

    Items GetSelectedItems() override;
    void OnWindowActualSizeInit() override;
    std::shared_ptr<InventoryModel::Item> SpecialEntry(const std::string& itemPath) const override;

    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item) override;
    void UseItem(const std::shared_ptr<InventoryModel::Item>& item) override;
    // The cell of the current page showing that item; null when none does.
    ShopItem* GetShopItemByItemName(const std::string& itemFullPath) const;
    void UpdateBuyButtons();

    // The entries of tab T from a pool: the special entries first on the top tab, then the packs of T's kind
    // in reverse pool order, then the pool's other entries of T's kind; none above `level`.
    static Items SelectEntries(const InvButton& tab, const ShopModel* shop, const Items& pool, int level);

    static void Describe(engine::Schema<ShopWindowViewController>& s);

protected:
    void OnDestroyed() override;
};

// Group "Shop", name "ShopWindow": the shop on its default tab, or on the tab of a kind (optionally on the
// page of the first listed item the player owns).
class ShopWindowStarter : public InventoryWindowStarter {
public:
    bool scrollPageToExistingItems = false;
    ShopWindowStarter() = default;
    ShopWindowStarter(ItemModel::ItemType startTab, bool scrollToExisting)
        : InventoryWindowStarter(startTab), scrollPageToExistingItems(scrollToExisting) {}
    std::string GetGroup() const override { return "Shop"; }
    std::string GetName() const override { return "ShopWindow"; }
    void SetupModels(ViewController* window) override;
};
