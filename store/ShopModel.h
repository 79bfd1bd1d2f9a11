#pragma once
// The shop node "Shop.Shop" and its entries: an entry is an inventory line with a price of its own, made
// from the item's price with the inflation of earlier purchases and the amulets' price factor applied.
#include <memory>
#include <string>

#include "core/state/DataNode.h"
#include "player/InventoryModel.h"

class ShopModel : public DataNode {
public:
    static inline const std::string Path = "Shop.Shop";

    class ShopItem : public InventoryModel::Item {
    public:
        int PriceOverride = 0;
        ItemModel::PriceType PriceResourceOverride = ItemModel::PriceType::None;
        float PriceCoeff = 1.f;

        ShopItem() = default;
        ShopItem(const InventoryModel::Item& source, int price, ItemModel::PriceType kind)
            : InventoryModel::Item(source), PriceOverride(price), PriceResourceOverride(kind) {}

        int GetRealPrice() const override { return PriceOverride; }
        ItemModel::PriceType GetRealPriceResource() const override { return PriceResourceOverride; }
        std::shared_ptr<ICloneable> Clone() override { return std::make_shared<ShopItem>(*this); }
        // The reduction as the shop labels show it, "-20%"; empty when the price is not reduced.
        std::string DiscountLabel() const;
    };

    ShopModel() : DataNode("Shop") {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    static void Describe(engine::Schema<ShopModel>& s) { s.Base<DataNode>(); }
};

QM_SERIALIZABLE(ShopModel, "ShopModel, Quillmere");
