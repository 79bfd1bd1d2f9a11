// The offers' strip in the shipped preview window of the Greenhouse with the shipped offers: an owned item
// offers its use at once, a bought item turns its buy into a use, a bought pack is opened and its cell goes,
// short funds buy nothing, and the strip slides out once its last cell is gone.
#include <gtest/gtest.h>

#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/panels/UIPanel.h"
#include "player/PlayerController.h"
#include "store/offers/ItemOfferWindowController.h"
#include "store/shop/BuyButton.h"

namespace {

// Opens the real preview window and works on the strip inside it through the cells' own click and
// buy methods. Each test sets the player's balances and items first and calls Open() afterwards,
// so that the conditions meet them when the strip is filled.
class ItemOfferStripTest : public qmtest::LaunchWorld {
protected:
    // Chosen in the constructor because gtest runs it before SetUp, so the choice is in place
    // before any set-up there.
    ItemOfferStripTest() { UseRealWindows(); }

    PlayerInfoModel* Player() { return PlayerController::Instance()->PlayerInfo().get(); }
    InventoryModel* Inventory() { return PlayerController::Instance()->Inventory().get(); }
    // A missing entry counts as 0, so an item used up reads the same whether its entry was removed
    // or stays with a count of 0.
    int Held(const std::string& path) {
        const auto e = Inventory()->GetInventoryItem(path);
        return e ? e->Count : 0;
    }
    // Returns null when the window, its panel or the strip's component is missing, so callers
    // assert the result before use. It also fills preview_ for the later checks.
    ItemOfferWindowController* Open() {
        preview_ = HOPreviewWindowController::ShowPreviewWindow(Location("Greenhouse"));
        Frames(30);
        if (!preview_) return nullptr;
        auto* panel = preview_->itemOfferPanel.Get(preview_);
        return panel ? panel->GetComponent<ItemOfferWindowController>() : nullptr;
    }
    // References that no longer resolve are skipped, so a removed cell disappears from the result
    // even if its slot is still in the list. A cell without an item gives a question mark, which
    // fails the comparison instead of crashing.
    static std::vector<std::string> Offered(ItemOfferWindowController* strip) {
        std::vector<std::string> paths;
        for (const auto& c : strip->itemOfferCells)
            if (auto* cell = c.Get()) paths.push_back(cell->ItemModel ? cell->ItemModel->GetFullPath() : "?");
        return paths;
    }
    // Gives null once the cell is gone. A pointer from here should not be used after a step that
    // removes the cell.
    static ItemOfferCell* Cell(ItemOfferWindowController* strip, const std::string& path) {
        for (const auto& c : strip->itemOfferCells)
            if (auto* cell = c.Get(); cell && cell->ItemModel && cell->ItemModel->GetFullPath() == path) return cell;
        return nullptr;
    }
    static bool UseShown(ItemOfferCell* c) { return c->useButton.Get(c)->activeSelf(); }
    static bool BuyShown(ItemOfferCell* c) { return c->buyButton.Get(c)->gameObject()->activeSelf(); }

    // Null until Open() has run.
    HOPreviewWindowController* preview_ = nullptr;
};

const std::string kMirror = "Items.Amulets.TwinMirror";
const std::string kSwift = "Items.Amulets.SwiftRecovery";
const std::string kBundle = "Items.Packs.HunterBundle";

}  // namespace

TEST_F(ItemOfferStripTest, TheShippedOffersShowByTheirConditionsAnOwnedOneWithItsUseAtOnce) {
    Player()->SetCoins(400);  // the bundle's coins at most 500
    Player()->SetEnergy(0);   // the swift recovery's energy below twice the cost
    Player()->SetExperience(0);
    Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(kMirror), 1, false);
    auto* strip = Open();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->gameObject()->activeSelf());
    EXPECT_EQ(Offered(strip), (std::vector<std::string>{kMirror, kSwift, kBundle})) << "the level-gated one is not";
    auto* mirror = Cell(strip, kMirror);
    ASSERT_NE(mirror, nullptr);
    EXPECT_TRUE(UseShown(mirror)) << "owned";
    EXPECT_FALSE(BuyShown(mirror));
    auto* swift = Cell(strip, kSwift);
    ASSERT_NE(swift, nullptr);
    EXPECT_FALSE(UseShown(swift));
    EXPECT_TRUE(BuyShown(swift));
    // The button must carry the cell's own shop entry, or a press would buy something else.
    EXPECT_EQ(swift->buyButton.Get(swift)->Item(), swift->shopItem);
    EXPECT_FALSE(strip->itemOfferCellTemplate.Get(strip)->activeSelf()) << "the template stays hidden";

    // Using the item mounts the location a second time. Taking the count first shows whether that
    // pass replaced the drawn modes; adding to them would make the count grow.
    const auto modesBefore = preview_->modes.size();
    mirror->OnUseClick();
    EXPECT_EQ(Held(kMirror), 0);
    EXPECT_EQ(Offered(strip), (std::vector<std::string>{kSwift, kBundle})) << "the used item's cell is gone";
    EXPECT_EQ(launcher->CurrentLocationModel(), preview_->LocationModel) << "mounted again";
    EXPECT_EQ(preview_->modes.size(), modesBefore) << "the modes are drawn again, not added to";
}

TEST_F(ItemOfferStripTest, ABoughtItemOffersItsUseAndShortFundsBuyNothing) {
    Player()->SetCoins(400);
    Player()->SetEnergy(0);
    // This offer is paid in crystals, so the 400 coins above do not help.
    Player()->SetCrystals(0);
    auto* strip = Open();
    ASSERT_NE(strip, nullptr);
    auto* swift = Cell(strip, kSwift);
    ASSERT_NE(swift, nullptr);
    EXPECT_FALSE(swift->TryToBuy()) << "no crystals";
    EXPECT_EQ(Held(kSwift), 0);
    EXPECT_TRUE(BuyShown(swift));

    const int price = swift->shopItem->GetRealPrice();
    // Exactly the price: the purchase must succeed with nothing to spare, and the balance of 0
    // afterwards shows that it was charged once.
    Player()->SetCrystals(price);
    EXPECT_TRUE(swift->TryToBuy());
    EXPECT_EQ(Player()->Crystals(), 0);
    EXPECT_EQ(Held(kSwift), 1);
    EXPECT_FALSE(BuyShown(swift));
    EXPECT_TRUE(UseShown(swift)) << "the bought item waits to be used";
    EXPECT_NE(Cell(strip, kSwift), nullptr);
}

TEST_F(ItemOfferStripTest, ABoughtPackIsOpenedItsCellGoesAndTheLastCellsRemovalSlidesTheStripOut) {
    Player()->SetCoins(400);
    // Raised from the current value, so the swift recovery's energy condition fails and only two
    // cells remain to be removed.
    Player()->SetEnergy(Player()->Energy() + 1000);  // no energy offer
    Player()->SetCrystals(100);
    auto* strip = Open();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(Offered(strip), (std::vector<std::string>{kMirror, kBundle}));
    // The player may hold some of these already, so the pack's contents are checked as
    // differences.
    const int slingshots = Held("Items.Weapons.Slingshot"), bulbs = Held("Items.HOTools.LightBulb");
    auto* bundle = Cell(strip, kBundle);
    // Read before the purchase, because the cell goes away with it.
    const int price = bundle->shopItem->GetRealPrice();
    ASSERT_TRUE(bundle->TryToBuy());
    Frames(2);
    EXPECT_EQ(Player()->Crystals(), 100 - price);
    EXPECT_EQ(Held(kBundle), 0) << "the pack itself is not kept";
    EXPECT_EQ(Held("Items.Weapons.Slingshot"), slingshots + 2);
    EXPECT_EQ(Held("Items.HOTools.LightBulb"), bulbs + 1);
    EXPECT_EQ(Offered(strip), std::vector<std::string>{kMirror});

    // Taken before the last cell goes, since the slide is measured from here.
    const auto start = strip->transform()->localPosition();
    auto* mirror = Cell(strip, kMirror);
    // Buying alone keeps the cell, now with its use button; the use after it removes the cell and
    // starts the slide.
    ASSERT_TRUE(mirror->TryToBuy());
    mirror->OnUseClick();
    EXPECT_TRUE(Offered(strip).empty());
    auto* panel = strip->gameObject()->GetComponent<engine::ui::UIPanel>();
    ASSERT_NE(panel, nullptr);
    // Two below the window's depth, so the strip passes behind the window as it leaves.
    EXPECT_EQ(panel->depth(), preview_->Depth() - 2);
    Frames(15);  // 0.25 s: halfway
    // The slide covers 300 units in half a second, so about 150 are done by now. The wide
    // tolerance leaves room for easing and for a frame more or less.
    EXPECT_NEAR(strip->transform()->localPosition().x, start.x - 150, 30);
    // 35 frames in all, about 0.58 s, which is past the end of the slide, so the final position
    // can be compared closely.
    Frames(20);
    EXPECT_FLOAT_EQ(strip->transform()->localPosition().x, start.x - 300);
    EXPECT_FLOAT_EQ(strip->transform()->localPosition().y, start.y);
}

TEST_F(ItemOfferStripTest, NoOfferToShowHidesTheStrip) {
    // Far above the bundle's limit of 500 coins, while the energy below rules out the swift
    // recovery.
    Player()->SetCoins(100000);
    Player()->SetEnergy(Player()->Energy() + 1000);
    // The one amulet under "All" is active already: it cannot be used again.
    Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(kMirror), 1, false);
    // Asserted because a failed use would leave the mirror usable and its cell on the strip.
    ASSERT_TRUE(state_->GetModel<ItemModel>(kMirror)->Use());
    auto* strip = Open();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(Offered(strip).empty());
    // The strip still exists and can be found; it is only switched off.
    EXPECT_FALSE(strip->gameObject()->activeSelf());
}
