#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "player/PlayerTestSupport.h"
#include "player/products/ProductsManager.h"

namespace {

using engine::services::PaymentChannel;
using Product = ProductsManager::Product;

struct Heard {
    std::string status, paymentId, sku;
};

class Products : public qmtest::PlayerWorld {
protected:
    Products() {
        PaymentChannel::Reset();
        PaymentChannel::SetStoreFile(StoreFile());
        manager_ = engine::GameObject::Create("ProductsManager")->AddComponent<ProductsManager>();
        ProductsManager::SaveGame = [this] { return saveWorks_ && state_->SaveToFile(data_ / "Saves/game.sav"); };
        listener_ = ProductsManager::OnTransactionComplete.Add(
            [this](std::string status, std::string pid, Product product, ViewController*) {
                heard_.push_back({status, pid, product ? product->SKU : ""});
            });
        verifiedListener_ = ProductsManager::OnPurchaseVerified.Add(
            [this](Product, std::string, std::string pid, std::string receipt, std::string) {
                verified_.push_back({pid, receipt});
            });
        Register("pack.small", "1", 6.f);
        Register("pack.large", "2", 30.f);
        manager_->LoadProductsInfo();
    }
    ~Products() override {
        ProductsManager::OnTransactionComplete.Remove(listener_);
        ProductsManager::OnPurchaseVerified.Remove(verifiedListener_);
        ProductsManager::SaveGame = nullptr;
        PaymentChannel::Reset();
    }

    std::string StoreFile() { return data_ / "payments.json"; }
    void Register(const std::string& sku, const std::string& id, float price) {
        auto entry = std::make_shared<ProductShopModel::Item>();
        entry->SKU = sku;
        entry->ID = id;
        entry->Price = price;
        manager_->AddProduct(std::make_shared<ProductsManager::ProductIdentity>(
            sku, id, ProductsManager::ProductPurchaseType::Consumable, entry));
    }
    std::string Buy(const std::string& sku) { return manager_->Buy(manager_->GetProduct(sku), nullptr); }

    ProductsManager* manager_ = nullptr;
    std::vector<Heard> heard_;
    bool saveWorks_ = true;
    engine::Connection listener_{}, verifiedListener_{};
    std::vector<std::pair<std::string, std::string>> verified_;  // (payment id, receipt) of verified completions
    qmtest::LogCapture log_;
};

}  // namespace

TEST_F(Products, OutcomesArriveOnALaterFrameAndACompletionIsAcknowledgedAfterTheSave) {
    const std::string bought = Buy("pack.small"), cancelled = Buy("pack.large"), failed = Buy("pack.small");
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(manager_->Record()->OpenOrders.size(), 3u);

    ASSERT_TRUE(PaymentChannel::Complete(bought));
    ASSERT_TRUE(PaymentChannel::Cancel(cancelled));
    ASSERT_TRUE(PaymentChannel::Fail(failed));
    EXPECT_FALSE(PaymentChannel::Complete(bought));  // settled already
    manager_->ProcessReports();
    EXPECT_TRUE(heard_.empty());  // the same frame

    Frames(2);
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_EQ(heard_[0].status, "completed");
    EXPECT_EQ(heard_[0].paymentId, bought);
    EXPECT_EQ(heard_[0].sku, "pack.small");
    EXPECT_EQ(heard_[1].status, "cancelled");
    EXPECT_EQ(heard_[2].status, "failed");
    EXPECT_TRUE(manager_->Record()->OpenOrders.empty());
    EXPECT_EQ(manager_->Record()->GrantedPaymentIds, std::vector<std::string>{bought});
    EXPECT_TRUE(PaymentChannel::Unacknowledged().empty());
    // Only the completion is verified, with its receipt for the attribution service.
    ASSERT_EQ(verified_.size(), 1u);
    EXPECT_EQ(verified_[0].first, bought);
    EXPECT_FALSE(verified_[0].second.empty());
}

TEST_F(Products, ForgedMismatchedAndRepeatedCompletionsAreNotGranted) {
    const std::string first = Buy("pack.small");
    ASSERT_TRUE(PaymentChannel::Complete(first));
    Frames(2);
    ASSERT_EQ(heard_.size(), 1u);
    heard_.clear();

    const std::string open = Buy("pack.large");
    const auto report = [](const std::string& pid, const std::string& sku, const std::string& id, float price) {
        PaymentChannel::Report r;
        r.status = PaymentChannel::Status::Completed;
        r.order = {pid, sku, id, price};
        r.receipt = "secret-receipt";
        r.signature = "secret-signature";
        return r;
    };
    PaymentChannel::Deliver(report("pay-forged", "pack.large", "2", 30.f));  // no such order
    PaymentChannel::Deliver(report(open, "pack.large", "2", 0.01f));         // another price
    PaymentChannel::Deliver(report(open, "pack.small", "1", 6.f));           // another product
    PaymentChannel::Deliver(report(open, "pack.unknown", "9", 30.f));        // not registered
    PaymentChannel::Deliver(report(first, "pack.small", "1", 6.f));          // granted before
    Frames(2);

    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(verified_.size(), 1u) << "forged, mismatched and repeated completions are not verified";
    EXPECT_EQ(manager_->Record()->GrantedPaymentIds, std::vector<std::string>{first});
    for (const auto& line : log_.Messages()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("receipt:"), std::string::npos) << line;
    }
    // The real completion of the open order still goes through.
    ASSERT_TRUE(PaymentChannel::Complete(open));
    Frames(2);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].paymentId, open);
}

TEST_F(Products, AnUnacknowledgedCompletionComesBackAfterARestartAndIsGrantedOnce) {
    saveWorks_ = false;  // the grant never reaches the disk
    const std::string pid = Buy("pack.small");
    saveWorks_ = true;
    ASSERT_TRUE(state_->SaveToFile(data_ / "Saves/game.sav"));  // the order is in the save
    saveWorks_ = false;
    ASSERT_TRUE(PaymentChannel::Complete(pid));
    Frames(2);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(PaymentChannel::Unacknowledged().size(), 1u);

    // Restart from the save that holds the order but not the grant.
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    state_ = std::make_shared<QuillmereCGS>();
    ASSERT_TRUE(state_->LoadFromFile(data_ / "Saves/game.sav", false));
    PaymentChannel::Reset();
    PaymentChannel::SetStoreFile(StoreFile());
    saveWorks_ = true;
    heard_.clear();
    Frames(2);
    ASSERT_EQ(heard_.size(), 1u);  // granted again: the first grant was lost with the process
    EXPECT_EQ(heard_[0].paymentId, pid);
    EXPECT_TRUE(PaymentChannel::Unacknowledged().empty());

    // A redelivery of what the save already holds is only acknowledged.
    PaymentChannel::Reset();
    PaymentChannel::SetStoreFile(StoreFile());
    heard_.clear();
    Frames(2);
    EXPECT_TRUE(heard_.empty());
}
