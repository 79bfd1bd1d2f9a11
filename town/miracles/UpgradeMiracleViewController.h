#pragma once
// The upgrade window "Miracles"/"UpgradeMiracleWindow", opened by the miracle window: a cell per item of the
// next level, the cell of the item that led the player here animated, and the upgrade button once every item
// is owned. The button closes the window and reports the upgrade once.
#include <memory>
#include <vector>

#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "player/items/IItemInfo.h"

class ItemModel;
class MiracleOfTheWorldModel;
class MiracleRequiredItem;

class UpgradeMiracleViewController : public QMViewController, public IItemInfoFind, public IItemInfoBuy {
public:
    engine::ui::ObjectRef<engine::GameObject> upgradeButton, itemsGrid;
    std::vector<engine::ui::ObjectRef<MiracleRequiredItem>> neededItems;

    std::shared_ptr<MiracleOfTheWorldModel> model;
    std::shared_ptr<ItemModel> UpgradeItem;
    engine::Event<> OnUpgrade;

    void Init() override;
    void FindItem(const std::shared_ptr<InventoryModel::Item>&) override { CloseAllChain(); }
    void BuyItem(const std::shared_ptr<InventoryModel::Item>&) override {}
    // Closes and reports the upgrade once; refused (logged) while an item of the next level is short.
    void OnUpgradeClicked();
    bool UpgradeButtonShown() const;

    static void Describe(engine::Schema<UpgradeMiracleViewController>& s);

private:
    // The items of the next level; null at the last level or without a record.
    const std::vector<std::shared_ptr<InventoryModel::Item>>* NextItems() const;
    bool buttonHooked_ = false;
};
