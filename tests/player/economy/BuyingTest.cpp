// Buying: the charge and the grant in the game's own currency, the items that cost nothing or a video, the
// daily buy limit, resources bought with another currency, the shop price, and the purchases refused.
#include <gtest/gtest.h>

#include <optional>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Attribution.h"
#include "platform/services/PaymentChannel.h"
#include "platform/services/PublisherBridge.h"
#include "player/PlayerController.h"
#include "player/PlayerTestSupport.h"
#include "player/products/ProductsManager.h"
#include "store/ShopModel.h"
#include "store/ads/AdsManager.h"
#include "store/bank/QuickSDKProductShopModel.h"

namespace {

using Price = ItemModel::PriceType;
using engine::services::PaymentChannel;
using engine::services::PublisherBridge;

// Each test sets a balance, a product or a video answer, buys through Buy(), and compares the one
// report with the balances, the inventory, the log and the records kept by the payment, publisher
// and attribution services. Those services, the container and the playing flag are shared by the
// whole process, so the fixture puts them back around a test. A purchase that waits for a video or
// a payment reports on a later frame; its test advances frames and reads last_ instead of the
// value Buy() returned.
class Buying : public qmtest::PlayerWorld {
protected:
    Buying() : qmtest::PlayerWorld("economy") {
        // The container and the service records outlive a test object, so whatever an earlier test
        // left in them is dropped before the controller is fetched.
        InstancesManager::SetContainer(nullptr);
        PaymentChannel::Reset();
        PublisherBridge::Reset();
        engine::services::Attribution::ClearSent();
        player_ = PlayerController::Instance();
    }
    // The ads manager's video list as the start-up sets it (or empty), and the bridge's answer to videos.
    static void Videos(bool available, const char* answer) {
        auto* ads = InstancesManager::AdsManager();
        // ASSERT returns from this helper only; the calling test goes on after a failure here.
        ASSERT_TRUE(ads);
        ads->VideoProvidersPriority = available ? std::vector<std::string>{"QuickSDK"} : std::vector<std::string>{};
        // Runs after the list is assigned, so that it works on the new providers. An empty list is
        // the "no video" case, in which a video item is granted straight away.
        ads->InitProviders();
        PublisherBridge::SetVideoAnswer(answer);
    }
    // The playing flag and the SaveGame hook are put back here and not at the end of a test,
    // because a failed ASSERT leaves the test body early while the fixture is still destroyed.
    ~Buying() override {
        engine::Application::SetPlaying(true);
        ProductsManager::SaveGame = nullptr;
        PaymentChannel::Reset();
        PublisherBridge::Reset();
        engine::services::Attribution::ClearSent();
        InstancesManager::SetContainer(nullptr);
    }

    PlayerInfoModel& Info() { return *player_->PlayerInfo(); }
    int Held(const std::string& path) {
        const auto entry = Inventory()->GetInventoryItem(path);
        return entry ? entry->Count : 0;
    }
    // The purchase's one report; none while it has not come.
    std::optional<bool> Buy(const InventoryModel::Item& item, int count = 1) {
        // Shared between the callback and last_ because the callback may run frames after this
        // function has returned, when a reference to a local would be dangling.
        auto result = std::make_shared<std::optional<bool>>();
        last_ = result;
        player_->BuyItem(
            item,
            [result](bool ok) {
                EXPECT_FALSE(result->has_value()) << "reported twice";
                *result = ok;
            },
            nullptr, count);
        // A copy of the state at this moment: true or false if the report came inside BuyItem,
        // nullopt if the purchase still waits. The copy does not change when the report arrives
        // later.
        return *result;
    }
    // A line of one unit that carries no price; how many units are bought is the separate count
    // given to BuyItem.
    InventoryModel::Item Line(const std::string& path) { return InventoryModel::Item(Item(path), 1); }

    PlayerController* player_ = nullptr;
    // Replaced by each Buy(). A test that follows two purchases at once has to keep its own copy
    // of the earlier pointer.
    std::shared_ptr<std::optional<bool>> last_;
};

// The beetle costs 50 in this world. With 49 coins the purchase is refused and nothing moves; with
// exactly 50 it succeeds and leaves 0, so a balance equal to the price is enough.
TEST_F(Buying, ACoinItemIsChargedThenGrantedOrNotAtAll) {
    const auto beetle = Item("Items.HOTools.Beetle");
    Info().SetCoins(49);
    EXPECT_FALSE(player_->IsEnoughMoney(Line("Items.HOTools.Beetle")));
    EXPECT_EQ(Buy(Line("Items.HOTools.Beetle")), false);
    EXPECT_EQ(Info().Coins(), 49);
    EXPECT_EQ(Held("Items.HOTools.Beetle"), 0);
    EXPECT_EQ(beetle->BoughtCount(), 0);

    Info().SetCoins(50);
    const int crystals = Info().Crystals();
    std::vector<int> granted;
    // Subscribed after the refused attempt, so the list holds the grants of the successful
    // purchase alone.
    player_->OnItemWasBought.Add([&](std::shared_ptr<ItemModel> m, int n) {
        EXPECT_EQ(m, beetle);
        granted.push_back(n);
    });
    EXPECT_EQ(Buy(Line("Items.HOTools.Beetle")), true);
    EXPECT_EQ(Info().Coins(), 0);
    EXPECT_EQ(Held("Items.HOTools.Beetle"), 1);
    EXPECT_EQ(beetle->BoughtCount(), 1);
    EXPECT_EQ(granted, std::vector<int>{1});
    // Crystals appear in the log line as well, and a coin purchase must show the same number
    // before and after.
    const std::string c = std::to_string(crystals);
    EXPECT_TRUE(log_.Contains("Item bought:Items.HOTools.Beetle, Coins before:50, Crystals before:" + c +
                              ", Coins:0, Crystals:" + c));
}

TEST_F(Buying, FreeItemsTouchNoBalanceCouponItemsTakeCouponsAndAFreeItemPricedZeroCannotBeBought) {
    Info().SetCoupons(4);
    const int coins = Info().Coins(), crystals = Info().Crystals();
    // The cases run in order on one balance, so couponsAfter is a running figure: 4 after the free
    // gift, 4 - 3 = 1 after the first box, then 1 for both refusals. Moving a case changes the
    // figures of those after it.
    struct Case {
        const char* path;
        bool buyable;
        int couponsAfter;
    };
    // The box costs 3 coupons: the second is refused with 1 left.
    for (const Case& k : {Case{"Items.Shop.Gift", true, 4}, Case{"Items.Shop.CouponBox", true, 1},
                          Case{"Items.Shop.CouponBox", false, 1}, Case{"Items.Shop.ZeroGift", false, 1}}) {
        // Read afresh for each case because the box comes up twice: its refused second purchase
        // must leave the one already held.
        const int held = Held(k.path);
        EXPECT_EQ(Buy(Line(k.path)), k.buyable) << k.path;
        EXPECT_EQ(Held(k.path), held + (k.buyable ? 1 : 0)) << k.path;
        EXPECT_EQ(Info().Coupons(), k.couponsAfter) << k.path;
    }
    EXPECT_FALSE(player_->IsItemCanBeBought(Line("Items.Shop.ZeroGift")));
    EXPECT_EQ(std::make_tuple(Info().Coins(), Info().Crystals()), std::make_tuple(coins, crystals));
}

// The percentage is the factor less one: 0.8 gives -20%, 1.2 gives 20% with no plus sign, and
// 0.875, exactly -12.5%, is shown as -12%. A factor of 1 adds nothing. Ads and Free show their
// word whatever the factor is.
TEST_F(Buying, ThePriceTextShowsTheFactorOnlyForNumbersAndNamesTheTextsOfOtherKinds) {
    struct Case {
        Price kind;
        int price;
        float coeff;
        bool withInfo;
        std::string text;
    };
    // The expected words are looked up by key and not written out, so the cases hold in whichever
    // language is loaded.
    const auto na = LocalizationManager::GetLocalizedString("ID_Text_NA", false);
    const auto ads = LocalizationManager::GetLocalizedString("ID_Text_Ads", false);
    const auto free = LocalizationManager::GetLocalizedString("ID_Text_Free", false);
    for (const Case& k : {Case{Price::Coins, 80, 0.8f, true, "80 (-20%)"}, Case{Price::Coins, 80, 0.8f, false, "80"},
                          Case{Price::Crystals, 7, 0.875f, true, "7 (-12%)"}, Case{Price::Coins, 9, 1.f, true, "9"},
                          Case{Price::Coins, 12, 1.2f, true, "12 (20%)"}, Case{Price::Money, 5, 0.8f, true, na},
                          Case{Price::Ads, 0, 0.8f, true, ads}, Case{Price::Free, 0, 0.5f, true, free}}) {
        ShopModel::ShopItem entry("Items.HOTools.LightBulb", 1, k.price, k.kind);
        entry.Model = Item("Items.HOTools.LightBulb");
        // No product carries this SKU, so the Money case has no store price to show and falls back
        // to the NA text.
        entry.Model->ProductSKU = "no.such.product";
        entry.PriceCoeff = k.coeff;
        EXPECT_EQ(entry.GetRealPriceString(k.withInfo), k.text) << k.price << " " << k.coeff;
    }
}

TEST_F(Buying, AVideoItemIsGrantedWithoutAVideoOrForAWatchedOneOnly) {
    struct Case {
        const char* what;
        bool available, watched;
        bool result;
        bool adView;
    };
    // A running total over the cases, not a count per case: 1 after the free grant, 2 after the
    // watched video, and still 2 after the skipped one.
    int held = 0;
    for (const Case& k : {Case{"no video", false, true, true, false}, Case{"watched", true, true, true, true},
                          Case{"skipped", true, false, false, false}}) {
        engine::services::Attribution::ClearSent();
        Videos(k.available, k.watched ? "Success" : "Fail");
        // Emptied after Videos(), so that the list compared below holds only what the purchase
        // itself sent.
        PublisherBridge::ClearSent();
        const auto atOnce = Buy(Line("Items.Shop.VideoBulb"));
        if (k.available) {
            EXPECT_FALSE(atOnce.has_value()) << k.what << ": the end comes on a later frame";
            EXPECT_EQ(PublisherBridge::Sent(), (std::vector<std::pair<int, std::string>>{{2, ""}})) << k.what;
            Frames(2);
        }
        // Read through last_, since atOnce was copied before the frames and stays empty for a
        // video purchase.
        EXPECT_EQ(*last_, std::optional<bool>(k.result)) << k.what;
        held += k.result ? 1 : 0;
        EXPECT_EQ(Held("Items.Shop.VideoBulb"), held) << k.what;
        const auto sent = engine::services::Attribution::Sent();
        // An ASSERT because sent[0] is read below, which an empty list would not allow.
        ASSERT_EQ(sent.size(), k.adView ? 1u : 0u) << k.what;
        if (k.adView) {
            EXPECT_EQ(sent[0].kind, "AdView");
            EXPECT_EQ(sent[0].adType, "Rewarded");
            EXPECT_EQ(sent[0].placement, "Buy");
            EXPECT_EQ(sent[0].mediationName, "Appodeal");
        }
    }
}

// A video that cannot start because one is already playing differs from having no provider at all.
// The second case grants the item free, so taking one for the other would give an item away with
// each click during a video.
TEST_F(Buying, AVideoBuyWhileAnotherVideoPlaysIsRefusedNotGrantedFree) {
    Videos(true, "Success");
    EXPECT_FALSE(Buy(Line("Items.Shop.VideoBulb")).has_value());
    // The next Buy() replaces last_, so the first purchase's result is kept here to be read once
    // its video ends.
    const auto first = last_;
    ASSERT_TRUE(InstancesManager::AdsManager()->AdRunning());
    EXPECT_EQ(Buy(Line("Items.Shop.VideoBulb")), false) << "no second video can play now";
    EXPECT_EQ(Held("Items.Shop.VideoBulb"), 0);
    EXPECT_TRUE(log_.Contains("another video is playing"));
    Frames(2);
    EXPECT_EQ(*first, std::optional<bool>(true));
    EXPECT_EQ(Held("Items.Shop.VideoBulb"), 1) << "only the watched video's buy is granted";
}

// The limit in this world is 2. The first purchase only raises the limited count to 1; the second
// reaches the limit, starts the timer and sets that count back to 0, while BoughtCount keeps the
// full total of 2.
TEST_F(Buying, TheSecondOfTwoDailyPurchasesStartsTheBuyLimitTimer) {
    const auto daily = Item("Items.Shop.Daily");
    ASSERT_EQ(Buy(Line("Items.Shop.Daily")), true);
    EXPECT_EQ(daily->LimitedBoughtCount(), 1);
    EXPECT_FALSE(BaseGameController::Instance()->GetTimer("Items.Shop.Daily_BuyLimit"));
    ASSERT_EQ(Buy(Line("Items.Shop.Daily")), true);
    const auto timer = BaseGameController::Instance()->GetTimer("Items.Shop.Daily_BuyLimit");
    ASSERT_TRUE(timer);
    // One day: 24 * 60 * 60 * 1000 ms.
    EXPECT_EQ(timer->DurationMs(), 86400000);
    EXPECT_EQ(daily->GetLinkedTimer("Items.Shop.Daily_BuyLimit"), timer);
    EXPECT_EQ(daily->LimitedBoughtCount(), 0);
    EXPECT_EQ(daily->BoughtCount(), 2);
}

TEST_F(Buying, FiveCoinsBoughtWithCrystalsAreAPurchasedAccrual) {
    const auto coinsItem = Item("Items.Resources.Coins");
    // The entry's own price, 2 crystals, covers the whole purchase. The count of 5 multiplies the
    // coins granted and not the charge, hence +5 coins and -2 crystals below.
    const ShopModel::ShopItem entry(InventoryModel::Item(coinsItem, 1), 2, Price::Crystals);
    const int coins = Info().Coins(), crystals = Info().Crystals();
    std::vector<int> granted;
    player_->OnItemWasBought.Add([&](std::shared_ptr<ItemModel> m, int n) {
        EXPECT_EQ(m, coinsItem);
        granted.push_back(n);
    });
    EXPECT_EQ(Buy(entry, 5), true);
    EXPECT_EQ(Info().Coins(), coins + 5);
    EXPECT_EQ(Info().Crystals(), crystals - 2);
    EXPECT_EQ(granted, std::vector<int>{5});
    bool accrual = false;
    // Other events may be in the list, so it is searched; if several coin accruals are found, the
    // last one decides.
    for (const auto& e : engine::services::Analytics::Sent())
        if (e.isAccrual && e.strings.at("currency") == "Coins")
            accrual = e.floats.at("amount") == 5.f && e.accrual == engine::services::AccrualType::Purchased;
    EXPECT_TRUE(accrual);
}

TEST_F(Buying, TheShopPriceAddsInflationAndTheAmuletsFactorButNeverFallsBelowOne) {
    struct Case {
        int price, bought, limit;
        float inflation, factor;
        int shopPrice;
        float coeff;
        const char* label;
    };
    const auto bulb = Item("Items.HOTools.LightBulb");
    for (const Case& k : {Case{100, 3, 5, 0.1f, 0.8f, 104, 0.8f, "-20%"}, Case{1, 0, 10, 0.f, 0.5f, 1, 1.f, ""},
                          Case{10, 0, 10, 0.f, 0.05f, 1, 0.1f, "-90%"}, Case{0, 0, 10, 0.f, 0.5f, 0, 1.f, ""}}) {
        // One shared model serves all the cases, so each case sets every field it depends on.
        bulb->Price = k.price;
        bulb->MaxBoughtCountLimit = k.limit;
        bulb->InflationCoefficient = k.inflation;
        bulb->SetBoughtCount(k.bought);
        player_->Modifiers()->ShopItemsPrices[ItemModel::ItemType::HOTool] = k.factor;
        const auto entry =
            std::dynamic_pointer_cast<ShopModel::ShopItem>(player_->GetShopModelItem(Line(bulb->GetFullPath())));
        ASSERT_TRUE(entry) << k.price;
        EXPECT_EQ(entry->GetRealPrice(), k.shopPrice) << k.price;
        EXPECT_EQ(entry->GetRealPriceResource(), Price::Coins) << k.price;
        EXPECT_FLOAT_EQ(entry->PriceCoeff, k.coeff) << k.price;
        EXPECT_EQ(entry->DiscountLabel(), k.label) << k.price;
        EXPECT_EQ(entry->Model, bulb);
    }
}

TEST_F(Buying, ARealMoneyItemIsAnsweredByTheOutcomeOfItsOwnOrderOnly) {
    auto* store = ProductsManager::Current();
    ASSERT_TRUE(store);
    // Both products are needed. The item sells pack_small, which the store must know before the
    // purchase, and pack_large lets a second order be open at the same time.
    for (const char* sku : {"pack_small", "pack_large"}) {
        auto entry = std::make_shared<QuickSDKProductShopModel::QuickItem>();
        entry->SKU = sku;
        entry->ID = sku;
        entry->Price = 3.f;
        auto product = std::make_shared<ProductsManager::ProductIdentity>(
            sku, sku, ProductsManager::ProductPurchaseType::Consumable, entry);
        product->SetInfo(store->MakeProductInfo(*entry));
        store->AddProduct(product);
    }
    store->LoadProductsInfo();
    ProductsManager::SaveGame = [] { return true; };
    // Ordered directly at the store, so it belongs to no item purchase. The returned ID is used
    // below to complete this order first.
    const std::string other = store->Buy(store->GetProduct("pack_large"), nullptr);
    EXPECT_EQ(Buy(Line("Items.Shop.Pack")), std::nullopt) << "the payment goes on";
    const auto orders = PublisherBridge::PlacedOrders();
    ASSERT_EQ(orders.size(), 2u);
    // Confirms that the later of the two orders is the item's, since its ID is used below to
    // complete the payment.
    ASSERT_EQ(orders.back().extrasParams, "pack_small");
    ASSERT_TRUE(PublisherBridge::PayResult(other, 0));
    Frames(2);
    EXPECT_EQ(*last_, std::nullopt) << "another product's transaction leaves it waiting";
    ASSERT_TRUE(PublisherBridge::PayResult(orders.back().cpOrderID, 0));
    Frames(2);
    EXPECT_EQ(*last_, std::optional<bool>(true));
    EXPECT_EQ(Held("Items.Shop.Pack"), 0) << "the content comes with the transaction handling, not the report";

    engine::Application::SetPlaying(false);
    EXPECT_EQ(Buy(Line("Items.Shop.Pack")), false) << "no payments in a tool run";
}

TEST_F(Buying, PurchasesThatCannotBeMadeChargeNothingAndSaySo) {
    struct Case {
        const char* what;
        InventoryModel::Item item;
        const char* logged;
    };
    // Each case fails for a different reason. The pack is refused because this test adds no
    // products, so its SKU is unknown to the store.
    const std::vector<Case> cases{
        {"no definition", InventoryModel::Item("Items.HOTools.Nowhere", 1), "Items.HOTools.Nowhere has no definition"},
        {"unknown product", Line("Items.Shop.Pack"), "The store knows no product \"pack_small\""},
        {"negative price", Line("Items.Shop.Broken"), "Items.Shop.Broken: negative price -5"},
    };
    const int coins = Info().Coins(), crystals = Info().Crystals();
    ExpectErrors();
    for (const Case& k : cases) {
        EXPECT_EQ(Buy(k.item), false) << k.what;
        EXPECT_TRUE(log_.Contains(k.logged)) << k.what;
    }
    EXPECT_EQ(std::make_pair(Info().Coins(), Info().Crystals()), std::make_pair(coins, crystals));
    EXPECT_FALSE(player_->IsItemCanBeBought(Line("Items.Shop.Broken")));
    // The whole inventory is checked, so a grant under any path would show.
    EXPECT_TRUE(Inventory()->Items().empty());
}

}  // namespace
