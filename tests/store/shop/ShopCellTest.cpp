// The shop cell: its count and undiscounted total, the buy-limit countdown that replaces the buy control
// and gives it back when it ends, and the purchase that plays its feedback only on success.
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBox.h"
#include "gui/common/MessageBoxViewController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/PublisherBridge.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/AmuletItemModel.h"
#include "quests/QuestTestSupport.h"
#include "store/shop/BuyButton.h"
#include "store/shop/ShopItem.h"

namespace {

using Price = ItemModel::PriceType;

// Tests one shop cell built by hand from labels, a timer pad and a buy button, without the shop
// window around it. Fill gives the cell its entry, OnShow and OnHide take up and let go of the
// buy-limit timer, and the click handlers buy or use the item. The tests read the cell's labels,
// the player's inventory and the message boxes that come up. Only the test of the whole window
// chain sets the cell's window.
class ShopCellTest : public questtest::QuestWorld {
protected:
    ShopCellTest() {
        engine::services::PublisherBridge::Reset();
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        auto* go = engine::GameObject::Create("Cell");
        cell_ = go->AddComponent<ShopItem>();
        // Hangs a labelled child under the cell and returns its label, ready to be set as one of
        // the cell's references.
        auto label = [go](const char* name) {
            auto* child = engine::GameObject::Create(name);
            child->transform()->SetParent(go->transform(), false);
            return child->AddComponent<engine::ui::UILabel>();
        };
        cell_->inventoryCount.Set(label("Owned"));
        cell_->itemCount.Set(label("Count"));
        cell_->NoDiscountPrice.Set(label("Total"));
        cell_->priceValue.Set(label("Price"));
        cell_->timerLabel.Set(label("Time"));
        // The pad is the label's own object, so one active flag covers both.
        cell_->timerPad.Set(cell_->timerLabel.Get(cell_)->gameObject());
        auto* buy = engine::GameObject::Create("Buy");
        buy->transform()->SetParent(go->transform(), false);
        buy->AddComponent<engine::ui::UIButton>();
        // The field named use holds the buy button here, and BuyShown reads it.
        cell_->use.Set(buy->AddComponent<BuyButton>());
    }
    ~ShopCellTest() override { engine::services::PublisherBridge::Reset(); }

    std::shared_ptr<ShopModel::ShopItem> Entry(const std::string& path, int count, int price, Price kind) {
        auto entry = std::make_shared<ShopModel::ShopItem>(path, count, price, kind);
        entry->Model = state_->GetModel<ItemModel>(path);
        return entry;
    }
    // Reads the label's object, since a hidden label may still hold old text.
    bool Shown(engine::ui::ObjectRef<engine::ui::UILabel>& ref) { return ref.Get(cell_)->gameObject()->activeSelf(); }
    bool BuyShown() { return cell_->use.Get(cell_)->gameObject()->activeSelf(); }
    int Held(const std::string& path) {
        const auto e = PlayerController::Instance()->Inventory()->GetInventoryItem(path);
        return e ? e->Count : 0;
    }

    ShopItem* cell_ = nullptr;
};

}  // namespace

TEST_F(ShopCellTest, ACountAboveOneShowsTheItemsOwnPriceTimesTheCountOnlyWhenPricedInAnotherKind) {
    struct Case {
        int count;
        Price kind;
        bool countShown, totalShown;
    };
    // The bulb's own price is 30 coins.
    for (const Case& k : {Case{3, Price::Crystals, true, true}, Case{3, Price::Coins, true, false},
                          Case{1, Price::Crystals, false, false}, Case{-1, Price::Crystals, false, false}}) {
        // The entry's price is 2 in each row. The total comes from the item's own price: three
        // bulbs at 30 coins make 90, shown beside a price in crystals and left out when the entry
        // is in coins as well.
        cell_->Fill(Entry("Items.HOTools.LightBulb", k.count, 2, k.kind));
        EXPECT_EQ(Shown(cell_->itemCount), k.countShown) << k.count;
        EXPECT_EQ(Shown(cell_->NoDiscountPrice), k.totalShown) << k.count << int(k.kind);
        if (k.totalShown) {
            EXPECT_EQ(cell_->NoDiscountPrice.Get(cell_)->text(), "90");
        }
    }
    // Something that is no shop entry leaves the cell empty.
    engine::Debug::SetConsoleEcho(false);
    cell_->Fill(std::make_shared<InventoryModel::Item>("Items.HOTools.LightBulb", 1));
    // The last row's entry must be gone too, not left behind from the earlier Fill.
    EXPECT_FALSE(cell_->Entry());
}

TEST_F(ShopCellTest, TheBuyLimitCountdownReplacesTheBuyControlUntilItsTimerEnds) {
    const auto entry = Entry("Items.HOTools.LightBulb", 1, 30, Price::Coins);
    cell_->Fill(entry);
    cell_->OnShow(true);
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(cell_->timerPad.Get(cell_)->activeSelf());

    // The timer carries the model's own name for the buy limit, which ties it to this item. It
    // runs for a day, 86400 s, given in milliseconds.
    auto timer = std::make_shared<Timer>(entry->Model->BuyLimitTimerName(), static_cast<std::int64_t>(86400) * 1000);
    entry->Model->AddLinkedTimer(timer->Start());
    // The cell was already shown when the timer was linked, so it is shown again to look for one.
    cell_->OnShow(true);
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(cell_->timerPad.Get(cell_)->activeSelf());
    // The same timer object, not a copy, so stopping it further down reaches the cell.
    EXPECT_EQ(cell_->ShownTimer(), timer.get());
    EXPECT_FALSE(cell_->timerLabel.Get(cell_)->text().empty());

    // A hidden page lets go of the timer; shown again, it takes it back.
    cell_->OnHide();
    // Letting go on hide keeps a hidden cell from following a timer it no longer shows.
    EXPECT_FALSE(cell_->ShownTimer());
    cell_->OnShow(true);
    // No frame and no new OnShow follow: the cell has to react to the timer's end within this
    // call.
    timer->Stop(true);
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(cell_->timerPad.Get(cell_)->activeSelf());
}

TEST_F(ShopCellTest, ASuccessfulPurchaseGrowsTheOwnedCountAndAFailedOneChangesNothing) {
    auto& info = *PlayerController::Instance()->PlayerInfo();
    const std::string path = "Items.HOTools.LightBulb";
    // Enough for one bulb at 30 but not for two: the 10 left make the second press fail.
    info.SetCoins(40);
    cell_->Fill(Entry(path, 1, 30, Price::Coins));
    // The starting count is read and not assumed, so the checks are on the growth by one.
    const int held = Held(path);
    cell_->OnBuyButtonClick();
    EXPECT_EQ(Held(path), held + 1);
    EXPECT_EQ(info.Coins(), 10);
    auto* owned = cell_->inventoryCount.Get(cell_);
    EXPECT_EQ(owned->text(), std::to_string(held + 1));
    for (int i = 0; i < 9; ++i) app().Step(1 / 60.f);  // 0.15 s: the top of the pulse
    EXPECT_NEAR(owned->transform()->localScale().x, 1.25f, 0.01f);
    // 9 + 12 frames are 0.35 s, by which time the label is back at its normal size.
    for (int i = 0; i < 12; ++i) app().Step(1 / 60.f);
    EXPECT_NEAR(owned->transform()->localScale().x, 1.f, 0.01f);

    // Short of coins: no purchase, no pulse.
    int offers = 0;
    auto saved = BuyButton::showImmediateBuyOffer;
    // The recorder captures a local counter, so the saved hook goes back right after the click,
    // before any check.
    BuyButton::showImmediateBuyOffer = [&](const std::shared_ptr<ShopModel::ShopItem>&, ViewController*) { ++offers; };
    cell_->OnBuyButtonClick();
    BuyButton::showImmediateBuyOffer = saved;
    // One frame gives a wrongly started pulse the chance to show in the scale.
    app().Step(1 / 60.f);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(Held(path), held + 1);
    EXPECT_EQ(info.Coins(), 10);
    EXPECT_NEAR(owned->transform()->localScale().x, 1.f, 0.01f);
}

TEST_F(ShopCellTest, TheShippedShopNodeHoldsItsSpecialEntryWithItsItemLinked) {
    const auto shop = ShopModel::Get();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->SpecialItems.size(), 1u);
    // The map's key is the item's path, and the entry must name the same one.
    const auto& [path, entry] = *shop->SpecialItems.begin();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ItemName, path);
    EXPECT_EQ(entry->Count, 3);
    EXPECT_EQ(entry->GetRealPrice(), 6);
    EXPECT_EQ(entry->GetRealPriceResource(), Price::Crystals);
    // The entry comes from the loaded shop, so unlike those made by Entry its model must have been
    // linked during loading.
    ASSERT_TRUE(entry->Model);
    EXPECT_EQ(entry->Model->GetFullPath(), path);
}

TEST_F(ShopCellTest, AnAmuletBlockedByAWornOneNamesItAndItsUseStaysUnspent) {
    auto hold = [&](const std::string& path) {
        PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(path), 1, false);
    };
    const std::string mirror = "Items.Amulets.TwinMirror", silhouette = "Items.Amulets.Silhouette";
    hold(mirror);
    hold(silhouette);
    // The localisation files are copied before the manager is set up and read again, since the
    // expected message is put together from real texts.
    Copy("Localized/English/localization.xml");
    Copy("Localized/English/Strings/localization.xml");
    Copy("CoreManagers/LocalizationManager.json");
    InstancesManager::LocalizationInit();
    ASSERT_TRUE(LocalizationManager::Current() && LocalizationManager::Current()->ReInit());
    LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
    auto worn = state_->GetModel<AmuletItemModel>(silhouette);
    // Wearing the silhouette first is what blocks the mirror; without it the use below would go
    // through.
    ASSERT_TRUE(worn && worn->Use());  // the mirror cannot be worn beside it
    cell_->Fill(Entry(mirror, 1, 3, Price::Crystals));
    cell_->OnUseButtonClick();
    // One frame lets the message come up before the windows are searched.
    app().Step(1 / 60.f);
    EXPECT_EQ(Held(mirror), 1);
    std::string expected = LocalizationManager::GetLocalizedString("ID_Text_ShopWindow_AmuletUseNotReady");
    const std::string name = LocalizationManager::GetLocalizedString("ID_Text_" + silhouette);
    // Replaces the three characters of the placeholder. If the text had none, find would give npos
    // and replace would throw, ending the test with an error.
    expected.replace(expected.find("{0}"), 3, name);
    std::vector<std::string> shown;
    for (auto* v : wm_->GetAllWindows("Common_MessageBox", true))
        if (auto* box = dynamic_cast<MessageBoxViewController*>(v)) shown.push_back(box->messageLabel.Get(box)->text());
    // Comparing the whole list also makes sure that just one message box came up.
    EXPECT_EQ(shown, std::vector<std::string>{expected});
    // Guards the comparison above: with the bare key as the name, both sides could match without a
    // real translation.
    EXPECT_NE(name, "ID_Text_" + silhouette) << "the worn amulet's own name";
}

TEST_F(ShopCellTest, AWorkingUseClosesTheWindowAndEveryWindowUnderIt) {
    const std::string mirror = "Items.Amulets.TwinMirror";
    PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(mirror), 1, false);
    auto* under = MessageBox::ShowMessageBox(nullptr, "ID_Text_Yes");
    ASSERT_NE(under, nullptr);
    // The second box has the first as its parent and plays the shop window, giving a chain of two.
    auto* shop = MessageBox::ShowMessageBox(under, "ID_Text_No");
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(StepUntil([&] { return shop->State() == ViewController::WindowState::Visible; }));
    // Tells the cell which window it sits in, from which the closing goes on to the windows under
    // it.
    cell_->window = shop;
    cell_->Fill(Entry(mirror, 1, 3, Price::Crystals));
    cell_->OnUseButtonClick();
    const auto closing = [](ViewController* w) {
        return w->State() == ViewController::WindowState::Hiding || w->State() == ViewController::WindowState::Hidden;
    };
    EXPECT_TRUE(closing(shop));
    EXPECT_TRUE(closing(under));
    // The only mirror was spent, which shows that the use worked and the windows did not close for
    // another reason.
    EXPECT_EQ(Held(mirror), 0) << "worn";
}
