#pragma once
// The local payment channel: the platform's store of real-money products. The game opens an order for a
// product; the paying player (a test, a tool or the host) completes, fails or cancels it; the outcome is
// reported on a later frame. A completed order stays on the channel's side, kept in its store file, and is
// reported again at every start until the game acknowledges it. Receipts and signatures are opaque texts
// that never reach the log.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

class PaymentChannel {
public:
    enum class Status { Completed, Failed, Cancelled };

    struct Product {
        std::string sku;
        std::string id;
        std::string name;
        float price = 0;
        bool subscription = false;
        // Milliseconds left of a running subscription; 0 when none runs.
        std::int64_t subscriptionRemainingMs = 0;
    };
    struct Order {
        std::string paymentId;
        std::string sku;
        std::string id;
        float price = 0;
    };
    struct Report {
        Status status = Status::Failed;
        Order order;
        std::string receipt;
        std::string signature;
        int frame = 0;  // the frame in which it was settled
    };

    // What the channel sells; replaces the list.
    static void SetCatalog(std::vector<Product> products);
    // Adds a product unless its SKU is sold already (the store console's set-up).
    static void AddProduct(Product product);
    static std::optional<Product> FindProduct(const std::string& sku);
    static void SetSubscriptionRemaining(const std::string& sku, std::int64_t ms);

    // Opens an order and returns its payment id; "" when the channel does not sell the SKU.
    static std::string OpenOrder(const std::string& sku, const std::string& id, float price);
    static std::vector<Order> OpenOrders();
    // Settles an open order; false for an unknown or already settled payment id. A completion is written to
    // the store file before it is reported.
    static bool Complete(const std::string& paymentId);
    static bool Fail(const std::string& paymentId);
    static bool Cancel(const std::string& paymentId);
    // A report as the platform would send it, whatever it names (a forged or repeated one in tests).
    static void Deliver(Report report);

    // The reports settled before the current frame, oldest first; each is handed out once per run.
    static std::vector<Report> TakeReports();
    // The completion is done with: it leaves the store file and is never reported again.
    static void Acknowledge(const std::string& paymentId);
    // Completions not yet acknowledged.
    static std::vector<Order> Unacknowledged();

    // Where unacknowledged completions survive a restart; reading it queues them for reporting again. ""
    // keeps them in memory only. A file that cannot be read is logged and left in place.
    static void SetStoreFile(std::string path);
    static const std::string& StoreFile();

    // Forgets everything held in memory (the store file stays).
    static void Reset();
};

}  // namespace engine::services
