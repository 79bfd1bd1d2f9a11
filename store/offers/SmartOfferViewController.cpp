/*
 * Fills and runs the window that sells one smart offer's pack. The starter hands over the offer;
 * Init then draws the content, follows the offer's life timer and hooks the buy button, and the
 * drawing is repeated once the store catalogue arrives. A tap on buy passes the pack's product to
 * the store and reports the outcome to analytics. Windows created meanwhile are watched through
 * their show and shown events, so that this one can return to the top. The event handlers reach
 * the window through a reference that may come back null.
 */
#include "store/offers/SmartOfferViewController.h"

#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/QMHelper.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/items/ItemPackModel.h"
#include "player/products/ProductsManager.h"
#include "player/windows/BoughtWindowViewController.h"

namespace {
int SmartOfferWindowLevel() {
    return PlayerController::IsExists() && PlayerController::Instance()->PlayerInfo()
               ? PlayerController::Instance()->PlayerInfo()->Level()
               : 0;
}

// Reports twice: the design event carries the offer in its name, while the custom event is named
// by kind alone and passes the offer, the extra values and the player's level as parameters.
void SmartOfferWindowEvent(const std::string& kind, const std::string& offer,
                           std::vector<engine::services::AnalyticsParameter> extra = {}) {
    ResourceAnalytics::NewDesignEvent("SmartOffers:" + kind + ":" + offer);
    std::vector<engine::services::AnalyticsParameter> params{{"OfferName", offer}};
    for (auto& p : extra) params.push_back(std::move(p));
    params.push_back({"CurrentLevel", static_cast<double>(SmartOfferWindowLevel())});
    ResourceAnalytics::NewCustomEvent("SmartOffers:" + kind, std::move(params));
}

// Gives null when the store, the pack, the product or its info is lacking, so callers can read
// info after a single null check.
ProductsManager::Product SmartOfferProduct(const std::shared_ptr<ItemModel>& pack) {
    auto* store = ProductsManager::Current();
    const auto product = store && pack ? store->GetProduct(pack->ProductSKU) : nullptr;
    return product && product->info ? product : nullptr;
}

// Climbs from the window's own parent, so a window does not count as its own descendant and a null
// window gives false.
bool SmartOfferParentOf(const ViewController* ancestor, ViewController* window) {
    for (auto* w = window ? window->Parent.Get() : nullptr; w; w = w->Parent.Get())
        if (w == ancestor) return true;
    return false;
}
}  // namespace

std::string SmartOfferViewController::Localized(const std::string& id) const {
    return LocalizationManager::GetLocalizedString(id);
}

// Needs smartOffer to be set already; without it, nothing is drawn or subscribed.
void SmartOfferViewController::Init() {
    QMViewController::Init();
    if (!smartOffer) {
        engine::Debug::LogError("The smart offer window was opened without an offer");
        return;
    }
    InitContent();
    engine::Ref<SmartOfferViewController> self(this);
    // The pointer is kept so that Unsubscribe removes the handlers from this same timer, even if
    // the offer has moved on to another. An offer without a life timer gets neither a countdown
    // nor automatic closing.
    if ((lifeTimer_ = smartOffer->LifeTimer())) {
        RefreshTimer();
        tick_ = lifeTimer_->OnTick.Add([self](Timer*) {
            if (auto* w = self.Get()) w->RefreshTimer();
        });
        finished_ = lifeTimer_->OnTimerFinished.Add([self](Timer*) {
            if (auto* w = self.Get()) w->Close();
        });
    }
    auto* store = ProductsManager::Current();
    // Until the catalogue is loaded the prices read as not available. The handler serves one load
    // result: it removes itself on success and failure alike, but only a success redraws the
    // content.
    if (!store || !store->ProductsLoaded())
        loaded_ = ProductsManager::OnProductsLoaded.Add([self](bool succeeded) {
            auto* w = self.Get();
            if (!w) return;
            ProductsManager::OnProductsLoaded.Remove(w->loaded_);
            w->loaded_ = {};
            if (succeeded) w->InitContent();
        });
    created_ = WindowsManager::OnWindowCreated.Add([self](ViewController* created) {
        if (auto* w = self.Get()) w->OnWindowCreated(created);
    });
    // The flag keeps a repeated Init from hooking the button twice, which would make one tap start
    // two purchases.
    if (auto* button = buy.Get(this); button && !buyHooked_) {
        buyHooked_ = true;
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnBuyClicked();
        });
    }
    SmartOfferWindowEvent("WindowShown", smartOffer->Name);
}

void SmartOfferViewController::RefreshTimer() {
    if (auto* label = timer.Get(this); label && lifeTimer_)
        label->SetText(QMHelper::GetRemainigTimeStringDays(*lifeTimer_));
}

// Has to bear being run again over content it has already drawn. If no layout was found for the
// pack's size, it stops after the title and the sale caption and leaves cells and prices
// untouched.
void SmartOfferViewController::InitContent() {
    if (!smartOffer) return;
    if (auto* label = title.Get(this)) label->SetText(Localized(smartOffer->NameID()));
    // SaleAmount is a fraction: below 1 it is worded as a sale, from 1 up as a profit. The old
    // price further down splits at the same point.
    if (auto* label = sale.Get(this)) label->SetText(Localized(smartOffer->SaleAmount < 1 ? SaleTextId : ProfitTextId));
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto& entry = smartOffer->Pack;
    // The model held by the offer's entry comes first; the item's name is looked up in the game
    // state only when there is none.
    itemsPack = entry && entry->Model                        ? entry->Model
                : state && entry && !entry->ItemName.empty() ? state->GetModel<ItemModel>(entry->ItemName)
                                                             : nullptr;
    const auto pack = std::dynamic_pointer_cast<ItemPackModel>(itemsPack);
    // A missing pack, or an item that is not a pack, counts as -1 so that it fits no layout of a
    // real size. The first layout with an equal Count wins; with no match, groupIndex keeps its
    // earlier value.
    const int entries = pack ? static_cast<int>(pack->ItemsList.size()) : -1;
    for (std::size_t i = 0; i < itemGroups.size(); ++i)
        if (itemGroups[i].Count == entries) {
            groupIndex = static_cast<int>(i);
            break;
        }
    if (groupIndex < 0 || groupIndex >= static_cast<int>(itemGroups.size())) return;
    const auto& layout = itemGroups[static_cast<std::size_t>(groupIndex)];
    if (auto* back = mainBack.Get(this)) back->SetSpriteName(layout.BackgroundSpriteName);
    auto* group = layout.Group.Get(this);
    if (group) group->gameObject()->SetActive(true);
    const auto container =
        smartOffer->Parent ? std::static_pointer_cast<DataNode>(smartOffer->Parent->shared_from_this()) : nullptr;
    for (int k = 0; pack && group && k < layout.Count && k < entries; ++k) {
        auto* cell = group->Item(static_cast<std::size_t>(k));
        const auto& item = pack->ItemsList[static_cast<std::size_t>(k)];
        if (!cell || !item) continue;
        // A copy, so that filling in a missing Model does not alter the pack's own entry.
        InventoryModel::Item shown = *item;
        if (!shown.Model) shown.Model = ItemPackModel::EntryModel(*item);
        const bool launcher = item->ItemName != "Items.Resources.Coins" && item->ItemName != "Items.Resources.Crystals";
        cell->Init(nullptr, shown, item->Count, launcher, this, container, true, false);
    }
    // Rounded and not cut off, because a float product can land just under the whole number. 0.5
    // shows as 50% and 1.5 as 150%.
    if (auto* label = saleAmount.Get(this))
        label->SetText(std::to_string(static_cast<int>(std::lround(smartOffer->SaleAmount * 100.f))) + "%");
    auto* message = customMessage.Get(this);
    // Hidden first, so that it does not stay visible when the product has no price yet or is not
    // sold in dollars.
    if (message) message->SetActive(false);
    const auto product = SmartOfferProduct(itemsPack);
    auto* store = ProductsManager::Current();
    const bool priced = product && store && store->ProductsLoaded();
    std::string old = NotAvailable, price = NotAvailable;
    if (priced) {
        const float p = product->info->Price, s = smartOffer->SaleAmount;
        // Works back from the real price. With a price of 6, a sale of 0.25 gives 6 / 0.75 = 8,
        // and a profit of 1.5 gives 6 * 2.5 = 15. Sending amounts of 1 and more to the second form
        // also keeps the divisor above zero.
        old = product->info->GetFormatPrice(s < 1 ? p / (1.f - s) : p * (1.f + s));
        price = product->info->GetFormatPrice();
        if (message) message->SetActive(product->info->CurrencyCode == "USD" && smartOffer->ShowCustomMessage);
    }
    if (auto* label = oldPrice.Get(this)) label->SetText(old);
    if (auto* label = buyButton.Get(this)) label->SetText(engine::str::ReplaceAll(Localized(BuyTextId), "{0}", price));
}

void SmartOfferViewController::OnBuyClicked() {
    if (!smartOffer) return;
    SmartOfferWindowEvent("BuyClicked", smartOffer->Name);
    const auto product = SmartOfferProduct(itemsPack);
    auto* store = ProductsManager::Current();
    if (!product || !store) return;
    // Drops the handler of an earlier tap that is still waiting, so that one result is not
    // reported twice.
    ProductsManager::OnTransactionComplete.Remove(transaction_);
    engine::Ref<SmartOfferViewController> self(this);
    // Subscribed before Buy, so that a result raised during that call is heard too. The name is
    // captured by value because the report must not depend on the window still being there.
    transaction_ = ProductsManager::OnTransactionComplete.Add(
        [self, name = smartOffer->Name](const std::string& status, const std::string&, ProductsManager::Product,
                                        ViewController*) {
            if (auto* w = self.Get()) {
                ProductsManager::OnTransactionComplete.Remove(w->transaction_);
                w->transaction_ = {};
            }
            if (status == ProductsManager::StatusCompleted)
                SmartOfferWindowEvent("BuySuccess", name);
            else
                SmartOfferWindowEvent("BuyFailed:" + status, name, {{"Reason", status}});
        });
    store->Buy(product, this);
}

void SmartOfferViewController::OnWindowCreated(ViewController* window) {
    // The window that shows a purchase and the windows opened beneath this one must be able to
    // cover it, so they are not watched.
    if (!window || window == this || dynamic_cast<BoughtWindowViewController*>(window) ||
        SmartOfferParentOf(this, window))
        return;
    engine::Ref<SmartOfferViewController> self(this);
    Watched w{engine::Ref<ViewController>(window)};
    w.show = window->OnShowWindow.Add([self](ViewController* shown) {
        if (auto* me = self.Get()) me->OnWatchedShow(shown);
    });
    backgroundWindows.push_back(w);
}

// First of two steps: this window rises when the other begins to show, then waits for the shown
// event to rise once more. Clearing w.show leaves no used connection for Unsubscribe to remove
// again.
void SmartOfferViewController::OnWatchedShow(ViewController* window) {
    for (auto& w : backgroundWindows)
        if (w.window.Get() == window) {
            window->OnShowWindow.Remove(w.show);
            w.show = {};
            BringToTop();
            engine::Ref<SmartOfferViewController> self(this);
            w.shown = window->OnWindowWasShown.Add([self](ViewController* shown) {
                if (auto* me = self.Get()) me->OnWatchedShown(shown);
            });
            return;
        }
}

void SmartOfferViewController::OnWatchedShown(ViewController* window) {
    for (auto it = backgroundWindows.begin(); it != backgroundWindows.end(); ++it)
        if (it->window.Get() == window) {
            // Removed before the erase, which discards the connection needed for it. The loop has
            // to end here, since the erase also invalidates the iterator.
            window->OnWindowWasShown.Remove(it->shown);
            backgroundWindows.erase(it);
            BringToTop();
            return;
        }
}

// Some connections may be empty here, for instance when buy was not tapped. Watched windows that
// are already gone are skipped, and the timer is released only after both handlers are off it.
void SmartOfferViewController::Unsubscribe() {
    ProductsManager::OnProductsLoaded.Remove(loaded_);
    ProductsManager::OnTransactionComplete.Remove(transaction_);
    WindowsManager::OnWindowCreated.Remove(created_);
    loaded_ = transaction_ = created_ = {};
    for (auto& w : backgroundWindows)
        if (auto* window = w.window.Get()) {
            window->OnShowWindow.Remove(w.show);
            window->OnWindowWasShown.Remove(w.shown);
        }
    backgroundWindows.clear();
    if (lifeTimer_) {
        lifeTimer_->OnTick.Remove(tick_);
        lifeTimer_->OnTimerFinished.Remove(finished_);
        lifeTimer_.reset();
    }
}

void SmartOfferViewController::OnDestroyed() {
    Unsubscribe();
    QMViewController::OnDestroyed();
}

// Must run before the window's Init, which reads smartOffer. A window of another type is left as
// it is.
void SmartOfferWindowStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<SmartOfferViewController*>(window)) w->smartOffer = offer_;
}

QM_COMPONENT(SmartOfferViewController, "SmartOfferViewController");
QM_SERIALIZABLE(SmartOfferViewController::ItemGroups, "SmartOfferViewController+ItemGroups, Quillmere");

void SmartOfferViewController::ItemGroups::Describe(engine::Schema<ItemGroups>& s) {
    s.Field("Count", &ItemGroups::Count)
        .Field("Group", &ItemGroups::Group)
        .Field("BackgroundSpriteName", &ItemGroups::BackgroundSpriteName);
}

// The offer is not among these fields because the starter supplies it. Note the two similar names:
// buyButton is the label that carries the price, buy is the object whose taps are hooked.
void SmartOfferViewController::Describe(engine::Schema<SmartOfferViewController>& s) {
    s.Base<QMViewController>()
        .Field("title", &SmartOfferViewController::title)
        .Field("timer", &SmartOfferViewController::timer)
        .Field("sale", &SmartOfferViewController::sale)
        .Field("saleAmount", &SmartOfferViewController::saleAmount)
        .Field("oldPrice", &SmartOfferViewController::oldPrice)
        .Field("buyButton", &SmartOfferViewController::buyButton)
        .Field("buy", &SmartOfferViewController::buy)
        .Field("mainBack", &SmartOfferViewController::mainBack)
        .Field("itemGroups", &SmartOfferViewController::itemGroups)
        .Field("customMessage", &SmartOfferViewController::customMessage);
}
