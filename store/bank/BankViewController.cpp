/*
 * Runs the bank window, from opening it to selling coins and crystals for money. A static
 * initialiser installs OpenBankWindow as the hook; SetupModels passes in the player info and the
 * scroll flag, which Init reads and which must therefore be set first. Init fills the cells at
 * once if the store has its products and otherwise waits for OnProductsLoaded. A click runs from
 * the cell through FindProduct and Buy to the store, and the end comes back on a static event
 * matched by SKU against pending_. Flags pair each static listener with its removal.
 */
#include "store/bank/BankViewController.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Extensions.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/StartUpWindows.h"
#include "store/bank/BankWindowStarter.h"
#include "store/offers/SmartOffersController.h"
#include "store/pads/ResourcesPadViewController.h"

namespace {
using Price = ItemModel::PriceType;

// Null is a normal result: there is no connection, no window manager, a bank is already there, or
// the window could not be made. Callers must not count on a window.
ViewController* OpenBankWindow(ViewController* parent, Price currency) {
    if (!Extensions::CheckInternet()) {
        PreviewHooks::showNoInternet(parent);
        return nullptr;
    }
    // The currency is reduced to one flag: Coins makes the window scroll to the coins, any other
    // value leaves it at its initial position.
    auto starter = std::make_shared<BankWindowStarter>(currency == Price::Coins);
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!windows) {
        engine::Debug::LogError("Bank: no window manager");
        return nullptr;
    }
    // An existing bank is left as it is, and the caller gets null, not that window.
    if (!windows->GetAllWindows(WindowsManager::GetFullWindowTypeName(*starter), true).empty()) return nullptr;
    // Opened over no window: the seller's window may close while a purchase runs.
    auto ref = windows->CreateWindow(nullptr, starter);
    auto* bank = ref ? ref->View() : nullptr;
    if (!bank) {
        engine::Debug::LogError("Bank: the window Bank/BankWindow cannot be made");
        return nullptr;
    }
    bank->Show();
    return bank;
}

// The constant exists only so that its initialiser runs and sets the hooks; nothing reads its
// value. The inventory's hook goes through ShowBank with None, so it does not ask for the coins.
[[maybe_unused]] const bool bankViewControllerInstalled = [] {
    BankWindowStarter::showBank = OpenBankWindow;
    InventoryWindowLauncher::showBank = [](ViewController* source) {
        BankWindowStarter::ShowBank(source, Price::None);
    };
    return true;
}();
}  // namespace

void BankWindowStarter::SetupModels(ViewController* window) {
    // A window of another type is logged and left untouched.
    auto* bank = dynamic_cast<BankViewController*>(window);
    if (!bank) {
        engine::Debug::LogError("Bank/BankWindow: the window is of another kind");
        return;
    }
    bank->playerInfo = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
    bank->scrollToCoins = showCoins;
}

// ---- set-up

void BankViewController::Init() {
    // Init can run more than once: hooked_, waitingForProducts_ and the test of ResourcesPad each
    // keep their part from being done twice.
    QMViewController::Init();
    const auto catalogue = ProductShopModel::Get();
    // Without a catalogue the list is empty, FindProduct finds nothing and the product cells hide.
    products = catalogue ? catalogue->items : std::vector<std::shared_ptr<ProductShopModel::Item>>{};
    if (!hooked_) {
        hooked_ = true;
        engine::Ref<BankViewController> self(this);
        if (auto* daily = dailyBonusButton.Get(this))
            engine::ui::UIEventListener::Get(daily)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnDailyBonusClick();
            });
    }
    auto* store = ProductsManager::Current();
    if (store && store->ProductsLoaded()) {
        SetupCells();
    } else if (!waitingForProducts_) {
        waitingForProducts_ = true;
        if (auto* l = loading.Get(this)) l->SetActive(true);
        if (auto* area = productsArea.Get(this)) area->SetActive(false);
        engine::Ref<BankViewController> self(this);
        // The event's bool is not looked at: the cells are set up either way, and a product
        // without store facts shows "N/A".
        productsLoaded_ = ProductsManager::OnProductsLoaded.Add([self](bool) {
            auto* w = self.Get();
            if (!w || !w->waitingForProducts_) return;
            w->waitingForProducts_ = false;
            // Removes itself from the event. The running handler may be destroyed by that, so the
            // lines after it use the local w and not the captured self.
            ProductsManager::OnProductsLoaded.Remove(w->productsLoaded_);
            if (auto* l = w->loading.Get(w)) l->SetActive(false);
            w->SetupCells();
        });
    }
    // The bank creates this pad and controls its life: Show shows it, CloseSingle closes it and
    // OnDestroyed destroys it.
    if (!ResourcesPad) {
        auto* windows = InstancesManager::WindowsManager();
        if (auto ref =
                windows ? windows->CreateWindow(this, std::make_shared<ResourcesPadWindowStarter>(false)) : nullptr)
            ResourcesPad = engine::Ref<ViewController>(ref->View());
    }
    if (auto* sv = scrollView.Get(this); sv && scrollToCoins) {
        // The offset is fixed, so the content is then pulled back within its bounds; a short list
        // would otherwise be left scrolled past its end.
        sv->MoveRelative({0.f, CoinsScroll, 0.f});
        sv->RestrictWithinBounds(true);
    }
}

void BankViewController::SetupCells() {
    if (auto* area = productsArea.Get(this)) area->SetActive(true);
    SetupCells(coinsButtons, Price::Coins, true);
    SetupCells(crystalsButtons, Price::Crystals, false);
    // Called directly for the first offer; the handler added below covers later changes, when the
    // shown offer's time runs out.
    OnChangeOffer();
    if (auto* offer = offerItem.Get(this)) {
        engine::Ref<BankViewController> self(this);
        // Cleared before adding, so a repeated set-up leaves one handler.
        offer->OnChangeOffer.Clear();
        offer->OnChangeOffer.Add([self] {
            if (auto* w = self.Get()) w->OnChangeOffer();
        });
    }
    if (auto* sub = subscription.Get(this)) engine::GameObject::Destroy(sub);
}

// The coins flag is captured by the click handler to choose the handler method, which looks the
// product up in the matching list of cells.
void BankViewController::SetupCells(std::vector<engine::ui::ObjectRef<BankItem>>& cells, Price type, bool coins) {
    engine::Ref<BankViewController> self(this);
    for (auto& ref : cells) {
        auto* cell = ref.Get(this);
        if (!cell) continue;
        const auto entry = FindProduct(cells, type, cell);
        // A catalogue with fewer products than cells: the surplus cells sell nothing, so they hide.
        cell->gameObject()->SetActive(entry != nullptr);
        if (!entry) continue;
        // Without the clearing, a second set-up would make one click start two purchases. It drops
        // all handlers of the cell's event, including any added elsewhere.
        cell->OnBuyClick.Clear();
        cell->OnBuyClick.Add([self, coins](BankItem* clicked) {
            auto* w = self.Get();
            if (!w) return;
            if (coins)
                w->OnCoinsButtonClick(clicked);
            else
                w->OnCrystalsButtonClick(clicked);
        });
        cell->Init(entry);
    }
}

// Pairs cells and products by position: the n-th cell sells the n-th product of its type in
// catalogue order. For products coins A, crystals B, coins C, coin cell 0 gets A, cell 1 gets C
// and cell 2 gets null. Set-up and clicks both use it, so a cell buys what it shows while products
// is unchanged; reordering the cells or the catalogue changes what each one sells.
std::shared_ptr<ProductShopModel::Item> BankViewController::FindProduct(
    const std::vector<engine::ui::ObjectRef<BankItem>>& cells, Price type, const BankItem* cell) const {
    std::vector<std::shared_ptr<ProductShopModel::Item>> ofType;
    const auto wanted = type == Price::Coins      ? ProductShopModel::ProductTypes::Coins
                        : type == Price::Crystals ? ProductShopModel::ProductTypes::Crystals
                                                  : ProductShopModel::ProductTypes::None;
    for (const auto& entry : products)
        if (entry && entry->Type == wanted) ofType.push_back(entry);
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (cells[k].Get(this) == cell) return k < ofType.size() ? ofType[k] : nullptr;
    return nullptr;
}

void BankViewController::OnChangeOffer() {
    auto* cell = offerItem.Get(this);
    if (!cell || !SmartOffersController::IsExist()) return;
    auto* offers = SmartOffersController::Instance();
    // The name is chosen by priority. With default "A", a visible current offer "B" and a last
    // expensive purchase "C", the result is "C"; without "C" it is "B", and if "B" is not visible
    // either, "A".
    std::string name = defaultOffer;
    const auto data = offers->SmartOffersData();
    if (data && !data->LastExpensivePurchase.empty())
        name = data->LastExpensivePurchase;
    else if (const auto& current = offers->CurrentOffer(); current && current->IsVisible())
        name = current->Name;
    const auto& container = offers->SmartOffersContainer();
    if (const auto offer = container ? container->GetOffer(name) : nullptr)
        cell->Init(this, offer);
    else
        engine::Debug::Log("Bank: no offer \"" + name + "\"; the offer cell stays as it is");
}

// ---- buying

void BankViewController::OnCoinsButtonClick(BankItem* cell) { Buy(FindProduct(coinsButtons, Price::Coins, cell)); }

void BankViewController::OnCrystalsButtonClick(BankItem* cell) {
    Buy(FindProduct(crystalsButtons, Price::Crystals, cell));
}

void BankViewController::Buy(const std::shared_ptr<ProductShopModel::Item>& entry) {
    if (!entry || entry->AssignedItem.empty() || !CurrentGameState::IsExist()) return;
    const auto item = CurrentGameState::Instance()->GetModel<ItemModel>(entry->AssignedItem);
    // Only items priced in Money go to the store; anything else ends here without a message.
    if (item && item->PriceResource == Price::Money) BuyWithMoney(entry);
}

void BankViewController::BuyWithMoney(const std::shared_ptr<ProductShopModel::Item>& entry) {
    auto* store = ProductsManager::Current();
    const auto identity = store ? store->GetProduct(entry->SKU) : nullptr;
    if (identity && identity->info) {
        // Added before the store is asked, so an end reported during the call is still found. The
        // same SKU may stand here several times, once for each purchase.
        pending_.push_back(entry->SKU);
        // One listener for every purchase under way: each end is reported once.
        if (!listening_) {
            listening_ = true;
            engine::Ref<BankViewController> self(this);
            transaction_ = ProductsManager::OnTransactionComplete.Add(
                // The store keeps one purchase's window at a time: an end is matched by its product instead.
                [self](std::string status, std::string, ProductsManager::Product product, ViewController*) {
                    if (auto* w = self.Get()) w->OnTransactionComplete(status, product);
                });
        }
        store->Buy(identity, this);
    } else {
        engine::Debug::LogWarning("Bank: " + entry->SKU + " has no store facts; nothing is bought");
    }
    // Reports the request, not its outcome, so it is sent even when the store has no facts and
    // nothing is bought.
    Report({{"Event", std::string("Buy")}, {"Product", entry->SKU}}, "Bank:Buy:" + entry->SKU);
}

void BankViewController::OnTransactionComplete(const std::string& status, const ProductsManager::Product& product) {
    const std::string sku = product ? product->SKU : std::string();
    const auto it = std::find(pending_.begin(), pending_.end(), sku);
    // Ends of products not pending here are ignored; the offer cell, for one, starts purchases
    // that are announced on the same event.
    if (it == pending_.end()) return;
    // Removes one occurrence: with A pending twice, the first end of A leaves one and the listener
    // stays.
    pending_.erase(it);
    if (pending_.empty() && listening_) {
        listening_ = false;
        ProductsManager::OnTransactionComplete.Remove(transaction_);
    }
    // An unsuccessful purchase has already left pending_ by now; it just gets no completion
    // report.
    if (status != ProductsManager::StatusCompleted) return;
    Report({{"Event", std::string("BuyComplete")}, {"Status", status}, {"Product", sku}},
           "Bank:Buy:" + status + ":" + sku);
}

// ---- showing and closing

void BankViewController::Show() {
    QMViewController::Show();
    if (auto* pad = ResourcesPad.Get()) pad->Show();
    Report({{"Event", std::string("Show")}}, "Bank:Show");
}

void BankViewController::CloseSingle() {
    // A second close while the window is hiding or hidden would close the pad again and report
    // "Bank:Close" twice.
    if (State() == WindowState::Hiding || State() == WindowState::Hidden) return;
    QMViewController::CloseSingle();
    if (auto* pad = ResourcesPad.Get()) pad->Close();
    Report({{"Event", std::string("Close")}}, "Bank:Close");
}

void BankViewController::OnDailyBonusClick() {
    // A refusal is silent, while a failure to make the window is logged.
    if (!DailyBonusWindowStarter::canOpen()) return;
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(this, std::make_shared<DailyBonusWindowStarter>(false)) : nullptr;
    if (auto* daily = ref ? ref->View() : nullptr)
        daily->Show();
    else
        engine::Debug::LogError("Bank: the daily bonus window cannot open");
}

// Prefers the profile handed over by SetupModels, then the controller's current one, and gives 0
// when neither exists.
int BankViewController::Level() const {
    if (playerInfo) return playerInfo->Level();
    return PlayerController::IsExists() && PlayerController::Instance()->PlayerInfo()
               ? PlayerController::Instance()->PlayerInfo()->Level()
               : 0;
}

// One report becomes two events: the design event carries the level as its value, and the "Bank"
// event carries a copy of the parameters with CurrentLevel appended.
void BankViewController::Report(const std::vector<engine::services::AnalyticsParameter>& params,
                                const std::string& design) const {
    const int level = Level();
    ResourceAnalytics::NewDesignEvent(design, static_cast<float>(level));
    auto all = params;
    all.push_back({"CurrentLevel", static_cast<double>(level)});
    ResourceAnalytics::NewCustomEvent("Bank", std::move(all));
}

void BankViewController::OnDestroyed() {
    // The product and transaction events are static and outlive the window, so its handlers must
    // be taken off here. Each connection is valid only while its flag is set. Purchases still
    // running are no longer reported by the bank.
    if (waitingForProducts_) ProductsManager::OnProductsLoaded.Remove(productsLoaded_);
    waitingForProducts_ = false;
    if (listening_) ProductsManager::OnTransactionComplete.Remove(transaction_);
    listening_ = false;
    // The pad is a separate window, so it is destroyed explicitly, before the base teardown.
    if (auto* pad = ResourcesPad.Get()) engine::GameObject::Destroy(pad->gameObject());
    QMViewController::OnDestroyed();
}

QM_COMPONENT(BankViewController, "BankViewController");

void BankViewController::Describe(engine::Schema<BankViewController>& s) {
    s.Base<QMViewController>()
        .Field("coinsButtons", &BankViewController::coinsButtons)
        .Field("crystalsButtons", &BankViewController::crystalsButtons)
        .Field("productsArea", &BankViewController::productsArea)
        .Field("loading", &BankViewController::loading)
        .Field("offerItem", &BankViewController::offerItem)
        .Field("defaultOffer", &BankViewController::defaultOffer)
        .Field("subscription", &BankViewController::subscription)
        .Field("scrollView", &BankViewController::scrollView)
        .Field("dailyBonusButton", &BankViewController::dailyBonusButton);
}
