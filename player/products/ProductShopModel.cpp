#include "ProductShopModel.h"

#include "core/state/CurrentGameState.h"

std::vector<std::shared_ptr<ProductShopModel::Item>> ProductShopModel::GetSubscriptions() const {
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& item : items)
        if (item && item->Subscription) out.push_back(item);
    return out;
}

std::shared_ptr<ProductShopModel::Item> ProductShopModel::GetProduct(const std::string& sku) const {
    for (const auto& item : items)
        if (item && item->SKU == sku) return item;
    return nullptr;
}

std::shared_ptr<ProductShopModel> ProductShopModel::Get() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<ProductShopModel>(QuickNodePath) : nullptr;
}
