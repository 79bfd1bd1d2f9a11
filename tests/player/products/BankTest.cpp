// The game controller's bank and promo codes and the player's subscription, over the shipped catalogue.
#include <gtest/gtest.h>

#include "platform/services/PaymentChannel.h"
#include "platform/services/PublisherBridge.h"
#include "player/windows/BoughtWindowViewController.h"
#include "quests/QuestTestSupport.h"

namespace {

using engine::services::PaymentChannel;
using engine::services::PublisherBridge;
using Origin = ResourceAnalytics::ItemType;

// Drives purchases, promo codes and the subscription through the real player and store
// controllers, in a world loaded from the shipped catalogue plus two entries that must not be
// registered. A purchase starts with Buy, which returns an order id; Pay then gives the channel's
// answer and the bridge's result for that id, and Step runs the frames in which the grant reaches
// the player. The channel, the bridge and the save hook are static, so the fixture resets them on
// both sides of a test. Tests that read the player's holdings call StartTown first and compare
// with amounts taken before the action.
class Bank : public questtest::QuestWorld {
protected:
    Bank() {
        PaymentChannel::Reset();
        PublisherBridge::Reset();
        PublisherBridge::SetStoreFile(data_ / "payments.json");
        // The hook is static and its lambda captures this fixture, so the destructor has to clear
        // it; otherwise it would keep pointing at a destroyed object.
        ProductsManager::SaveGame = [this] { return state_->SaveToFile(data_ / "Saves/game.sav"); };
        PatchWorld([](nlohmann::json& world) {
            auto& items = world["nestedData"]["Shop"]["nestedData"]["ChinaProductsShop"]["items"];
            // Has an id but is disabled, while the next entry has no Enabled key and an empty id.
            // Each entry breaks one condition only, so each condition is tested by itself.
            items.push_back({{"SKU", "pack.off"},
                             {"ID", "301"},
                             {"AssignedItem", "Items.Packs.CrystalPouch"},
                             {"Enabled", false},
                             {"Price", 1.0}});
            items.push_back(
                {{"SKU", "pack.noid"}, {"ID", ""}, {"AssignedItem", "Items.Packs.CrystalPouch"}, {"Price", 1.0}});
        });
        Load(questtest::Record("Root", R"({"name":"Root"})"));
    }
    ~Bank() override {
        ProductsManager::SaveGame = nullptr;
        PaymentChannel::Reset();
        PublisherBridge::Reset();
    }
    // The paying player's answer: the SDK's, then the bridge's result.
    static void Pay(const std::string& orderId, bool paid) {
        // An ASSERT here leaves only this helper, not the calling test, which carries on with its
        // own expectations.
        ASSERT_FALSE(orderId.empty());
        ASSERT_TRUE(paid ? PaymentChannel::Succeed(orderId) : PaymentChannel::Cancel(orderId));
        // Result 0 stands for a paid order and 1 for one that was not paid; it has to agree with
        // the channel's answer on the line above.
        ASSERT_TRUE(PublisherBridge::PayResult(orderId, paid ? 0 : 1));
    }
    void StartTown() {
        GC()->Init();
        Player()->Init();
    }
    PlayerController* Player() { return PlayerController::Instance(); }
    ProductsManager* Store() { return ProductsManager::Current(); }
    int Held(const std::string& path) {
        const auto e = Player()->Inventory()->GetInventoryItem(path);
        // A path the inventory does not hold counts as zero, so callers can add the granted amount
        // to an earlier reading without a special case.
        return e ? e->Count : 0;
    }
};

}  // namespace

TEST_F(Bank, EnabledEntriesWithAnIdAreRegisteredWithTheirKind) {
    // StartTown is not called: the catalogue's products must be registered without Init on either
    // controller.
    GC();
    ASSERT_TRUE(Store());
    using Type = ProductsManager::ProductPurchaseType;
    const std::vector<std::pair<std::string, Type>> registered{{"pack.crystals.small", Type::Consumable},
                                                               {"pack.crystals.large", Type::Consumable},
                                                               {"SubscriptionV2", Type::Subscription}};
    for (const auto& [sku, type] : registered) {
        const auto product = Store()->GetProduct(sku);
        ASSERT_TRUE(product) << sku;
        EXPECT_EQ(product->PurchaseType, type) << sku;
        ASSERT_TRUE(product->Data);
    }
    for (const char* sku : {"pack.off", "pack.noid"}) EXPECT_FALSE(Store()->GetProduct(sku)) << sku;
    EXPECT_TRUE(Store()->ProductsLoaded());
}

TEST_F(Bank, ACancelledPaymentChangesNothingAndACompletedOneGrantsThenReportsThePurchase) {
    StartTown();
    const int crystals = Player()->PlayerInfo()->Crystals();
    const int magnets = Held("Items.HOTools.Magnet");
    std::vector<int> crystalsAtPurchase;
    // Records the balance at the moment the event is heard, not just that it came. This is what
    // proves the order: the grant first, then the report.
    GC()->OnNotify.Add([&](engine::serial::Any, GameEventType t) {
        if (t == GameEventType::Purchase) crystalsAtPurchase.push_back(Player()->PlayerInfo()->Crystals());
    });
    const auto chest = Store()->GetProduct("pack.crystals.large");

    Pay(Store()->Buy(chest, nullptr), false);
    // Frames run after the cancelled payment too, so that a grant arriving late would show in the
    // checks below.
    Step(2);
    EXPECT_TRUE(crystalsAtPurchase.empty());
    EXPECT_EQ(Player()->PlayerInfo()->Crystals(), crystals);
    EXPECT_FALSE(Player()->PlayerInfo()->NoAds);

    Pay(Store()->Buy(chest, nullptr), true);
    Step(2);
    EXPECT_EQ(Player()->PlayerInfo()->Crystals(), crystals + 120);
    EXPECT_EQ(Held("Items.HOTools.Magnet"), magnets + 3);
    // One element means one event. Had the balance been 50 at the start, the list would have to be
    // {170}; {50} would mean the event came before the grant.
    EXPECT_EQ(crystalsAtPurchase, std::vector<int>{crystals + 120});
    EXPECT_TRUE(Player()->PlayerInfo()->NoAds);
    ASSERT_TRUE(BoughtWindowViewController::Instance());
    EXPECT_EQ(BoughtWindowViewController::Instance()->ResourceOrigin, Origin::Buy);
}

TEST_F(Bank, PromoLinesOpenOneWindowGrantedAtOnceAndOddLinesAreSkipped) {
    StartTown();
    const int magnets = Held("Items.HOTools.Magnet"), bulbs = Held("Items.HOTools.LightBulb");
    // Four lines, two of them usable: "#save#" names no item, and the Beetle line has a count of
    // 0, below the minimum of 1.
    const std::string text = "Items.HOTools.Magnet 3\nItems.HOTools.LightBulb 1\n#save# 1\nItems.HOTools.Beetle 0\n";
    engine::Debug::SetConsoleEcho(false);

    // The text is the same as in the later call, so the refusal rests on the code alone.
    GameController::ProcessPromoCode("bad code", std::make_shared<const PromoCodeData>(PromoCodeData::Parse(text)));
    EXPECT_EQ(Held("Items.HOTools.Magnet"), magnets);
    EXPECT_FALSE(BoughtWindowViewController::Instance());

    GameController::ProcessPromoCode("Spring-2_x", std::make_shared<const PromoCodeData>(PromoCodeData::Parse(text)));
    engine::Debug::SetConsoleEcho(true);

    EXPECT_TRUE(log_.Contains("PromoCode used: Spring-2_x, data is " + text));
    EXPECT_TRUE(log_.Contains(
        "PromoCode Spring-2_x: the line \"#save#\" names no item with a count of at least 1; it is skipped"));
    auto* window = BoughtWindowViewController::Instance();
    ASSERT_TRUE(window);
    std::vector<std::pair<std::string, int>> shown;
    for (const auto& item : window->Items) shown.emplace_back(item.ItemName, item.Count);
    EXPECT_EQ(shown,
              (std::vector<std::pair<std::string, int>>{{"Items.HOTools.Magnet", 3}, {"Items.HOTools.LightBulb", 1}}));
    EXPECT_EQ(window->ResourceOrigin, Origin::PromoCode);
    // The window is still open here, so the items are granted when it opens and do not wait for
    // its close.
    EXPECT_EQ(Held("Items.HOTools.Magnet"), magnets + 3);
    EXPECT_EQ(Held("Items.HOTools.LightBulb"), bulbs + 1);
}

TEST_F(Bank, TheSubscriptionGrantsThePackAndRunsItsAmulet) {
    StartTown();
    const auto entry = ProductShopModel::Get()->GetProduct("SubscriptionV2");
    ASSERT_TRUE(entry);
    auto info = Player()->PlayerInfo();
    // Energy starts at zero so that the refill to the current maximum can be seen.
    info->SetEnergy(0);
    const int coins = info->Coins(), crystals = info->Crystals();

    Player()->ProcessSubscription(entry);

    EXPECT_EQ(info->Coins(), coins + 1000);
    EXPECT_EQ(info->Crystals(), crystals + 30);
    EXPECT_EQ(info->Energy(), info->GetCurrentMaxEnergy());
    std::shared_ptr<AmuletItemModel> amulet;
    // The amulet is handed back through the argument, which the next lines then use to find its
    // running modifier.
    ASSERT_TRUE(Player()->IsSubscriptionAmuletActive(amulet));
    EXPECT_EQ(amulet->GetFullPath(), "Items.Amulets.Patron");
    const auto modifier = Player()->Modifiers()->GetModifier(amulet.get());
    ASSERT_TRUE(modifier && modifier->LifeTimer);
    EXPECT_GT(modifier->LifeTimer->DurationMs(), 0);  // the channel tells no running time: the amulet's own

    // Its end asks the store again; an ordinary amulet's end does not.
    const int fetches = Player()->SubscriptionFetches();
    PlayerInfoModifiers::Modifier ordinary("Items.Amulets.GoldenCoin");
    // The handler is called directly, so no timer has to run out. The fetch counter tells the two
    // kinds of amulet apart.
    Player()->Modifiers_OnAmuletTimerFinished(&ordinary);
    EXPECT_EQ(Player()->SubscriptionFetches(), fetches);
    Player()->Modifiers_OnAmuletTimerFinished(modifier.get());
    EXPECT_EQ(Player()->SubscriptionFetches(), fetches + 1);
}

TEST_F(Bank, AVisibleLastAmuletIsNotAdded) {
    StartTown();
    // Making the amulet's model visible beforehand withholds only the amulet: the 30 crystals
    // still arrive, while the inventory count stays at 0 and the out argument stays null.
    state_->GetModel<ItemModel>("Items.Amulets.Patron")->SetVisible(true);
    const int crystals = Player()->PlayerInfo()->Crystals();

    Player()->ProcessSubscription(ProductShopModel::Get()->GetProduct("SubscriptionV2"));

    EXPECT_EQ(Player()->PlayerInfo()->Crystals(), crystals + 30);
    std::shared_ptr<AmuletItemModel> amulet;
    EXPECT_FALSE(Player()->IsSubscriptionAmuletActive(amulet));
    EXPECT_FALSE(amulet);
    EXPECT_EQ(Held("Items.Amulets.Patron"), 0);
}
