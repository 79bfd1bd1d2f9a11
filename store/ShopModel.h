#pragma once
// The shop node "Shop.Shop" and its entries: an entry is an inventory line with a price of its own, made
// from the item's price with the inflation of earlier purchases and the amulets' price factor applied.
#include <memory>
#include <string>

#include "core/state/CloneableDictionary.h"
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
        ShopItem(std::string itemPath, int count, int price, ItemModel::PriceType kind)
            : InventoryModel::Item(std::move(itemPath), count), PriceOverride(price), PriceResourceOverride(kind) {}
        ShopItem(const InventoryModel::Item& source, int price, ItemModel::PriceType kind)
            : InventoryModel::Item(source), PriceOverride(price), PriceResourceOverride(kind) {}

        int GetRealPrice() const override { return PriceOverride; }
        ItemModel::PriceType GetRealPriceResource() const override { return PriceResourceOverride; }
        std::shared_ptr<ICloneable> Clone() override { return std::make_shared<ShopItem>(*this); }
        // The reduction as the shop labels show it, "-20%"; empty when the price is not reduced.
        std::string DiscountLabel() const;
        // The price as the player reads it: the number, the store's price for real money ("ID_Text_NA"
        // without store facts), the video or free texts; with `withCoeffInfo` a reduced price ends in
        // " (-20%)" (the video and free texts never do).
        std::string GetRealPriceString(bool withCoeffInfo) const;

        static void Describe(engine::Schema<ShopItem>& s);
    };

    using Entries = CloneableDictionary<std::string, std::shared_ptr<ShopItem>>;

    // The special entries by item path, shown first on the top tab in this order.
    Entries SpecialItems;

    ShopModel() : DataNode("Shop") {}
    // The node at Path in the current game state; null without one.
    static std::shared_ptr<ShopModel> Get();
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // The special entries resolve their item definitions.
    ModelLinks GetLinks() override;

    static void Describe(engine::Schema<ShopModel>& s);
};
