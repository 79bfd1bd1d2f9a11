#pragma once
// The saved history of real-money results ("TransactionsHistoryData" in the generic data). Consumables are
// kept once per payment id, other products once per SKU; failed and cancelled results are never added.
#include <memory>
#include <string>
#include <vector>

#include "ProductShopModel.h"
#include "platform/serial/Schema.h"

class TransactionsHistoryData {
public:
    static inline const std::string DataTypeName = "TransactionsHistoryData";

    class Transaction {
    public:
        Transaction() = default;
        // Consumable and subscription follow the purchase type (a subscription is never consumable).
        Transaction(std::string paymentId, std::string status, std::string sku, bool consumable, bool subscription,
                    std::shared_ptr<ProductShopModel::Item> data);
        std::string PaymentID, Status, SKU;
        bool Consumable = false;
        bool Subscription = false;
        std::shared_ptr<ProductShopModel::Item> Data;  // the catalogue entry, saved with its type name

        bool IsCompleted() const;
        // "SKU, ID:pid, Consumable:True, Subscription:False, Status:completed"
        std::string ToString() const;

        static void Describe(engine::Schema<Transaction>& s);
    };
    using Entry = std::shared_ptr<Transaction>;

    std::vector<Entry> transactions;

    // Payment id "-1" always appends; a consumable whose payment id is known is dropped; any other product
    // whose SKU is known only takes the new payment id.
    void AddTransaction(const Entry& t);
    // The first match, or null.
    Entry GetTransaction(const std::string& paymentId) const;
    Entry GetTransactionBySKU(const std::string& sku) const;
    std::vector<Entry> GetInitiatedTransactions() const;
    std::vector<Entry> GetCompletedTransactions() const;
    // Every match goes.
    void RemoveTransaction(const std::string& paymentId);
    void RemoveTransactionBySKU(const std::string& sku);
    // Drops completed consumables, failed and cancelled entries.
    void CleanUp();
    void Log() const;

    static void Describe(engine::Schema<TransactionsHistoryData>& s);
};
