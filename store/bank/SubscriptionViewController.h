#pragma once
// The subscription's offer window, "Bank"/"SubscriptionWindow": the subscription's name and description, the
// pack's entries in content cells (each but coins and crystals opens its item's details), the price ("N/A"
// while the store has no facts of it) and the buy button. A purchase started here is reported to the
// analytics when it ends, and the window stays open.
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "player/products/ProductShopModel.h"
#include "player/products/ProductsManager.h"
#include "store/offers/OfferContentItem.h"

class SubscriptionViewController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> title, description, price;
    std::vector<engine::ui::ObjectRef<OfferContentItem>> items;
    engine::ui::ObjectRef<engine::ui::UIGrid> itemsGrid;
    engine::ui::ObjectRef<engine::GameObject> buyButton;
    std::shared_ptr<ProductShopModel::Item> subscriptionItem;  // from the starter

    void Init() override;
    void OnBuyClicked();
    // A purchase started here has not ended yet.
    bool Listening() const { return transaction_.id != 0; }

    // The localised name and description of the entry's assigned item (its path, and its DescriptionID, as ids).
    static std::string TitleOf(const ProductShopModel::Item& entry);
    static std::string DescriptionOf(const ProductShopModel::Item& entry);
    // The player's level for the analytics.
    static int CurrentLevel();

    static void Describe(engine::Schema<SubscriptionViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void OnTransactionComplete(const std::string& status);
    void StopListening();
    engine::Connection transaction_{};
    bool hooked_ = false;
};

// Opens the offer window for a catalogue entry (the subscription cell of the bank is its usual starter).
class SubscriptionWindowStarter : public IWindowStarter {
public:
    explicit SubscriptionWindowStarter(std::shared_ptr<ProductShopModel::Item> entry) : Entry(std::move(entry)) {}
    std::shared_ptr<ProductShopModel::Item> Entry;
    std::string GetGroup() const override { return "Bank"; }
    std::string GetName() const override { return "SubscriptionWindow"; }
    void SetupModels(ViewController* window) override;
};
