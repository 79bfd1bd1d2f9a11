#pragma once
// The payment channel's catalogue ("Shop.ChinaProductsShop"): entries with the name, count and price in
// yuan that the channel and the bridge are sent.
#include "player/products/ProductShopModel.h"

class QuickSDKProductShopModel : public ProductShopModel {
public:
    static inline const std::string QuickNodeName = "ChinaProductsShop";
    static inline const std::string QuickNodePath = "Shop." + QuickNodeName;

    class QuickItem : public ProductShopModel::Item {
    public:
        std::string Name;
        int Count = 1;
        float Price = 1;  // yuan

        static void Describe(engine::Schema<QuickItem>& s);
    };

    // The node is always named "ChinaProductsShop", whatever name it is given.
    QuickSDKProductShopModel() { SetName(QuickNodeName); }
    explicit QuickSDKProductShopModel(const std::string&) : QuickSDKProductShopModel() {}

    std::shared_ptr<Item> CreateNewItem() const override { return std::make_shared<QuickItem>(); }

    static void Describe(engine::Schema<QuickSDKProductShopModel>& s);
};
