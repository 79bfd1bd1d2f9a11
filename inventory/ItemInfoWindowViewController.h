#pragma once
// The item-information window for an inventory record or a shop line: the item's name, count and price,
// a buy button, and a use button when its source offers a use (or the use is overridden). A purchase is
// reported to the source when it takes purchases.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/text/UILabel.h"
#include "player/items/IItemInfo.h"

class ItemInfoWindowViewController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> nameLabel, countLabel, priceLabel;
    engine::ui::ObjectRef<engine::GameObject> useButton, buyButton;

    std::shared_ptr<InventoryModel::Item> Item;
    IItemInfo* Source = nullptr;  // the window or tool that asked; it outlives the window
    // What the starter handed over with the source; a source made for this window lives here.
    std::shared_ptr<void> SourceModel;
    bool OverrideUse = false;

    void Init() override;
    // True when the window offers a use.
    bool CanUse() const;
    void UseButtonClick();
    void BuyButtonClick();

    static void Describe(engine::Schema<ItemInfoWindowViewController>& s) {
        s.Base<QMViewController>()
            .Field("nameLabel", &ItemInfoWindowViewController::nameLabel)
            .Field("countLabel", &ItemInfoWindowViewController::countLabel)
            .Field("priceLabel", &ItemInfoWindowViewController::priceLabel)
            .Field("useButton", &ItemInfoWindowViewController::useButton)
            .Field("buyButton", &ItemInfoWindowViewController::buyButton);
    }
};

// Group "Inventory", name "ItemInfoWindow".
class ItemInfoWindowStarter : public IWindowStarter {
public:
    ItemInfoWindowStarter(std::shared_ptr<InventoryModel::Item> item, IItemInfo* sourceController,
                          std::shared_ptr<void> sourceModel, bool overrideUse)
        : item_(std::move(item)),
          source_(sourceController),
          model_(std::move(sourceModel)),
          overrideUse_(overrideUse) {}
    std::string GetGroup() const override { return "Inventory"; }
    std::string GetName() const override { return "ItemInfoWindow"; }
    void SetupModels(ViewController* window) override;

private:
    std::shared_ptr<InventoryModel::Item> item_;
    IItemInfo* source_;
    std::shared_ptr<void> model_;
    bool overrideUse_;
};
