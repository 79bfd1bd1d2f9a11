// The immediate-buy offer over the shipped catalogue: the pack chosen for a shortfall, the window's texts and
// the purchase it starts at once, the bank for a player who has paid before, and every way out leading to
// the bank.
#include <gtest/gtest.h>

#include "platform/services/Analytics.h"
#include "platform/services/PaymentChannel.h"
#include "platform/services/PublisherBridge.h"
#include "platform/ui/input/UIEventListener.h"
#include "quests/QuestTestSupport.h"
#include "store/bank/BankWindowStarter.h"
#include "store/bank/QuickSDKProductsManager.h"
#include "store/offers/ImmediateBuyOfferViewController.h"
#include "store/shop/BuyButton.h"

namespace {

using engine::services::PaymentChannel;
using engine::services::PublisherBridge;
using Price = ItemModel::PriceType;
using State = ViewController::WindowState;
// The item the player lacks funds for. Analytics names it by the last part of this path,
// "SpareKey".
const std::string Ticket = "Items.Keys.SpareKey";

// Fixture with a running shop and a recorder in place of the bank. The bank hook is a static
// member, so the original is saved before the constructor's body replaces it and put back in the
// destructor.
class ImmediateBuyOffer : public questtest::QuestWorld {
protected:
    ImmediateBuyOffer() : savedBank_(BankWindowStarter::showBank) {
        PaymentChannel::Reset();
        PublisherBridge::Reset();
        PublisherBridge::SetStoreFile(data_ / "payments.json");
        ProductsManager::SaveGame = [this] { return state_->SaveToFile(data_ / "Saves/game.sav"); };
        Copy("GUI/Shop/ImmediateBuyOfferWindow.json");
        // Notes who asked for the bank and for which currency, then returns bankWindow_, which is
        // null unless a test sets it.
        BankWindowStarter::showBank = [this](ViewController* parent, Price currency) -> ViewController* {
            banks_.push_back({parent, currency});
            return bankWindow_;
        };
    }
    ~ImmediateBuyOffer() override {
        BankWindowStarter::showBank = savedBank_;
        ProductsManager::SaveGame = nullptr;
        PaymentChannel::Reset();
        PublisherBridge::Reset();
    }
    // The patch has to be applied before Load, which builds the shop from the changed world.
    // Messages and events of the start-up are cleared last, so a test begins with empty lists.
    void Start(const std::function<void(nlohmann::json&)>& patch = nullptr) {
        if (patch) PatchWorld(patch);
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GC()->Init();
        PlayerController::Instance()->Init();
        Step(3);  // the SDK is ready and the login is made
        PublisherBridge::ClearSent();
        engine::services::Analytics::ClearSent();
    }
    // Builds the shop entry the player could not afford. The model comes from the loaded state, so
    // Start must have run.
    std::shared_ptr<ShopModel::ShopItem> Needed(int price, Price kind) {
        auto entry = std::make_shared<ShopModel::ShopItem>(Ticket, 1, price, kind);
        entry->Model = state_->GetModel<ItemModel>(Ticket);
        return entry;
    }
    // Uses the same entry point as the game. The cast gives null when that call returns the bank
    // or nothing instead of an offer window.
    ImmediateBuyOfferViewController* Open(std::shared_ptr<ShopModel::ShopItem> needed) {
        auto* w = dynamic_cast<ImmediateBuyOfferViewController*>(
            ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(nullptr, needed));
        if (w) StepUntil([&] { return w->State() == State::Visible; });
        return w;
    }
    // The status of each "ImmediateBuy" event, with its other parameters checked.
    std::vector<std::string> Statuses(const std::string& productType) {
        std::vector<std::string> out;
        for (const auto& e : engine::services::Analytics::Sent()) {
            if (e.name != ImmediateBuyOfferViewController::AnalyticsEvent) continue;
            std::vector<std::string> texts;
            // Parameters that are not text are skipped, so the positions below count the text
            // ones: parent, product type, needed item, status.
            for (const auto& p : e.parameters)
                if (const auto* s = std::get_if<std::string>(&p.value)) texts.push_back(p.key + "=" + *s);
            EXPECT_EQ(texts.size(), 4u);
            // A failed EXPECT does not stop the function, so this keeps the indexing below within
            // the vector.
            if (texts.size() != 4u) continue;
            EXPECT_EQ(texts[0], "Parent=Root");
            EXPECT_EQ(texts[1], "ProductType=" + productType);
            EXPECT_EQ(texts[2], "NeededItem=SpareKey");
            // Cuts the key off, so "Status=Show" becomes "Show".
            out.push_back(texts[3].substr(std::string("Status=").size()));
        }
        return out;
    }
    // Either state counts, since a window that was just told to close may still be playing its
    // hide.
    static bool Closing(ViewController* w) { return w->State() == State::Hiding || w->State() == State::Hidden; }

    struct BankCall {
        ViewController* parent;
        Price currency;
    };
    std::vector<BankCall> banks_;
    ViewController* bankWindow_ = nullptr;
    decltype(BankWindowStarter::showBank) savedBank_;
};

}  // namespace

// Tries prices on both sides of a pack's size, since a pack that gives exactly the shortfall is
// not enough.
TEST_F(ImmediateBuyOffer, TheSmallestPackGivingMoreThanTheShortfallElseTheSmallest) {
    Start();
    auto info = PlayerController::Instance()->PlayerInfo();
    info->SetCoins(100);
    info->SetCrystals(5);
    // The shipped packs: coins 600 and 3500, crystals 20 and 120.
    struct Case {
        int price;
        Price kind;
        std::string sku;
    };
    // With 100 coins, 699 leaves 599 to find and the pack of 600 covers it; 700 leaves exactly
    // 600, so the choice moves to 3500; 9000 leaves 8900, which no pack exceeds, so the smallest
    // is taken. With 5 crystals, 24 leaves 19 and the pack of 20 does, while 25 leaves 20 and
    // needs the pack of 120.
    for (const Case& c :
         {Case{699, Price::Coins, "pack.coins.small"}, Case{700, Price::Coins, "pack.coins.large"},
          Case{9000, Price::Coins, "pack.coins.small"}, Case{24, Price::Crystals, "pack.crystals.small"},
          Case{25, Price::Crystals, "pack.crystals.large"}}) {
        const auto chosen = ImmediateBuyOfferViewController::ChooseProduct(*Needed(c.price, c.kind));
        ASSERT_TRUE(chosen) << c.price;
        EXPECT_EQ(chosen->SKU, c.sku) << c.price;
    }
    // A free price has no balance to set against it, so nothing is taken off the 50.
    EXPECT_EQ(ImmediateBuyOfferViewController::Shortfall(*Needed(50, Price::Free)), 50) << "the full price";
}

TEST_F(ImmediateBuyOffer, TheOfferShowsThePackAndBuysItAtOnceAndTheBackKeyLeadsToTheBank) {
    Start();
    PlayerController::Instance()->PlayerInfo()->SetCoins(100);
    // 700 less the 100 owned leaves 600, the edge at which the small pack no longer does.
    auto* w = Open(Needed(700, Price::Coins));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TypeInfo->GetGroup() + "/" + w->TypeInfo->GetName(), "Shop/ImmediateBuyOfferWindow");
    ASSERT_TRUE(w->product);
    EXPECT_EQ(w->product->SKU, "pack.coins.large");
    EXPECT_EQ(ImmediateBuyOfferViewController::Shortfall(*w->neededItem), 600);
    EXPECT_EQ(ImmediateBuyOfferViewController::PackCount(*w->product), 3500);
    // The test tables hold no texts: a missing text shows its id.
    EXPECT_EQ(w->title.Get(w)->text(), "#ID_Text_ImmediateBuyWindow_Title_Coins#");
    EXPECT_EQ(w->amount.Get(w)->text(), "#ID_Text_ImmediateBuyWindow_Amount_Coins#");
    EXPECT_EQ(w->price.Get(w)->text(),
              ProductsManager::Current()->GetProduct("pack.coins.large")->info->GetFormatPrice());
    // The window holds a picture for both currencies and shows the one the pack gives.
    EXPECT_TRUE(w->coins.Get(w)->activeSelf());
    EXPECT_FALSE(w->crystals.Get(w)->activeSelf());

    // Nothing was clicked: the order is already waiting because the window places it itself on
    // being shown.
    const auto waiting = PaymentChannel::WaitingOrders();
    ASSERT_EQ(waiting.size(), 1u) << "the purchase starts once the window is shown";
    EXPECT_EQ(waiting[0].goodsID, "112");
    ASSERT_TRUE(PaymentChannel::Cancel(waiting[0].cpOrderID));
    Step(2);
    EXPECT_EQ(w->State(), State::Visible) << "a cancelled purchase leaves the offer open";
    // "Buy" follows "Show" without a click, and the cancelled purchase adds its own status as the
    // third.
    EXPECT_EQ(Statuses("Coins"), (std::vector<std::string>{"Show", "Buy", "cancelled"}));
    EXPECT_TRUE(banks_.empty());

    w->OnBackButton();
    ASSERT_EQ(banks_.size(), 1u);
    // Leaving the offer opens the bank with no currency to scroll to, unlike the direct route of a
    // player who has paid, which passes the needed one.
    EXPECT_EQ(banks_[0].currency, Price::None);
    EXPECT_TRUE(Closing(w));
    EXPECT_EQ(Statuses("Coins").back(), "Close");
}

// Both buttons close the offer and open the bank once; they differ in whether a "Close" status is
// sent.
TEST_F(ImmediateBuyOffer, TheCloseButtonReportsTheCloseAndTheBankButtonDoesNot) {
    Start();
    PlayerController::Instance()->PlayerInfo()->SetCoins(0);
    for (const bool bankButton : {false, true}) {
        banks_.clear();
        engine::services::Analytics::ClearSent();
        auto* w = Open(Needed(10, Price::Coins));
        ASSERT_TRUE(w);
        auto* button = (bankButton ? w->bankButton : w->close).Get(w);
        ASSERT_TRUE(button);
        // Raised through the listener, as a real click arrives, so the test also covers the window
        // having hooked up its buttons.
        engine::ui::UIEventListener::Get(button)->onClick.Raise(button);
        EXPECT_EQ(banks_.size(), 1u) << bankButton;
        EXPECT_TRUE(Closing(w)) << bankButton;
        // The bank button adds no status, so the last one remains the "Buy" of the purchase
        // started on showing.
        EXPECT_EQ(Statuses("Coins").back(), bankButton ? "Buy" : "Close");
        // Lets the first window finish closing before the second pass opens its own.
        Step(30);
    }
}

TEST_F(ImmediateBuyOffer, APlayerWhoHasPaidBeforeGoesToTheBankScrolledToTheNeededCurrency) {
    Start();
    auto* store = ProductsManager::Current();
    ASSERT_TRUE(store);
    // A completed transaction in the history is what makes this a player who has paid before.
    store->TransactionsHistory()->AddTransaction(std::make_shared<TransactionsHistoryData::Transaction>(
        "p1", ProductsManager::StatusCompleted, "pack.coins.small", true, false, nullptr));
    // A plain window is handed out by the hook, so comparing pointers shows that the caller gets
    // the bank's own window back.
    auto* bank = engine::GameObject::Create("Bank")->AddComponent<ViewController>();
    bankWindow_ = bank;
    EXPECT_EQ(ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(nullptr, Needed(5000, Price::Coins)), bank);
    ASSERT_EQ(banks_.size(), 1u);
    EXPECT_EQ(banks_[0].parent, nullptr);
    EXPECT_EQ(banks_[0].currency, Price::Coins);
    // No order was placed, which together with the empty status list shows that the offer was
    // skipped and not opened and closed again.
    EXPECT_TRUE(PaymentChannel::WaitingOrders().empty());
    EXPECT_TRUE(Statuses("Coins").empty()) << "no offer window";

    // Without a bank in the build the request is logged and nothing opens.
    BankWindowStarter::showBank = nullptr;
    EXPECT_EQ(ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(nullptr, Needed(5000, Price::Coins)), nullptr);
    EXPECT_TRUE(log_.Contains("Bank: no bank window in this build"));
}

TEST_F(ImmediateBuyOffer, WithoutAPackOfTheCurrencyTheOfferTurnsIntoTheBank) {
    Start([](nlohmann::json& world) {
        auto& items = world["nestedData"]["Shop"]["nestedData"]["ChinaProductsShop"]["items"];
        nlohmann::json kept = nlohmann::json::array();
        // Drops the entries of Type 1, after which no coin pack is left for the offer to choose.
        for (const auto& entry : items)
            if (entry["Type"] != 1) kept.push_back(entry);
        items = kept;
    });
    // Open() is not used here because it waits for the window to be visible, while this one gives
    // way to the bank and closes.
    auto* w = dynamic_cast<ImmediateBuyOfferViewController*>(
        ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(nullptr, Needed(700, Price::Coins)));
    ASSERT_TRUE(w);
    // The window is still made without a product; it is during the following steps that it turns
    // to the bank.
    EXPECT_FALSE(w->product);
    StepUntil([&] { return !banks_.empty(); });
    ASSERT_EQ(banks_.size(), 1u);
    EXPECT_EQ(banks_[0].currency, Price::None);
    EXPECT_TRUE(Closing(w));
    // With no pack chosen there is nothing to buy, so the purchase that normally starts on showing
    // must not happen.
    EXPECT_TRUE(PaymentChannel::WaitingOrders().empty());
}

TEST_F(ImmediateBuyOffer, TheBuyButtonsShortFundsOpenTheOffer) {
    Start();
    PlayerController::Instance()->PlayerInfo()->SetCoins(0);
    // The test sets nothing here, so a filled hook shows that the offer has attached itself to the
    // buy button.
    ASSERT_TRUE(BuyButton::showImmediateBuyOffer);
    BuyButton::showImmediateBuyOffer(Needed(10, Price::Coins), nullptr);
    // A waiting order means the whole chain ran: the hook opened the offer, the window was shown
    // and it started the purchase.
    EXPECT_TRUE(StepUntil([] { return !PaymentChannel::WaitingOrders().empty(); }));
    EXPECT_EQ(Statuses("Coins"), (std::vector<std::string>{"Show", "Buy"}));
}
