// Packs, energy items and room items.
#include <gtest/gtest.h>

#include "player/drops/DropsTestSupport.h"
#include "player/items/ItemPackModel.h"
#include "player/items/PlayerRoomItemModel.h"

namespace {

using droptest::DropsWorld;

class ItemKindsTest : public DropsWorld {};

// Use turns the pack's content into drop records instead of granting it. No scene is bound here,
// so the records stay pending and can be read.
TEST_F(ItemKindsTest, UsingAPackDropsItsContentAndSpendsOne) {
    auto pack = Item("Items.Packs.Starter");
    ASSERT_EQ(pack->Type, ItemModel::ItemType::ItemPack);
    // Two packs are given so that the one left over shows that a single use spends exactly one.
    Player()->Inventory()->AddInventoryItem(pack, 2, false);
    EXPECT_TRUE(pack->Use());
    const auto& drops = Controller()->DropItems();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]->Name, "Items.Resources.Coins");
    EXPECT_EQ(drops[0]->Count, 500);
    EXPECT_EQ(drops[1]->Name, "Items.HOTools.LightBulb");
    EXPECT_EQ(drops[1]->Count, 2);
    for (const auto& d : drops) {
        EXPECT_EQ(d->ResourceOriginID, "Pack");
        EXPECT_EQ(d->ResourceOrigin, ResourceAnalytics::ItemType::UseItem);
    }
    EXPECT_EQ(InventoryCount("Items.Packs.Starter"), 1);

    // No definition or no count: no drop, the pack still goes.
    auto broken = Item("Items.Packs.Broken");
    Player()->Inventory()->AddInventoryItem(broken, 1, false);
    EXPECT_TRUE(broken->Use());
    // The two records are still those of the first pack; the broken one added none and was spent
    // all the same.
    EXPECT_EQ(Controller()->DropItems().size(), 2u);
    EXPECT_EQ(InventoryCount("Items.Packs.Broken"), 0);
}

TEST_F(ItemKindsTest, EnergyItemsUseTheirOwnAtlasAndDropTheirEnergy) {
    auto tea = std::dynamic_pointer_cast<EnergyItemModel>(Item("Items.Energetic.Tea"));
    ASSERT_TRUE(tea);
    EXPECT_EQ(tea->SpriteCollectionName, "GUI_Items_Energetics");  // the data says otherwise
    Player()->Inventory()->AddInventoryItem(tea, 1, false);
    EXPECT_TRUE(tea->Use());
    ASSERT_EQ(Controller()->DropItems().size(), 1u);
    const auto d = Controller()->DropItems()[0];
    // The tea does not raise the energy directly: its 5 points become a pending drop like any
    // other.
    EXPECT_EQ(d->Name, "Items.Resources.Energy");
    EXPECT_EQ(d->Count, 5);
    EXPECT_EQ(d->ResourceOriginID, "Energetic");
    EXPECT_EQ(InventoryCount("Items.Energetic.Tea"), 0);
}

TEST_F(ItemKindsTest, RoomItemsAreAvailableWhenFreeOrBought) {
    auto chair = std::dynamic_pointer_cast<PlayerRoomItemModel>(Item("Items.Room.Chair"));
    auto lamp = std::dynamic_pointer_cast<PlayerRoomItemModel>(Item("Items.Room.Lamp"));
    ASSERT_TRUE(chair && lamp);
    EXPECT_TRUE(chair->IsAviable());
    // Asking whether the chair is available must not create a record for it in the player's data.
    EXPECT_FALSE(chair->GetDynamicModelData<PlayerRoomItemData>("Data"));  // no record was needed
    EXPECT_FALSE(lamp->IsAviable());
    EXPECT_EQ(lamp->RatingPoints, 3);
    // Data() gives the player's own record of the lamp, and IsAviable follows the changed flag at
    // once.
    lamp->Data()->IsPurchased = true;
    EXPECT_TRUE(lamp->IsAviable());
}

TEST_F(ItemKindsTest, UsedAmuletDropDoesNotHandTheAmuletBack) {
    BindScene();
    auto amulet = Item("Items.Amulets.Coin");
    Player()->Inventory()->AddInventoryItem(amulet, 1, false);
    // Use takes the amulet out of the inventory and records a drop for it.
    ASSERT_TRUE(amulet->Use());
    EXPECT_EQ(InventoryCount("Items.Amulets.Coin"), 0);
    ASSERT_EQ(Controller()->DropItems().size(), 1u);  // no scene camera here: recorded, not shown
    // Applying a plain amulet record adds the amulet to the inventory. This one comes from a use,
    // so the count must stay at 0 while the record still leaves the list.
    Controller()->ApplyDrop(Controller()->DropItems());
    // Without its pad the activation was the grant: the amulet does not come back.
    EXPECT_EQ(InventoryCount("Items.Amulets.Coin"), 0);
    EXPECT_TRUE(Controller()->DropItems().empty());
}

}  // namespace
