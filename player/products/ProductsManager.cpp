#include "ProductsManager.h"

#include "gui/windows/ViewController.h"

#include <algorithm>

#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/scenes/Application.h"

using engine::services::PaymentChannel;

namespace {
bool CoreSave() {
    InstancesManager::Save(false);
    return InstancesManager::ShouldSave && PlayersManager::LastOutcome().saveError.empty();
}

const std::string& StatusText(PaymentChannel::Status status) {
    switch (status) {
        case PaymentChannel::Status::Completed:
            return ProductsManager::StatusCompleted;
        case PaymentChannel::Status::Cancelled:
            return ProductsManager::StatusCancelled;
        case PaymentChannel::Status::Failed:
            break;
    }
    return ProductsManager::StatusFailed;
}
}  // namespace

bool ProductsManager::Init() {
    if (PaymentChannel::StoreFile().empty() && !engine::Paths::PersistentDataPath().empty())
        PaymentChannel::SetStoreFile(engine::Paths::PersistentDataPath() + "/payments.json");
    return true;
}

ProductsManager* ProductsManager::Current() {
    // The manager is a scene object: none outside a running application.
    if (!engine::Application::isPlaying() || !InstancesManager::Container()) return nullptr;
    return InstancesManager::ProductsManager();
}

std::int64_t ProductsManager::ProductInfo::GetSubscriptionRemainingTime() const {
    const auto sold = PaymentChannel::FindProduct(SKU);
    return sold ? sold->subscriptionRemainingMs : 0;
}

void ProductsManager::InitStore() {
    if (productsLoaded || loading) return;
    products.clear();
}

void ProductsManager::AddProduct(const Product& product) {
    if (!product || GetProduct(product->SKU)) return;
    products.push_back(product);
}

ProductsManager::Product ProductsManager::GetProduct(const std::string& sku) const {
    for (const auto& p : products)
        if (p && p->SKU == sku) return p;
    return nullptr;
}

void ProductsManager::FillInfo(const Product& product) {
    if (!product) return;
    if (!product->info) {
        auto info = std::make_shared<ProductInfo>();
        info->SKU = product->SKU;
        info->ID = product->ID;
        if (product->Data) {
            info->Name = product->Data->Name;
            info->Price = product->Data->Price;
        }
        product->info = std::move(info);
    }
    if (const auto sold = PaymentChannel::FindProduct(product->SKU)) {
        product->info->Name = sold->name;
        product->info->Price = sold->price;
    }
}

void ProductsManager::LoadProductsInfo() {
    loading = true;
    for (const auto& p : products) {
        if (!p) continue;
        FillInfo(p);
        // The local store sells what the game registers, at the catalogue's price.
        PaymentChannel::AddProduct(
            {p->SKU, p->ID, p->info->Name, p->info->Price, p->PurchaseType == ProductPurchaseType::Subscription, 0});
    }
    loading = false;
    productsLoaded = true;
    OnProductsLoaded.Raise(true);
}

void ProductsManager::UpdateProducts(const std::vector<Product>& list) {
    for (const auto& p : list) FillInfo(p);
    OnProductsUpdated.Raise(true, std::string());
}

std::shared_ptr<PaymentsRecord> ProductsManager::Record() const {
    static auto unsaved = std::make_shared<PaymentsRecord>();  // no game state
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return unsaved;
    const engine::serial::Any current = storage->GetData(PaymentsRecord::DataTypeName);
    if (current && !current.Is<PaymentsRecord>())
        engine::Debug::LogError("Generic data " + PaymentsRecord::DataTypeName +
                                " is not a payments record; a new one replaces it");
    return storage->GetSafeData<PaymentsRecord>(PaymentsRecord::DataTypeName,
                                                [] { return std::make_shared<PaymentsRecord>(); });
}

std::string ProductsManager::Buy(const Product& product, ViewController* sourceWindow) {
    if (!product || GetProduct(product->SKU) != product) {
        engine::Debug::LogError("Buy: the product " + (product ? product->SKU : std::string("(none)")) +
                                " is not registered");
        return {};
    }
    const float price = product->info ? product->info->Price : (product->Data ? product->Data->Price : 0.f);
    const std::string paymentId = PaymentChannel::OpenOrder(product->SKU, product->ID, price);
    if (paymentId.empty()) {
        engine::Debug::LogError("Buy: the payment channel does not sell " + product->SKU);
        return {};
    }
    Record()->OpenOrders.push_back({paymentId, product->SKU, product->ID, price});
    sources.emplace_back(paymentId, sourceWindow);
    const auto save = SaveGame ? SaveGame : CoreSave;
    if (!save()) engine::Debug::LogWarning("Buy: the order " + paymentId + " was opened but not saved");
    return paymentId;
}

void ProductsManager::ProcessReports() {
    for (auto& r : PaymentChannel::TakeReports()) waiting.push_back(std::move(r));
    // Completions wait until the game can grant them: products known and someone listening.
    if (waiting.empty() || !productsLoaded || OnTransactionComplete.Empty()) return;
    const auto now = std::move(waiting);
    waiting.clear();
    for (const auto& report : now) Settle(report);
}

ViewController* ProductsManager::TakeSource(const std::string& paymentId) {
    const auto at = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.first == paymentId; });
    if (at == sources.end()) return nullptr;
    ViewController* source = at->second.Get();
    sources.erase(at);
    return source;
}

void ProductsManager::Settle(const Report& report) {
    const auto record = Record();
    const std::string& pid = report.order.paymentId;
    auto& open = record->OpenOrders;
    const auto order = std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.PaymentId == pid; });
    const Product product = GetProduct(report.order.sku);
    if (report.status != PaymentChannel::Status::Completed) {
        if (order != open.end()) open.erase(order);
        OnTransactionComplete.Raise(StatusText(report.status), pid, product, TakeSource(pid));
        return;
    }
    auto& granted = record->GrantedPaymentIds;
    if (std::find(granted.begin(), granted.end(), pid) != granted.end()) {
        engine::Debug::LogWarning("Payment " + pid + " was granted before; the repeated completion is ignored");
        PaymentChannel::Acknowledge(pid);
        return;
    }
    std::string fault;
    if (order == open.end())
        fault = "no order of this game has that payment id";
    else if (!product || !product->Data || !product->Data->Enabled)
        fault = "it names no registered product";
    else if (order->SKU != report.order.sku || order->ID != report.order.id || order->Price != report.order.price ||
             product->ID != report.order.id)
        fault = "it does not match the order that was opened";
    if (!fault.empty()) {
        engine::Debug::LogError("Payment " + pid + " for " + report.order.sku + " is ignored: " + fault);
        return;
    }
    // The id goes into the same save as the grant, so that a redelivery after a restart is known.
    granted.push_back(pid);
    open.erase(order);
    OnPurchaseVerified.Raise(product, product->info ? product->info->CurrencyCode : std::string(), pid, report.receipt,
                             report.signature);
    OnTransactionComplete.Raise(StatusCompleted, pid, product, TakeSource(pid));
    const auto save = SaveGame ? SaveGame : CoreSave;
    if (save())
        PaymentChannel::Acknowledge(pid);
    else
        engine::Debug::LogWarning("Payment " + pid + " was granted but not saved; the channel keeps it");
}
