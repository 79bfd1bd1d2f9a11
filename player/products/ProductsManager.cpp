/*
 * Holds the registered store products and takes a purchase from placed order to saved grant. The
 * open orders and granted ids live in a record of the current game state; RememberOrder adds to
 * it, and CompleteOrder accepts a result only for an order found there. A valid result raises the
 * grant event, enters the history, reaches the transaction listeners and is then saved in one go.
 * AddProduct must have registered the product before its order can be completed.
 */
#include "ProductsManager.h"

#include <algorithm>
#include <cstdio>

#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/ViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"

namespace {
// Attempting the save is not enough: with saving switched off or an error in the last outcome this
// is false, and the order methods then report their change as not saved.
bool CoreSave() {
    InstancesManager::Save(false);
    return InstancesManager::ShouldSave && PlayersManager::LastOutcome().saveError.empty();
}

// Fixed two decimals: 4.5 gives "4.50". The largest float prints in fewer than 50 characters, so
// the buffer holds every value.
std::string TwoDecimals(float price) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price));
    return text;
}

// The named record of the current state as a T; made when missing, replaced (logged) when of another kind.
template <class T>
std::shared_ptr<T> SavedRecord(const std::string& name) {
    // One fallback per record type, whatever the name asked for. What is written to it stays in
    // memory for the life of the process and is not carried into a game state that appears later.
    static auto unsaved = std::make_shared<T>();  // no game state
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return unsaved;
    const engine::serial::Any current = storage->GetData(name);
    if (current && !current.Is<T>())
        engine::Debug::LogError("Generic data " + name + " has the wrong shape; a new one replaces it");
    return storage->GetSafeData<T>(name, [] { return std::make_shared<T>(); });
}
}  // namespace

// ---- product info

std::string ProductInfo::GetFormatPrice(float price) const {
    // With the symbol "$" and a price of 4.5 this gives "$ 4.50" or "4.50 $", depending on the
    // currency's pre flag.
    const auto& currency = LocalizationManager::FindCurrencyData(CurrencyCode);
    return currency.pre ? currency.symbol + " " + TwoDecimals(price) : TwoDecimals(price) + " " + currency.symbol;
}

std::string ProductInfo::GetFormatPriceOnly() const { return TwoDecimals(Price); }

std::string ProductInfo::GetCurrencySymbol() const {
    return LocalizationManager::FindCurrencyData(CurrencyCode).symbol;
}

std::int64_t ProductInfo::GetSubscriptionRemainingTime() const { return 0; }

std::string ProductInfo::ToString() const {
    return "SKU: " + SKU + ",ID:" + ID + ", Name: " + Name + ", Description: " + Description +
           ", USD price: " + TwoDecimals(Price) + ", Locale: " + CurrencyCode;
}

// ---- the manager

bool ProductsManager::Init() {
    // A repeated call must leave here, since going on would empty the store of products registered
    // in the meantime.
    if (initialized) return true;
    engine::Debug::Log("Init");
    store.clear();
    TransactionsHistory()->Log();
    initialized = true;
    return true;
}

ProductsManager* ProductsManager::Current() {
    // The manager is a scene object: none outside a running application.
    if (!engine::Application::isPlaying() || !InstancesManager::Container()) return nullptr;
    return InstancesManager::ProductsManager();
}

std::shared_ptr<TransactionsHistoryData> ProductsManager::TransactionsHistory() const {
    return SavedRecord<TransactionsHistoryData>(TransactionsHistoryData::DataTypeName);
}

// Looked up on each call rather than kept in a member, so that after a change of game state the
// orders of the new state are used.
std::shared_ptr<PaymentsRecord> ProductsManager::Record() const {
    return SavedRecord<PaymentsRecord>(PaymentsRecord::DataTypeName);
}

// In a running application, products that are loaded or on their way are kept; outside one, the
// store is emptied on each call.
void ProductsManager::InitStore() {
    if (engine::Application::isPlaying() && (productsLoaded || productsAreLoading)) return;
    store.clear();
    productsLoaded = false;
}

// The first registration of a SKU wins; a later product with the same SKU is ignored, not merged.
void ProductsManager::AddProduct(const Product& product) {
    if (!product || GetProduct(product->SKU)) return;
    store.push_back(product);
}

// Takes over only the two identifiers of the entry; price, name and currency keep their defaults
// until something else fills them in.
std::shared_ptr<ProductInfo> ProductsManager::MakeProductInfo(const ProductShopModel::Item& entry) const {
    auto info = std::make_shared<ProductInfo>();
    info->SKU = entry.SKU;
    info->ID = entry.ID;
    return info;
}

void ProductsManager::LoadProductsInfo() { productsLoaded = true; }

ProductsManager::Product ProductsManager::GetProduct(const std::string& sku) const {
    for (const auto& p : store)
        if (p && p->SKU == sku) return p;
    return nullptr;
}

ProductsManager::Product ProductsManager::GetProductByID(const std::string& id) const {
    for (const auto& p : store)
        if (p && p->ID == id) return p;
    return nullptr;
}

// The window is remembered here until RaiseOnTransactionComplete hands it to the listeners and
// clears it.
std::string ProductsManager::Buy(const Product&, ViewController* source) {
    currentSource = engine::Ref<ViewController>(source);
    return {};
}

void ProductsManager::UpdateProducts(const std::vector<Product>&) { RaiseOnProductsUpdated(true, std::string()); }

void ProductsManager::AddNewTransaction(const std::string& status, const std::string& pid, const Product& product,
                                        bool process) {
    if (!product) return;
    const auto transaction = std::make_shared<TransactionsHistoryData::Transaction>(
        pid, status, product->SKU, product->PurchaseType == ProductPurchaseType::Consumable,
        product->PurchaseType == ProductPurchaseType::Subscription, product->Data);
    // Failed and cancelled attempts stay out of the saved history, but with process set the
    // listeners still hear of them.
    if (status != StatusFailed && status != StatusCancelled) TransactionsHistory()->AddTransaction(transaction);
    if (process) ProcessNewTransaction(transaction, product);
}

void ProductsManager::ProcessNewTransaction(const TransactionsHistoryData::Entry& transaction, const Product& product) {
    RaiseOnTransactionComplete(transaction->Status, transaction->PaymentID, product);
}

void ProductsManager::RaiseOnTransactionComplete(const std::string& status, const std::string& pid,
                                                 const Product& product) {
    ViewController* source = currentSource.Get();
    currentSource = {};  // settled first: a listener may start the next purchase
    if (!OnTransactionComplete.Empty()) OnTransactionComplete.Raise(status, pid, product, source);
}

// ---- orders

bool ProductsManager::Save() {
    // An installed SaveGame replaces the core save completely, and its result decides what
    // RememberOrder and CompleteOrder report.
    const auto save = SaveGame ? SaveGame : CoreSave;
    return save();
}

// The product must not be null. On false the order is still in the open list in memory, so a
// result that arrives in the same session can be matched to it.
bool ProductsManager::RememberOrder(const std::string& orderId, const Product& product, float price) {
    Record()->OpenOrders.push_back({orderId, product->SKU, product->ID, price});
    if (Save()) return true;
    engine::Debug::LogWarning("Buy: the order " + orderId + " was placed but not saved");
    return false;
}

// Changes the record in memory only; the removal reaches the save with the next one made. An
// unknown id changes nothing.
void ProductsManager::ForgetOrder(const std::string& orderId) {
    std::erase_if(Record()->OpenOrders, [&](const PaymentsRecord::Order& o) { return o.PaymentId == orderId; });
}

// True means the result is settled: granted and saved, granted earlier, or dropped as invalid.
// False means the grant was made but the save failed.
bool ProductsManager::CompleteOrder(const std::string& orderId, const std::string& goodsId) {
    const auto record = Record();
    auto& granted = record->GrantedPaymentIds;
    if (std::find(granted.begin(), granted.end(), orderId) != granted.end()) {
        engine::Debug::LogWarning("Payment " + orderId + " was granted before; the repeated result is dropped");
        return true;
    }
    auto& open = record->OpenOrders;
    const auto order =
        std::find_if(open.begin(), open.end(), [&](const PaymentsRecord::Order& o) { return o.PaymentId == orderId; });
    const Product product = order == open.end() ? nullptr : GetProduct(order->SKU);
    // The order of the tests matters: the first keeps the end iterator from being read, the second
    // keeps a null product out of the third. The goods id must equal both the id stored with the
    // order and the product's present one, so an order for "a1" answered with "b2" is dropped.
    std::string fault;
    if (order == open.end())
        fault = "no order of this game has that id";
    else if (!product || !product->info || (product->Data && !product->Data->Enabled))
        fault = "its order names no registered product";
    else if (order->ID != goodsId || product->ID != goodsId)
        fault = "it names goods " + goodsId + ", the order " + order->ID;
    if (!fault.empty()) {
        engine::Debug::LogError("Payment " + orderId + " is dropped: " + fault);
        return true;
    }
    engine::Debug::Log("Purchase complete: SKU: " + product->SKU + ", ID: " + product->ID);
    // The id goes into the same save as the grant, so that a result answered again after a restart is known.
    granted.push_back(orderId);
    // The iterator is invalid from here on; what follows uses product and the arguments. Both
    // lists are settled before the event, so a listener that completes the same id again ends at
    // the granted check above.
    open.erase(order);
    OnPurchaseVerified.Raise(product, product->info->CurrencyCode, orderId, std::string(), std::string());
    AddNewTransaction(StatusCompleted, orderId, product, true);
    // One save covers the grant made by the listeners, the history entry and both lists, so it has
    // to come after all of them.
    if (Save()) return true;
    engine::Debug::LogWarning("Payment " + orderId + " was granted but not saved; the bridge keeps it");
    return false;
}

QM_SERIALIZABLE(PaymentsRecord, "PaymentsRecord, Quillmere");
QM_SERIALIZABLE(ProductIdentity, "ProductsManager+ProductIdentity, Quillmere");

void PaymentsRecord::Order::Describe(engine::Schema<Order>& s) {
    s.Field("PaymentId", &Order::PaymentId)
        .Field("SKU", &Order::SKU)
        .Field("ID", &Order::ID)
        .Field("Price", &Order::Price);
}

void PaymentsRecord::Describe(engine::Schema<PaymentsRecord>& s) {
    s.Field("OpenOrders", &PaymentsRecord::OpenOrders).Field("GrantedPaymentIds", &PaymentsRecord::GrantedPaymentIds);
}

// Only the two identifiers are described; info, Data and PurchaseType are not part of the
// serialized form.
void ProductIdentity::Describe(engine::Schema<ProductIdentity>& s) {
    s.Field("SKU", &ProductIdentity::SKU).Field("ID", &ProductIdentity::ID);
}
