// The window after a subscription purchase over the shipped catalogue: what it lists of the pack (the amulet
// left out, an inner pack replaced by its entries, two columns for four) and that only the purchase grants,
// however often the window is made.
#include <gtest/gtest.h>

#include "player/windows/BoughtSubscriptionWindowStarter.h"
#include "store/bank/BoughtSubscriptionWindowViewController.h"
#include "store/offers/SmartOffersTestSupport.h"

namespace {

// Fixture that opens the window through the production starter and reads back what it holds. The
// tests call Start first, because Entry looks the product up in the shop model.
class BoughtSubscriptionWindow : public offertest::SmartOffersChain {
protected:
    BoughtSubscriptionWindow() { Copy("GUI/BoughtWindow/BoughtSubscriptionWindow.json"); }
    std::shared_ptr<ProductShopModel::Item> Entry() { return ProductShopModel::Get()->GetProduct("SubscriptionV2"); }
    // Picks up whatever bought window is the current instance. The cast gives null when there is
    // none or when it is of another class, so callers assert on the result before using it.
    BoughtSubscriptionWindowViewController* Shown() {
        auto* w = dynamic_cast<BoughtSubscriptionWindowViewController*>(BoughtWindowViewController::Instance());
        if (w) StepUntil([&] { return w->State() == ViewController::WindowState::Visible; });
        return w;
    }
    // Runs the window's items through the base class's Expand and writes them as "path count", so
    // order, paths and counts are compared in one step: Coins with a count of 1000 reads
    // "Items.Resources.Coins 1000".
    static std::vector<std::string> Listed(BoughtSubscriptionWindowViewController* w) {
        std::vector<std::string> out;
        for (const auto& e : BoughtWindowViewController::Expand(w->Items))
            out.push_back(e.ItemName + " " + std::to_string(e.Count));
        return out;
    }
};

}  // namespace

TEST_F(BoughtSubscriptionWindow, ListsThePackWithoutItsAmuletAndInnerPacksFlattened) {
    struct Case {
        const char* label;
        nlohmann::json entries;  // null: the shipped pack
        std::vector<std::string> listed;
        int columns;  // 0: the template's own, which is not 2
    };
    const auto e = [](const char* path, int n) { return nlohmann::json{{"ItemName", path}, {"Count", n}}; };
    for (const Case& c :
         {Case{"five entries, the third a pack of three",
               nullptr,
               {"Items.Resources.Coins 1000", "Items.Resources.Crystals 30", "Items.HOTools.LightBulb 2",
                "Items.HOTools.Magnet 2", "Items.HOTools.Hammer 1", "Items.HOTools.Boomerang 1"},
               0},
          Case{"five plain entries",
               nlohmann::json::array({e("Items.Resources.Coins", 5), e("Items.Resources.Crystals", 6),
                                      e("Items.HOTools.Magnet", 1), e("Items.Resources.Energy", 4),
                                      e("Items.Amulets.Patron", 1)}),
               {"Items.Resources.Coins 5", "Items.Resources.Crystals 6", "Items.HOTools.Magnet 1",
                "Items.Resources.Energy 4"},
               2}}) {
        SCOPED_TRACE(c.label);
        // The patch swaps the pack's whole ItemsList instead of adding to it, so the second case
        // lists nothing of the shipped pack.
        Start({}, [&](nlohmann::json& w) {
            if (!c.entries.is_null())
                w["nestedData"]["Items"]["nestedData"]["Packs"]["nestedData"]["Subscription"]["ItemsList"] = c.entries;
        });
        BoughtSubscriptionWindowStarter::Show(nullptr, Entry(), ResourceAnalytics::ItemType::Subscription);
        auto* w = Shown();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->TypeInfo->GetGroup() + "/" + w->TypeInfo->GetName(), "BoughtWindow/BoughtSubscriptionWindow");
        EXPECT_EQ(w->Data, Entry());
        EXPECT_EQ(Listed(w), c.listed);
        // Cells follow the flattened list: five entries less the amulet leave four, and the inner
        // pack's three in place of one make six.
        EXPECT_EQ(w->Cells().size(), c.listed.size());
        if (c.columns) {
            EXPECT_EQ(w->table.Get(w)->columns, c.columns);
        } else {
            EXPECT_NE(w->table.Get(w)->columns, 2) << "the template's columns for other counts";
        }
        // The close gets its 60 steps before the singletons are disposed. The next pass then
        // starts from fresh ones and sees its own patch.
        w->Close();
        Step(60);
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

// Show makes the grant. A window that granted as well would bring the total to 2000 coins once it
// was made again.
TEST_F(BoughtSubscriptionWindow, OnlyThePurchaseGrantsNotAWindowMadeAgain) {
    Start({});
    const auto player = PlayerController::Instance()->PlayerInfo();
    // Read before Show, since the grant is already in the balance when the window is visible.
    const int coins = player->Coins();
    BoughtSubscriptionWindowStarter::Show(nullptr, Entry(), ResourceAnalytics::ItemType::Subscription);
    auto* w = Shown();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(player->Coins(), coins + 1000) << "the purchase's grant";
    // Taken while the window is still open, because CreateWindow below needs this same starter
    // after the close.
    const auto starter = w->TypeInfo;
    w->Close();
    Step(60);
    // Made again from the same starter, as the window manager does on a rotation.
    auto ref = wm_->CreateWindow(starter);
    ASSERT_TRUE(ref && ref->View());
    ref->View()->Show();
    Step(60);
    EXPECT_EQ(player->Coins(), coins + 1000) << "the window only lists";
    // Six entries prove that the window made again is filled, so the unchanged coins do not come
    // from an empty list.
    EXPECT_EQ(Listed(dynamic_cast<BoughtSubscriptionWindowViewController*>(ref->View())).size(), 6u);
}
