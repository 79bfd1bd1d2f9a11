// The room's slot unlock window and decoration shop over the shipped living room: the coupons asked and taken,
// the default choice on opening, the buy or select button, the strip's move, buying, and the scene slot's tap.
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/map/RequirementItemsPanel.h"
#include "town/rooms/ItemShopView.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomSlot.h"
#include "town/rooms/UnlockSlotView.h"
#include "town/rooms/scene/PlayerRoomItem.h"

namespace {

using PlayerRoom::ItemShopView;
using PlayerRoom::UnlockSlotView;

// Slot paths in the form GetSlot takes. The analytics events carry only the last part, so the
// expected texts say "Slot=Shelf" and "Slot=Corner".
const std::string kCorner = "PlayerRooms.LivingRoom.Corner", kShelf = "PlayerRooms.LivingRoom.Shelf";
// ActiveItem and ActiveItemPath hold a decoration's full path, this prefix plus its name, while
// Model()->Name() gives the bare name.
const std::string kDecor = "Items.PlayerRoom.";

class RoomSlotWindowsTest : public qmtest::LocationWorld {
protected:
    // The current state is compared after the two Instance calls, so a change of state made by
    // them is noticed as well. A new state is built only when state_ is not the current one.
    RoomSlotWindowsTest() {
        PlayerController::Instance();
        GameController::Instance();
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        // The list of sent events is static and outlives a fixture, so it is emptied before and
        // after each test. Otherwise one test's events would show up in the next one's Events.
        engine::services::Analytics::ClearSent();
        InstancesManager::LocalizationInit();
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
    }
    ~RoomSlotWindowsTest() override { engine::services::Analytics::ClearSent(); }
    PlayerInfoModel& Profile() { return *PlayerController::Instance()->PlayerInfo(); }
    std::shared_ptr<PlayerRoomSlotModel> Slot(const std::string& path) {
        return PlayerRoomController::Instance()->GetSlot(path);
    }
    std::shared_ptr<PlayerRoomItemModel> Decor(const std::string& name) {
        return PlayerRoomController::Instance()->GetItem(kDecor + name);
    }
    // Creates the window from its starter, shows it and runs three frames. Returns null when no
    // window was made or its view is not a T, so callers assert the result before using it.
    template <class T>
    T* Open(std::shared_ptr<IWindowStarter> starter) {
        auto ref = InstancesManager::WindowsManager()->CreateWindow(nullptr, std::move(starter));
        auto* view = ref ? dynamic_cast<T*>(ref->View()) : nullptr;
        if (view) view->Show();
        Frames(3);
        return view;
    }
    UnlockSlotView* OpenUnlock(const std::string& path) {
        return Open<UnlockSlotView>(std::make_shared<PlayerRoom::UnlockSlotStarter>(Slot(path)));
    }
    // Sets the lock flag directly, without coupons or an unlock event, and the slot stays unlocked
    // for the rest of the test.
    ItemShopView* OpenShop(const std::string& path) {
        Slot(path)->Data()->IsUnlocked = true;
        return Open<ItemShopView>(std::make_shared<PlayerRoom::ItemShopStarter>(Slot(path), engine::Vector3{}));
    }
    // A null object counts as not shown. activeSelf is the object's own flag, whatever its parents
    // are.
    static bool Shown(engine::GameObject* obj) { return obj && obj->activeSelf(); }
    // Both states are accepted, because the hiding may or may not have run to its end when a test
    // asks.
    static bool Closing(ViewController* w) {
        return w->State() == ViewController::WindowState::Hiding || w->State() == ViewController::WindowState::Hidden;
    }
    // Every event of the name as its texts joined ("Slot=Shelf Item=Lamp"), each with its "PlayerLevel".
    static std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : engine::services::Analytics::Sent()) {
            if (e.name != name) continue;
            std::string line;
            // The keys are taken in this fixed order and absent ones left out, so an unlock event
            // reads "Slot=Shelf" and a selection "Slot=Shelf Item=WallClock".
            for (const char* key : {"Slot", "Item"})
                if (const auto* v = e.strings.Find(key)) line += std::string(line.empty() ? "" : " ") + key + "=" + *v;
            // An event without the level gets a suffix, so each comparison with an expected text
            // also checks that the level was sent.
            if (!e.floats.Find("PlayerLevel")) line += " (no level)";
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(RoomSlotWindowsTest, TooFewCouponsPulseTheCellAndTheExactPriceUnlocksOnceAndCloses) {
    // One coupon short of the shelf's price of 3.
    Profile().SetCoupons(2);
    auto* window = OpenUnlock(kShelf);
    ASSERT_TRUE(window);
    auto* panel = window->requirementItems.Get();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->ItemPanels.size(), 1u);
    auto* cell = panel->ItemPanels.front().Get();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->NotFullCount.Get(cell)->text(), "2/3") << "the coupons held, against the price";

    // The refused press may change nothing but the cell's attention count: coupons, lock and
    // window stay as they were and no event is sent. The same window is then used for the
    // successful press.
    EXPECT_FALSE(window->OnBuyButtonClick());
    EXPECT_EQ(cell->attentions, 1);
    EXPECT_EQ(Profile().Coupons(), 2);
    EXPECT_FALSE(Slot(kShelf)->Data()->IsUnlocked);
    EXPECT_FALSE(Closing(window));
    EXPECT_TRUE(Events(UnlockSlotView::UnlockEvent).empty());

    int raised = 0;
    window->OnSlotUnlocked.Add([&raised] { ++raised; });
    // The balance changes while the window is open, so the press has to go by the coupons held
    // now, not those at opening: 3 - 3 leaves 0.
    Profile().SetCoupons(3);
    EXPECT_TRUE(window->OnBuyButtonClick());
    EXPECT_EQ(Profile().Coupons(), 0);
    EXPECT_TRUE(Slot(kShelf)->Data()->IsUnlocked);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Events(UnlockSlotView::UnlockEvent), std::vector<std::string>{"Slot=Shelf"});
    EXPECT_TRUE(Closing(window));
}

TEST_F(RoomSlotWindowsTest, TheDefaultChoiceBecomesActiveOnlyWhenFreeOrBought) {
    // The corner's first decoration (the armchair) is its free default and is not offered.
    struct Case {
        const char* label;
        bool free, bought;
        // True exactly when free or bought is. It decides the expected active path, which of the
        // two buttons shows, and whether a selection is reported.
        bool activeAtOnce;
    };
    for (const Case& c :
         {Case{"unpaid", false, false, false}, Case{"bought", false, true, true}, Case{"free", true, false, true}}) {
        // The cases share one room and one event list, so everything an earlier case may have
        // changed is set again here.
        engine::services::Analytics::ClearSent();
        auto slot = Slot(kCorner);
        // With no active item stored the slot falls back to its free default, which is why the
        // unpaid case still expects the armchair.
        slot->Data()->ActiveItem.clear();
        auto rug = Decor("WovenRug");
        rug->PriceResource = c.free ? ItemModel::PriceType::Free : ItemModel::PriceType::Coupons;
        // Written in each case, so the "free" case, which follows "bought", does not inherit the
        // purchase and rests on the price type alone.
        rug->Data()->IsPurchased = c.bought;
        auto* shop = OpenShop(kCorner);
        ASSERT_TRUE(shop) << c.label;
        ASSERT_EQ(shop->items.size(), 2u) << c.label << ": the rug and the lamp";
        ASSERT_TRUE(shop->SelectedItem()) << c.label;
        EXPECT_EQ(shop->SelectedItem()->Model()->Name(), "WovenRug") << c.label;
        EXPECT_EQ(shop->selectedItemIndex, 0) << c.label;
        EXPECT_EQ(slot->ActiveItemPath(), kDecor + (c.activeAtOnce ? "WovenRug" : "Armchair")) << c.label;
        EXPECT_EQ(Shown(shop->BuyButton.Get(shop)), !c.activeAtOnce) << c.label;
        EXPECT_EQ(Shown(shop->SelectButton.Get(shop)), c.activeAtOnce) << c.label;
        shop->Close();
        Frames(30);
        // Read after the closing, so the one expected event covers the whole life of the window:
        // neither opening nor closing may add a second, and the unpaid case sends none at all.
        const auto expected =
            c.activeAtOnce ? std::vector<std::string>{"Slot=Corner Item=WovenRug"} : std::vector<std::string>{};
        EXPECT_EQ(Events(ItemShopView::SelectEvent), expected) << c.label;
        EXPECT_EQ(slot->ActiveItemPath(), kDecor + (c.activeAtOnce ? "WovenRug" : "Armchair")) << c.label;
    }
}

TEST_F(RoomSlotWindowsTest, AFreeDecorationOffersSelectAndAnUnpaidOneTheBuyButtonWithItsRating) {
    // The lamp is active beforehand and is neither of the two entries clicked below, so a choice
    // made by browsing would show as a changed path.
    Slot(kShelf)->Data()->ActiveItem = kDecor + "ReadingLamp";
    auto* shop = OpenShop(kShelf);
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->items.size(), 4u);
    // Each row is the entry's index, whether the select button is expected, and the rating text.
    // The buy button must be the opposite of the select button.
    for (const auto& [index, select, rating] : {std::tuple{2, true, "+1"}, {3, false, "+6"}}) {
        auto* entry = shop->items[index].Get();
        entry->OnClick();
        EXPECT_EQ(shop->SelectedItem(), entry);
        EXPECT_EQ(Shown(shop->SelectButton.Get(shop)), select) << index;
        EXPECT_EQ(Shown(shop->BuyButton.Get(shop)), !select) << index;
        EXPECT_EQ(shop->RaitingCountLabel.Get(shop)->text(), rating) << index;
        // A click has to deselect the previous entry too, so exactly one is selected.
        for (const auto& other : shop->items) EXPECT_EQ(other->isSelected, other.Get() == entry) << index;
    }
    shop->Close();
    Frames(30);
    EXPECT_EQ(Slot(kShelf)->ActiveItemPath(), kDecor + "ReadingLamp") << "browsing chose nothing";
    EXPECT_TRUE(Events(ItemShopView::SelectEvent).empty());
}

TEST_F(RoomSlotWindowsTest, TheStripMovesToTheActiveDecorationOnlyWithFourOrMoreOnOffer) {
    // The grid's cells are 104 units apart; the lamp is the shelf's second decoration (list index 1).
    struct Case {
        std::size_t offered;
        float shift;
    };
    // A copy of the full list, since the loop replaces the slot's Items and each case is cut from
    // the whole.
    const auto all = Slot(kShelf)->Items;
    // With four on offer the strip moves by 4 * 0.5 - 1 = 1 cell, that is 104 units. With three
    // the same active lamp gives no move.
    for (const Case& c : {Case{4, 104 * (4 * 0.5f - 1)}, Case{3, 0}}) {
        Slot(kShelf)->Items.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.offered));
        Slot(kShelf)->Data()->ActiveItem = kDecor + "ReadingLamp";
        auto* shelf = OpenShop(kShelf);
        ASSERT_TRUE(shelf) << c.offered;
        Frames(5);
        EXPECT_EQ(shelf->selectedItemIndex, 1) << c.offered;
        EXPECT_FLOAT_EQ(shelf->StripShift(), c.shift) << c.offered;
        shelf->Close();
        Frames(30);
    }

    // The corner holds armchair, rug and lamp in that order. The armchair is not offered, yet the
    // lamp's index is 2 and not 1.
    Slot(kCorner)->Data()->ActiveItem = kDecor + "ReadingLamp";
    auto* corner = OpenShop(kCorner);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->selectedItemIndex, 2) << "the index counts the skipped default";
}

TEST_F(RoomSlotWindowsTest, BuyingChargesOnceSelectsAndCloses) {
    Slot(kShelf)->Data()->ActiveItem = kDecor + "ReadingLamp";
    // Enough for the clock: 200 - 120 leaves the 80 expected below.
    Profile().SetCoins(200);
    auto* shop = OpenShop(kShelf);
    ASSERT_TRUE(shop);
    shop->items[3]->OnClick();  // the wall clock, 120 coins
    ASSERT_TRUE(shop->shopItem);
    shop->OnBuyButtonClick(nullptr);
    Frames(3);
    EXPECT_EQ(Profile().Coins(), 80);
    EXPECT_TRUE(Decor("WallClock")->Data()->IsPurchased);
    EXPECT_EQ(Slot(kShelf)->ActiveItemPath(), kDecor + "WallClock");
    EXPECT_EQ(Events(ItemShopView::SelectEvent), std::vector<std::string>{"Slot=Shelf Item=WallClock"});
    EXPECT_TRUE(Closing(shop));
    shop->OnBuyButtonClick(nullptr);
    EXPECT_EQ(Profile().Coins(), 80) << "a second press after the purchase charges nothing";
}

TEST_F(RoomSlotWindowsTest, TheSceneSlotShowsItsActiveDecorationAndItsTapOpensOneWindowByItsLock) {
    auto* obj = engine::GameObject::Create("Shelf");
    // The children bear the names of the shelf's decorations, except Frame, which also gets no
    // PlayerRoomItem and so must be left alone when the slot switches them.
    for (const char* name : {"Bookshelf", "ReadingLamp", "PottedFern", "WallClock", "Frame"}) {
        auto* child = engine::GameObject::Create(name);
        child->transform()->SetParent(obj->transform());
        if (std::string(name) != "Frame") child->AddComponent<PlayerRoom::PlayerRoomItem>();
    }
    // Added and given its model only after the children are in place, so that it can find them.
    auto* sceneSlot = obj->AddComponent<PlayerRoomSlot>();
    Slot(kShelf)->Data()->ActiveItem = kDecor + "PottedFern";
    sceneSlot->Init(nullptr, Slot(kShelf));
    Frames(2);
    // Names of the active children in child order, so Frame, added last, comes last in each
    // expected text.
    auto shown = [&] {
        std::string out;
        for (int i = 0; i < obj->transform()->childCount(); ++i)
            if (auto* child = obj->transform()->GetChild(i)->gameObject(); child->activeSelf())
                out += (out.empty() ? "" : " ") + child->name();
        return out;
    };
    EXPECT_EQ(shown(), "PottedFern Frame") << "objects that are no decoration stay as placed";

    sceneSlot->OnSlotClick();
    auto* first = sceneSlot->OpenWindow();
    EXPECT_TRUE(dynamic_cast<UnlockSlotView*>(first)) << "locked: the unlock window";
    sceneSlot->OnSlotClick();
    EXPECT_EQ(sceneSlot->OpenWindow(), first) << "one window at a time";
    // An open window keeps the slot from opening another, so the first one is closed and given
    // time to go before the next tap.
    first->Close();
    Frames(60);
    Slot(kShelf)->Data()->IsUnlocked = true;
    sceneSlot->OnSlotClick();
    auto* shop = dynamic_cast<ItemShopView*>(sceneSlot->OpenWindow());
    ASSERT_TRUE(shop) << "unlocked: the shop";
    // The click changes only what the scene shows. The stored active item is still the fern, and
    // it is back directly after Close, with no frame in between.
    shop->items[0]->OnClick();
    EXPECT_EQ(shown(), "Bookshelf Frame") << "the preview";
    shop->Close();
    EXPECT_EQ(shown(), "PottedFern Frame") << "closing restores the active decoration";
}

}  // namespace
