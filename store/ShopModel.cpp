/*
 * Shop entries carry a price of their own, and the code here turns that price into the text the
 * player reads. StoreHooks::makeShopItem builds an entry from an inventory item, a finished price
 * and the factor behind it; the factor is used only for the discount text and is not multiplied
 * into the price again. The model itself is looked up in the current game state.
 */
#include "ShopModel.h"

#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "core/state/CurrentGameState.h"
#include "player/economy/StoreHooks.h"
#include "player/products/ProductsManager.h"

// Rounding matters because the factor is a float: 0.8 gives about -19.999999, which a plain cast
// would cut to -19 instead of -20. A factor such as 0.996 rounds to zero and yields no label. The
// finite check comes before the cast, since converting NaN or infinity to an integer is undefined.
std::string ShopModel::ShopItem::DiscountLabel() const {
    // Halves go to the even neighbour (0.875 gives -12%), the default rounding mode.
    const double percent = std::nearbyint((static_cast<double>(PriceCoeff) - 1.0) * 100.0);
    if (!std::isfinite(percent) || percent == 0) return {};
    return std::to_string(static_cast<long long>(percent)) + "%";
}

std::string ShopModel::ShopItem::GetRealPriceString(bool withCoeffInfo) const {
    std::string text = std::to_string(GetRealPrice());
    switch (GetRealPriceResource()) {
        case ItemModel::PriceType::Money: {
            const auto* store = ProductsManager::Current();
            // A missing manager, item definition, product or product info all end in the same "not
            // available" text.
            const auto product = store && Model ? store->GetProduct(Model->ProductSKU) : nullptr;
            if (!product || !product->info) return LocalizationManager::GetLocalizedString("ID_Text_NA");
            text = product->info->GetFormatPrice();
            break;
        }
        case ItemModel::PriceType::Ads:
            // Returning here, as for Free, skips the discount suffix below.
            return LocalizationManager::GetLocalizedString("ID_Text_Ads");
        case ItemModel::PriceType::Free:
            return LocalizationManager::GetLocalizedString("ID_Text_Free");
        default:
            break;
    }
    // With a price of 80 and a factor of 0.8 the text becomes "80 (-20%)".
    if (!withCoeffInfo || PriceCoeff == 1.f) return text;
    const std::string discount = DiscountLabel();
    return discount.empty() ? text : text + " (" + discount + ")";
}

std::shared_ptr<ShopModel> ShopModel::Get() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<ShopModel>(Path) : nullptr;
}

ModelLinks ShopModel::GetLinks() {
    ModelLinks links;
    for (const auto& [path, entry] : SpecialItems)
        if (entry) links.push_back(entry);
    return links;
}

namespace {
[[maybe_unused]] const bool shopModelInstalled = [] {
    StoreHooks::makeShopItem = [](const InventoryModel::Item& source, int price, ItemModel::PriceType kind,
                                  float priceCoeff) -> std::shared_ptr<InventoryModel::Item> {
        auto entry = std::make_shared<ShopModel::ShopItem>(source, price, kind);
        // The constructor takes no factor and leaves it at 1, which would show no discount, so it
        // is set afterwards.
        entry->PriceCoeff = priceCoeff;
        return entry;
    };
    return RegisterCloneableDictionary<std::string, std::shared_ptr<ShopModel::ShopItem>>();
}();
}  // namespace

QM_SERIALIZABLE(ShopModel, "ShopModel, Quillmere");
QM_SERIALIZABLE(ShopModel::ShopItem, "ShopModel+ShopItem, Quillmere");

void ShopModel::ShopItem::Describe(engine::Schema<ShopItem>& s) {
    s.Base<InventoryModel::Item>()
        .Field("PriceOverride", &ShopItem::PriceOverride)
        .Field("PriceResourceOverride", &ShopItem::PriceResourceOverride)
        .Field("PriceCoeff", &ShopItem::PriceCoeff);
}

void ShopModel::Describe(engine::Schema<ShopModel>& s) {
    s.Base<DataNode>().Field("SpecialItems", &ShopModel::SpecialItems);
}
