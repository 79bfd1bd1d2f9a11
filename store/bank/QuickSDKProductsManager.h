#pragma once
// The game's working store: real-money purchases through the channel SDK, decided by the publisher
// bridge. Buy asks the bridge for an order id, saves the order as open, asks the SDK to pay and sends the
// bridge message 21. The SDK's cancel or failure ends the purchase at once ("cancelled", "failed"); its
// success decides nothing. Only the bridge's result 0 for an order this game placed and saved, naming that
// order's goods and never granted before, completes it; the bridge is told (22) only once the grant's save
// reached the disk. Results that arrive before the game can grant (at start) wait for it.
#include <string>
#include <vector>

#include "platform/services/PaymentChannel.h"
#include "player/products/ProductsManager.h"

// The channel's payment reports and the bridge's payment result.
class QuickSDKPaymentEvents {
public:
    using PayResult = engine::services::PaymentChannel::PayResult;
    virtual ~QuickSDKPaymentEvents() = default;
    virtual void onPaySuccess(const PayResult& result) = 0;
    virtual void onPayCancel(const PayResult& result) = 0;
    virtual void onPayFailed(const PayResult& result) = 0;
    // True when the bridge may be told the order is done with (22); false: the store tells it later.
    virtual bool onPayResult(int result, const std::string& goodsId, const std::string& orderId) = 0;
};

class QuickSDKProductsManager : public ProductsManager, public QuickSDKPaymentEvents {
public:
    class MobileProductInfo : public ProductInfo {
    public:
        MobileProductInfo() { CurrencyCode = "CNY"; }
        MobileProductInfo(std::string id, std::string sku, std::string name, float price, int count);
        int Count = 1;
        std::string GetFormatPrice() const override { return ProductInfo::GetFormatPrice(Price); }
        using ProductInfo::GetFormatPrice;
    };

    // The role record's fixed names: neutral settings.
    static inline std::string roleServerName = "Quillmere", roleName = "Player", rolePartyName = "Town";
    // The fixed role record; roleCreateTime as given.
    static engine::services::PaymentChannel::GameRoleInfo RoleRecord(const std::string& roleCreateTime);
    // Whole seconds since 1970-01-01 UTC, as decimal text.
    static std::string NowTimeStamp();

    // The base's, then the bridge keeps its unanswered results beside the save ("payments.json") and reads
    // the gift codes of the data folder's settings.json.
    bool Init() override;
    std::shared_ptr<ProductInfo> MakeProductInfo(const ProductShopModel::Item& entry) const override;
    std::string Buy(const Product& product, ViewController* source) override;
    using ProductsManager::Buy;

    void onPaySuccess(const PayResult& result) override;
    void onPayCancel(const PayResult& result) override;
    void onPayFailed(const PayResult& result) override;
    bool onPayResult(int result, const std::string& goodsId, const std::string& orderId) override;

protected:
    void Update() override;

private:
    struct Waiting {
        int result = 0;
        std::string goodsId, orderId;
    };
    bool CanGrant() const;
    void EndPurchase(const PayResult& result, const std::string& status);
    std::vector<Waiting> waiting;
};
