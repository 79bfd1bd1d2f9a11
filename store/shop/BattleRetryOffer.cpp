// A lost battle's retry that the player cannot pay goes to the same immediate-buy offer as the shop's buttons.
#include <memory>

#include "minigames/memorycards/BattleFailedView.h"
#include "platform/base/Log.h"
#include "store/ShopModel.h"
#include "store/shop/BuyButton.h"

namespace {
[[maybe_unused]] const bool battleRetryOfferInstalled = [] {
    MiniGames::MemoryCards::BattleFailedView::openBuyOffer = [](const InventoryModel::Item& line,
                                                                ViewController* parent) {
        auto entry = std::make_shared<ShopModel::ShopItem>(line, line.GetRealPrice(), line.GetRealPriceResource());
        if (BuyButton::showImmediateBuyOffer)
            BuyButton::showImmediateBuyOffer(entry, parent);
        else
            engine::Debug::LogWarning("Memory cards: no immediate-buy offer in this build for " + line.ItemName);
    };
    return true;
}();
}  // namespace
