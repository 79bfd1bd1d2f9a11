// The subscription's offer window over the shipped catalogue: its price with and without the store's facts,
// which content cells open their item's details, and what a purchase started in it reports when it ends.
#include <gtest/gtest.h>

#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/services/Analytics.h"
#include "store/bank/SubscriptionViewController.h"
#include "store/offers/SmartOffersTestSupport.h"

namespace {

using engine::services::Analytics;
using engine::services::PaymentChannel;

// Fixture that opens the offer window from its starter and turns the analytics it sends into
// comparable lines.
class SubscriptionWindow : public offertest::SmartOffersChain {
protected:
    SubscriptionWindow() { Copy("GUI/Bank/SubscriptionWindow.json"); }
    // Returns null when no window was made or it is of another class. The events are cleared once
    // the window is visible, so a test sees what its own clicks cause and not what opening
    // reported.
    SubscriptionViewController* Open() {
        auto entry = ProductShopModel::Get()->GetProduct("SubscriptionV2");
        auto ref = wm_->CreateWindow(std::make_shared<SubscriptionWindowStarter>(entry));
        auto* w = ref ? dynamic_cast<SubscriptionViewController*>(ref->View()) : nullptr;
        if (!w) return nullptr;
        w->Show();
        StepUntil([&] { return w->State() == ViewController::WindowState::Visible; });
        Analytics::ClearSent();
        return w;
    }
    // The "Subscription" custom events as "Name [Reason] CurrentLevel" lines, and the design events' names.
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : Analytics::Sent()) {
            // The colon separates the two kinds: "Subscription:BuyClicked" is kept as a name,
            // while an event called exactly "Subscription" has its parameters written out.
            if (e.name.rfind("Subscription:", 0) == 0) out.push_back(e.name);
            if (e.name != "Subscription") continue;
            std::string line;
            // Parameters are joined in the order they were sent. Numbers arrive as doubles and are
            // cut to whole ones, so a level of 3.0 reads "CurrentLevel=3" and matches the text the
            // test builds from CurrentLevel().
            for (const auto& p : e.parameters)
                line += (line.empty() ? "" : " ") + p.key + "=" +
                        (std::holds_alternative<std::string>(p.value)
                             ? std::get<std::string>(p.value)
                             : std::to_string(static_cast<int>(std::get<double>(p.value))));
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace

TEST_F(SubscriptionWindow, ShowsThePackAndThePriceOrNAWithoutTheStoresFacts) {
    // The store keeps what it registered across the restart: the unregistered case comes first.
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered" : "no identity");
        Start({}, [&](nlohmann::json& w) {
            if (registered) return;
            // With its ID emptied the product has no identity to register with the store, so no
            // price comes back and the window falls back to "N/A".
            for (auto& item : w["nestedData"]["Shop"]["nestedData"]["ChinaProductsShop"]["items"])
                if (item["SKU"] == "SubscriptionV2") item["ID"] = "";
        });
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        // Compares two truths: without registration the text must be "N/A", with it the text must
        // be something else.
        EXPECT_EQ(w->price.Get(w)->text() == "N/A", !registered) << w->price.Get(w)->text();
        ASSERT_EQ(w->items.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            auto* cell = w->items[i].Get(w);
            ASSERT_TRUE(cell->gameObject()->activeSelf()) << i;
            // The launcher sits on the icon's own object, and its presence is what makes a cell
            // open the item's details.
            const bool launches =
                cell->icon.Get(cell)->gameObject()->GetComponent<InventoryWindowLauncher>() != nullptr;
            EXPECT_EQ(launches, i >= 2) << "coins and crystals (the first two) open no details; entry " << i;
        }
        w->Close();
        Step(60);
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

// Buys twice from the same window, first cancelled and then paid, to show that an ended purchase
// leaves the window ready for another.
TEST_F(SubscriptionWindow, APurchaseReportsItsEndOnceAndTheWindowStays) {
    Start({});
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string level = "CurrentLevel=" + std::to_string(SubscriptionViewController::CurrentLevel());
    w->OnBuyClicked();
    auto orders = PaymentChannel::WaitingOrders();
    ASSERT_EQ(orders.size(), 1u);
    ASSERT_TRUE(PaymentChannel::Cancel(orders[0].cpOrderID));
    Step(2);
    // The window stops listening when its purchase ends, so later events from other purchases are
    // not reported as its own.
    EXPECT_FALSE(w->Listening());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Subscription:BuyClicked", "Name=BuyClicked " + level,
                                                  "Subscription:BuyFailed:cancelled",
                                                  "Name=BuyFailed Reason=cancelled " + level}));
    // Cleared so that the second list starts with the new click and would show a late repeat of
    // the cancel.
    Analytics::ClearSent();
    w->OnBuyClicked();
    orders = PaymentChannel::WaitingOrders();
    ASSERT_EQ(orders.size(), 1u);
    // The SDK's success alone does not end the purchase; the bridge's result on the next line
    // does.
    ASSERT_TRUE(PaymentChannel::Succeed(orders[0].cpOrderID));
    ASSERT_TRUE(engine::services::PublisherBridge::PayResult(orders[0].cpOrderID, 0));
    Step(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Subscription:BuyClicked", "Name=BuyClicked " + level,
                                                  "Subscription:BuySuccess", "Name=BuySuccess " + level}));
    EXPECT_EQ(w->State(), ViewController::WindowState::Visible) << "the window stays open";
}
