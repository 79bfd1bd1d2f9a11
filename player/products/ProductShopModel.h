#pragma once
// The real-money product catalogue node ("Shop.ChinaProductsShop"): the payment channel's entries, each
// naming the item it grants.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class ProductShopModel : public DataNode {
public:
    static inline const std::string QuickNodePath = "Shop.ChinaProductsShop";

    class Item {
    public:
        std::string SKU;
        int Type = 0;
        std::string ID;
        std::string AssignedItem;  // item path
        bool Subscription = false;
        bool Enabled = true;
        // The payment channel's product facts.
        std::string Name;
        int Count = 1;
        float Price = 0;

        static void Describe(engine::Schema<Item>& s) {
            s.Field("SKU", &Item::SKU)
                .Field("Type", &Item::Type)
                .Field("ID", &Item::ID)
                .Field("AssignedItem", &Item::AssignedItem)
                .Field("Subscription", &Item::Subscription)
                .Field("Enabled", &Item::Enabled)
                .Field("Name", &Item::Name)
                .Field("Count", &Item::Count)
                .Field("Price", &Item::Price);
        }
    };

    std::vector<std::shared_ptr<Item>> items;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    // The entries marked as subscription, in order.
    std::vector<std::shared_ptr<Item>> GetSubscriptions() const;
    // The entry of the SKU, or null.
    std::shared_ptr<Item> GetProduct(const std::string& sku) const;
    // The shipped catalogue, or null.
    static std::shared_ptr<ProductShopModel> Get();

    static void Describe(engine::Schema<ProductShopModel>& s) {
        s.Base<DataNode>().Field("items", &ProductShopModel::items);
    }
};

QM_SERIALIZABLE(ProductShopModel, "ProductShopModel, Quillmere");
QM_SERIALIZABLE(ProductShopModel::Item, "ProductShopModel+Item, Quillmere");
