/*
 * Sells catalogue products through the payment channel and the publisher bridge. Buy gets an order
 * id from the bridge, records the order, then hands it to the channel and sends the bridge a JSON
 * message about it. The channel's own reports only announce a cancelled or failed purchase; a paid
 * order is completed by the bridge's result through onPayResult. A result that comes before the
 * game can grant waits in a list that Update works off, so Update has to be called regularly.
 */
#include "QuickSDKProductsManager.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

#include "QuickSDKProductShopModel.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/services/Analytics.h"
#include "platform/services/PublisherBridge.h"
#include "store/bank/BridgeHooks.h"
#include "store/bank/CorvanePropsRegainWrapper.h"

using engine::services::PaymentChannel;
using engine::services::PublisherBridge;

QuickSDKProductsManager::MobileProductInfo::MobileProductInfo(std::string id, std::string sku, std::string name,
                                                              float price, int count)
    : MobileProductInfo() {
    ID = std::move(id);
    SKU = std::move(sku);
    Name = std::move(name);
    Price = price;
    Count = count;
}

PaymentChannel::GameRoleInfo QuickSDKProductsManager::RoleRecord(const std::string& roleCreateTime) {
    PaymentChannel::GameRoleInfo role;
    role.serverName = roleServerName;
    role.serverID = "1";
    role.gameRoleName = roleName;
    role.gameRoleID = "000001";
    role.gameRoleBalance = "0";
    role.vipLevel = "1";
    role.gameRoleLevel = "1";
    role.partyName = rolePartyName;
    role.roleCreateTime = roleCreateTime;
    role.gameRoleGender = "男";
    role.gameRolePower = "38";
    role.partyId = "1100";
    role.professionId = "11";
    role.profession = "法师";
    role.partyRoleId = "1";
    role.partyRoleName = "帮主";
    role.friendlist = "无";
    return role;
}

// Whole seconds since the Unix epoch as decimal text; fractions are cut off.
std::string QuickSDKProductsManager::NowTimeStamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

bool QuickSDKProductsManager::Init() {
    ProductsManager::Init();
    const std::string data = engine::Paths::PersistentDataPath();
    // A store file that is already set is kept, so a second Init neither moves it nor loads the
    // gift codes again. With no data path, neither step happens.
    if (PublisherBridge::StoreFile().empty() && !data.empty()) {
        PublisherBridge::SetStoreFile(data + "/payments.json");
        PublisherBridge::LoadGiftCodes(data + "/settings.json");
    }
    return true;
}

std::shared_ptr<ProductInfo> QuickSDKProductsManager::MakeProductInfo(const ProductShopModel::Item& entry) const {
    // An entry of another type gets the base's info, and Buy turns it down unless that info is a
    // MobileProductInfo.
    const auto* quick = dynamic_cast<const QuickSDKProductShopModel::QuickItem*>(&entry);
    if (!quick) {
        engine::Debug::LogError("The product " + entry.SKU + " is not a channel entry; it has no channel price");
        return ProductsManager::MakeProductInfo(entry);
    }
    return std::make_shared<MobileProductInfo>(quick->ID, quick->SKU, quick->Name, quick->Price, quick->Count);
}

// Returns the order id once the order is handed over, or an empty string when no order was placed.
std::string QuickSDKProductsManager::Buy(const Product& product, ViewController* source) {
    ProductsManager::Buy(product, source);
    if (PicturesOnly) {
        engine::Debug::Log("Buy: " + (product ? product->SKU : std::string("(none)")) +
                           " is only pictured; no order is placed");
        return {};
    }
    // A null product also yields a null info, so this one check covers both and product can be
    // dereferenced below it.
    const auto info = product ? std::dynamic_pointer_cast<MobileProductInfo>(product->info) : nullptr;
    if (!info) {
        engine::Debug::LogError("Buy: " + (product ? product->SKU : std::string("(none)")) +
                                " has no channel product info; no order is placed");
        return {};
    }
    // Having a known SKU is not enough: the product must be the very one registered under it,
    // since later reports are matched to products by SKU.
    if (GetProduct(product->SKU) != product) {
        engine::Debug::LogError("Buy: the product " + product->SKU + " is not registered");
        return {};
    }
    engine::Debug::Log("Purchasing product: SKU: " + info->SKU + ", ID: " + info->ID);
    const std::string orderId = BridgeHooks::Call("getCpOrderID");
    engine::Debug::LogError("cpOrderID: " + orderId);
    // BridgeHooks::Call gives an empty text when no bridge is installed, so the purchase stops
    // here before anything is recorded or sent.
    if (orderId.empty()) {
        engine::Debug::LogError("Buy: the bridge gave no order id; no order is placed");
        return {};
    }
    PaymentChannel::OrderInfo order;
    order.cpOrderID = orderId;
    order.goodsID = info->ID;
    order.goodsName = order.goodsDesc = info->Name;
    order.quantifier = "个";
    // The SKU travels with the order because EndPurchase finds the product by the extraParam of
    // the channel's report.
    order.extrasParams = info->SKU;
    order.count = info->Count;
    order.amount = order.price = info->Price;
    order.callbackUrl = "";
    engine::Debug::LogError("amount:" + std::to_string(order.amount));
    // Saved as open before it can be paid: a result after a crash still finds its order.
    RememberOrder(orderId, product, info->Price);
    PaymentChannel::Pay(order, RoleRecord(NowTimeStamp()));
    nlohmann::ordered_json message;
    message["goodsName"] = info->Name;
    message["goodsId"] = info->ID;
    // A whole price is written as a JSON integer, so 6.0 becomes 6 while 6.5 stays a fraction. The
    // bound keeps the cast well within long long.
    if (std::floor(info->Price) == info->Price && std::fabs(info->Price) < 1e9f)
        message["price"] = static_cast<long long>(info->Price);
    else
        message["price"] = info->Price;
    message["extrasParams"] = info->SKU;
    message["cpOrderID"] = orderId;
    BridgeHooks::Send(21, message.dump());
    return orderId;
}

// The channel's success report grants nothing; completion waits for the bridge's result in
// onPayResult.
void QuickSDKProductsManager::onPaySuccess(const PayResult&) {}

void QuickSDKProductsManager::onPayCancel(const PayResult& result) { EndPurchase(result, StatusCancelled); }

void QuickSDKProductsManager::onPayFailed(const PayResult& result) { EndPurchase(result, StatusFailed); }

// Shared end of a cancelled and a failed purchase; the two differ only in the status passed to the
// transaction and to analytics.
void QuickSDKProductsManager::EndPurchase(const PayResult& result, const std::string& status) {
    const Product product = GetProduct(result.extraParam);
    if (!product) {
        engine::Debug::LogError("A payment report names no registered product (" + result.extraParam +
                                "); it is dropped");
        return;
    }
    engine::Debug::Log("Purchase failed: SKU: " + product->SKU + ", ID: " + product->ID);
    // The order stays open: the bridge's result, not the SDK's, says whether it was paid.
    AddNewTransaction(status, "", product, true);
    engine::services::Analytics::NewDesignEvent("Purchase:" + product->SKU + ":Failed:" + status);
}

// Granting needs the loaded catalogue and at least one subscriber to OnTransactionComplete; with
// no subscriber, nobody would hear of the finished purchase.
bool QuickSDKProductsManager::CanGrant() const { return ProductsLoaded() && !OnTransactionComplete.Empty(); }

// True tells the caller to acknowledge the order. Any result but 0 drops the saved order and
// returns true; 0 returns true only if the order could be completed now.
bool QuickSDKProductsManager::onPayResult(int result, const std::string& goodsId, const std::string& orderId) {
    if (result != 0) {
        ForgetOrder(orderId);
        return true;
    }
    if (!CanGrant()) {
        // The entry is kept for Update, and false holds back the acknowledgement, so the bridge
        // still has the result if the game ends before then.
        waiting.push_back({result, goodsId, orderId});
        return false;
    }
    return CompleteOrder(orderId, goodsId);
}

void QuickSDKProductsManager::Update() {
    if (waiting.empty() || !CanGrant()) return;
    // The list is moved out first, so a result queued while an order completes lands in the
    // emptied member and not in the vector being walked; it waits for the next Update.
    const auto now = std::move(waiting);
    waiting.clear();
    // onPayResult returned false for these orders, so the acknowledgement has to be sent from
    // here. An order that fails to complete leaves the list unacknowledged.
    for (const auto& w : now)
        if (CompleteOrder(w.orderId, w.goodsId)) CorvanePropsRegainWrapper::Instance().Acknowledge(w.orderId);
}
