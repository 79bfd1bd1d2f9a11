/*
 * Keeps purchase results in one vector, in the order they were added, and answers lookups by
 * scanning it from the front. AddTransaction decides whether a result is appended, dropped or
 * merged into a known entry, so the remaining methods can rely on its keys: the payment id for
 * consumables, the SKU for the rest. Entries are shared pointers, so what a lookup returns is the
 * stored object itself. Null entries are skipped by the scans and swept out by the removals.
 */
#include "TransactionsHistoryData.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace {
// The same texts as the Status constants of ProductsManager. They are compared letter by letter,
// so the two sets must stay equal or entries stop being found by status.
const std::string Completed = "completed", Initiated = "initiated", Failed = "failed", Cancelled = "cancelled";

// Copies the pointers, not the transactions: a change to a returned entry changes the history,
// while removing entries from the history leaves the returned list intact.
std::vector<TransactionsHistoryData::Entry> WithStatus(const std::vector<TransactionsHistoryData::Entry>& all,
                                                       const std::string& status) {
    std::vector<TransactionsHistoryData::Entry> out;
    for (const auto& t : all)
        if (t && t->Status == status) out.push_back(t);
    return out;
}
}  // namespace

// A subscription wins over consumable: (true, true) is stored as Consumable false, Subscription
// true, and AddTransaction then keys it by SKU.
TransactionsHistoryData::Transaction::Transaction(std::string paymentId, std::string status, std::string sku,
                                                  bool consumable, bool subscription,
                                                  std::shared_ptr<ProductShopModel::Item> data)
    : PaymentID(std::move(paymentId)),
      Status(std::move(status)),
      SKU(std::move(sku)),
      Consumable(consumable && !subscription),
      Subscription(subscription),
      Data(std::move(data)) {}

bool TransactionsHistoryData::Transaction::IsCompleted() const { return Status == Completed; }

std::string TransactionsHistoryData::Transaction::ToString() const {
    const auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    return SKU + ", ID:" + PaymentID + ", Consumable:" + flag(Consumable) + ", Subscription:" + flag(Subscription) +
           ", Status:" + Status;
}

// Two consumables with payment id "A1" leave one entry. A non-consumable added with "A1" and
// later, under the same SKU, with "A2" leaves one entry that carries "A2".
void TransactionsHistoryData::AddTransaction(const Entry& t) {
    if (!t) return;
    // "-1" skips both duplicate checks, so several entries may share it. GetTransaction("-1") then
    // gives the oldest, and RemoveTransaction("-1") removes them all.
    if (t->PaymentID != "-1") {
        if (t->Consumable) {
            if (GetTransaction(t->PaymentID)) return;  // one entry per payment
        } else if (const auto known = GetTransactionBySKU(t->SKU)) {
            // The stored entry is changed in place and `t` is not kept, so whoever holds the
            // stored entry sees the new id.
            known->PaymentID = t->PaymentID;
            return;
        }
    }
    transactions.push_back(t);
}

TransactionsHistoryData::Entry TransactionsHistoryData::GetTransaction(const std::string& paymentId) const {
    for (const auto& t : transactions)
        if (t && t->PaymentID == paymentId) return t;
    return nullptr;
}

TransactionsHistoryData::Entry TransactionsHistoryData::GetTransactionBySKU(const std::string& sku) const {
    for (const auto& t : transactions)
        if (t && t->SKU == sku) return t;
    return nullptr;
}

std::vector<TransactionsHistoryData::Entry> TransactionsHistoryData::GetInitiatedTransactions() const {
    return WithStatus(transactions, Initiated);
}

std::vector<TransactionsHistoryData::Entry> TransactionsHistoryData::GetCompletedTransactions() const {
    return WithStatus(transactions, Completed);
}

void TransactionsHistoryData::RemoveTransaction(const std::string& paymentId) {
    std::erase_if(transactions, [&](const Entry& t) { return !t || t->PaymentID == paymentId; });
}

void TransactionsHistoryData::RemoveTransactionBySKU(const std::string& sku) {
    std::erase_if(transactions, [&](const Entry& t) { return !t || t->SKU == sku; });
}

// Initiated entries and completed non-consumables, subscriptions among them, stay. Once a
// completed consumable is gone, AddTransaction no longer knows its payment id.
void TransactionsHistoryData::CleanUp() {
    std::erase_if(transactions, [](const Entry& t) {
        return !t || (t->IsCompleted() && t->Consumable) || t->Status == Failed || t->Status == Cancelled;
    });
}

void TransactionsHistoryData::Log() const {
    engine::Debug::Log("*** Transactions ***");
    for (const auto& t : transactions)
        if (t) engine::Debug::Log(t->ToString());
    engine::Debug::Log("*** Transactions ***");
}

QM_SERIALIZABLE(TransactionsHistoryData, "TransactionsHistoryData, Quillmere");
QM_SERIALIZABLE(TransactionsHistoryData::Transaction, "TransactionsHistoryData+Transaction, Quillmere");

// The quoted keys name the fields in the saved data, apart from the C++ member names. A changed
// key no longer matches what existing saves hold.
void TransactionsHistoryData::Transaction::Describe(engine::Schema<Transaction>& s) {
    s.Field("PaymentID", &Transaction::PaymentID)
        .Field("Status", &Transaction::Status)
        .Field("SKU", &Transaction::SKU)
        .Field("Consumable", &Transaction::Consumable)
        .Field("Subscription", &Transaction::Subscription)
        .Field("Data", &Transaction::Data);
}

void TransactionsHistoryData::Describe(engine::Schema<TransactionsHistoryData>& s) {
    s.Field("transactions", &TransactionsHistoryData::transactions);
}
