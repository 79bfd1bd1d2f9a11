#pragma once
// What the shop sells for a price alone (a speed-up): a resource of no kind the player holds, so buying it
// only charges.
#include <memory>
#include <string>

#include "player/InventoryModel.h"
#include "player/ItemModel.h"

class PriceOnlyItem : public InventoryModel::Item {
public:
    PriceOnlyItem(const std::string& name, int price, ItemModel::PriceType kind)
        : Item(name, 1), price_(price), kind_(kind) {
        Model = std::make_shared<ItemModel>(name);
        Model->Type = ItemModel::ItemType::Resources;
    }
    int GetRealPrice() const override { return price_; }
    ItemModel::PriceType GetRealPriceResource() const override { return kind_; }

private:
    int price_;
    ItemModel::PriceType kind_;
};
