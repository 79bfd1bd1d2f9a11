/*
 * Checks item hashing, the rules for buying, the defaults filled in on load, and the record that
 * keeps visibility and purchase counts. The two table tests call static functions and need no game
 * state, so they stand outside the fixture. The others fetch items through a loaded state, and the
 * last ones follow values into the dynamic record, through a reload, and past a record of the
 * wrong type.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"

namespace {

using Price = ItemModel::PriceType;

class ItemModelTest : public qmtest::PlayerWorld {};

}  // namespace

TEST(ItemPathHash, IsTheSavedFunction) {
    struct Case {
        const char* path;
        std::int32_t hash;
    };
    // The expected values are literals, so a changed function fails here even if it still agrees
    // with itself. The empty path has a hash other than 0, and the last two paths leave ASCII; the
    // fish needs two UTF-16 units.
    for (const Case& c : {Case{"abc", 1099313834}, Case{"Items.HOTools.Beetle", 2135182565}, Case{"", 371857150},
                          Case{"Items.Collections.Café", -1347295908}, Case{"Items.Collections.🐟", -287573383}})
        EXPECT_EQ(ItemModel::GetPathHash(c.path), c.hash) << c.path;
}

TEST(ItemPrice, CanBeBought) {
    struct Case {
        int price;
        Price kind;
        bool can;
    };
    // A zero price passes for Free, Ads and Money but not for Coins or Crystals. Free passes even
    // at -3, while None fails even at 5.
    for (const Case& c : {Case{0, Price::Coins, false}, Case{0, Price::Free, true}, Case{0, Price::Ads, true},
                          Case{0, Price::Money, true}, Case{0, Price::Crystals, false}, Case{-3, Price::Free, true},
                          Case{5, Price::None, false}, Case{5, Price::Coupons, true}, Case{1, Price::Coins, true}})
        EXPECT_EQ(ItemModel::CanBeBought(c.price, c.kind), c.can) << c.price << " of " << static_cast<int>(c.kind);
}

TEST_F(ItemModelTest, LoadFillsSpriteAndDescriptionDefaultsAndHashesThePath) {
    const auto beetle = Item("Items.HOTools.Beetle");
    ASSERT_TRUE(beetle);
    EXPECT_EQ(beetle->SpriteCollectionName, "GUI_Items");
    // The sprite name is the last part of the path, while the description ID wraps the whole path.
    // Both Arrival pieces share a group, but Named reports "Own", so the group's collection name
    // is not forced on it.
    EXPECT_EQ(beetle->SpriteName, "Beetle");
    EXPECT_EQ(beetle->DescriptionID, "ID_Text_Items.HOTools.Beetle.Description");
    EXPECT_EQ(beetle->BuyLimitTimerName(), "Items.HOTools.Beetle_BuyLimit");
    EXPECT_EQ(beetle->PathHash(), 2135182565);
    EXPECT_EQ(Item("Items.Collections.Arrival.Ticket")->SpriteCollectionName, "GUI_ArrivalCollection");
    EXPECT_EQ(Item("Items.Collections.Arrival.Named")->SpriteCollectionName, "Own");
}

TEST_F(ItemModelTest, UnknownKindsAreLoggedAndDefaulted) {
    ExpectErrors();
    // The loaded state goes first and the path changes before Init, because Init must read the odd
    // fixture and not the usual one.
    state_.reset();
    CurrentGameState::Dispose();
    engine::Paths::SetResourcesPath(qmtest::FixturePath("player_odd"));
    state_ = std::make_shared<QuillmereCGS>();
    state_->Init(false);
    const auto odd = Item("Items.Odd.BadType");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->Type, ItemModel::ItemType::Other);
    EXPECT_EQ(odd->PriceResource, Price::Coins);
    EXPECT_TRUE(log_.Contains("Unknown item Type 99 of Items.Odd.BadType"));
    EXPECT_TRUE(log_.Contains("Unknown PriceResource 42 of Items.Odd.BadType"));
}

TEST_F(ItemModelTest, VisibilityAndPurchaseCountersLiveInTheSavedRecord) {
    auto bulb = Item("Items.HOTools.LightBulb");
    EXPECT_TRUE(bulb->Visible());
    bulb->SetVisible(true);
    EXPECT_FALSE(bulb->AttachedDynamicData()) << "an unchanged value writes no record";
    bulb->SetVisible(false);
    ASSERT_TRUE(bulb->AttachedDynamicData());
    const auto record = bulb->GetDynamicModelData<ItemData>("ItemData");
    bulb->SetVisible(false);
    EXPECT_EQ(bulb->GetDynamicModelData<ItemData>("ItemData"), record) << "hiding twice writes the record once";
    EXPECT_FALSE(bulb->Visible());
    bulb->SetBoughtCount(2);

    // A first purchase of an item hidden by its static data makes a record that reads visible.
    auto hidden = Item("Items.HOTools.Hidden");
    EXPECT_FALSE(hidden->Visible());
    EXPECT_EQ(hidden->LimitedBoughtCount(), 0);
    hidden->SetLimitedBoughtCount(1);
    EXPECT_TRUE(hidden->Visible());

    Reload();
    // The item is fetched again because the earlier pointer came from the state before the reload;
    // the values must now come from the save.
    bulb = Item("Items.HOTools.LightBulb");
    EXPECT_FALSE(bulb->Visible());
    EXPECT_EQ(bulb->BoughtCount(), 2);
    EXPECT_EQ(Item("Items.HOTools.Hidden")->LimitedBoughtCount(), 1);
}

TEST_F(ItemModelTest, ARecordOfAnotherTypeReadsAsMissing) {
    auto bulb = Item("Items.HOTools.LightBulb");
    // An int sits under the record's key. Reads must fall back to visible and 0 bought, and log
    // the mismatch.
    bulb->AddDynamicModel("ItemData", engine::serial::Any::Box(7));
    ExpectErrors();
    EXPECT_TRUE(bulb->Visible());
    EXPECT_EQ(bulb->BoughtCount(), 0);
    EXPECT_TRUE(log_.Contains("ItemData of Items.HOTools.LightBulb is not an item record"));
}
