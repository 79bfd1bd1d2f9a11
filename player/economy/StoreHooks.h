#pragma once
// What buying asks of the store, which is built above the player code: rewarded videos and the shop's
// entries. The store installs the answers; until then there is no video and no shop.
#include <functional>
#include <memory>
#include <string>

#include "player/InventoryModel.h"

struct StoreHooks {
    // ---- rewarded videos
    static inline std::function<bool()> videoAdsAvailable = [] { return false; };
    // Whether a video is playing now (then none is available either).
    static inline std::function<bool()> videoShowing = [] { return false; };
    // Shows an available video, incentivised, at the named place (its analytics event's suffix, "" for none);
    // `ended` runs once, on a later frame, with whether it was watched to the end.
    static inline std::function<void(const std::string& location, std::function<void(bool watched)> ended)>
        showRewardedVideo;

    // ---- the shop's entry of an item at a price of its own
    static inline std::function<std::shared_ptr<InventoryModel::Item>(const InventoryModel::Item& source, int price,
                                                                      ItemModel::PriceType kind, float priceCoeff)>
        makeShopItem;

    // ---- items used as soon as they are bought (a scratch card that launches at once); its model installs
    // the answer. The shop uses such an item only after its purchase succeeded.
    static inline std::function<bool(const ItemModel& item)> usedOnPurchase = [](const ItemModel&) { return false; };
};
