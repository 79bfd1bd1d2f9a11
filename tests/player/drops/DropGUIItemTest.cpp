/*
 * Follows a drop on screen through spring-out, wait, flight, grant and fade. Time moves only
 * through Step, a quarter second per frame, so each change of phase falls on a frame that can be
 * checked. CoinDrop prepares the scene and a destination before it makes the drop; other tests
 * bind the scene alone. Where an item may be destroyed during a test it is held in an engine::Ref,
 * which then reads as false.
 */
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/input/UICamera.h"
#include "player/drops/DropsTestSupport.h"

namespace {

using droptest::DropsWorld;
using Origin = ResourceAnalytics::ItemType;
const std::string GuiItemCoins = "Items.Resources.Coins";

class DropGUIItemTest : public DropsWorld {
protected:
    // The scene has to be bound first, because AddAndShowDrop returns null without one.
    DropGUIItem* CoinDrop(int count) {
        BindScene();
        GiveDestinations();
        return Controller()->AddAndShowDrop(GuiItemCoins, count, {}, Origin::Quest, "q");
    }
    engine::GameObject* SpriteObject(DropGUIItem* item) { return item->sprite->gameObject(); }
};

// Quarter-second frames: the spring-out ends at 0.5 s, the wait at 1.5 s, the flight at 2.5 s, the fade at 3 s.
TEST_F(DropGUIItemTest, CoinDropSpringsWaitsFliesGrantsAndFades) {
    const int coins = Player()->PlayerInfo()->Coins();
    engine::Ref<DropGUIItem> item = CoinDrop(25);
    ASSERT_TRUE(item);
    EXPECT_EQ(VoicesPlaying("drop_loot"), 1);
    struct Mark {
        float at;
        bool flying, granted, alive;
    };
    float t = 0;
    for (const Mark& m : {Mark{0.25f, false, false, true}, Mark{1.25f, false, false, true},
                          Mark{1.5f, true, false, true}, Mark{2.25f, true, false, true}, Mark{2.5f, false, true, true},
                          Mark{2.75f, false, true, true}, Mark{3.0f, false, true, false}}) {
        // Marks are absolute times: going from 0.25 to 1.25 takes four frames. The small margin
        // keeps a rounding error from adding one.
        while (t < m.at - 1e-4f) {
            Step();
            t += droptest::kFrame;
        }
        EXPECT_EQ(static_cast<bool>(item), m.alive) << "at " << m.at;
        // At 3.0 s the item is gone and its members can no longer be read, so only its absence is
        // checked.
        if (!item) continue;
        EXPECT_EQ(item->isFlying, m.flying) << "at " << m.at;
        EXPECT_EQ(item->Granted(), m.granted) << "at " << m.at;
        EXPECT_EQ(Player()->PlayerInfo()->Coins(), coins + (m.granted ? 25 : 0)) << "at " << m.at;
        if (m.at == 2.5f) {
            EXPECT_EQ(VoicesPlaying("reward_entered_counter"), 1);
            EXPECT_TRUE(Controller()->DropItems().empty());  // the record leaves with the grant
        }
    }
    EXPECT_FALSE(Controller()->AreDropsExist());
}

TEST_F(DropGUIItemTest, APressFliesAtOnceAndOnlyOnce) {
    struct Case {
        const char* label;
        int framesBeforePress;  // 1: during the spring-out; 3: waiting
    };
    // Three frames are 0.75 s, past the spring-out that ends at 0.5 s; one frame is still inside
    // it.
    for (const Case& c : {Case{"in the wait", 3}, Case{"in the spring-out", 1}}) {
        const int coins = Player()->PlayerInfo()->Coins();
        engine::Ref<DropGUIItem> item = CoinDrop(5);
        Step(c.framesBeforePress);
        ASSERT_FALSE(item->isFlying) << c.label;
        engine::ui::UICamera::Press(SpriteObject(item.Get()));
        EXPECT_TRUE(item->isFlying) << c.label;
        EXPECT_FALSE(SpriteObject(item.Get())->GetComponent<engine::Collider>()->enabled()) << c.label;
        // Called directly, because the collider is already off. The item itself must ignore the
        // repeat.
        item->OnPress(nullptr, true);  // a second press
        item->FlyToDestination();      // and a second start
        // Four frames are the 1 s of the flight, which ends in the grant.
        Step(4);
        EXPECT_TRUE(item->Granted()) << c.label;
        Step(12);  // past the end of the spring-out and a whole wait: no second flight, no second grant
        EXPECT_FALSE(item) << c.label;
        EXPECT_EQ(Player()->PlayerInfo()->Coins(), coins + 5) << c.label;
        // Gives the next case a fresh controller. The player's coins carry over, which is why they
        // are read again in each pass.
        LogicControllersList::DisposeAll();
    }
}

TEST_F(DropGUIItemTest, LabelNamesTheItemAndACountAboveOne) {
    BindScene();
    const std::string name =
        LocalizationManager::GetLocalizedString(Item("Items.HOTools.LightBulb")->GetDefaultLocalizationID(), false);
    // The positions work out at 500 and 12500, so the second drop cannot merge into the first and
    // keeps its own label.
    for (auto [count, text] : std::initializer_list<std::pair<int, std::string>>{{1, name}, {25, name + " +25"}}) {
        auto* item =
            Controller()->AddAndShowDrop("Items.HOTools.LightBulb", count, {count * 500.f, 0, 0}, Origin::Quest, "");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->information->text(), text) << count;
    }
}

TEST_F(DropGUIItemTest, WithoutADestinationTheDropLandsWhenItWouldFly) {
    BindScene();
    const int coins = Player()->PlayerInfo()->Coins();
    engine::Ref<DropGUIItem> item = Controller()->AddAndShowDrop(GuiItemCoins, 3, {}, Origin::Quest, "");
    // Six frames are 1.5 s, the moment a flight would start. Without a destination the grant comes
    // right then.
    Step(6);  // spring-out and wait
    EXPECT_TRUE(item->Granted());
    EXPECT_EQ(Player()->PlayerInfo()->Coins(), coins + 3);
    // Three frames cover the half-second fade, after which the item is destroyed.
    Step(3);
    EXPECT_FALSE(item);
}

TEST_F(DropGUIItemTest, ItemsAndClothesGoToTheInventory) {
    BindScene();
    for (const char* path : {"Items.HOTools.Magnet", "Items.Clothes.Female.Hat.Hat_A", "Items.Amulets.Coin"}) {
        const int before = InventoryCount(path);
        // ApplyDrop grants straight from a record, with no item on screen and no frames stepped.
        Controller()->ApplyDrop({std::make_shared<DropData>(path, 2, engine::Vector3{})});
        EXPECT_EQ(InventoryCount(path), before + 2) << path;
    }
}

}  // namespace
