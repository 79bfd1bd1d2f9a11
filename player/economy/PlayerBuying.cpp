// The player controller's purchases: every buy of an item goes through BuyItem, which takes one of three
// ways by the item's price kind (real money, a rewarded video, or a charge in the game's own currency
// followed by the grant), and the shop price of an item.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "player/PlayerController.h"
#include "player/economy/StoreHooks.h"

namespace {
using Price = ItemModel::PriceType;

// The comparison is numeric, so it relies on None and Ads being the two ends of the enum: a kind
// numbered outside them counts as unknown and is refused.
bool KnownPriceKind(Price kind) {
    const int v = static_cast<int>(kind);
    return v >= static_cast<int>(Price::None) && v <= static_cast<int>(Price::Ads);
}

std::string NameOf(const InventoryModel::Item& item) {
    if (!item.ItemName.empty() || !item.Model) return item.ItemName;
    return item.Model->GetFullPath();
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The
// clamp must come before the cast, because converting a double outside the int range is undefined.
// Positive infinity gives INT_MAX; NaN and negative infinity give 0.
int RoundEven(double v) {
    if (!std::isfinite(v)) return v > 0 ? INT_MAX : 0;
    return static_cast<int>(std::clamp(std::nearbyint(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void Report(const PlayerController::BuyCallback& onComplete, bool ok) {
    if (onComplete) onComplete(ok);
}
}  // namespace

// ---- affordability and the charge

bool PlayerController::IsItemCanBeBought(const InventoryModel::Item& item) const {
    const int price = item.GetRealPrice();
    const Price kind = item.GetRealPriceResource();
    if (price < 0) {
        engine::Debug::LogError(NameOf(item) + ": negative price " + std::to_string(price) + "; not buyable");
        return false;
    }
    if (!KnownPriceKind(kind)) {
        engine::Debug::LogError(NameOf(item) + ": unknown price kind " + std::to_string(static_cast<int>(kind)) +
                                "; not buyable");
        return false;
    }
    // A price of 0 or the kind None is refused without an error, unlike the two cases above. The
    // rule holds for every kind, so a Free item passes only with a price above 0.
    return price != 0 && kind != Price::None;
}

// A balance equal to the price is enough: 50 coins pay a price of 50. For Money, Free and Ads no
// balance is looked at, so true does not mean that a product or a video is there.
bool PlayerController::IsEnoughMoney(const InventoryModel::Item& item) const {
    if (!IsItemCanBeBought(item)) return false;
    const int price = item.GetRealPrice();
    switch (item.GetRealPriceResource()) {
        case Price::Coins:
            return playerInfo->Coins() >= price;
        case Price::Crystals:
            return playerInfo->Crystals() >= price;
        case Price::Coupons:
            return playerInfo->Coupons() >= price;
        case Price::Money:
        case Price::Free:
        case Price::Ads:
            return true;
        default:
            return false;
    }
}

// The balance is checked first, and a price that passes is above 0, so the subtraction can neither
// add money nor take a balance below zero. A false result means nothing was taken.
bool PlayerController::ChargeForItem(const InventoryModel::Item& item) {
    if (!IsEnoughMoney(item)) return false;
    const int price = item.GetRealPrice();
    switch (item.GetRealPriceResource()) {
        case Price::Coins:
            playerInfo->SetCoins(playerInfo->Coins() - price);
            return true;
        case Price::Crystals:
            playerInfo->SetCrystals(playerInfo->Crystals() - price);
            return true;
        case Price::Coupons:
            playerInfo->SetCoupons(playerInfo->Coupons() - price);
            return true;
        case Price::Free:
            return true;
        // Money and Ads pass IsEnoughMoney but end here uncharged, since BuyItem sends them to the
        // store and the video instead.
        default:
            return false;
    }
}

// ---- buying

void PlayerController::BuyItem(const InventoryModel::Item& item, BuyCallback onComplete, ViewController* source,
                               int count) {
    // Refused before any charge: a grant needs a definition.
    if (!item.Model) {
        engine::Debug::LogError("Item " + NameOf(item) + " has no definition; not bought, nothing charged");
        Report(onComplete, false);
        return;
    }
    // Checked here for all three ways, because BuyForMoney and BuyForVideo never ask
    // IsItemCanBeBought.
    if (item.GetRealPrice() < 0) {
        engine::Debug::LogError(NameOf(item) + ": negative price " + std::to_string(item.GetRealPrice()) +
                                "; not buyable");
        Report(onComplete, false);
        return;
    }
    switch (item.GetRealPriceResource()) {
        case Price::Money:
            BuyForMoney(item, std::move(onComplete), source);
            return;
        case Price::Ads:
            BuyForVideo(item, std::move(onComplete), count);
            return;
        default:
            BuyForCurrency(item, std::move(onComplete), count);
            return;
    }
}

void PlayerController::BuyForMoney(const InventoryModel::Item& item, BuyCallback onComplete, ViewController* source) {
    if (!engine::Application::isPlaying()) {
        Report(onComplete, false);
        return;
    }
    const std::string& sku = item.Model->ProductSKU;
    auto* store = ProductsManager::Current();
    const auto product = store ? store->GetProduct(sku) : nullptr;
    if (!product) {
        engine::Debug::LogError("The store knows no product \"" + sku + "\" for " + NameOf(item) + "; not bought");
        Report(onComplete, false);
        return;
    }
    // One-shot, and only for the transaction of this very order: another product's outcome leaves it waiting.
    struct Pending {
        std::string sku, paymentId;
        engine::Connection connection{};
        BuyCallback onComplete;
    };
    // Shared because the listener is added before Buy returns the payment id and reads it later
    // from here. The SKU is a copy, as the listener can outlive the item passed by reference.
    auto pending = std::make_shared<Pending>(Pending{sku, {}, {}, std::move(onComplete)});
    if (pending->onComplete)
        pending->connection = ProductsManager::OnTransactionComplete.Add(
            [pending](std::string status, std::string paymentId, ProductsManager::Product p, ViewController*) {
                // A cancel or failure carries no payment id: it ends the purchase under way of this product.
                const bool ours = paymentId == pending->paymentId ||
                                  (paymentId.empty() && status != ProductsManager::StatusCompleted);
                // A product passed with the event must have this SKU, which keeps another
                // product's cancel from ending this purchase. The initiated status is not an
                // outcome, so the listener stays.
                if (!ours || (p && p->SKU != pending->sku) || status == ProductsManager::StatusInitiated) return;
                ProductsManager::OnTransactionComplete.Remove(pending->connection);
                pending->onComplete(status == ProductsManager::StatusCompleted);
            });
    // The product's content is granted by the transaction handling, not here.
    pending->paymentId = store->Buy(product, source);
    // No id means no order: a listener left subscribed would take a later event with an empty id
    // for its own.
    if (pending->paymentId.empty()) {
        ProductsManager::OnTransactionComplete.Remove(pending->connection);
        Report(pending->onComplete, false);  // the store logged why
    }
}

void PlayerController::BuyForVideo(const InventoryModel::Item& item, BuyCallback onComplete, int count) {
    // The video ends on a later frame: the grant goes through the controller living then.
    auto ended = [model = item.Model, count, onComplete = std::move(onComplete)](bool watched, bool shown) {
        if (watched && PlayerController::IsExists()) {
            PlayerController::Instance()->AddBoughtItemToInventory(model, count, true);
            if (shown) engine::services::Attribution::SendAdView("Rewarded", "Buy", "Appodeal");
        }
        Report(onComplete, watched);
    };
    // A video that plays is not one the store has none of: this buy would be free. Refused instead.
    if (StoreHooks::videoShowing()) {
        engine::Debug::LogWarning(NameOf(item) + ": another video is playing; not bought, try again after it");
        ended(false, false);
        return;
    }
    // Must stay below the videoShowing test. With the default hooks this branch is the one taken,
    // so the item is granted straight away.
    if (!StoreHooks::videoAdsAvailable() || !StoreHooks::showRewardedVideo) {
        ended(true, false);  // no video to watch: granted without one
        return;
    }
    // Ad-priced items play at no named place.
    StoreHooks::showRewardedVideo("", [ended = std::move(ended)](bool watched) { ended(watched, true); });
}

void PlayerController::BuyForCurrency(const InventoryModel::Item& item, BuyCallback onComplete, int count) {
    const int coinsBefore = playerInfo->Coins(), crystalsBefore = playerInfo->Crystals();
    // ChargeForItem takes the price once, whatever the count. It refuses a zero price, an unusable
    // kind or a low balance before touching anything, so there is nothing to give back here.
    if (!ChargeForItem(item)) {
        Report(onComplete, false);
        return;
    }
    engine::Debug::Log(ItemBoughtLog + NameOf(item) + ", Coins before:" + std::to_string(coinsBefore) +
                       ", Crystals before:" + std::to_string(crystalsBefore) + ", Coins:" +
                       std::to_string(playerInfo->Coins()) + ", Crystals:" + std::to_string(playerInfo->Crystals()));
    AddBoughtItemToInventory(item.Model, count, true);
    // BuyForVideo skips this step, so a video buy moves neither the daily limit nor the inflation
    // in GetShopModelItem.
    CountPurchase(*item.Model);
    SendItemAnalytic(item, count);
    Report(onComplete, true);
}

// Adds one per purchase, not per piece. BoughtCount is not reset here and feeds the inflation in
// GetShopModelItem, while LimitedBoughtCount runs up to the limit and starts over.
void PlayerController::CountPurchase(ItemModel& model) {
    model.SetBoughtCount(AddSaturated(model.BoughtCount(), 1, model.GetFullPath() + " BoughtCount"));
    const int limit = model.LimitedBuyCount;
    if (limit < 0)
        engine::Debug::LogError(model.GetFullPath() + ": negative LimitedBuyCount " + std::to_string(limit) +
                                "; no daily limit");
    if (limit < 1) return;
    const int bought = model.LimitedBoughtCount() + 1;
    // With a limit of 3 the first two buys store 1 and 2; the third starts the timer and puts the
    // counter back to 0. With a limit of 1 every buy starts the timer.
    if (bought < limit) {
        model.SetLimitedBoughtCount(bought);
        return;
    }
    // The cast comes before the multiplication so that the milliseconds are worked out in 64 bits
    // and cannot overflow an int.
    auto timer = std::make_shared<Timer>(model.BuyLimitTimerName(), static_cast<std::int64_t>(BuyLimitSeconds) * 1000);
    if (const auto link = timer->Start())
        model.AddLinkedTimer(link);
    else
        engine::Debug::LogError("The buy-limit timer " + model.BuyLimitTimerName() + " could not start");
    model.SetLimitedBoughtCount(0);
}

// ---- granting

void PlayerController::AddBoughtItemToInventory(const std::shared_ptr<ItemModel>& item, int count, bool fireCallback) {
    if (!item) return;
    // A resource is added to a balance chosen by the model's path instead of being stored as an
    // item. Coins, crystals and coupons are also reported as purchased; experience and energy are
    // not.
    if (item->Type == ItemModel::ItemType::Resources) {
        using engine::services::AccrualType;
        using engine::services::Analytics;
        const std::string path = item->GetFullPath();
        if (path == XPResource) {
            playerInfo->SetExperience(AddSaturated(playerInfo->Experience(), count, path));
        } else if (path == CoinsResource) {
            playerInfo->SetCoins(AddSaturated(playerInfo->Coins(), count, path));
            Analytics::NewCurrencyAccrual(static_cast<float>(count), "Coins", AccrualType::Purchased);
        } else if (path == CrystalsResource) {
            playerInfo->SetCrystals(AddSaturated(playerInfo->Crystals(), count, path));
            Analytics::NewCurrencyAccrual(static_cast<float>(count), "Crystals", AccrualType::Purchased);
        } else if (path == EnergyResource) {
            playerInfo->SetEnergy(AddSaturated(playerInfo->Energy(), count, path));
        } else if (path == CouponsResource) {
            playerInfo->SetCoupons(AddSaturated(playerInfo->Coupons(), count, path));
            Analytics::NewCurrencyAccrual(static_cast<float>(count), "Coupons", AccrualType::Purchased);
        }
    } else if (inventory) {
        inventory->AddInventoryItem(item, count, true);
    } else {
        engine::Debug::LogError("No inventory: the bought " + item->GetFullPath() + " was not stored");
    }
    if (fireCallback) OnItemWasBought.Raise(item, count);
}

// Looks the path up in the current game state and hands over to the overload above. Without a
// state or a matching model nothing is granted and OnItemWasBought is not raised.
void PlayerController::AddBoughtItemToInventory(const std::string& item, int count, bool fireCallback) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto model = state ? state->GetModel<ItemModel>(item) : nullptr;
    if (!model) {
        engine::Debug::LogError("No item " + item + " to grant");
        return;
    }
    AddBoughtItemToInventory(model, count, fireCallback);
}

// ---- the shop price

std::shared_ptr<InventoryModel::Item> PlayerController::GetShopModelItem(const InventoryModel::Item& item) const {
    float factor = 1.f;
    if (item.Model)
        if (const float* f = modifiers->ShopItemsPrices.Find(item.Model->Type)) factor = *f;
    double price = item.GetRealPrice();
    const Price kind = item.GetRealPriceResource();
    if (const auto& m = item.Model) {
        if (m->MaxBoughtCountLimit < 0 || m->InflationCoefficient < 0)
            engine::Debug::LogError(m->GetFullPath() + ": negative MaxBoughtCountLimit " +
                                    std::to_string(m->MaxBoughtCountLimit) + " or InflationCoefficient " +
                                    std::to_string(m->InflationCoefficient) + "; no inflation");
        // Inflation grows per purchase up to MaxBoughtCountLimit. Base price 100, 7 bought, limit
        // 4 and coefficient 0.25: min gives 4, 100 * 4 * 0.25 adds 100, and the price is 200
        // before the modifiers' factor. An item never bought, or a limit of 0, adds nothing.
        const int bought = std::min(m->BoughtCount(), m->MaxBoughtCountLimit);
        price += RoundEven(std::max(price * bought * m->InflationCoefficient, 0.0));
    }
    // A discount that would take the price below 1 stops at 1; a price of 0 keeps the factor 1.
    if (price * factor < 1) factor = price > 0 ? static_cast<float>(1.0 / price) : 1.f;
    // makeShopItem is empty until installed; calling it then would throw, so callers must be ready
    // for a null entry.
    if (!StoreHooks::makeShopItem) {
        engine::Debug::LogError("No shop: no entry for " + NameOf(item));
        return nullptr;
    }
    // The factor handed over is the adjusted one. Price 4 with factor 0.1 would give 0.4, so the
    // factor becomes 1 / 4 = 0.25 and the entry costs 1.
    return StoreHooks::makeShopItem(item, RoundEven(price * factor), kind, factor);
}
