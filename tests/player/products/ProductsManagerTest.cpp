// The products registry without a store behind it: the saved history's rules, transactions and their source
// window, lookups, price texts and the catalogue's selections.
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "gui/windows/ViewController.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerTestSupport.h"
#include "player/products/ProductsManager.h"

namespace {

using Product = ProductsManager::Product;
using Kind = ProductsManager::ProductPurchaseType;

// Exercises the products manager directly, with no payment channel answering. Tests register
// products by hand, feed transactions in with AddNewTransaction, and then look at two separate
// results: the saved history, and the announcements the fixture collects as Heard records. The
// last argument of AddNewTransaction decides whether a transaction is announced, while its status,
// payment id and product kind decide what the history keeps. Price texts and catalogue selections
// are checked on objects built on the spot.
struct Heard {
    std::string status, paymentId, sku;
    ViewController* source;
};

// Creates a manager on its own game object and listens to the static completion event for the
// length of one test.
class Products : public qmtest::PlayerWorld {
protected:
    Products() {
        manager_ = engine::GameObject::Create("ProductsManager")->AddComponent<ProductsManager>();
        listener_ = ProductsManager::OnTransactionComplete.Add(
            [this](std::string status, std::string pid, Product product, ViewController* source) {
                // A transaction without a product is recorded with an empty SKU, so the listener
                // never dereferences null.
                heard_.push_back({status, pid, product ? product->SKU : "", source});
            });
    }
    // The event outlives the fixture and its listener captures this, so the connection must be
    // removed here.
    ~Products() override { ProductsManager::OnTransactionComplete.Remove(listener_); }

    Product Register(const std::string& sku, const std::string& id, Kind kind) {
        auto entry = std::make_shared<ProductShopModel::Item>();
        entry->SKU = sku;
        entry->ID = id;
        auto product = std::make_shared<ProductsManager::ProductIdentity>(sku, id, kind, entry);
        manager_->AddProduct(product);
        // Returns what the registry holds for the SKU, not the object just built; for a SKU
        // already taken that is the earlier product.
        return manager_->GetProduct(sku);
    }
    // Renders the entries in stored order, so one comparison covers SKU, payment id, kind, status
    // and sequence together.
    std::vector<std::string> History() {
        std::vector<std::string> out;
        for (const auto& t : manager_->TransactionsHistory()->transactions) out.push_back(t->ToString());
        return out;
    }

    ProductsManager* manager_ = nullptr;
    std::vector<Heard> heard_;
    engine::Connection listener_{};
    qmtest::LogCapture log_;
};

}  // namespace

TEST_F(Products, TheHistoryKeepsConsumablesPerPaymentAndOtherProductsPerSku) {
    const auto pouch = Register("pack.small", "1", Kind::Consumable);
    const auto sub = Register("SubscriptionV2", "2", Kind::Subscription);
    manager_->AddNewTransaction("completed", "p1", pouch, false);
    manager_->AddNewTransaction("completed", "p1", pouch, false);  // the same payment once
    manager_->AddNewTransaction("completed", "p2", pouch, false);
    manager_->AddNewTransaction("completed", "s1", sub, false);
    manager_->AddNewTransaction("completed", "s2", sub, false);  // one entry, the newer id
    // Cancelled and failed transactions leave no entry, and the failed one does not disturb the
    // subscription's completed entry s2.
    manager_->AddNewTransaction("cancelled", "", pouch, false);
    manager_->AddNewTransaction("failed", "", sub, false);
    manager_->AddNewTransaction("initiated", "-1", sub, false);  // "-1" always appends
    EXPECT_EQ(History(), (std::vector<std::string>{
                             "pack.small, ID:p1, Consumable:True, Subscription:False, Status:completed",
                             "pack.small, ID:p2, Consumable:True, Subscription:False, Status:completed",
                             "SubscriptionV2, ID:s2, Consumable:False, Subscription:True, Status:completed",
                             "SubscriptionV2, ID:-1, Consumable:False, Subscription:True, Status:initiated"}));
    const auto history = manager_->TransactionsHistory();
    // The three completed entries are p1, p2 and s2; with the initiated one the history holds
    // four.
    EXPECT_EQ(history->GetCompletedTransactions().size(), 3u);
    EXPECT_EQ(history->GetInitiatedTransactions().size(), 1u);
    // Of four entries p1 and p2 are removed, which leaves two.
    history->CleanUp();  // completed consumables go; the subscription and the initiated entry stay
    EXPECT_EQ(history->transactions.size(), 2u);
    EXPECT_TRUE(heard_.empty());  // not processed
}

TEST_F(Products, ATransactionCarriesTheBuyingWindowOnceThenTheSourceIsForgotten) {
    const auto pouch = Register("pack.small", "1", Kind::Consumable);
    auto* window = engine::GameObject::Create("Window")->AddComponent<ViewController>();
    // Buy is called here for the window it remembers; the next announced transaction takes that
    // window and clears it.
    manager_->Buy(pouch, window);
    manager_->AddNewTransaction("completed", "p1", pouch, true);
    // The repeated id adds nothing to the history, yet listeners are called again, this time with
    // a null source because the first announcement used it up.
    manager_->AddNewTransaction("completed", "p1", pouch, true);  // recorded once, announced again
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[0].source, window);
    EXPECT_EQ(heard_[1].source, nullptr);
    EXPECT_EQ(manager_->TransactionsHistory()->transactions.size(), 1u);

    manager_->Buy(pouch, window);
    // A failure carries the remembered window just as a completion does, so that window can react,
    // but the history stays at one entry.
    manager_->AddNewTransaction("failed", "", pouch, true);
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_EQ(heard_[2].status, "failed");
    EXPECT_EQ(heard_[2].paymentId, "");
    EXPECT_EQ(heard_[2].source, window);
    EXPECT_EQ(manager_->TransactionsHistory()->transactions.size(), 1u);
}

TEST_F(Products, LookupsKeepTheFirstRegistration) {
    const auto first = Register("pack.a", "7", Kind::Consumable);
    Register("pack.b", "7", Kind::Consumable);  // the same channel id
    // The SKU is taken but the id is new. The whole registration is refused, so id 8 must not
    // become a way to find a product either.
    auto again = std::make_shared<ProductsManager::ProductIdentity>("pack.a", "8");
    manager_->AddProduct(again);
    EXPECT_EQ(manager_->GetProduct("pack.a"), first);
    EXPECT_EQ(manager_->GetProductByID("7"), first);
    EXPECT_FALSE(manager_->GetProductByID("8"));
    EXPECT_FALSE(manager_->GetProduct("pack.none"));
}

TEST_F(Products, PricesReadWithTheCurrencySymbolAndTwoDecimals) {
    struct Case {
        const char* code;
        float price;
        const char* text;
    };
    // Codes match in any letter case, as "usd" shows, and an unknown or empty code falls back to
    // the dollar sign. The amount is padded to two decimals: 12.5 reads "12.50".
    for (const Case& c : {Case{"CNY", 6.f, "¥ 6.00"}, Case{"usd", 0.99f, "$ 0.99"}, Case{"XYZ", 6.f, "$ 6.00"},
                          Case{"", 12.5f, "$ 12.50"}}) {
        ProductInfo info;
        info.CurrencyCode = c.code;
        info.Price = c.price;
        EXPECT_EQ(info.GetFormatPrice(), c.text) << c.code;
    }
    ProductInfo info;
    info.CurrencyCode = "CNY";
    info.Price = 6.f;
    EXPECT_EQ(info.GetFormatPriceOnly(), "6.00");
    EXPECT_EQ(info.GetCurrencySymbol(), "¥");
    // A currency written after the amount.
    for (const auto& [code, data] : LocalizationManager::CurrencyDataTable())
        if (!data.pre) {
            info.CurrencyCode = code;
            // The price is still 6 from above; here the amount comes first, then a space, then the
            // symbol.
            EXPECT_EQ(info.GetFormatPrice(), "6.00 " + data.symbol) << code;
            break;
        }
}

TEST_F(Products, TheCatalogueSelectsByCurrencyAndLeavesUnsoldTextsAlone) {
    ProductShopModel shop;
    for (const auto& [sku, type] : std::vector<std::pair<std::string, ProductShopModel::ProductTypes>>{
             {"c1", ProductShopModel::ProductTypes::Coins},
             {"k1", ProductShopModel::ProductTypes::Crystals},
             {"n1", ProductShopModel::ProductTypes::None},
             {"c2", ProductShopModel::ProductTypes::Coins}}) {
        auto item = shop.CreateNewItem();
        item->SKU = sku;
        item->Type = type;
        item->AssignedItem = "Items.Packs.X";
        // CreateNewItem only builds the entry; it has to be added to the list for the selections
        // to see it.
        shop.items.push_back(item);
    }
    const auto skus = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& i : list) out.push_back(i->SKU);
        return out;
    };
    using Price = ItemModel::PriceType;
    EXPECT_EQ(skus(shop.GetProducts(Price::Coins)), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(skus(shop.GetProducts(Price::Crystals)), (std::vector<std::string>{"k1"}));
    // An entry whose type is None counts as sold for money.
    EXPECT_EQ(skus(shop.GetProducts(Price::Money)), (std::vector<std::string>{"n1"}));
    // These entries are not registered as products, so there is no identity to take a price from
    // and GetString returns its placeholders unchanged.
    EXPECT_FALSE(shop.items[0]->GetProductIdentity());
    EXPECT_EQ(shop.items[0]->GetString("{0} for {1}"), "{0} for {1}");
}

TEST_F(Products, AHistoryOfTheWrongShapeIsLoggedAndReplaced) {
    ExpectErrors();
    // Stores a valid object of another type under the history's name, so the lookup succeeds and
    // only the type is wrong.
    state_->GenericDataStorage()->AddData(TransactionsHistoryData::DataTypeName,
                                          engine::serial::Any(std::make_shared<PaymentsRecord>()));
    // Init still succeeds: the wrong object is logged and an empty history takes its place, so the
    // manager stays usable.
    ASSERT_TRUE(manager_->Init());
    EXPECT_TRUE(log_.Contains("Generic data TransactionsHistoryData has the wrong shape"));
    EXPECT_TRUE(log_.Contains("*** Transactions ***"));
    EXPECT_TRUE(manager_->TransactionsHistory()->transactions.empty());
}
