/*
 * Shows a smart offer and sells its pack. Init drops the previous timer's handlers, fills the cell
 * and follows the offer's life timer, whose end raises OnChangeOffer for the owner. OnBuyClicked
 * finds the store product through the pack's SKU, counts the purchase in pending_ and keeps one
 * handler on the static transaction event until that count is zero. Both kinds of handler outlast
 * the call that added them, so OnDestroy removes them.
 */
#include "store/bank/BankOfferItem.h"

#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "gui/windows/ViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/items/ItemPackModel.h"
#include "player/products/ProductsManager.h"

namespace {
// The offer's pack is resolved by name to its model in the game state. Null means no contents to
// show and an empty SKU.
std::shared_ptr<ItemPackModel> BankOfferPack(const SmartOffersModel::SmartOffer& offer) {
    if (!offer.Pack || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<ItemPackModel>(offer.Pack->ItemName);
}
int BankOfferLevel() {
    return PlayerController::IsExists() && PlayerController::Instance()->PlayerInfo()
               ? PlayerController::Instance()->PlayerInfo()->Level()
               : 0;
}
}  // namespace

std::string BankOfferItem::SaleText(float saleAmount) {
    // Rounds to the nearest percent: 0.127 gives 12.7 and so "13%", where a plain cast would give
    // 12.
    return std::to_string(static_cast<int>(std::lround(saleAmount * 100.f))) + "%";
}

std::string BankOfferItem::ProductSKU() const {
    const auto pack = smartOffer ? BankOfferPack(*smartOffer) : nullptr;
    return pack ? pack->ProductSKU : std::string();
}

void BankOfferItem::Init(ViewController* host, const std::shared_ptr<SmartOffersModel::SmartOffer>& offer) {
    // Must precede the change of lifeTimer_ below: the stored connections belong to the old timer
    // and can only be removed from it.
    StopTimer();
    smartOffer = offer;
    hostView = engine::Ref<ViewController>(host);
    if (!offer) return;
    if (auto* label = title.Get(this)) label->SetText(LocalizationManager::GetLocalizedString(offer->NameID(), false));
    const auto pack = BankOfferPack(*offer);
    // Runs over the cells, not the contents. With 4 cells and 2 items, cells 0 and 1 are filled
    // and 2 and 3 are hidden; items beyond the last cell are not shown.
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* cell = items[i].Get(this);
        if (!cell) continue;
        const bool shown = pack && i < pack->ItemsList.size() && pack->ItemsList[i];
        cell->gameObject()->SetActive(shown);
        if (shown) cell->Init(*pack->ItemsList[i]);
    }
    // After the cells are switched on or off, so the grid lays out the final set.
    if (auto* grid = itemsGrid.Get(this)) grid->Reposition();
    if (auto* label = saleAmount.Get(this)) label->SetText(SaleText(offer->SaleAmount));
    if (auto* label = price.Get(this)) {
        const auto identity =
            ProductsManager::Current() ? ProductsManager::Current()->GetProduct(ProductSKU()) : nullptr;
        label->SetText(identity && identity->info ? identity->info->GetFormatPrice() : "N/A");
    }
    if (auto* sprite = icon.Get(this)) {
        sprite->SetAtlasName(offer->Atlas());
        sprite->SetSpriteName(offer->SpriteName);
        sprite->MakePixelPerfect();
    }
    if (auto* pad = timerPad.Get(this)) {
        lifeTimer_ = offer->LifeTimer();
        pad->SetActive(lifeTimer_ != nullptr);
        if (lifeTimer_) {
            engine::Ref<BankOfferItem> self(this);
            auto refresh = [self](Timer* t) {
                auto* cell = self.Get();
                if (auto* label = cell && t ? cell->timer.Get(cell) : nullptr)
                    label->SetText(QMHelper::GetRemainigTimeStringDays(*t));
            };
            // Called once by hand, so the label does not show the previous offer's time until the
            // first tick.
            refresh(lifeTimer_.get());
            tick_ = lifeTimer_->OnTick.Add(refresh);
            finished_ = lifeTimer_->OnTimerFinished.Add([self](Timer*) {
                if (auto* cell = self.Get()) cell->OnChangeOffer.Raise();
            });
        }
    }
    // The handler reads smartOffer when clicked, so one hook serves whichever offer Init put in
    // last.
    if (auto* b = buyButton.Get(this); b && !clickHooked_) {
        clickHooked_ = true;
        engine::Ref<BankOfferItem> self(this);
        engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
            if (auto* cell = self.Get()) cell->OnBuyClicked();
        });
    }
}

void BankOfferItem::OnBuyClicked() {
    if (!smartOffer) return;
    const std::string name = smartOffer->Name;
    const double level = BankOfferLevel();
    // Reported before the product lookup, so a click counts even when the store cannot sell the
    // pack.
    ResourceAnalytics::NewDesignEvent("SmartOffers:BankBuyClicked:" + name);
    ResourceAnalytics::NewCustomEvent("SmartOffers:BankBuyClicked", {{"OfferName", name}, {"CurrentLevel", level}});
    auto* store = ProductsManager::Current();
    const auto identity = store ? store->GetProduct(ProductSKU()) : nullptr;
    if (!identity || !identity->info) {
        engine::Debug::LogWarning("Bank: the offer " + name + " has no product the store knows");
        return;
    }
    // One listener however often the button is pressed, kept while purchases are under way: each end is
    // reported once.
    ++pending_;
    if (!listening_) {
        listening_ = true;
        engine::Ref<BankOfferItem> self(this);
        transaction_ = ProductsManager::OnTransactionComplete.Add(
            [self, sku = identity->SKU](std::string status, std::string, ProductsManager::Product product,
                                        ViewController*) {
                auto* cell = self.Get();
                // The event is static and also carries purchases started elsewhere; another
                // product's end, or one with nothing pending here, is ignored.
                if (!cell || !product || product->SKU != sku || !cell->smartOffer || cell->pending_ <= 0) return;
                // Two presses make pending_ 2 with one handler: the first end leaves 1 and the
                // handler stays, the second gives 0 and removes it. Removal may destroy the
                // handler that is running, so no capture is used after this line, just parameters
                // and locals.
                if (--cell->pending_ == 0) cell->StopListening();
                const std::string offer = cell->smartOffer->Name;
                const double at = BankOfferLevel();
                if (status == ProductsManager::StatusCompleted) {
                    ResourceAnalytics::NewDesignEvent("SmartOffers:BankBuySuccess:" + offer);
                    ResourceAnalytics::NewCustomEvent("SmartOffers:BankBuySuccess",
                                                      {{"OfferName", offer}, {"CurrentLevel", at}});
                } else {
                    ResourceAnalytics::NewDesignEvent("SmartOffers:BankBuyFailed:" + status + ":" + offer);
                    ResourceAnalytics::NewCustomEvent("SmartOffers:BankBuyFailed",
                                                      {{"OfferName", offer}, {"Reason", status}, {"CurrentLevel", at}});
                }
            });
    }
    // Comes last, so that the handler and the count are in place even if the store reports an end
    // during the call.
    store->Buy(identity, hostView.Get());
}

void BankOfferItem::StopTimer() {
    // The handlers are removed while the timer is still held; after the reset there would be
    // nothing to remove them from.
    if (lifeTimer_) {
        lifeTimer_->OnTick.Remove(tick_);
        lifeTimer_->OnTimerFinished.Remove(finished_);
    }
    lifeTimer_.reset();
}

// Also forgets purchases still under way, so when the cell is destroyed their ends go unreported
// by it.
void BankOfferItem::StopListening() {
    pending_ = 0;
    if (!listening_) return;
    listening_ = false;
    ProductsManager::OnTransactionComplete.Remove(transaction_);
}

void BankOfferItem::OnDestroy() {
    StopListening();
    StopTimer();
}

QM_COMPONENT(BankOfferItem, "BankOfferItem");

void BankOfferItem::Describe(engine::Schema<BankOfferItem>& s) {
    s.Field("title", &BankOfferItem::title)
        .Field("timer", &BankOfferItem::timer)
        .Field("saleAmount", &BankOfferItem::saleAmount)
        .Field("price", &BankOfferItem::price)
        .Field("timerPad", &BankOfferItem::timerPad)
        .Field("icon", &BankOfferItem::icon)
        .Field("items", &BankOfferItem::items)
        .Field("itemsGrid", &BankOfferItem::itemsGrid)
        .Field("buyButton", &BankOfferItem::buyButton);
}
