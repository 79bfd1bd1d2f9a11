#include "PaymentChannel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"

namespace engine::services {

namespace {

struct Settled {
    PaymentChannel::Report report;
    bool reported = false;
};

struct State {
    std::recursive_mutex mutex;
    std::vector<PaymentChannel::Product> catalog;
    std::vector<PaymentChannel::Order> open;
    std::vector<Settled> settled;
    // Completed and not acknowledged, in completion order: what the store file holds.
    std::vector<PaymentChannel::Report> kept;
    std::string storeFile;
    std::uint64_t counter = 0;
};

State& S() {
    static State s;
    return s;
}

std::string NewPaymentId() {
    // Unique across restarts: the wall clock, a per-process random part and a counter.
    static const std::uint32_t salt = std::random_device{}();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return "pay-" + std::to_string(ms) + "-" + std::to_string(salt) + "-" + std::to_string(++S().counter);
}

nlohmann::json ToJson(const PaymentChannel::Report& r) {
    return {{"paymentId", r.order.paymentId}, {"sku", r.order.sku},   {"id", r.order.id},
            {"price", r.order.price},         {"receipt", r.receipt}, {"signature", r.signature}};
}

void WriteStore() {
    auto& s = S();
    if (s.storeFile.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : s.kept) list.push_back(ToJson(r));
    std::string error;
    if (!files::WriteAtomic(s.storeFile, list.dump(), &error))
        Debug::LogError("Payment channel: the store file " + s.storeFile + " could not be written: " + error);
}

int Frame() { return Time::frameCount(); }

bool Settle(const std::string& paymentId, PaymentChannel::Status status) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    const auto at = std::find_if(s.open.begin(), s.open.end(),
                                 [&](const PaymentChannel::Order& o) { return o.paymentId == paymentId; });
    if (at == s.open.end()) return false;
    PaymentChannel::Report report;
    report.status = status;
    report.order = *at;
    report.frame = Frame();
    if (status == PaymentChannel::Status::Completed) {
        report.receipt = "receipt:" + paymentId;
        report.signature = "signed:" + paymentId;
        s.kept.push_back(report);
        WriteStore();
    }
    s.open.erase(at);
    s.settled.push_back({std::move(report), false});
    return true;
}

}  // namespace

void PaymentChannel::SetCatalog(std::vector<Product> products) {
    std::lock_guard lock(S().mutex);
    S().catalog = std::move(products);
}

void PaymentChannel::AddProduct(Product product) {
    std::lock_guard lock(S().mutex);
    for (const auto& p : S().catalog)
        if (p.sku == product.sku) return;
    S().catalog.push_back(std::move(product));
}

std::optional<PaymentChannel::Product> PaymentChannel::FindProduct(const std::string& sku) {
    std::lock_guard lock(S().mutex);
    for (const auto& p : S().catalog)
        if (p.sku == sku) return p;
    return std::nullopt;
}

void PaymentChannel::SetSubscriptionRemaining(const std::string& sku, std::int64_t ms) {
    std::lock_guard lock(S().mutex);
    for (auto& p : S().catalog)
        if (p.sku == sku) p.subscriptionRemainingMs = ms;
}

std::string PaymentChannel::OpenOrder(const std::string& sku, const std::string& id, float price) {
    if (!FindProduct(sku)) return {};
    std::lock_guard lock(S().mutex);
    Order order{NewPaymentId(), sku, id, price};
    S().open.push_back(order);
    return order.paymentId;
}

std::vector<PaymentChannel::Order> PaymentChannel::OpenOrders() {
    std::lock_guard lock(S().mutex);
    return S().open;
}

bool PaymentChannel::Complete(const std::string& paymentId) { return Settle(paymentId, Status::Completed); }
bool PaymentChannel::Fail(const std::string& paymentId) { return Settle(paymentId, Status::Failed); }
bool PaymentChannel::Cancel(const std::string& paymentId) { return Settle(paymentId, Status::Cancelled); }

void PaymentChannel::Deliver(Report report) {
    std::lock_guard lock(S().mutex);
    report.frame = Frame();
    S().settled.push_back({std::move(report), false});
}

std::vector<PaymentChannel::Report> PaymentChannel::TakeReports() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    const int now = Frame();
    std::vector<Report> out;
    for (auto& entry : s.settled) {
        if (entry.reported || entry.report.frame >= now) continue;
        entry.reported = true;
        out.push_back(entry.report);
    }
    std::erase_if(s.settled, [](const Settled& e) { return e.reported; });
    return out;
}

void PaymentChannel::Acknowledge(const std::string& paymentId) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    const auto before = s.kept.size();
    std::erase_if(s.kept, [&](const Report& r) { return r.order.paymentId == paymentId; });
    if (s.kept.size() != before) WriteStore();
}

std::vector<PaymentChannel::Order> PaymentChannel::Unacknowledged() {
    std::lock_guard lock(S().mutex);
    std::vector<Order> out;
    for (const auto& r : S().kept) out.push_back(r.order);
    return out;
}

void PaymentChannel::SetStoreFile(std::string path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.storeFile = std::move(path);
    s.kept.clear();
    if (s.storeFile.empty() || !files::Exists(s.storeFile)) return;
    const auto text = files::ReadAll(s.storeFile);
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(text.value_or(""));
        if (!list.is_array()) throw std::runtime_error("not a list");
        for (const auto& e : list) {
            Report r;
            r.status = Status::Completed;
            r.order = {e.at("paymentId").get<std::string>(), e.at("sku").get<std::string>(),
                       e.at("id").get<std::string>(), e.at("price").get<float>()};
            r.receipt = e.value("receipt", "");
            r.signature = e.value("signature", "");
            s.kept.push_back(r);
        }
    } catch (const std::exception& e) {
        Debug::LogError("Payment channel: the store file " + s.storeFile + " cannot be read (" + e.what() +
                        "); it is left as it is");
        s.kept.clear();
        s.storeFile.clear();  // never overwrite what could not be read
        return;
    }
    // Redelivered at the next frame, as the platform does after a restart.
    for (auto r : s.kept) {
        r.frame = Frame();
        s.settled.push_back({std::move(r), false});
    }
}

const std::string& PaymentChannel::StoreFile() { return S().storeFile; }

void PaymentChannel::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.catalog.clear();
    s.open.clear();
    s.settled.clear();
    s.kept.clear();
    s.storeFile.clear();
}

}  // namespace engine::services
