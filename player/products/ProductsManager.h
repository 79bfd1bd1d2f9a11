#pragma once
// The registry of real-money products and the one road by which a purchase starts and ends. The game
// registers its catalogue entries; a seller buys with Buy; the store implementation (the channel store,
// store/bank) turns the answers into transactions through AddNewTransaction, which records completed ones
// in the saved history and raises OnTransactionComplete with the window that started the purchase.
// Completions go through CompleteOrder: only an order this game placed and saved, for its product, never
// granted before, is granted; the granted ids are saved with the grant.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProductShopModel.h"
#include "TransactionsHistoryData.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class ViewController;

// The saved side of the payments: orders opened and not settled, and every payment id ever granted.
class PaymentsRecord {
public:
    static inline const std::string DataTypeName = "PaymentsRecord";
    struct Order {
        std::string PaymentId, SKU, ID;
        float Price = 0;
        static void Describe(engine::Schema<Order>& s);
    };
    std::vector<Order> OpenOrders;
    std::vector<std::string> GrantedPaymentIds;

    static void Describe(engine::Schema<PaymentsRecord>& s);
};

// The store's description of a product. Prices are in the currency's units.
class ProductInfo {
public:
    virtual ~ProductInfo() = default;
    std::string Name, Description, SKU, ID;
    float Price = 1;
    std::string CurrencyCode = "USD";

    // GetFormatPrice(Price).
    virtual std::string GetFormatPrice() const { return GetFormatPrice(Price); }
    // "¥ 6.00" or "6.00 kr": the currency's symbol before or after the price with two decimals; a code
    // missing from the currency table reads as "$" before.
    virtual std::string GetFormatPrice(float price) const;
    // "6.00"
    virtual std::string GetFormatPriceOnly() const;
    virtual std::string GetCurrencySymbol() const;
    // A running subscription is an amulet of the player, not a fact of the store.
    virtual bool IsSubscribed() const { return false; }
    // What the channel says is left of the subscription, in milliseconds.
    virtual std::int64_t GetSubscriptionRemainingTime() const;
    virtual std::string ToString() const;
};

// A product known to the store.
class ProductIdentity {
public:
    enum class PurchaseKind { Unknown = 0, Consumable = 1, NonConsumable = 2, Subscription = 3 };
    ProductIdentity() = default;
    ProductIdentity(std::string sku, std::string id) : SKU(std::move(sku)), ID(std::move(id)) {}
    ProductIdentity(std::string sku, std::string id, PurchaseKind type, std::shared_ptr<ProductShopModel::Item> data)
        : SKU(std::move(sku)), ID(std::move(id)), PurchaseType(type), Data(std::move(data)) {}
    std::string SKU, ID;
    PurchaseKind PurchaseType = PurchaseKind::Unknown;
    std::shared_ptr<ProductInfo> info;
    // The catalogue entry it was made from, or null.
    std::shared_ptr<ProductShopModel::Item> Data;
    void SetInfo(std::shared_ptr<ProductInfo> i) { info = std::move(i); }

    static void Describe(engine::Schema<ProductIdentity>& s);
};

class ProductsManager : public SceneBehaviourEx, public ICoreManager {
public:
    using ProductInfo = ::ProductInfo;
    using ProductIdentity = ::ProductIdentity;
    using ProductPurchaseType = ::ProductIdentity::PurchaseKind;
    using Product = std::shared_ptr<ProductIdentity>;

    static inline const std::string StatusCompleted = "completed";
    static inline const std::string StatusFailed = "failed";
    static inline const std::string StatusInitiated = "initiated";
    static inline const std::string StatusCancelled = "cancelled";

    // (status, payment id, product, source window)
    static inline engine::Event<std::string, std::string, Product, ViewController*> OnTransactionComplete;
    // A verified completion, once per payment, as it is granted: (product, currency, payment id, receipt,
    // signature). The channel gives no receipt; the texts stay for platform stores.
    static inline engine::Event<Product, std::string, std::string, std::string, std::string> OnPurchaseVerified;
    static inline engine::Event<bool> OnProductsLoaded;
    static inline engine::Event<bool, std::string> OnProductsUpdated;

    // Writes the game state and says whether it reached the disk. The core's save by default.
    static inline std::function<bool()> SaveGame;

    // Once: logs "Init" and the saved history. Later calls only answer true.
    bool Init() override;
    // The core's manager, or null without a core.
    static ProductsManager* Current();

    bool ProductsLoaded() const { return productsLoaded; }
    // Empties the product list unless products are loaded or loading while the application runs.
    void InitStore();
    // Registers under the SKU; an SKU already present stays as it was.
    void AddProduct(const Product& product);
    // The store's facts of a catalogue entry (a plain info here; the channel's in its store).
    virtual std::shared_ptr<ProductInfo> MakeProductInfo(const ProductShopModel::Item& entry) const;
    // Marks the products loaded.
    virtual void LoadProductsInfo();
    Product GetProduct(const std::string& sku) const;
    // The first registered product with that channel id, in registration order; null when none.
    Product GetProductByID(const std::string& id) const;
    const std::vector<Product>& Products() const { return store; }
    // A run that only pictures the game (the screens gallery) places no order: a store's Buy stops before the
    // channel, and nothing of an order reaches the save.
    static inline bool PicturesOnly = false;
    // Remembers the source window; a store places the order and returns its order id ("" when it did not).
    virtual std::string Buy(const Product& product, ViewController* source);
    std::string Buy(const Product& product) { return Buy(product, nullptr); }
    virtual void CheckPayment(const std::string&) {}
    // Refreshes the products' facts (a null entry is skipped); raises OnProductsUpdated.
    virtual void UpdateProducts(const std::vector<Product>& list);
    virtual void RestorePurchases(std::function<void(bool)>) {}
    // Records the transaction unless failed or cancelled; announces it when `process` is set.
    virtual void AddNewTransaction(const std::string& status, const std::string& pid, const Product& product,
                                   bool process);
    virtual void ProcessNewTransaction(const TransactionsHistoryData::Entry& transaction, const Product& product);
    void RaiseOnProductsLoaded(bool result) { OnProductsLoaded.Raise(result); }
    void RaiseOnProductsUpdated(bool result, const std::string& error) { OnProductsUpdated.Raise(result, error); }
    // Raises with the purchase's source window, then forgets the source (also with nobody listening).
    void RaiseOnTransactionComplete(const std::string& status, const std::string& pid, const Product& product);

    // The saved records of the current game state, made when missing or of the wrong shape (logged).
    std::shared_ptr<TransactionsHistoryData> TransactionsHistory() const;
    std::shared_ptr<PaymentsRecord> Record() const;

protected:
    // Saves the order as open before it can be paid; false (logged) when the save failed.
    bool RememberOrder(const std::string& orderId, const Product& product, float price);
    // Forgets an open order that ended without payment.
    void ForgetOrder(const std::string& orderId);
    // A paid result for the order: granted when this game placed and saved the order for this product and
    // never granted it. True when the channel may be told it is done: granted and saved, or dropped (logged).
    bool CompleteOrder(const std::string& orderId, const std::string& goodsId);
    static bool Save();

private:
    std::vector<Product> store;
    engine::Ref<ViewController> currentSource;
    bool initialized = false;
    bool productsLoaded = false;
    bool productsAreLoading = false;
};
