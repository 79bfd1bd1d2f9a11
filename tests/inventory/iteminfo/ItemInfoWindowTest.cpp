// The item information window over the shipped template and world: which actions it offers for which source
// and item, the held count, a purchase made in it, and the buy limit's countdown.
#include <gtest/gtest.h>

#include "gui/common/MessageBoxViewController.h"
#include "gui/town/TownTestSupport.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "inventory/widgets/ItemsList.h"
#include "inventory/widgets/ItemsListTemplate.h"
#include "inventory/window/ButtonUse.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/AmuletItemModel.h"
#include "player/GameController.h"
#include "player/PlayerInfoModifiers.h"

namespace {

// Opens the item information window through the windows manager with small fake sources, lets
// frames run, and reads the live widgets to see what is on offer. A fake takes part by the
// interfaces it implements: buying with using, with equipping or with finding. The window calls
// back into the fake when an action goes through, and the fake counts or records the call. The
// fixture shares one player and one world state between its helpers, so a test prepares balances,
// inventory and active amulets before it opens the window.
class ShopSource : public IItemInfoBuy, public IItemInfoUse {
public:
    void BuyItem(const std::shared_ptr<InventoryModel::Item>&) override { ++bought; }
    void UseItem(const std::shared_ptr<InventoryModel::Item>&) override { ++used; }
    int bought = 0, used = 0;
};

// Its answers are fixed at construction, so one test can hold several wearing states side by side
// for the same item.
class AvatarSource : public IItemInfoBuy, public IItemInfoEquip {
public:
    AvatarSource(bool o, bool e, bool d) : owned(o), equipped(e), isDefault(d) {}
    void BuyItem(const std::shared_ptr<InventoryModel::Item>&) override {}
    void ChangeEquip(const std::shared_ptr<InventoryModel::Item>&) override { ++changes; }
    bool IsEquip(const std::shared_ptr<InventoryModel::Item>&) override { return equipped; }
    bool IsOwned(const std::shared_ptr<InventoryModel::Item>&) override { return owned; }
    bool IsDefault(const std::shared_ptr<InventoryModel::Item>&) override { return isDefault; }
    bool owned, equipped, isDefault;
    int changes = 0;
};

// A window that lists items the player may go looking for, as the collections window does.
class FindSource : public IItemInfoBuy, public IItemInfoFind {
public:
    void BuyItem(const std::shared_ptr<InventoryModel::Item>&) override {}
    void FindItem(const std::shared_ptr<InventoryModel::Item>& item) override { asked.push_back(item->ItemName); }
    std::vector<std::string> asked;
};

class ItemInfoWindowTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: the state and the windows manager that the helpers use are
        // inherited from it.
        TownFixture::SetUp();
        player = PlayerController::Instance();
        player->Init();
    }

    std::shared_ptr<ItemModel> Model(const std::string& path) { return state->GetModel<ItemModel>(path); }
    // Creates the window from its starter, shows it and runs 30 frames, so that callers read it
    // after it has opened. A null source is a valid case and stands for a window opened without
    // one. On failure it records the error and may return null, so a caller should assert the
    // result before using it. The source is handed over as a plain pointer; the tests keep theirs
    // as locals for the whole body.
    ItemInfoWindowViewController* Open(const std::string& path, IItemInfo* source) {
        auto model = Model(path);
        EXPECT_NE(model, nullptr) << path;
        auto ref = wm->CreateWindow(nullptr, std::make_shared<ItemInfoWindowStarter>(model, source, nullptr));
        auto* w = ref ? dynamic_cast<ItemInfoWindowViewController*>(ref->View()) : nullptr;
        EXPECT_NE(w, nullptr);
        if (w) w->Show();
        Frames(30);
        return w;
    }
    // Asks for activity in the hierarchy, so a widget under a hidden parent counts as hidden, and
    // so does a null one.
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    // Resolves a reference field of the window, which may point at a game object or at a
    // component. The branch is chosen at compile time because a game object is tested directly,
    // while a component has to be asked for its object first. An unset reference reads as not
    // shown.
    template <typename R>
    static bool Shown(ItemInfoWindowViewController* w, R& ref) {
        auto* c = ref.Get(w);
        if constexpr (std::is_same_v<decltype(c), engine::GameObject*>)
            return Shown(c);
        else
            return c && Shown(c->gameObject());
    }
    // The actions on show, in the table's order.
    static std::string Actions(ItemInfoWindowViewController* w) {
        // The calls below fix the order of the words: with the buy and use buttons on show the
        // result is "Buy Use", and with nothing on show it is empty. Expected strings in the tests
        // must follow the same order.
        std::string out;
        auto add = [&](bool shown, const char* name) {
            if (shown) out += std::string(out.empty() ? "" : " ") + name;
        };
        add(Shown(w, w->BuyButton), "Buy");
        add(Shown(w, w->BuyTimer), "Timer");
        add(Shown(w, w->UseButton), "Use");
        add(Shown(w, w->FindButton), "Find");
        add(Shown(w, w->ToEquipButton), "Equip");
        add(Shown(w, w->ToCollectionButton), "Collection");
        add(Shown(w, w->CraftButton), "Craft");
        add(Shown(w, w->CancelButton), "Cancel");
        add(Shown(w, w->AskItem), "Ask");
        return out;
    }
    int Windows(const std::string& key) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so two open windows of one type give
        // 2. That lets tests catch a duplicate as well as a missing window.
        for (auto* v : wm->VisibleViews()) n += WindowsManager::GetFullWindowTypeName(v->TypeInfo) == key;
        return n;
    }

    PlayerController* player = nullptr;
};

TEST_F(ItemInfoWindowTest, TheSourceAndTheItemDecideTheActions) {
    // Usable is set on the model and not on an inventory entry. Together with the two bulbs held,
    // it meets the item's side of the use action, which leaves the source to decide.
    Model("Items.HOTools.LightBulb")->Usable = true;
    player->AddBoughtItemToInventory("Items.HOTools.LightBulb", 2, false);
    player->AddBoughtItemToInventory("Items.Amulets.Bargain", 1, false);
    // The amulet has to be working already, because the case below expects the window to offer
    // cancelling it.
    ASSERT_TRUE(player->UseAmulet(state->GetModel<AmuletItemModel>("Items.Amulets.Bargain")));
    ShopSource shop;
    AvatarSource unworn(true, false, false), worn(true, true, false), wornDefault(true, true, true),
        notOwned(false, false, false);
    struct Case {
        const char* what;
        const char* path;
        IItemInfo* source;
        std::string actions;
        const char* equipText;
    };
    for (const Case& c : {
             // The bulb is the same in both of its cases: with the shop it gives "Buy Use",
             // without a source nothing. The magnet goes through the wearing states: owned and
             // unworn can be put on, worn can be taken off, a worn default offers no action, and
             // one not owned can be bought instead.
             Case{"a usable tool from the shop", "Items.HOTools.LightBulb", &shop, "Buy Use", nullptr},
             Case{"an active amulet from its pad", "Items.Amulets.Bargain", nullptr, "Cancel", nullptr},
             Case{"a tool without source", "Items.HOTools.LightBulb", nullptr, "", nullptr},
             Case{"an owned avatar item", "Items.HOTools.Magnet", &unworn, "Equip", "Put on"},
             Case{"a worn avatar item", "Items.HOTools.Magnet", &worn, "Equip", "Take off"},
             Case{"a worn default avatar item", "Items.HOTools.Magnet", &wornDefault, "", nullptr},
             Case{"an avatar item not owned", "Items.HOTools.Magnet", &notOwned, "Buy", nullptr},
         }) {
        SCOPED_TRACE(c.what);
        auto* w = Open(c.path, c.source);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Actions(w), c.actions);
        EXPECT_EQ(Shown(w, w->inventoryCount), !w->CancelOffered()) << "the amulet's held count is hidden";
        // The label is checked just for the cases that show the equip button; the others leave the
        // text null.
        if (c.equipText) {
            EXPECT_EQ(w->ToEquipLabel.Get(w)->text(), c.equipText);
        }
        // The separator goes with the actions: it is absent when there are none, and asking alone
        // would not bring it up.
        EXPECT_EQ(Shown(w, w->separator), !c.actions.empty() && c.actions != "Ask");
        w->Close();
        // Lets the closing finish before the next case opens its own window.
        Frames(60);
    }
}

// Covers an item that a known enemy yields and one that has no such place. The history entry is
// added before the window opens, since the offer depends on it.
TEST_F(ItemInfoWindowTest, FindIsOfferedForWhatAPlaceYieldsAndTellsTheSourceWhenPressed) {
    FindSource finder;
    GameController::Instance()->AddMonsterToHistory("NPC.Enemies.Grumbler");  // its kind drops the bulb
    for (const auto& [path, found] : {std::pair{"Items.HOTools.LightBulb", true}, {"Items.Amulets.Bargain", false}}) {
        SCOPED_TRACE(path);
        auto* w = Open(path, &finder);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Shown(w, w->FindButton), found);
        // The static check, asked directly, has to agree with the button on show.
        EXPECT_EQ(ItemInfoWindowViewController::FindIsHere(Model(path), nullptr), found);
        if (!found) {
            w->Close();
            Frames(60);
            continue;
        }
        // No Close is needed on this path, because pressing the button closes the window itself.
        w->ToFindPress();
        Frames(60);
        // Comparing the whole list proves that the source was told once and with the right item.
        EXPECT_EQ(finder.asked, std::vector<std::string>{path});
        EXPECT_EQ(Windows("Inventory_ItemInfoWindow"), 0) << "the window chain closes";
    }
}

TEST_F(ItemInfoWindowTest, TheHeldCountReadsTheBalanceForResourcesAndPulses) {
    Profile()->SetCoins(321);
    player->Inventory()->GetInventoryItem("Items.HOTools.LightBulb")->Count = 4;
    // Makes sure the key has no inventory entry at all, so its "Held: 0" below tests a missing
    // entry and not a stored zero.
    ASSERT_EQ(player->Inventory()->GetInventoryItem("Items.Keys.SpareKey"), nullptr);
    for (const auto& [path, text] :
         {std::pair{"Items.Resources.Coins", "Held: 321"}, std::pair{"Items.HOTools.LightBulb", "Held: 4"},
          std::pair{"Items.Keys.SpareKey", "Held: 0"}}) {
        SCOPED_TRACE(path);
        // The window is created here without Open, whose 30 frames would run past the label's
        // pulse. The pulse lasts 18 frames of 1/60 s: 0.15 s up to 1.25 times the size and 0.15 s
        // back to 1. The text is already right before the first frame.
        auto ref = wm->CreateWindow(nullptr, std::make_shared<ItemInfoWindowStarter>(Model(path), nullptr, nullptr));
        auto* w = dynamic_cast<ItemInfoWindowViewController*>(ref->View());
        ASSERT_NE(w, nullptr);
        auto* label = w->inventoryCount.Get(w);
        EXPECT_EQ(label->text(), text);
        Frames(9, 1.f / 60.f);  // 0.15 s
        EXPECT_NEAR(label->transform()->localScale().x, 1.25f, 1e-3f);
        Frames(9, 1.f / 60.f);
        EXPECT_NEAR(label->transform()->localScale().x, 1.f, 1e-3f);
        w->Close();
        Frames(60);
    }
}

TEST_F(ItemInfoWindowTest, ABuyInTheWindowKeepsItOpenAndShowsWhatCameOnlyOnSuccess) {
    ShopSource shop;
    // The purchase below leaves 70 of these 100 coins, so one bulb costs 30.
    Profile()->SetCoins(100);
    player->Inventory()->GetInventoryItem("Items.HOTools.LightBulb")->Count = 0;
    auto* w = Open("Items.HOTools.LightBulb", &shop);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->BuyOffered());
    EXPECT_EQ(Windows("MainInterface_ResourcesPad"), 1) << "the coin/crystal pad opens with it";
    auto* icon = w->PreviewObject.Get(w);
    auto* parent = icon->transform()->parent();
    // Taken before the purchase, this count gives the places of the two new children: the icon's
    // copy at index children and the plus label right after it.
    const int children = parent->childCount();
    w->ToBuyPress();
    EXPECT_EQ(player->Inventory()->GetInventoryItem("Items.HOTools.LightBulb")->Count, 1);
    EXPECT_EQ(Profile()->Coins(), 70);
    EXPECT_EQ(shop.bought, 1);
    EXPECT_EQ(w->inventoryCount.Get(w)->text(), "Held: 1");
    ASSERT_EQ(parent->childCount(), children + 2) << "the icon's copy and the plus label";
    auto* copy = parent->GetChild(children)->gameObject()->GetComponent<engine::ui::UISprite>();
    auto* plus = parent->GetChild(children + 1)->gameObject()->GetComponent<engine::ui::UILabel>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->text(), "+1");
    // One and a half times the header's font size, cut down to a whole number.
    EXPECT_EQ(plus->fontSize(), static_cast<int>(w->HeaderName.Get(w)->fontSize() * 1.5f));
    // The starting height must be read before any frame runs, as the label begins to rise at once.
    const float startY = plus->transform()->localPosition().y;
    // The effect destroys its own objects, after which the plain pointers must not be used. These
    // references turn false instead, which is how the end of the effect is checked.
    const engine::Ref<engine::GameObject> copyRef(copy->gameObject()), plusRef(plus->gameObject());
    Frames(15, 1.f / 60.f);  // 0.25 s
    // The copy grows to twice its width and fades out over 0.5 s, so at 0.25 s it is 1.5 times as
    // wide and half transparent.
    EXPECT_NEAR(copy->width(), icon->width() * 1.5f, 1.f) << "half way to twice the size";
    EXPECT_NEAR(copy->alpha(), 0.5f, 0.02f);
    Frames(21, 1.f / 60.f);  // 0.6 s
    ASSERT_TRUE(plusRef);
    // After 15 and 21 frames, 36 / 60 = 0.6 s have passed, so the label stands 50 * 0.6 / 0.7,
    // about 42.9, above its start.
    EXPECT_NEAR(plus->transform()->localPosition().y, startY + 50.f * 0.6f / 0.7f, 1.f) << "rising 50 in 0.7 s";
    Frames(12);
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(plusRef);
    EXPECT_EQ(w->State(), ViewController::WindowState::Visible) << "the window stays open";

    Profile()->SetCoins(0);
    // Tries the refused purchase twice, once straight through the player with the window as the
    // listener and once through the window's button. Neither may reach the source, change the
    // count or add a child to the icon's parent.
    player->BuyItem(*w->Item, nullptr, w, 1);  // refused: no coins
    w->ToBuyPress();
    Frames(2);
    EXPECT_EQ(shop.bought, 1);
    EXPECT_EQ(parent->childCount(), children) << "a failed purchase shows nothing";
    EXPECT_EQ(w->inventoryCount.Get(w)->text(), "Held: 1");
}

TEST_F(ItemInfoWindowTest, TheBuyLimitCountsDownInsteadOfBuyAndOnlyTheBuySectionComesBack) {
    ShopSource shop;
    const std::string fan = "Items.Weapons.PaperFan";
    InventoryModel::Item one(fan, 1);
    one.Model = Model(fan);
    // Two purchases use up the limit and start its timer. They go straight to the player without a
    // listener, so the shop's counter stays at 0 until the window itself buys.
    for (int i = 0; i < 2; ++i) player->BuyItem(*player->GetShopModelItem(one), nullptr, nullptr, 1);
    ASSERT_NE(Model(fan)->GetLinkedTimer(Model(fan)->BuyLimitTimerName()), nullptr) << "the limit is used up";
    auto* w = Open(fan, &shop);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Actions(w), "Timer");
    const auto limit = w->BuyLimitTimer();
    // Skip to two seconds before the limit's end; the label follows the ticks.
    limit->Shorten(limit->RemainingTimeMs() - 2000);
    Frames(60);
    EXPECT_EQ(w->BuyTimerLabel.Get(w)->text(), limit->GetRemainingTimeString(true, true));
    // The line above ties the label to the timer's own text, and this one pins the format. Less
    // than two full seconds are left, and the part of a second is dropped.
    EXPECT_EQ(w->BuyTimerLabel.Get(w)->text(), "00:00:01");
    Frames(90);
    EXPECT_EQ(Actions(w), "Buy") << "the buy button is back in place";
    EXPECT_EQ(w->BuyLimitTimer(), nullptr);
    // When the limit ends, the buy section returns without the window being set up again; a full
    // repeat would open another pad.
    EXPECT_EQ(Windows("MainInterface_ResourcesPad"), 1) << "no second pad";
    w->ToBuyPress();
    Frames(2);
    EXPECT_EQ(shop.bought, 1) << "one purchase, told once";
}

TEST_F(ItemInfoWindowTest, CancellingTheAmuletTakesTheRedSecondButton) {
    // An amulet has to be held before it can be used, and used before cancelling is offered.
    player->AddBoughtItemToInventory("Items.Amulets.Bargain", 1, false);
    auto amulet = state->GetModel<AmuletItemModel>("Items.Amulets.Bargain");
    ASSERT_TRUE(player->UseAmulet(amulet));
    auto* w = Open("Items.Amulets.Bargain", nullptr);
    ASSERT_TRUE(w->CancelOffered());
    w->OnCancelPress();
    Frames(30);
    auto* box = dynamic_cast<MessageBoxViewController*>(wm->VisibleViews().front());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->messageLabel.Get(box)->text(), "Keep the amulet working?");
    EXPECT_EQ(box->buttonLeftLabel.Get(box)->text(), "Yes");
    EXPECT_EQ(box->buttonRightLabel.Get(box)->text(), "No");
    // The question asks whether to keep the amulet, so the right button, "No", is the one that
    // cancels it.
    box->OnButtonRightClicked(nullptr);
    Frames(60);
    // The modifiers are looked up by the model's address, so this must be the model that was used
    // above.
    EXPECT_FALSE(player->Modifiers()->Contains(amulet.get()));
    EXPECT_EQ(Windows("Inventory_ItemInfoWindow"), 0);
}

}  // namespace

namespace {

TEST_F(ItemInfoWindowTest, AskingIsOfferedOnlyOutsideTheMapsRulesAndRefusedOffline) {
    // The hooks are static and outlive the test, while the functions put in below refer to its
    // local counters. The saved ones therefore go back in at the end.
    const auto savedAsk = ItemInfoWindowHooks::askFriends;
    const auto savedOffline = PreviewHooks::showNoInternet;
    int asked = 0, offline = 0;
    ItemInfoWindowHooks::askFriends = [&](const std::shared_ptr<ItemModel>&, ViewController*) { ++asked; };
    PreviewHooks::showNoInternet = [&](ViewController*) { ++offline; };
    // The town scene is not loaded here: the button stays hidden whatever the item.
    auto* w = Open("Items.Keys.SpareKey", nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Shown(w, w->AskItem)) << "not on the map";
    app().device().internetReachable = false;
    // Called directly because the button is hidden. The connection is checked inside the function:
    // offline it shows the notice and asks nobody, and online it asks once.
    w->AskItemFunction();
    EXPECT_EQ(offline, 1);
    EXPECT_EQ(asked, 0);
    app().device().internetReachable = true;
    w->AskItemFunction();
    EXPECT_EQ(asked, 1);
    ItemInfoWindowHooks::askFriends = savedAsk;
    PreviewHooks::showNoInternet = savedOffline;
}

}  // namespace

namespace {

TEST_F(ItemInfoWindowTest, APackShowsItsContentsInTheItemsPanel) {
    ShopSource shop;
    auto* w = Open("Items.Packs.HunterBundle", &shop);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Shown(w, w->ItemsPanel));
    auto* linker = w->itemsPanelLinker.Get(w);
    ASSERT_NE(linker, nullptr);
    ASSERT_NE(linker->LoadedControl(), nullptr);
    EXPECT_TRUE(linker->LoadedControl()->gameObject()->activeInHierarchy());
    auto* list = linker->LoadedControl()->gameObject()->GetComponent<ItemsList>();
    ASSERT_NE(list, nullptr);
    // The strip builds its cells over some frames, so the test steps until it reports that it is
    // done, for at most 60.
    ASSERT_TRUE(StepUntil([&] { return list->Built(); }, 60));
    std::vector<std::string> names;
    // Cells are named after their item's path, which makes the names show both contents and order.
    for (auto& cell : list->cells) names.push_back(cell.Get()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Items.Weapons.Slingshot", "Items.HOTools.LightBulb"}));
    auto* first = list->cells.front().Get()->GetComponent<ItemsListTemplate>();
    EXPECT_TRUE(first->sprite.Get(first)->isVisible()) << "drawn with its shipped atlas";

    // An item that is not a pack must leave the panel hidden, even with the same source.
    auto* tool = Open("Items.HOTools.Magnet", &shop);
    EXPECT_FALSE(Shown(tool, tool->ItemsPanel));
}

}  // namespace
