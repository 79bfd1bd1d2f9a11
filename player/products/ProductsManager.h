#pragma once
// Real-money products through the payment channel. The game registers its catalogue entries, loads their
// store facts and opens orders with Buy; the channel's outcome arrives on a later frame and is raised as
// OnTransactionComplete. A completion is granted only when it matches an order this game opened (SKU, id,
// price) for a registered product and its payment id was never granted; the granted ids are saved with the
// grant, and the channel is told the order is done only after that save. Forged, mismatched and repeated
// completions are logged (never their receipts) and not granted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProductShopModel.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/services/PaymentChannel.h"

class ViewController;

// The saved side of the payments: orders opened and not settled, and every payment id ever granted.
class PaymentsRecord {
public:
    static inline const std::string DataTypeName = "PaymentsRecord";
    struct Order {
        std::string PaymentId, SKU, ID;
        float Price = 0;
        static void Describe(engine::Schema<Order>& s) {
            s.Field("PaymentId", &Order::PaymentId)
                .Field("SKU", &Order::SKU)
                .Field("ID", &Order::ID)
                .Field("Price", &Order::Price);
        }
    };
    std::vector<Order> OpenOrders;
    std::vector<std::string> GrantedPaymentIds;

    static void Describe(engine::Schema<PaymentsRecord>& s) {
        s.Field("OpenOrders", &PaymentsRecord::OpenOrders)
            .Field("GrantedPaymentIds", &PaymentsRecord::GrantedPaymentIds);
    }
};

QM_SERIALIZABLE(PaymentsRecord, "PaymentsRecord, Quillmere");

class ProductsManager : public SceneBehaviourEx, public ICoreManager {
public:
    enum class ProductPurchaseType { Unknown = 0, Consumable = 1, NonConsumable = 2, Subscription = 3 };

    class ProductInfo {
    public:
        virtual ~ProductInfo() = default;
        std::string Name, Description, SKU, ID;
        float Price = 0;
        std::string CurrencyCode;
        // What the channel says is left of the subscription, in milliseconds.
        virtual std::int64_t GetSubscriptionRemainingTime() const;
    };

    class ProductIdentity {
    public:
        ProductIdentity() = default;
        ProductIdentity(std::string sku, std::string id, ProductPurchaseType type,
                        std::shared_ptr<ProductShopModel::Item> data)
            : SKU(std::move(sku)), ID(std::move(id)), PurchaseType(type), Data(std::move(data)) {}
        std::string SKU, ID;
        ProductPurchaseType PurchaseType = ProductPurchaseType::Unknown;
        std::shared_ptr<ProductInfo> info;
        // The catalogue entry it was made from, or null.
        std::shared_ptr<ProductShopModel::Item> Data;

        static void Describe(engine::Schema<ProductIdentity>& s) {
            s.Field("SKU", &ProductIdentity::SKU).Field("ID", &ProductIdentity::ID);
        }
    };
    using Product = std::shared_ptr<ProductIdentity>;

    static inline const std::string StatusCompleted = "completed";
    static inline const std::string StatusFailed = "failed";
    static inline const std::string StatusInitiated = "initiated";
    static inline const std::string StatusCancelled = "cancelled";

    // (status, payment id, product, source window)
    static inline engine::Event<std::string, std::string, Product, ViewController*> OnTransactionComplete;
    // A verified completion, once per payment, as it is granted: (product, currency, payment id, receipt,
    // signature). The receipt and signature are for the attribution service only, never for the log.
    static inline engine::Event<Product, std::string, std::string, std::string, std::string> OnPurchaseVerified;
    engine::Event<bool> OnProductsLoaded;
    engine::Event<bool, std::string> OnProductsUpdated;

    // Writes the game state and says whether it reached the disk. The core's save by default.
    static inline std::function<bool()> SaveGame;

    // The channel keeps its unacknowledged completions beside the save ("payments.json").
    bool Init() override;
    // The core's manager, or null without a core.
    static ProductsManager* Current();

    bool ProductsLoaded() const { return productsLoaded; }
    // Empties the product list unless products are loaded or loading.
    void InitStore();
    // Registers under the SKU; an SKU already present stays as it was.
    void AddProduct(const Product& product);
    // The channel's facts of every registered product; raises OnProductsLoaded.
    virtual void LoadProductsInfo();
    Product GetProduct(const std::string& sku) const;
    const std::vector<Product>& Products() const { return products; }
    // Opens an order and returns its payment id ("" when the product is not registered or the channel
    // refuses). The order is saved before the payment can go through.
    std::string Buy(const Product& product, ViewController* sourceWindow);
    // Refreshes the products' facts (a null entry is skipped); raises OnProductsUpdated.
    void UpdateProducts(const std::vector<Product>& list);

    // Hands the channel's reports on; runs every frame.
    void ProcessReports();
    // The saved record, made when missing.
    std::shared_ptr<PaymentsRecord> Record() const;

protected:
    void Update() override { ProcessReports(); }

private:
    using Report = engine::services::PaymentChannel::Report;
    void Settle(const Report& report);
    ViewController* TakeSource(const std::string& paymentId);
    void FillInfo(const Product& product);

    std::vector<Product> products;
    std::vector<Report> waiting;
    std::vector<std::pair<std::string, engine::Ref<ViewController>>> sources;
    bool productsLoaded = false;
    bool loading = false;
};

QM_SERIALIZABLE(ProductsManager::ProductIdentity, "ProductsManager+ProductIdentity, Quillmere");
