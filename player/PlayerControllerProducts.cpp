// The player controller's real-money purchases and the subscription.
#include "PlayerController.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/drops/DropController.h"
#include "player/items/ItemPackModel.h"
#include "player/windows/BoughtSubscriptionWindowStarter.h"
#include "player/windows/BoughtWindowStarter.h"

namespace {
std::shared_ptr<ItemModel> ItemAt(const std::string& path) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state && !path.empty() ? state->GetModel<ItemModel>(path) : nullptr;
}
}  // namespace

void PlayerController::OnProductWasBought(const ProductsManager::Product& product, ViewController* source) {
    if (const auto& entry = product ? product->Data : nullptr) {
        playerInfo->NoAds = true;
        if (entry->Subscription) {
            BoughtSubscriptionWindowStarter::Show(source, entry, ResourceAnalytics::ItemType::Subscription);
        } else {
            BoughtWindowStarter::ShowWindow(source,
                                            BoughtWindowStarter::ProductEntry{entry->SKU, false, entry->AssignedItem},
                                            ResourceAnalytics::ItemType::Buy, true);
            if (!OnItemWasBought.Empty()) OnItemWasBought.Raise(ItemAt(entry->AssignedItem), 1);
        }
    }
    if (ProductsManager::SaveGame)
        ProductsManager::SaveGame();
    else
        InstancesManager::Save(false);
}

std::shared_ptr<AmuletItemModel> PlayerController::GetAmuletFromSubscription(
    const std::shared_ptr<ProductShopModel::Item>& subscription) {
    if (!subscription) return nullptr;
    const auto pack = std::dynamic_pointer_cast<ItemPackModel>(ItemAt(subscription->AssignedItem));
    if (!pack || pack->ItemsList.empty() || !pack->ItemsList.back()) return nullptr;
    const auto& last = pack->ItemsList.back();
    return std::dynamic_pointer_cast<AmuletItemModel>(last->Model ? last->Model : ItemAt(last->ItemName));
}

void PlayerController::ProcessSubscription(const std::shared_ptr<ProductShopModel::Item>& data) {
    engine::Debug::Log("ProcessSubscription");
    if (!data) return;
    const int maxEnergy = playerInfo->GetCurrentMaxEnergy();
    if (playerInfo->Energy() < maxEnergy) playerInfo->SetEnergy(maxEnergy);
    const auto pack = std::dynamic_pointer_cast<ItemPackModel>(ItemAt(data->AssignedItem));
    if (!pack) {
        engine::Debug::LogError("The subscription " + data->SKU + " does not name an item pack; nothing is granted");
        return;
    }
    for (std::size_t i = 0; i + 1 < pack->ItemsList.size(); ++i) {
        const auto& entry = pack->ItemsList[i];
        if (!entry) continue;
        const auto model = entry->Model ? entry->Model : ItemAt(entry->ItemName);
        const auto drops =
            GameController::MakeDropFromItem(model, entry->Count, true, ResourceAnalytics::ItemType::Subscription, "");
        DropController::Instance()->ApplyDrop(drops);
    }
    const auto amulet = GetAmuletFromSubscription(data);
    if (!amulet || amulet->Visible()) return;
    inventory->AddInventoryItem(amulet, 1, false);
    amulet->Use();
    auto* store = ProductsManager::Current();
    const auto product = store ? store->GetProduct(data->SKU) : nullptr;
    const auto modifier = modifiers->GetModifier(amulet.get());
    // A store that knows nothing of the running time (0) leaves the amulet's own duration.
    const std::int64_t remaining = product && product->info ? product->info->GetSubscriptionRemainingTime() : 0;
    if (remaining > 0 && modifier && modifier->LifeTimer) modifier->LifeTimer->SetDurationMs(remaining);
}

std::vector<std::shared_ptr<AmuletItemModel>> PlayerController::GetSubscriptionAmulets() const {
    std::vector<std::shared_ptr<AmuletItemModel>> out;
    const auto catalogue = ProductShopModel::Get();
    if (!catalogue) return out;
    for (const auto& entry : catalogue->GetSubscriptions())
        if (auto amulet = GetAmuletFromSubscription(entry)) out.push_back(std::move(amulet));
    return out;
}

bool PlayerController::IsSubscriptionAmuletActive(std::shared_ptr<AmuletItemModel>& amulet) const {
    for (const auto& a : GetSubscriptionAmulets()) {
        if (modifiers->Contains(a.get())) {
            amulet = a;
            return true;
        }
    }
    amulet = nullptr;
    return false;
}

void PlayerController::Modifiers_OnAmuletTimerFinished(PlayerInfoModifiers::Modifier* modifier) {
    if (!modifier) return;
    for (const auto& a : GetSubscriptionAmulets())
        if (a->GetFullPath() == modifier->AmuletName) {
            FetchSubscription();
            return;
        }
}

void PlayerController::FetchSubscription() {
    auto* store = ProductsManager::Current();
    if (!store || !store->ProductsLoaded()) return;
    engine::Debug::Log("FetchSubscription");
    std::vector<ProductsManager::Product> list;
    if (const auto catalogue = ProductShopModel::Get())
        for (const auto& entry : catalogue->GetSubscriptions()) list.push_back(store->GetProduct(entry->SKU));
    ++subscriptionFetches;
    store->UpdateProducts(list);
}
