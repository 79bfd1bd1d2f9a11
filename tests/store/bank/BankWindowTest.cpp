// The bank over the shipped catalogue: how it opens (offline, twice, scrolled to the coins), which product each
// cell sells, what a purchase reports and how often, the offer cell's choice, and the ways in from the
// immediate-buy offer, the inventory's currency icons and the bank message.
#include <gtest/gtest.h>

#include "gui/common/MessageBoxViewController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "store/bank/BankMessageBox.h"
#include "store/bank/BankViewController.h"
#include "store/bank/BankWindowStarter.h"
#include "store/offers/ImmediateBuyOfferViewController.h"
#include "store/offers/SmartOffersTestSupport.h"
#include "store/pads/ResourcesPadViewController.h"

namespace {

using engine::services::Analytics;
using engine::services::PaymentChannel;
using engine::services::PublisherBridge;
using Price = ItemModel::PriceType;
using State = ViewController::WindowState;

// Adds to the offers fixture what the bank needs: its window and pad templates and a save hook
// that writes into the test's own folder. The constructor does not start the world; each test
// calls Begin, which can alter the world's data first.
class BankWindow : public offertest::SmartOffersChain {
protected:
    BankWindow() {
        for (const char* f : {"GUI/Bank/BankWindow.json", "GUI/MainInterface/ResourcesPad.json"}) Copy(f);
        ProductsManager::SaveGame = [this] { return state_->SaveToFile(data_ / "Saves/game.sav"); };
    }
    ~BankWindow() override {
        // The save hook captured this fixture and is reached through a static, so it must be
        // cleared before the fixture is gone. The no-internet hook gets back the value it had
        // before the test.
        ProductsManager::SaveGame = nullptr;
        PreviewHooks::showNoInternet = savedNoInternet_;
    }
    // Starts the chain with two offers: LowOffer, which has a pack, and WelcomeOffer, whose life
    // of 0 means it runs without a timer. The patch can edit the world's JSON. The event logs are
    // cleared last, so tests see only what happens after the start.
    void Begin(const std::function<void(nlohmann::json&)>& patch = nullptr) {
        Start({{.name = "LowOffer", .pack = offertest::Low}, {.name = "WelcomeOffer", .life = 0}}, patch);
        Analytics::ClearSent();
        PublisherBridge::ClearSent();
    }
    // Returns null if ShowBank opens nothing or something other than a bank. Otherwise it waits
    // until the window is visible, so callers can click and measure at once.
    BankViewController* Open(Price currency) {
        auto* bank = dynamic_cast<BankViewController*>(BankWindowStarter::ShowBank(nullptr, currency));
        if (bank) StepUntil([&] { return bank->State() == State::Visible; });
        return bank;
    }
    // The index is not checked: k must lie within the window's button list, and the tests use 0 to
    // 2.
    static BankItem* Cell(BankViewController* bank, bool coins, int k) {
        return (coins ? bank->coinsButtons : bank->crystalsButtons)[k].Get(bank);
    }
    // Raises the click on the object's listener directly, so no pointer position or camera is
    // involved.
    static void Click(engine::GameObject* go) { engine::ui::UIEventListener::Get(go)->onClick.Raise(go); }
    // The custom "Bank" events as "Event Product Status CurrentLevel" lines, the parameters each has.
    std::vector<std::string> BankEvents() {
        std::vector<std::string> out;
        for (const auto& e : Analytics::Sent()) {
            // The empty check has to come before the look at element 0. Events named "Bank" whose
            // first parameter is not "Event" are left out.
            if (e.name != "Bank" || e.parameters.empty() || e.parameters[0].key != "Event") continue;
            std::string line;
            // Parameters are joined in the order they were sent, so the expected lines fix that
            // order too. A value that is not a string is read as a double and cut to a whole
            // number: 1.0 becomes "CurrentLevel=1". Any other type makes std::get throw.
            for (const auto& p : e.parameters)
                line += (line.empty() ? "" : " ") + p.key + "=" +
                        (std::holds_alternative<std::string>(p.value)
                             ? std::get<std::string>(p.value)
                             : std::to_string(static_cast<int>(std::get<double>(p.value))));
            out.push_back(line);
        }
        return out;
    }
    // Design events' numbers by name and key ("Bank:Buy" with the SKU as key).
    std::vector<std::string> Designs(const std::string& name) {
        // Gives one "key=number" line for each number of each matching event, in sending order. At
        // level 1, buying the small crystal pack gives "pack.crystals.small=1".
        std::vector<std::string> out;
        for (const auto& e : Analytics::Sent())
            if (e.name == name)
                for (const auto& [key, value] : e.floats) out.push_back(key + "=" + std::to_string(int(value)));
        return out;
    }
    std::string Level() { return std::to_string(PlayerController::Instance()->PlayerInfo()->Level()); }

private:
    // Saved by a member initialiser, which runs before the constructor's body and so before any
    // test can replace the hook.
    decltype(PreviewHooks::showNoInternet) savedNoInternet_ = PreviewHooks::showNoInternet;
};

}  // namespace

TEST_F(BankWindow, OpensOnceOnlineWithItsPadAndScrollsOnlyForCoins) {
    Begin();
    int offline = 0;
    PreviewHooks::showNoInternet = [&](ViewController*) { ++offline; };
    // While offline, ShowBank must return null and leave no bank window behind; the replaced hook
    // only counts that it was asked.
    app().device().internetReachable = false;
    EXPECT_EQ(BankWindowStarter::ShowBank(nullptr, Price::Coins), nullptr);
    EXPECT_EQ(offline, 1) << "the no-internet window instead";
    EXPECT_TRUE(wm_->GetAllWindows("Bank_BankWindow", false).empty());
    app().device().internetReachable = true;

    // Only Coins asks for scrolling. None and Crystals leave the list at its start, with y at 0.
    for (const auto& [currency, scrolls] :
         {std::pair{Price::None, false}, {Price::Crystals, false}, {Price::Coins, true}}) {
        auto* bank = Open(currency);
        ASSERT_NE(bank, nullptr) << int(currency);
        EXPECT_EQ(bank->TypeInfo->GetGroup() + "/" + bank->TypeInfo->GetName(), "Bank/BankWindow");
        EXPECT_FALSE(bank->Parent);
        EXPECT_EQ(bank->scrollToCoins, scrolls);
        const float y = bank->scrollView.Get(bank)->transform()->localPosition().y;
        EXPECT_EQ(y > 0.f, scrolls) << int(currency) << ": " << y;
        // The list ends before the full CoinsScroll distance, so the position reached must stay
        // below it.
        EXPECT_LT(y, BankViewController::CoinsScroll) << "clamped within the list";
        auto* pad = dynamic_cast<ResourcesPadViewController*>(bank->ResourcesPad.Get());
        ASSERT_NE(pad, nullptr);
        EXPECT_FALSE(pad->useButtons);
        EXPECT_EQ(pad->Parent.Get(), bank);
        EXPECT_EQ(pad->State(), State::Visible);
        // Asked for while the first bank is still open, so the second request must be refused.
        EXPECT_EQ(BankWindowStarter::ShowBank(nullptr, currency), nullptr) << "only one bank";
        EXPECT_FALSE(bank->subscription.Get(bank)) << "the subscription cell is removed";
        bank->Close();
        // Time for the closed window to go. Otherwise the rule of one bank at a time would refuse
        // the next round's Open.
        Step(60);
    }
    const std::string level = "CurrentLevel=" + Level();
    // Three rounds give three pairs of Show and Close. The offline try and the three refused
    // second requests must add no line.
    EXPECT_EQ(BankEvents(),
              (std::vector<std::string>{"Event=Show " + level, "Event=Close " + level, "Event=Show " + level,
                                        "Event=Close " + level, "Event=Show " + level, "Event=Close " + level}));
    EXPECT_EQ(Designs("Bank").front(), "Show=" + Level());
}

TEST_F(BankWindow, TheKthCellSellsTheKthProductOfItsCurrency) {
    Begin();
    auto* bank = Open(Price::None);
    ASSERT_NE(bank, nullptr);
    auto* store = ProductsManager::Current();
    struct Case {
        bool coins;
        int k;
        std::string sku, count;
    };
    // Each currency numbers its cells from 0 on its own, so k = 0 is the small coin pack in one
    // list and the small crystal pack in the other. The price is compared with the store's own
    // formatted text, which keeps currency formatting out of the test.
    for (const Case& c : {Case{true, 0, "pack.coins.small", "600"}, Case{true, 1, "pack.coins.large", "3500"},
                          Case{true, 2, "pack.coins.huge", "8000"}, Case{false, 0, "pack.crystals.small", "20"},
                          Case{false, 1, "pack.crystals.large", "120"}, Case{false, 2, "pack.crystals.huge", "300"}}) {
        auto* cell = Cell(bank, c.coins, c.k);
        ASSERT_NE(cell, nullptr) << c.sku;
        ASSERT_TRUE(cell->Entry()) << c.sku;
        EXPECT_EQ(cell->Entry()->SKU, c.sku);
        EXPECT_EQ(cell->count.Get(cell)->text(), c.count) << c.sku;
        EXPECT_EQ(cell->price.Get(cell)->text(), store->GetProduct(c.sku)->info->GetFormatPrice()) << c.sku;
    }
    // A crystal cell looked up among the coin buttons has no position there, so no product may
    // come back.
    EXPECT_EQ(bank->FindProduct(bank->coinsButtons, Price::Coins, Cell(bank, false, 0)), nullptr) << "a stranger";
}

// With two of the coin products removed, one product is left for three coin cells: cell 0 stays
// and cells 1 and 2 hide. The crystal cells show that the lists are handled separately.
TEST_F(BankWindow, CellsPastTheCataloguesProductsHide) {
    Begin([](nlohmann::json& world) {
        // A reference into the world's JSON, so that assigning to it at the end changes the data
        // the test starts from.
        auto& items = world["nestedData"]["Shop"]["nestedData"]["ChinaProductsShop"]["items"];
        // The entries to keep are gathered in a new array, since erasing from the old one while
        // looping over it would upset the iteration.
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& entry : items)
            if (entry["SKU"] != "pack.coins.huge" && entry["SKU"] != "pack.coins.large") kept.push_back(entry);
        items = kept;
    });
    auto* bank = Open(Price::None);
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(Cell(bank, true, 0)->gameObject()->activeSelf());
    EXPECT_FALSE(Cell(bank, true, 1)->gameObject()->activeSelf());
    EXPECT_FALSE(Cell(bank, true, 2)->gameObject()->activeSelf());
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Cell(bank, false, k)->gameObject()->activeSelf()) << "every crystal cell";
}

// Two purchases are open at once, so the bank has to tell their ends apart. The first is paid and
// adds 20 crystals; the second is cancelled and adds none. Both must leave the pending list.
TEST_F(BankWindow, EachPurchaseIsReportedOnceAndTheBankStaysOpen) {
    Begin();
    auto* bank = Open(Price::None);
    ASSERT_NE(bank, nullptr);
    const int crystals = PlayerController::Instance()->PlayerInfo()->Crystals();
    Click(Cell(bank, false, 0)->button.Get(Cell(bank, false, 0)));
    Click(Cell(bank, false, 1)->button.Get(Cell(bank, false, 1)));
    EXPECT_EQ(bank->PendingPurchases(), 2u);
    const auto orders = PaymentChannel::WaitingOrders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].goodsID, "101");
    EXPECT_EQ(orders[1].goodsID, "102");
    // The first order is answered from two sides, the payment channel and the publisher bridge,
    // yet the events below may hold just one BuyComplete line for it.
    ASSERT_TRUE(PaymentChannel::Succeed(orders[0].cpOrderID));
    ASSERT_TRUE(PublisherBridge::PayResult(orders[0].cpOrderID, 0));
    Step(2);
    ASSERT_TRUE(PaymentChannel::Cancel(orders[1].cpOrderID));
    Step(2);
    EXPECT_EQ(bank->PendingPurchases(), 0u);
    EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->Crystals(), crystals + 20);
    EXPECT_EQ(bank->State(), State::Visible);

    const std::string level = "CurrentLevel=" + Level();
    // Both presses give a Buy line, but only the paid pack gives a BuyComplete line. The cancelled
    // large pack leaves no further "Bank" event.
    EXPECT_EQ(BankEvents(),
              (std::vector<std::string>{"Event=Show " + level, "Event=Buy Product=pack.crystals.small " + level,
                                        "Event=Buy Product=pack.crystals.large " + level,
                                        "Event=BuyComplete Status=completed Product=pack.crystals.small " + level}));
    EXPECT_EQ(Designs("Bank:Buy"),
              (std::vector<std::string>{"pack.crystals.small=" + Level(), "pack.crystals.large=" + Level()}));
    EXPECT_EQ(Designs("Bank:Buy:completed"), std::vector<std::string>{"pack.crystals.small=" + Level()});
}

TEST_F(BankWindow, TheOfferCellPrefersTheLastExpensivePurchaseThenTheVisibleOffer) {
    // The sale is a fraction shown as a percentage. It is not capped, so 1.5 reads "150%".
    for (auto [sale, text] : {std::pair{0.35f, "35%"}, {0.f, "0%"}, {1.5f, "150%"}})
        EXPECT_EQ(BankOfferItem::SaleText(sale), text) << sale;
    Begin();
    // A precondition: with LowOffer visible and no last expensive purchase set by the test, the
    // cell's first choice must be the visible offer.
    ASSERT_EQ(Current(), "LowOffer visible");
    auto* bank = Open(Price::None);
    ASSERT_NE(bank, nullptr);
    auto* cell = bank->offerItem.Get(bank);
    ASSERT_TRUE(cell && cell->smartOffer);
    EXPECT_EQ(cell->smartOffer->Name, "LowOffer");
    EXPECT_TRUE(cell->timerPad.Get(cell)->activeSelf()) << "its life runs";
    // The title holds the offer's NameID between hash marks rather than a translated text.
    EXPECT_EQ(cell->title.Get(cell)->text(), "#" + cell->smartOffer->NameID() + "#");

    // From here the recorded purchase outranks the offer that is still visible. OnChangeOffer is
    // called by hand to make the cell choose again.
    Data()->LastExpensivePurchase = "WelcomeOffer";
    bank->OnChangeOffer();
    EXPECT_EQ(cell->smartOffer->Name, "WelcomeOffer");
    EXPECT_FALSE(cell->timerPad.Get(cell)->activeSelf()) << "no life timer, no timer pad";

    // A name that matches no offer must neither empty the cell nor send it back to LowOffer.
    Data()->LastExpensivePurchase = "NoSuchOffer";
    bank->OnChangeOffer();
    EXPECT_EQ(cell->smartOffer->Name, "WelcomeOffer") << "a missing name leaves the cell";
}

TEST_F(BankWindow, TheImmediateBuyOfferTheCurrencyIconsAndTheBankMessageOpenThisBank) {
    Begin();
    ProductsManager::Current()->TransactionsHistory()->AddTransaction(
        std::make_shared<TransactionsHistoryData::Transaction>("p1", ProductsManager::StatusCompleted,
                                                               "pack.coins.small", true, false, nullptr));
    // The wanted key is priced in coins, so the bank that opens for it must be scrolled to the
    // coin cells.
    auto needed = std::make_shared<ShopModel::ShopItem>("Items.Keys.SpareKey", 1, 99999, Price::Coins);
    auto* bank =
        dynamic_cast<BankViewController*>(ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(nullptr, needed));
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->scrollToCoins);
    // Each way in is tried with the previous bank closed and gone, since a second bank would be
    // refused while one is open.
    bank->Close();
    Step(60);

    // The launcher reaches the bank through a hook, which has to be set before it can be called.
    ASSERT_TRUE(InventoryWindowLauncher::showBank);
    InventoryWindowLauncher::showBank(nullptr);
    Step(30);
    // Asserted before the window is taken by index below.
    ASSERT_EQ(wm_->GetAllWindows("Bank_BankWindow", true).size(), 1u);
    wm_->GetAllWindows("Bank_BankWindow", true)[0]->Close();
    Step(60);

    auto* box = BankMessageBox::ShowMessageBox(nullptr);
    ASSERT_NE(box, nullptr);
    StepUntil([&] { return box->State() == State::Visible; });
    ASSERT_TRUE(box->MessageInfo() && box->MessageInfo()->OnFirstButtonAction);
    EXPECT_EQ(box->MessageTextId(), "ID_Text_BankMessageText");
    // The button's action is run directly with the box's own Bag, which it expects as its
    // argument.
    box->MessageInfo()->OnFirstButtonAction(*box->MessageInfo()->Bag);
    Step(30);
    EXPECT_EQ(wm_->GetAllWindows("Bank_BankWindow", true).size(), 1u);
    // Neither of these messages may appear on any of the three ways in, so each must have reached
    // the real bank window.
    EXPECT_FALSE(log_.Contains("no bank window in this build"));
    EXPECT_FALSE(log_.Contains("The bank is not available in this build"));
}

// Two presses start two separate purchases of the same pack. Each end must be reported once: one
// failure after the first cancel, two after the second.
TEST_F(BankWindow, TheOfferCellBuysItsPackWithTheBankAsWindowAndReportsTheEndOnce) {
    Begin();
    auto* bank = Open(Price::None);
    ASSERT_NE(bank, nullptr);
    auto* cell = bank->offerItem.Get(bank);
    ASSERT_TRUE(cell && cell->smartOffer);
    EXPECT_EQ(cell->price.Get(cell)->text(),
              ProductsManager::Current()->GetProduct("offer.low")->info->GetFormatPrice());
    Click(cell->buyButton.Get(cell));
    Click(cell->buyButton.Get(cell));
    const auto orders = PaymentChannel::WaitingOrders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].goodsID, "303");
    // Counts afresh from the log on each call. The list is kept in a local so that begin and end
    // belong to the same container.
    const auto failures = [] {
        const auto sent = Analytics::Sent();
        return std::count_if(sent.begin(), sent.end(),
                             [](const auto& e) { return e.name == "SmartOffers:BankBuyFailed"; });
    };
    // With both purchases still open, a handler added per press that listened to any purchase
    // would report this one cancel twice.
    ASSERT_TRUE(PaymentChannel::Cancel(orders[0].cpOrderID));
    Step(2);
    EXPECT_EQ(failures(), 1) << "reported once, not once per press";
    // The handling of the first end must not stop the cell from listening for the second.
    ASSERT_TRUE(PaymentChannel::Cancel(orders[1].cpOrderID));
    Step(2);
    EXPECT_EQ(failures(), 2) << "the second purchase's end is heard too";
    const auto sent = Analytics::Sent();
    EXPECT_EQ(
        std::count_if(sent.begin(), sent.end(), [](const auto& e) { return e.name == "SmartOffers:BankBuyClicked"; }),
        2);
    EXPECT_EQ(Text("SmartOffers:BankBuyFailed", "Reason"), "cancelled");
    EXPECT_EQ(bank->State(), State::Visible);
}
