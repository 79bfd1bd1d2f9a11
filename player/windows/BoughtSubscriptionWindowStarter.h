#pragma once
// The window that lists a bought subscription's content ("BoughtWindow"/"BoughtSubscriptionWindow", its
// controller the store's). It shows the pack (granting nothing itself); the starter hands the entry to the
// player controller, which grants it, once per purchase, window or not.
#include <memory>

#include "BoughtWindowStarter.h"
#include "player/products/ProductShopModel.h"

class BoughtSubscriptionWindowStarter : public BoughtWindowStarter {
public:
    BoughtSubscriptionWindowStarter(std::shared_ptr<ProductShopModel::Item> entry,
                                    ResourceAnalytics::ItemType resourceOrigin);

    std::string GetName() const override { return "BoughtSubscriptionWindow"; }
    void SetupModels(ViewController* window) override;
    // Creates the window under `parent` and shows it; the grant runs even without a window.
    static ViewController* Show(ViewController* parent, std::shared_ptr<ProductShopModel::Item> entry,
                                ResourceAnalytics::ItemType resourceOrigin);

    std::shared_ptr<ProductShopModel::Item> Entry;

private:
    bool processed = false;
    void Process();
};
