#pragma once
// What buying asks of the store, which is built above the player code: rewarded videos, real-money
// products and the shop's entries. The store installs the answers; until then there is no video, no
// product and no shop.
#include <functional>
#include <memory>
#include <string>

#include "player/InventoryModel.h"

class ViewController;

struct StoreHooks {
    // ---- rewarded videos
    static inline std::function<bool()> videoAdsAvailable = [] { return false; };
    // Shows an available video, incentivised; `ended` runs once, on a later frame, with whether it was
    // watched to the end.
    static inline std::function<void(std::function<void(bool watched)> ended)> showRewardedVideo;

    // ---- real-money products
    static inline std::function<bool(const std::string& sku)> productKnown = [](const std::string&) { return false; };
    // Starts the platform payment of the product; `completed` (may be empty) runs once, when a transaction of
    // that very product ends, with whether it completed.
    static inline std::function<void(const std::string& sku, ViewController* source,
                                     std::function<void(bool completed)> completed)>
        buyProduct;

    // ---- the shop's entry of an item at a price of its own
    static inline std::function<std::shared_ptr<InventoryModel::Item>(const InventoryModel::Item& source, int price,
                                                                      ItemModel::PriceType kind, float priceCoeff)>
        makeShopItem;
};
