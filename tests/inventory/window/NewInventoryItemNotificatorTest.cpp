// The new-item badge: one fade however often it is hidden, Show brings full alpha back; the inventory
// button's badge starts active only when new items exist and then follows the watcher.
#include <gtest/gtest.h>

#include "gui/town/TownTestSupport.h"
#include "inventory/window/NewInventoryItemNotificator.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/InventoryWatcher.h"

namespace {

class BadgeTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
    }
    template <typename T>
    T* Badge() {
        // The sprite is added before the badge component, so it is already on the object when the
        // badge looks for it.
        auto* go = engine::GameObject::Create("Badge");
        go->AddComponent<engine::ui::UISprite>();
        return go->AddComponent<T>();
    }
};

TEST_F(BadgeTest, HidingTwiceStartsOneFadeAndShowBringsItBack) {
    auto* badge = Badge<NewInventoryItemNotificator>();
    auto* sprite = badge->Sprite();
    // The tween count covers the whole engine and other tweens may be running, so the test
    // compares against this baseline instead of expecting exactly one.
    const int before = engine::TweenEngine::tweensRunning();
    badge->Hide();
    badge->Hide();
    EXPECT_EQ(engine::TweenEngine::tweensRunning(), before + 1);
    EXPECT_TRUE(badge->Hiding());
    Frames(30);  // in the delay
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.f);
    Frames(60);  // half the fade
    EXPECT_NEAR(sprite->alpha(), 0.5f, 0.05f);
    badge->Show();
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.f);
    EXPECT_FALSE(badge->Hiding());
    // Enough frames for the cancelled fade to have finished had it still been running, since a
    // full hide is over within 125 frames.
    Frames(120);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.f) << "the hide was cancelled";
    EXPECT_TRUE(sprite->enabled());
    badge->Hide();
    Frames(125);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(badge->Hiding());
}

TEST_F(BadgeTest, TheInventoryButtonsBadgeFollowsTheNewItems) {
    auto* player = PlayerController::Instance();
    const auto watcher = player->InventoryWatcher();
    ASSERT_NE(watcher, nullptr);
    // Starting from a state without new items makes the badge's first activity check independent
    // of what the fixture's player owns.
    watcher->MarkAllItemsAsOld();
    auto* badge = Badge<InventoryButtonNewItemNotificator>();
    Frames(1);
    EXPECT_FALSE(badge->gameObject()->activeSelf()) << "no new items";

    // The object is active again but its sprite is off, so the sprite can only be on later if the
    // watcher's notification called for it.
    badge->gameObject()->SetActive(true);
    badge->Sprite()->SetEnabled(false);
    player->Inventory()->AddInventoryItem(state->GetModel<ItemModel>("Items.Weapons.Slingshot"), 1, false);
    ASSERT_TRUE(watcher->HasNewItems());
    EXPECT_TRUE(badge->Sprite()->enabled()) << "a new item shows it";
    watcher->MarkAllItemsAsOld();
    EXPECT_TRUE(badge->Hiding());

    // A second badge, made after the items were marked old, gets an add with amount 0. The test
    // expects no fixed answer, only that the badge agrees with the watcher.
    auto* again = Badge<InventoryButtonNewItemNotificator>();
    player->Inventory()->AddInventoryItem(state->GetModel<ItemModel>("Items.Weapons.Slingshot"), 0, false);
    Frames(1);
    EXPECT_EQ(again->gameObject()->activeSelf(), watcher->HasNewItems());
}

}  // namespace
