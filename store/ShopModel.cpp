#include "ShopModel.h"

#include <cmath>

#include "player/economy/StoreHooks.h"

std::string ShopModel::ShopItem::DiscountLabel() const {
    const double percent = std::nearbyint((static_cast<double>(PriceCoeff) - 1.0) * 100.0);
    if (!std::isfinite(percent) || percent == 0) return {};
    return std::to_string(static_cast<long long>(percent)) + "%";
}

namespace {
[[maybe_unused]] const bool installed = [] {
    StoreHooks::makeShopItem = [](const InventoryModel::Item& source, int price, ItemModel::PriceType kind,
                                  float priceCoeff) -> std::shared_ptr<InventoryModel::Item> {
        auto entry = std::make_shared<ShopModel::ShopItem>(source, price, kind);
        entry->PriceCoeff = priceCoeff;
        return entry;
    };
    return true;
}();
}  // namespace
