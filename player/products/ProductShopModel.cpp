/*
 * Searches the catalogue's entry list and joins an entry to the product registered for its SKU.
 * The list queries need only the node and skip null entries; GetProductIdentity and GetString also
 * need a running ProductsManager, because the price comes from the registered product and not from
 * the entry.
 */
#include "ProductShopModel.h"

#include "ProductsManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Strings.h"

std::vector<std::shared_ptr<ProductShopModel::Item>> ProductShopModel::GetSubscriptions() const {
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& item : items)
        if (item && item->Subscription) out.push_back(item);
    return out;
}

// With a duplicate SKU the first entry wins. Enabled is not looked at, so a disabled entry is
// found as well.
std::shared_ptr<ProductShopModel::Item> ProductShopModel::GetProduct(const std::string& sku) const {
    for (const auto& item : items)
        if (item && item->SKU == sku) return item;
    return nullptr;
}

std::shared_ptr<ProductShopModel> ProductShopModel::Get() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<ProductShopModel>(QuickNodePath) : nullptr;
}

// A price type other than Coins or Crystals does not give an empty list by itself: it selects the
// entries whose type is None.
std::vector<std::shared_ptr<ProductShopModel::Item>> ProductShopModel::GetProducts(
    ItemModel::PriceType priceType) const {
    const ProductTypes wanted = priceType == ItemModel::PriceType::Coins      ? ProductTypes::Coins
                                : priceType == ItemModel::PriceType::Crystals ? ProductTypes::Crystals
                                                                              : ProductTypes::None;
    std::vector<std::shared_ptr<Item>> out;
    for (const auto& item : items)
        if (item && item->Type == wanted) out.push_back(item);
    return out;
}

// Without a running application there is no manager, so the result is null even for a complete
// entry. A non-null result has its info set, which GetString relies on when it reads the price.
std::shared_ptr<ProductIdentity> ProductShopModel::Item::GetProductIdentity() const {
    if (AssignedItem.empty()) return nullptr;
    auto* store = ProductsManager::Current();
    auto product = store ? store->GetProduct(SKU) : nullptr;
    return product && product->info ? product : nullptr;
}

std::string ProductShopModel::Item::GetString(const std::string& format) const {
    const auto product = GetProductIdentity();
    if (!product) return format;
    const std::string name =
        LocalizationManager::GetLocalizedString(LocalizationManager::ID_Prefix_Text + AssignedItem);
    return engine::str::FormatIndexed(format, {name, product->info->GetFormatPrice()});
}

QM_SERIALIZABLE(ProductShopModel, "ProductShopModel, Quillmere");
QM_SERIALIZABLE(ProductShopModel::Item, "ProductShopModel+Item, Quillmere");

void ProductShopModel::Item::Describe(engine::Schema<Item>& s) {
    s.Field("SKU", &Item::SKU)
        .Field("Type", &Item::Type)
        .Field("ID", &Item::ID)
        .Field("AssignedItem", &Item::AssignedItem)
        .Field("Subscription", &Item::Subscription)
        .Field("Enabled", &Item::Enabled);
}

void ProductShopModel::Describe(engine::Schema<ProductShopModel>& s) {
    s.Base<DataNode>().Field("items", &ProductShopModel::items);
}
