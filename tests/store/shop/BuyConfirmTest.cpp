// The buy confirmation over the shipped window: the count and held labels, one unit bought per press with
// the picture's fly-out and the rising "+count", the window kept open for coins and closed for a free entry,
// the use that closes the chain, and the quest pads' hook that opens it.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "inventory/window/ButtonUse.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/PublisherBridge.h"
#include "player/PlayerController.h"
#include "player/economy/StoreHooks.h"
#include "quests/QuestTestSupport.h"
#include "quests/ui/ItemGuideHooks.h"
#include "store/shop/BuyButton.h"
#include "store/shop/BuyConfirmViewController.h"

namespace {

using Price = ItemModel::PriceType;
using State = ViewController::WindowState;

// Runs the buy confirmation from its GUI record, over a world with one quest and a player holding
// 100 coins. A test opens the window for an entry made by hand, calls its button handlers directly
// and then compares the inventory, the balance, the labels and the window's state. Animations are
// followed by stepping frames and searching the nodes around the picture. A purchase reaches the
// tests through the window's OnItemWasBought event or, for quest pads, through the callback given
// to the hook.
class BuyConfirmTest : public questtest::QuestWorld {
protected:
    BuyConfirmTest() {
        engine::services::PublisherBridge::Reset();
        // The resources pad is copied as well, because the window brings up a pad of its own.
        for (const char* f : {"GUI/Shop/BuyConfirm.json", "GUI/MainInterface/ResourcesPad.json"}) Copy(f);
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        // The starting balance that later numbers rest on, such as 100 - 20 = 80 after one
        // purchase.
        PlayerController::Instance()->PlayerInfo()->SetCoins(100);
    }
    ~BuyConfirmTest() override { engine::services::PublisherBridge::Reset(); }

    std::shared_ptr<ShopModel::ShopItem> Entry(const std::string& path, int count, int price, Price kind) {
        auto entry = std::make_shared<ShopModel::ShopItem>(path, count, price, kind);
        entry->Model = state_->GetModel<ItemModel>(path);
        return entry;
    }
    // Steps until the window is fully visible, so that its opening is over before a test presses
    // anything. Null means that the window could not be made.
    BuyConfirmViewController* Open(std::shared_ptr<ShopModel::ShopItem> entry, ViewController* parent = nullptr) {
        auto ref = wm_->CreateWindow(parent, std::make_shared<BuyConfirmWindowStarter>(std::move(entry)));
        auto* w = ref ? dynamic_cast<BuyConfirmViewController*>(ref->View()) : nullptr;
        if (!w) return nullptr;
        w->Show();
        StepUntil([&] { return w->State() == State::Visible; });
        return w;
    }
    // An item that was never held has no inventory entry and counts as 0.
    int Held(const std::string& path) {
        const auto e = PlayerController::Instance()->Inventory()->GetInventoryItem(path);
        return e ? e->Count : 0;
    }
    static std::string Text(engine::ui::ObjectRef<engine::ui::UILabel>& ref, BuyConfirmViewController* w) {
        return ref.Get(w)->text();
    }
    // The labels under the picture's parent that are no label of the template: the rising "+count".
    static std::vector<engine::ui::UILabel*> Risers(BuyConfirmViewController* w) {
        std::vector<engine::ui::UILabel*> out;
        // The search starts at the picture's parent because the rising label is placed beside the
        // picture. The leading plus tells it from labels such as "x5".
        for (auto* l :
             w->itemSprite.Get(w)->transform()->parent()->gameObject()->GetComponentsInChildren<engine::ui::UILabel>(
                 false))
            if (!l->text().empty() && l->text()[0] == '+') out.push_back(l);
        return out;
    }
    // Either state will do, so a check does not depend on how far the closing animation has come.
    static bool Closing(ViewController* w) { return w->State() == State::Hiding || w->State() == State::Hidden; }
};

}  // namespace

TEST_F(BuyConfirmTest, AnEntryOfFiveShowsX5ButBuysOneUnitAPressAndStaysOpenForCoins) {
    const std::string key = "Items.Keys.SpareKey";
    // The entry stands for five at 20 coins, which lets the shown count differ from the unit
    // bought.
    auto* w = Open(Entry(key, 5, 20, Price::Coins));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w->itemsCount, w), "x5");
    EXPECT_EQ(Text(w->inventoryCount, w), w->inventoryCountOrgString + " 0") << "never held";
    EXPECT_FALSE(w->useButton.Get(w)->gameObject()->activeSelf()) << "a key is not used from here";
    EXPECT_EQ(w->buyButton.Get(w)->transform()->localPosition().x, 0.f) << "alone, the buy button is centred";
    ASSERT_NE(w->ResourcesPad.Get(), nullptr);
    EXPECT_EQ(w->ResourcesPad.Get()->State(), State::Visible);

    int bought = 0;
    // Adds 1 only for an entry that is present and names this key, so a wrong or empty argument
    // shows up as a missing purchase.
    w->OnItemWasBought.Add([&](const std::shared_ptr<ShopModel::ShopItem>& e) { bought += e && e->ItemName == key; });
    w->buyButton_OnBuyClicked(nullptr);
    // One unit arrives, not the five of the entry, for the full price of 20.
    EXPECT_EQ(Held(key), 1);
    EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->Coins(), 80);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Text(w->inventoryCount, w), w->inventoryCountOrgString + " 1");
    auto risers = Risers(w);
    ASSERT_EQ(risers.size(), 1u);
    // The rise shows the entry's count, although the inventory grew by one.
    EXPECT_EQ(risers[0]->text(), "+5");
    EXPECT_EQ(risers[0]->fontSize(), static_cast<int>(std::lround(w->itemsCount.Get(w)->fontSize() * 1.5)));
    // Taken before any step, as the starting point to measure the rise from.
    const float startY = risers[0]->transform()->localPosition().y;
    auto* picture = w->itemSprite.Get(w);
    const int width = picture->width();
    Step(21);  // 0.35 s
    ASSERT_EQ(Risers(w).size(), 1u);
    EXPECT_GT(risers[0]->transform()->localPosition().y, startY + 10) << "it rises";
    EXPECT_NEAR(risers[0]->alpha(), 1.f, 0.01f);
    std::size_t copies = 0;
    // A copy shares the sprite name but is another object, and wider than the picture was at the
    // press.
    for (auto* s : picture->transform()->parent()->gameObject()->GetComponentsInChildren<engine::ui::UISprite>(false))
        copies += s != picture && s->spriteName() == picture->spriteName() && s->width() > width;
    EXPECT_EQ(copies, 1u) << "the picture's copy grows";
    // 21 + 42 frames are 63, or 1.05 s. The pointer in risers must not be used after this, because
    // the label has been removed.
    Step(42);  // past 1 s: both are gone
    EXPECT_TRUE(Risers(w).empty());
    EXPECT_EQ(w->State(), State::Visible) << "bought for coins: open for the next";

    // Short of coins: nothing happens.
    PlayerController::Instance()->PlayerInfo()->SetCoins(10);
    w->buyButton_OnBuyClicked(nullptr);
    EXPECT_EQ(Held(key), 1);
    EXPECT_EQ(bought, 1);
}

TEST_F(BuyConfirmTest, HeldCountsAndTheRiseOfASingleEntryAndAFreeEntryClosesAfterItsPurchase) {
    auto* coins = Open(Entry("Items.Resources.Coins", 1, 1, Price::Crystals));
    ASSERT_NE(coins, nullptr);
    // A count of one leaves the label empty where five gave "x5".
    EXPECT_EQ(Text(coins->itemsCount, coins), "");
    // Coins are counted by the player's balance, not by an inventory entry.
    EXPECT_EQ(Text(coins->inventoryCount, coins), coins->inventoryCountOrgString + " 100") << "the balance";
    coins->Close();
    // Half a second for the first window to go before the next one opens.
    Step(30);

    const std::string fan = "Items.Weapons.PaperFan";
    auto* w = Open(Entry(fan, 1, 1, Price::Free));  // the demo prices free entries 1
    ASSERT_NE(w, nullptr);
    // A handle rather than a plain pointer, because the pad may be destroyed during the steps
    // below; the last check accepts that as closed.
    engine::Ref<ViewController> pad(w->ResourcesPad.Get());
    ASSERT_TRUE(pad);
    int bought = 0;
    w->OnItemWasBought.Add([&](const std::shared_ptr<ShopModel::ShopItem>&) { ++bought; });
    w->buyButton_OnBuyClicked(nullptr);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Held(fan), 1);
    // No step has run since the press: the rise has started although the window is already
    // closing.
    ASSERT_EQ(Risers(w).size(), 1u);
    EXPECT_EQ(Risers(w)[0]->text(), "+1");
    EXPECT_TRUE(Closing(w)) << "a free entry closes the window";
    Step(30);
    EXPECT_TRUE(!pad || Closing(pad.Get())) << "the pad goes with it";
}

TEST_F(BuyConfirmTest, AUsableItemsUseClosesTheWindowAndTheWindowsUnderIt) {
    const std::string mirror = "Items.Amulets.TwinMirror";
    // One is held beforehand, so there is something to use and the use button shows.
    PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(mirror), 1, false);
    auto* under = MessageBox::ShowMessageBox(nullptr, "ID_Text_Yes");
    ASSERT_NE(under, nullptr);
    // The message box is the parent, which puts it under the confirmation in the chain that a use
    // has to close.
    auto* w = Open(Entry(mirror, 1, 3, Price::Crystals), under);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->useButton.Get(w)->gameObject()->activeSelf());
    EXPECT_NE(w->buyButton.Get(w)->transform()->localPosition().x, 0.f) << "beside the use button";
    w->useButton_OnUsed(nullptr);
    // The use spent the one that was held.
    EXPECT_EQ(Held(mirror), 0);
    EXPECT_TRUE(Closing(w));
    EXPECT_TRUE(Closing(under));
}

TEST_F(BuyConfirmTest, TheQuestPadsHookOpensItForOneOfTheItemAtThePlayersPriceAndReportsEachPurchase) {
    // The quest wants three, but the copy handed to the hook asks for one, and that is the count
    // the window must take.
    InventoryModel::Item wanted("Items.Keys.SpareKey", 3);
    wanted.Model = state_->GetModel<ItemModel>(wanted.ItemName);
    auto item = std::make_shared<InventoryModel::Item>(wanted);
    item->Count = 1;
    int reported = 0;
    auto ref = ItemGuideHooks::openBuyConfirmation(item, nullptr, [&] { ++reported; });
    auto* w = dynamic_cast<BuyConfirmViewController*>(ref.Get());
    ASSERT_NE(w, nullptr);
    StepUntil([&] { return w->State() == State::Visible; });
    ASSERT_TRUE(w->shopItem);
    EXPECT_EQ(w->shopItem->Count, 1);
    // The expected price is looked up through the player controller, so the test does not depend
    // on the shop's numbers.
    EXPECT_EQ(w->shopItem->GetRealPrice(), PlayerController::Instance()->GetShopModelItem(*item)->GetRealPrice());
    w->buyButton_OnBuyClicked(nullptr);
    // A second press in the same window: the callback must run once for each purchase, not just
    // for the first.
    w->buyButton_OnBuyClicked(nullptr);
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(Held(item->ItemName), 2);
}

TEST_F(BuyConfirmTest, AFailedOrCancelledPurchasePlaysNothingKeepsTheCountRaisesNothingAndStaysOpen) {
    const std::string fan = "Items.Weapons.PaperFan";
    struct Case {
        const char* label;
        bool playing;  // another video plays: refused at once
        bool watched;  // the video's own answer
    };
    // The video hooks are the process's: put back whatever ends the test.
    struct Restore {
        // The initialisers read the hooks when restore is created, before the loop replaces them.
        decltype(StoreHooks::videoAdsAvailable) available = StoreHooks::videoAdsAvailable;
        decltype(StoreHooks::videoShowing) showing = StoreHooks::videoShowing;
        decltype(StoreHooks::showRewardedVideo) show = StoreHooks::showRewardedVideo;
        ~Restore() {
            StoreHooks::videoAdsAvailable = available;
            StoreHooks::videoShowing = showing;
            StoreHooks::showRewardedVideo = show;
        }
    } restore;
    // The first row is refused before a video starts, the second is refused by the video's answer,
    // and the third goes through as the counterpart.
    for (const Case& c : {Case{"another video playing", true, false}, Case{"video cancelled", false, false},
                          Case{"video watched", false, true}}) {
        StoreHooks::videoAdsAvailable = [] { return true; };
        StoreHooks::videoShowing = [&c] { return c.playing; };
        // Answers inside the call, so the outcome is settled when the press returns. The row is
        // captured by reference, and so the hooks are set again for each row.
        StoreHooks::showRewardedVideo = [&c](const std::string&, std::function<void(bool)> ended) { ended(c.watched); };
        auto* w = Open(Entry(fan, 1, 1, Price::Ads));
        ASSERT_NE(w, nullptr) << c.label;
        // Read anew for each row and compared with the count after the press.
        const int before = Held(fan);
        int bought = 0;
        w->OnItemWasBought.Add([&](const std::shared_ptr<ShopModel::ShopItem>&) { ++bought; });
        w->buyButton_OnBuyClicked(nullptr);
        if (c.watched) {
            EXPECT_EQ(Held(fan), before + 1) << c.label;
            EXPECT_TRUE(Closing(w)) << c.label << ": a video purchase closes the window";
        } else {
            EXPECT_EQ(Held(fan), before) << c.label;
            EXPECT_TRUE(Risers(w).empty()) << c.label << ": no rise";
            std::size_t copies = 0;
            auto* picture = w->itemSprite.Get(w);
            for (auto* s :
                 picture->transform()->parent()->gameObject()->GetComponentsInChildren<engine::ui::UISprite>(false))
                copies += s != picture && s->spriteName() == picture->spriteName();
            EXPECT_EQ(copies, 0u) << c.label << ": no fly-out";
            EXPECT_EQ(Text(w->inventoryCount, w), w->inventoryCountOrgString + " " + std::to_string(before)) << c.label;
            EXPECT_EQ(w->State(), State::Visible) << c.label;
            // A refused window stays open, so it is closed here; the steps at the end of the loop
            // let it go before the next row.
            w->Close();
        }
        // This holds for the watched row too: the item arrives and the window closes, but the
        // event is not raised.
        EXPECT_EQ(bought, 0) << c.label;
        Step(30);
    }
}
