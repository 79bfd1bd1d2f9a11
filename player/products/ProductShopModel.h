#pragma once
// The real-money product catalogue node: the products sold for money, each naming the item it grants.
// The game reads the channel's catalogue ("Shop.ChinaProductsShop").
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "player/ItemModel.h"

// ProductsManager::ProductIdentity, declared at namespace scope so that entries can name it.
class ProductIdentity;

class ProductShopModel : public DataNode {
public:
    static inline const std::string Path = "Shop.ProductsShop";
    static inline const std::string QuickNodePath = "Shop.ChinaProductsShop";

    // Which currency a product sells.
    enum class ProductTypes { None = 0, Coins = 1, Crystals = 2 };

    class Item {
    public:
        virtual ~Item() = default;
        std::string SKU;
        ProductTypes Type = ProductTypes::None;
        std::string ID;
        std::string AssignedItem;  // item path
        bool Subscription = false;
        bool Enabled = true;

        // The registered product of this entry when it has an assigned item and its store facts; else null.
        std::shared_ptr<ProductIdentity> GetProductIdentity() const;
        // The format with {0} = the assigned item's localised name and {1} = the formatted price; unchanged
        // while the entry has no assigned item or no registered product with facts.
        std::string GetString(const std::string& format) const;

        static void Describe(engine::Schema<Item>& s);
    };

    std::vector<std::shared_ptr<Item>> items;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    // The entries of the currency an item price names (Coins, Crystals; any other: None), in order.
    std::vector<std::shared_ptr<Item>> GetProducts(ItemModel::PriceType priceType) const;
    // A new empty entry of this catalogue's kind.
    virtual std::shared_ptr<Item> CreateNewItem() const { return std::make_shared<Item>(); }
    // The entries marked as subscription, in order.
    std::vector<std::shared_ptr<Item>> GetSubscriptions() const;
    // The entry of the SKU, or null.
    std::shared_ptr<Item> GetProduct(const std::string& sku) const;
    // The game's catalogue (the channel's node), or null.
    static std::shared_ptr<ProductShopModel> Get();

    static void Describe(engine::Schema<ProductShopModel>& s);
};
