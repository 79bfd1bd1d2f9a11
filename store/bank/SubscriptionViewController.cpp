/*
 * Fills the subscription window from one catalogue entry and turns a press on its buy button into
 * the purchase of one unit of the entry's assigned item. SetupModels hands the entry over and has
 * to run before Init, which otherwise logs an error and leaves the labels and cells untouched.
 * OnBuyClicked registers with the store's shared transaction event, then asks the player
 * controller to buy; the result comes back through OnTransactionComplete and goes to the
 * analytics. transaction_ holds that registration, and an id of 0 means there is none.
 */
#include "store/bank/SubscriptionViewController.h"

#include "content/localization/LocalizationManager.h"
#include "core/state/CurrentGameState.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/items/ItemPackModel.h"

namespace {
using engine::services::Analytics;

// The same facts go out twice, as one colon-separated name and as separate parameters. "BuyFailed"
// with the reason "cancelled" gives "Subscription:BuyFailed:cancelled"; with an empty reason both
// the third part and the Reason parameter are left out.
void SubscriptionEvent(const std::string& name, const std::string& reason = {}) {
    Analytics::NewDesignEvent("Subscription:" + name + (reason.empty() ? "" : ":" + reason));
    std::vector<engine::services::AnalyticsParameter> params{{"Name", name}};
    if (!reason.empty()) params.push_back({"Reason", reason});
    params.push_back({"CurrentLevel", double(SubscriptionViewController::CurrentLevel())});
    Analytics::NewCustomEvent("Subscription", std::move(params));
}
}  // namespace

void SubscriptionWindowStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<SubscriptionViewController*>(window))
        w->subscriptionItem = Entry;
    else
        engine::Debug::LogError("Bank/SubscriptionWindow: the window is of another kind");
}

std::string SubscriptionViewController::TitleOf(const ProductShopModel::Item& entry) {
    return LocalizationManager::GetLocalizedString(entry.AssignedItem);
}

// The result is empty without a game state, an assigned item, its model or a DescriptionID, so the
// label goes blank instead of showing a raw id.
std::string SubscriptionViewController::DescriptionOf(const ProductShopModel::Item& entry) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto item = state && !entry.AssignedItem.empty() ? state->GetModel<ItemModel>(entry.AssignedItem) : nullptr;
    return item && !item->DescriptionID.empty() ? LocalizationManager::GetLocalizedString(item->DescriptionID) : "";
}

// 0 means that there is no player or player info to ask.
int SubscriptionViewController::CurrentLevel() {
    return PlayerController::IsExists() && PlayerController::Instance()->PlayerInfo()
               ? PlayerController::Instance()->PlayerInfo()->Level()
               : 0;
}

void SubscriptionViewController::Init() {
    QMViewController::Init();
    // Keeps a repeated Init from adding a second handler, which would run OnBuyClicked twice for
    // one click.
    if (!hooked_) {
        hooked_ = true;
        engine::Ref<SubscriptionViewController> self(this);
        if (auto* b = buyButton.Get(this))
            engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnBuyClicked();
            });
    }
    if (!subscriptionItem) {
        engine::Debug::LogError("Bank/SubscriptionWindow: no catalogue entry");
        return;
    }
    if (auto* l = title.Get(this)) l->SetText(TitleOf(*subscriptionItem));
    if (auto* l = description.Get(this)) l->SetText(DescriptionOf(*subscriptionItem));
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto pack = state ? state->GetModel<ItemPackModel>(subscriptionItem->AssignedItem) : nullptr;
    // The number of cells is fixed by the window, not by the pack: with four cells and two entries
    // the last two cells are switched off, and with six entries the last two are not shown. A null
    // entry hides its cell too.
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* cell = items[i].Get(this);
        if (!cell) continue;
        const bool has = pack && i < pack->ItemsList.size() && pack->ItemsList[i];
        cell->gameObject()->SetActive(has);
        if (!has) continue;
        const auto& entry = *pack->ItemsList[i];
        cell->Init(entry);
        if (entry.ItemName == "Items.Resources.Coins" || entry.ItemName == "Items.Resources.Crystals") continue;
        if (auto* icon = cell->icon.Get(cell)) {
            // An icon that already has a launcher keeps it, so a repeated Init sets it up anew
            // instead of stacking components.
            auto* launcher = icon->gameObject()->GetComponent<InventoryWindowLauncher>();
            if (!launcher) launcher = icon->gameObject()->AddComponent<InventoryWindowLauncher>();
            launcher->Init(ItemPackModel::EntryModel(entry), this, pack, false);
        }
    }
    // Runs after the loop, when it is settled which cells are active.
    if (auto* grid = itemsGrid.Get(this)) grid->Reposition();
    auto* store = ProductsManager::Current();
    const auto identity = store ? store->GetProduct(subscriptionItem->SKU) : nullptr;
    if (auto* l = price.Get(this)) {
        // For a running subscription the label's parent is hidden, which takes along whatever else
        // sits under it.
        if (identity && identity->info && identity->info->IsSubscribed()) {
            if (auto* parent = l->transform()->parent()) parent->gameObject()->SetActive(false);
        } else {
            l->SetText(identity && identity->info ? identity->info->GetFormatPrice() : "N/A");
        }
    }
}

// The press is reported before the checks, so "BuyClicked" also counts presses that lead to no
// purchase.
void SubscriptionViewController::OnBuyClicked() {
    SubscriptionEvent("BuyClicked");
    if (!subscriptionItem || !PlayerController::IsExists()) return;
    // Drops the registration of an earlier press; otherwise one result would be reported twice.
    StopListening();
    engine::Ref<SubscriptionViewController> self(this);
    // Registered before BuyItem, so that a result raised during that call is not missed.
    transaction_ = ProductsManager::OnTransactionComplete.Add(
        [self](std::string status, std::string, ProductsManager::Product, ViewController*) {
            if (auto* w = self.Get()) w->OnTransactionComplete(status);
        });
    auto* player = PlayerController::Instance();
    InventoryModel::Item one(subscriptionItem->AssignedItem, 1);
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    // Without a model the shop line is not looked up at all, and the press ends in the error below
    // with the registration removed.
    one.Model = state ? state->GetModel<ItemModel>(one.ItemName) : nullptr;
    const auto line = one.Model ? player->GetShopModelItem(one) : nullptr;
    if (!line) {
        engine::Debug::LogError("Bank/SubscriptionWindow: no shop line for " + subscriptionItem->AssignedItem);
        StopListening();
        return;
    }
    player->BuyItem(*line, nullptr, this, 1);
}

// Listening ends first, so one press gives at most one result event. Each status other than the
// completed one counts as a failure and is passed on as the reason.
void SubscriptionViewController::OnTransactionComplete(const std::string& status) {
    StopListening();
    if (status == ProductsManager::StatusCompleted)
        SubscriptionEvent("BuySuccess");
    else
        SubscriptionEvent("BuyFailed", status);
}

// Clearing transaction_ makes a further call do nothing and turns Listening() false.
void SubscriptionViewController::StopListening() {
    if (transaction_.id == 0) return;
    ProductsManager::OnTransactionComplete.Remove(transaction_);
    transaction_ = {};
}

// The event is static and outlives the window, so the handler has to be taken out here.
void SubscriptionViewController::OnDestroyed() {
    StopListening();
    QMViewController::OnDestroyed();
}

QM_COMPONENT(SubscriptionViewController, "SubscriptionViewController");

void SubscriptionViewController::Describe(engine::Schema<SubscriptionViewController>& s) {
    s.Base<QMViewController>()
        .Field("title", &SubscriptionViewController::title)
        .Field("description", &SubscriptionViewController::description)
        .Field("price", &SubscriptionViewController::price)
        .Field("items", &SubscriptionViewController::items)
        .Field("itemsGrid", &SubscriptionViewController::itemsGrid)
        .Field("buyButton", &SubscriptionViewController::buyButton);
}
