/*
 * Offers one real-money pack to a player who is short of a currency, or sends the player to the
 * bank. ShowImmediateBuyOffer decides between the two; for the offer, SetupModels picks the pack
 * by the shortfall, Init fills the labels and OnShown starts the purchase without a click. The
 * store's transaction event brings the outcome back, which is only reported. Closing goes through
 * ToBank, which opens the bank before it closes the window. SetupModels has to run before Init and
 * ShowAnimation, since both test the product and the needed item.
 */
#include "store/offers/ImmediateBuyOfferViewController.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/items/ItemPackModel.h"
#include "player/products/ProductsManager.h"
#include "store/bank/BankWindowStarter.h"
#include "store/shop/BuyButton.h"

namespace {
using Price = ItemModel::PriceType;
using ProductType = ProductShopModel::ProductTypes;

std::string Localized(const std::string& id) { return LocalizationManager::GetLocalizedString(id, false); }
// Each "{0}" in the localised text is replaced, so a text may show the number more than once or
// not at all.
std::string WithValue(const std::string& id, int value) {
    return engine::str::ReplaceAll(Localized(id), "{0}", std::to_string(value));
}
std::string ProductTypeName(ProductType t) {
    switch (t) {
        case ProductType::Coins:
            return "Coins";
        case ProductType::Crystals:
            return "Crystals";
        default:
            return "None";
    }
}
// Null when the entry assigns no item, there is no game state or the model is not found; callers
// test for it before they read the list.
std::shared_ptr<ItemPackModel> Pack(const ProductShopModel::Item& entry) {
    if (entry.AssignedItem.empty() || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<ItemPackModel>(entry.AssignedItem);
}
// The entry's registered product when the store has its facts.
std::shared_ptr<ProductIdentity> Registered(const ProductShopModel::Item& entry) {
    // An identity without info counts as unregistered, so callers may read info from a non-null
    // result without a further test.
    auto identity = ProductsManager::Current() ? ProductsManager::Current()->GetProduct(entry.SKU) : nullptr;
    return identity && identity->info ? identity : nullptr;
}

// Every seller's short-funds answer leads here.
[[maybe_unused]] const bool immediateBuyOfferViewControllerInstalled = [] {
    // Set during static initialisation. The window that ShowImmediateBuyOffer returns is dropped
    // here, so a seller does not learn which of the two windows opened.
    BuyButton::showImmediateBuyOffer = [](const std::shared_ptr<ShopModel::ShopItem>& entry, ViewController* parent) {
        ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(parent, entry);
    };
    return true;
}();
}  // namespace

// ---- starter

ViewController* ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(
    ViewController* parent, const std::shared_ptr<ShopModel::ShopItem>& neededItem) {
    auto* products = ProductsManager::Current();
    const auto history = products && CurrentGameState::IsExist() ? products->TransactionsHistory() : nullptr;
    // One completed transaction is enough for the bank. Without a store or a game state there is
    // no history to ask, and the player gets the offer.
    if (history && !history->GetCompletedTransactions().empty())
        return BankWindowStarter::ShowBank(nullptr, neededItem ? neededItem->GetRealPriceResource() : Price::None);
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!wm) {
        engine::Debug::LogError("Immediate-buy offer: no window manager");
        return nullptr;
    }
    // Opened over no window: the caller's window may close while the purchase runs.
    (void)parent;
    auto ref = wm->CreateWindow(nullptr, std::make_shared<ImmediateBuyOfferWindowStarter>(neededItem));
    // Creation can yield no reference, or a reference without a view; both end as null and nothing
    // is shown.
    auto* window = ref ? ref->View() : nullptr;
    if (!window) return nullptr;
    window->Show();
    return window;
}

// Only the first entry counts towards the size: a pack of 500 coins followed by other items is a
// pack of 500. An empty list or a null first entry gives 0.
int ImmediateBuyOfferViewController::PackCount(const ProductShopModel::Item& entry) {
    const auto pack = Pack(entry);
    return pack && !pack->ItemsList.empty() && pack->ItemsList.front() ? pack->ItemsList.front()->Count : 0;
}

// A price of 300 with a balance of 120 gives 180. The result is negative when the balance exceeds
// the price, and without player info it is the full price, as if the balance were 0.
int ImmediateBuyOfferViewController::Shortfall(const ShopModel::ShopItem& needed) {
    const int price = needed.GetRealPrice();
    auto info = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
    if (!info) return price;
    switch (needed.GetRealPriceResource()) {
        case Price::Crystals:
            return price - info->Crystals();
        case Price::Coins:
            return price - info->Coins();
        default:
            return price;
    }
}

std::shared_ptr<ProductShopModel::Item> ImmediateBuyOfferViewController::ChooseProduct(
    const ShopModel::ShopItem& needed) {
    const auto catalogue = ProductShopModel::Get();
    if (!catalogue) return nullptr;
    std::vector<std::pair<int, std::shared_ptr<ProductShopModel::Item>>> packs;
    // Entries whose pack model cannot be found are passed over, so the chosen product has a pack
    // behind it.
    for (const auto& entry : catalogue->GetProducts(needed.GetRealPriceResource()))
        if (entry && Pack(*entry)) packs.emplace_back(PackCount(*entry), entry);
    if (packs.empty()) return nullptr;
    // The stable sort keeps the catalogue's order among packs of equal count, so the one listed
    // first is offered.
    std::stable_sort(packs.begin(), packs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int shortfall = Shortfall(needed);
    // The comparison is strict: for a shortfall of 180 and packs of 100, 180 and 500 the choice is
    // 500. For a shortfall of 900 no pack is large enough and the loop falls through to the
    // smallest, 100.
    for (const auto& [count, entry] : packs)
        if (count > shortfall) return entry;
    return packs.front().second;
}

void ImmediateBuyOfferWindowStarter::SetupModels(ViewController* window) {
    auto* offer = dynamic_cast<ImmediateBuyOfferViewController*>(window);
    if (!offer) {
        engine::Debug::LogError("ImmediateBuyOfferWindowStarter: the window is no immediate-buy offer");
        return;
    }
    offer->neededItem = neededItem;
    // The product may stay null here; ShowAnimation then leads to the bank.
    offer->product = neededItem ? ImmediateBuyOfferViewController::ChooseProduct(*neededItem) : nullptr;
    if (neededItem && !offer->product)
        engine::Debug::LogWarning("Immediate-buy offer: no pack product for " + neededItem->ItemName);
}

// ---- window

void ImmediateBuyOfferViewController::Init() {
    QMViewController::Init();
    // Init can run again on the same window; the flag keeps each button at one handler, so one
    // click acts once.
    if (!buttonsHooked) {
        buttonsHooked = true;
        engine::Ref<ImmediateBuyOfferViewController> self(this);
        if (auto* button = close.Get(this))
            engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnCloseClicked();
            });
        if (auto* bank = bankButton.Get(this))
            engine::ui::UIEventListener::Get(bank)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->CloseWithBank();
            });
    }
    // Leaves before the "Show" report, because an offer without a pack or a needed item is never
    // presented.
    if (!product || !neededItem) return;
    if (auto* label = price.Get(this)) {
        const auto identity = Registered(*product);
        label->SetText(identity ? identity->info->GetFormatPrice() : "N/A");
    }
    // Every type other than Coins and None takes the crystal texts, balance and icon.
    const bool forCoins = product->Type == ProductType::Coins;
    if (product->Type != ProductType::None) {
        const int balance = !PlayerController::IsExists() ? 0
                            : forCoins                    ? PlayerController::Instance()->PlayerInfo()->Coins()
                                                          : PlayerController::Instance()->PlayerInfo()->Crystals();
        const std::string kind = forCoins ? "Coins" : "Crystals";
        if (auto* label = title.Get(this)) label->SetText(Localized("ID_Text_ImmediateBuyWindow_Title_" + kind));
        // Shows what the player still lacks, such as 180 for a price of 300 and a balance of 120,
        // while the amount below is what the pack gives.
        if (auto* label = message.Get(this))
            label->SetText(WithValue("ID_Text_ImmediateBuyWindow_Message", neededItem->GetRealPrice() - balance));
        if (auto* label = amount.Get(this))
            label->SetText(WithValue("ID_Text_ImmediateBuyWindow_Amount_" + kind, PackCount(*product)));
        if (auto* icon = coins.Get(this)) icon->SetActive(forCoins);
        if (auto* icon = crystals.Get(this)) icon->SetActive(!forCoins);
    }
    Report("Show");
}

// With either model missing, the bank takes the window's place and OnShown is not called from
// here, so no purchase starts.
void ImmediateBuyOfferViewController::ShowAnimation() {
    if (!product || !neededItem) {
        ToBank();
        return;
    }
    engine::Ref<ViewController> self(this);
    auto* body = mainAnimation.Get(this);
    AnimateAlpha(0.01f, 1.f, nullptr);
    // The fade has no callback, so without a body to scale OnShown has to be called directly;
    // otherwise the purchase would not start.
    if (!body) {
        OnShown();
        return;
    }
    AnimateScaleShow(body, [self] {
        if (auto* w = self.Get()) w->OnShown();
    });
}

void ImmediateBuyOfferViewController::HideAnimation() {
    engine::Ref<ViewController> self(this);
    // OnHidden waits for the end of the fade, and is skipped if the window is gone by then.
    AnimateAlpha(1.f, 0.01f, [self] {
        if (auto* w = self.Get()) w->OnHidden();
    });
}

void ImmediateBuyOfferViewController::OnShown() {
    // Taken before the base call, since the window may be gone after it; the purchase starts only
    // if it still exists.
    engine::Ref<ViewController> self(this);
    QMViewController::OnShown();
    if (self) OnBuyClicked();
}

void ImmediateBuyOfferViewController::OnBuyClicked() {
    if (!product) return;
    // Listening comes before Buy, because a purchase can end within that call and its result would
    // be missed. Such a result is reported ahead of "Buy".
    Listen();
    if (const auto identity = Registered(*product))
        ProductsManager::Current()->Buy(identity, this);
    else
        engine::Debug::LogWarning("Immediate-buy offer: the product " + product->SKU + " is not registered");
    Report("Buy");
}

void ImmediateBuyOfferViewController::OnTransactionComplete(const std::string& status) {
    // Listening ends before the report, so one purchase reports one outcome. The window is not
    // closed here.
    StopListening();
    Report(status);
}

void ImmediateBuyOfferViewController::OnBackButton() { OnCloseClicked(); }

void ImmediateBuyOfferViewController::OnBackgroundClick() { OnCloseClicked(); }

void ImmediateBuyOfferViewController::OnCloseClicked() {
    // A press during or after hiding would otherwise open the bank a second time and report
    // "Close" again.
    if (State() == WindowState::Hiding || State() == WindowState::Hidden) return;
    engine::Ref<ImmediateBuyOfferViewController> self(this);
    const std::string closing = "Close";
    ToBank();
    // ToBank closes the window, and Report reads its members, so the reference is tested first.
    if (self) Report(closing);
}

void ImmediateBuyOfferViewController::CloseWithBank() {
    if (State() == WindowState::Hiding || State() == WindowState::Hidden) return;
    ToBank();
}

void ImmediateBuyOfferViewController::ToBank() {
    // Opening the bank may take this window away, so Close goes through the reference. Parent is
    // read before that, while the window surely exists, and may be null.
    engine::Ref<ViewController> self(this);
    BankWindowStarter::ShowBank(Parent.Get(), Price::None);
    if (auto* w = self.Get()) w->Close();
}

// The flag makes a second call do nothing, so repeated buying leaves one handler and one result is
// not reported twice.
void ImmediateBuyOfferViewController::Listen() {
    if (listening) return;
    listening = true;
    engine::Ref<ImmediateBuyOfferViewController> self(this);
    transactionListener = ProductsManager::OnTransactionComplete.Add(
        [self](std::string status, std::string, ProductsManager::Product, ViewController*) {
            if (auto* w = self.Get()) w->OnTransactionComplete(status);
        });
}

void ImmediateBuyOfferViewController::StopListening() {
    if (!listening) return;
    listening = false;
    ProductsManager::OnTransactionComplete.Remove(transactionListener);
}

// All four texts are sent each time, with "Root", "None" and "(none)" standing in for a missing
// parent, product and needed item. The model's name is preferred to the shop line's ItemName.
void ImmediateBuyOfferViewController::Report(const std::string& status) const {
    auto* parent = Parent.Get();
    std::string needed = "(none)";
    if (neededItem) needed = neededItem->Model ? neededItem->Model->Name() : neededItem->ItemName;
    engine::OrderedMap<std::string, std::string> texts;
    texts["Parent"] = parent ? parent->gameObject()->name() : std::string("Root");
    texts["ProductType"] = ProductTypeName(product ? product->Type : ProductType::None);
    texts["NeededItem"] = needed;
    texts["Status"] = status;
    ResourceAnalytics::NewDesignEvent(AnalyticsEvent, engine::OrderedMap<std::string, float>{}, std::move(texts));
}

void ImmediateBuyOfferViewController::OnDestroyed() {
    // The static event would otherwise keep the handler after the window is gone.
    StopListening();
    QMViewController::OnDestroyed();
}

QM_COMPONENT(ImmediateBuyOfferViewController, "ImmediateBuyOfferViewController");

// product and neededItem are absent from the schema because the starter sets them for each
// opening.
void ImmediateBuyOfferViewController::Describe(engine::Schema<ImmediateBuyOfferViewController>& s) {
    s.Base<QMViewController>()
        .Field("title", &ImmediateBuyOfferViewController::title)
        .Field("message", &ImmediateBuyOfferViewController::message)
        .Field("amount", &ImmediateBuyOfferViewController::amount)
        .Field("price", &ImmediateBuyOfferViewController::price)
        .Field("crystals", &ImmediateBuyOfferViewController::crystals)
        .Field("coins", &ImmediateBuyOfferViewController::coins)
        .Field("mainAnimation", &ImmediateBuyOfferViewController::mainAnimation)
        .Field("close", &ImmediateBuyOfferViewController::close)
        .Field("bankButton", &ImmediateBuyOfferViewController::bankButton);
}
