/*
 * Drives the bought-items window over a stepped game world and checks what it shows, which items
 * it leaves out and when the player receives them. Open builds the window from an item list and
 * two flags. Closing it sends the recorded drops flying, and they count only once they land, so
 * the tests compare coins, inventory and the controller's records before opening, while open and
 * after closing.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout/UITable.h"
#include "player/drops/DropsTestSupport.h"
#include "player/windows/BoughtWindowStarter.h"
#include "player/windows/BoughtWindowViewController.h"

namespace {

using droptest::DropsWorld;
using Origin = ResourceAnalytics::ItemType;
using State = ViewController::WindowState;

class BoughtWindowTest : public DropsWorld {
protected:
    // Gives null when no window could be created. Show only starts the opening, so a caller that
    // wants to close the window first steps until it is Visible.
    BoughtWindowViewController* Open(std::vector<InventoryModel::Item> items, bool noDrop, bool onlyShow) {
        auto ref = wm_->CreateWindow<BoughtWindowViewController>(
            nullptr, std::make_shared<BoughtWindowStarter>(std::move(items), Origin::Quest, noDrop, onlyShow));
        auto* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        return w;
    }
    // A failed ASSERT here returns from this helper alone, so the calling test still runs its
    // remaining checks.
    void CloseAndLand(BoughtWindowViewController* w) {
        ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
        w->Close();
        // Twenty quarter-second frames are 5 s, more than the 3 s a drop takes from spring-out to
        // the end of its fade.
        Step(20);
    }
    int Coins() { return Player()->PlayerInfo()->Coins(); }
};

TEST_F(BoughtWindowTest, APackShowsItsContentAndFliesItOnClose) {
    BindScene();
    const int coins = Coins();
    auto* w = Open({InventoryModel::Item("Items.Packs.Trio", 1)}, false, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(BoughtWindowViewController::Instance(), w);
    EXPECT_EQ(w->Cells().size(), 3u);
    EXPECT_EQ(w->dropData.size(), 3u);
    EXPECT_EQ(Controller()->DropItems().size(), 3u);  // recorded, pending
    EXPECT_TRUE(Controller()->DropGUIItems().empty());
    EXPECT_EQ(Coins(), coins);
    ASSERT_TRUE(StepUntil([&] { return w->State() == State::Visible; }));
    w->Close();
    EXPECT_EQ(BoughtWindowViewController::Instance(), nullptr);
    // Close itself puts the three recorded drops on screen, before any frame is stepped; the grant
    // follows when they land.
    EXPECT_EQ(Controller()->DropGUIItems().size(), 3u);
    Step(20);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(InventoryCount("Items.HOTools.Magnet"), 1);
    EXPECT_TRUE(Controller()->DropItems().empty());
}

TEST_F(BoughtWindowTest, HowItGrantsFollowsItsFlags) {
    BindScene();
    struct Case {
        const char* label;
        bool noDrop, onlyShow;
        // Both are totals against the coins before opening, not separate gains: 40 and 40 means
        // that closing adds nothing to what opening gave.
        int onOpen, onClose;  // coins granted
    };
    for (const Case& c : {Case{"at once", true, false, 40, 40}, Case{"as drops", false, false, 0, 40},
                          Case{"only shown", false, true, 0, 0}, Case{"only shown, no drop", true, true, 0, 0}}) {
        const int coins = Coins();
        auto* w = Open({InventoryModel::Item("Items.Resources.Coins", 40)}, c.noDrop, c.onlyShow);
        ASSERT_NE(w, nullptr) << c.label;
        EXPECT_EQ(w->Cells().size(), 1u) << c.label;
        EXPECT_EQ(Coins(), coins + c.onOpen) << c.label;
        CloseAndLand(w);
        EXPECT_EQ(Coins(), coins + c.onClose) << c.label;
        EXPECT_TRUE(Controller()->DropItems().empty()) << c.label;
    }
}

TEST_F(BoughtWindowTest, FourSingleItemsLayOutInTwoColumnsAndUnknownItemsAreLeftOut) {
    ExpectErrors();
    std::vector<InventoryModel::Item> four;
    for (const char* p :
         {"Items.HOTools.LightBulb", "Items.HOTools.Magnet", "Items.HOTools.Beetle", "Items.Resources.Coins"})
        four.emplace_back(p, 1);
    auto* w = Open(four, true, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Cells().size(), 4u);
    // The column count follows the number of cells: four cells give 2, while the single cell
    // further down leaves it at 0.
    EXPECT_EQ(w->table.Get(w)->columns, 2);

    auto* odd = Open({InventoryModel::Item("Items.Nowhere.Thing", 1), InventoryModel::Item("Items.HOTools.Magnet", 1)},
                     true, false);
    EXPECT_EQ(odd->Cells().size(), 1u);
    EXPECT_EQ(odd->table.Get(odd)->columns, 0);
    // With noDrop set and onlyShow clear the magnet is granted on opening, so no close is needed
    // before this check.
    EXPECT_EQ(InventoryCount("Items.HOTools.Magnet"), 1);
}

TEST_F(BoughtWindowTest, ProductFormOpensForItemsButNotForTheSubscriptionAlone) {
    using P = BoughtWindowStarter::ProductEntry;
    EXPECT_EQ(BoughtWindowStarter::ShowWindow(nullptr, std::vector<P>{P{"SubscriptionV2", true, "Items.Packs.Trio"}},
                                              Origin::Buy, false),
              nullptr);
    auto* w = BoughtWindowStarter::ShowWindow(
        nullptr,
        std::vector<P>{P{"SubscriptionV2", true, "Items.Packs.Trio"}, P{"coins_small", false, "Items.Resources.Coins"}},
        Origin::Buy, true);
    ASSERT_NE(w, nullptr);
    // Two entries go in and one item comes out: the subscription entry adds nothing, even though
    // it names a pack.
    EXPECT_EQ(w->Items.size(), 1u);
    EXPECT_FALSE(w->OnlyShow);
}

}  // namespace
