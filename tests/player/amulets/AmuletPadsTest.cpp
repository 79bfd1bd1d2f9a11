// The amulet pads of the timed column and the idle amulet offer, over the shipped amulets.
#include <gtest/gtest.h>

#include "gui/town/TownTestSupport.h"
#include "gui/windows/QMViewController.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/amulets/AmuletPadItem.h"
#include "player/amulets/AmuletQuestion.h"
#include "player/amulets/AmuletsList.h"

namespace {

// Gives each test an initialised player and builds the amulet column by hand, so the pads can be
// checked without the full interface template.
class AmuletPads : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        // The hooks outlive a test, so both are kept here for TearDown. Otherwise a replacement
        // that captured a test's locals could be called after those locals are gone.
        saved_ = {PlayerHooks::townMapLoaded, PlayerHooks::showItemInfoWithUse};
        player = PlayerController::Instance();
        player->Init();
    }
    void TearDown() override { std::tie(PlayerHooks::townMapLoaded, PlayerHooks::showItemInfoWithUse) = saved_; }

    std::shared_ptr<AmuletItemModel> Amulet(const std::string& name) {
        return state->GetModel<AmuletItemModel>("Items.Amulets." + name);
    }
    // A column like the interface template's: a grid and a hidden pad template with an icon.
    AmuletsList* MakeList() {
        auto* root = engine::GameObject::Create("Amulets");
        auto* grid = engine::GameObject::Create("Grid");
        grid->transform()->SetParent(root->transform());
        grid->AddComponent<engine::ui::UIGrid>();
        auto* pad = engine::GameObject::Create("Pad");
        pad->transform()->SetParent(root->transform());
        pad->AddComponent<engine::ui::UIWidget>();
        auto* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(pad->transform());
        icon->AddComponent<engine::ui::UISprite>();
        std::string err;
        // Links the pad's icon field by object name, the way serialized data does. IconAlpha reads
        // the icon through this reference.
        EXPECT_TRUE(engine::serial::ReadFields(std::string_view(R"({"amulet": "Icon"})"),
                                               *pad->AddComponent<AmuletPadItem>(), &err))
            << err;
        // The template stays inactive and is not one of the list's pads: Pads() counts only those
        // made for amulets.
        pad->SetActive(false);
        auto* list = root->AddComponent<AmuletsList>();
        EXPECT_TRUE(
            engine::serial::ReadFields(std::string_view(R"({"grid": "Grid", "amuletTemplate": "Pad"})"), *list, &err))
            << err;
        // Init comes after the grid and template references are read, because the list makes its
        // pads from them.
        list->Init();
        return list;
    }
    static float IconAlpha(AmuletPadItem* pad) { return pad->amulet.Get(pad)->alpha(); }
    std::vector<std::string> PadAmulets(AmuletsList* list) {
        std::vector<std::string> out;
        // Goes through each pad's own modifier, so the result shows both which amulets have a pad
        // and the order of the pads.
        for (auto* p : list->Pads()) out.push_back(p->Modifier()->AmuletName);
        return out;
    }

    PlayerController* player = nullptr;

private:
    std::tuple<decltype(PlayerHooks::townMapLoaded), decltype(PlayerHooks::showItemInfoWithUse)> saved_;
};

TEST_F(AmuletPads, AmuletsActiveWhenTheColumnOpensShowAtOnceInActivationOrder) {
    // Both amulets are active before the list exists, so Show has to pick them up from the
    // player's state and not from an event.
    ASSERT_TRUE(player->UseAmulet(Amulet("TwinMirror")));
    ASSERT_TRUE(player->UseAmulet(Amulet("GoldenCoin")));
    auto* list = MakeList();
    list->Show();
    EXPECT_EQ(PadAmulets(list), (std::vector<std::string>{"Items.Amulets.TwinMirror", "Items.Amulets.GoldenCoin"}));
    for (auto* pad : list->Pads()) {
        EXPECT_TRUE(pad->IsVisible());
        EXPECT_EQ(IconAlpha(pad), 1.f);
        // rfind with position 0 can match only at the very start of the name, which makes this a
        // prefix check.
        EXPECT_EQ(pad->gameObject()->name().rfind("0_", 0), 0u) << "top-most priority prefix";
    }
    EXPECT_EQ(list->GetAmuletPadItem("Items.Amulets.GoldenCoin"), list->Pads()[1]);
    EXPECT_EQ(list->GetAmuletPadItem("Items.Amulets.Patron"), nullptr);
}

TEST_F(AmuletPads, AnAmuletUsedOnTheMapAddsAHiddenPadThatFadesOutWhenItEnds) {
    auto* list = MakeList();
    list->Show();
    // The column is already open here, so the new pad starts with a transparent icon and stays
    // that way until Show is called on the pad itself.
    ASSERT_TRUE(player->UseAmulet(Amulet("SwiftRecovery")));
    ASSERT_EQ(list->Pads().size(), 1u);
    auto* pad = list->Pads()[0];
    EXPECT_FALSE(pad->IsVisible()) << "waits for the drop";
    EXPECT_EQ(IconAlpha(pad), 0.f);
    EXPECT_TRUE(pad->Show());
    EXPECT_TRUE(pad->IsVisible());
    EXPECT_EQ(IconAlpha(pad), 1.f);

    int destroyed = 0;
    // Counts the pad's end through its event, because the pad pointer must not be used once the
    // pad is destroyed.
    pad->OnAmuletPadDestroyed.Add([&](engine::GameObject*) { ++destroyed; });
    auto* widget = pad->GetComponent<engine::ui::UIWidget>();
    Frames(60);  // the pad's own fade-in is over
    // Cancelling ends the amulet at once, without waiting out its duration, and that starts the
    // pad's fade.
    player->Modifiers()->CancelAmulet("Items.Amulets.SwiftRecovery");
    // At 60 frames a second, the time multiplied by 30 is half the fade: 0.5 seconds would give 15
    // frames. The next checks need a point strictly inside the fade.
    const int half = static_cast<int>(WindowsManager::WindowShowHideTime * 30.f);
    Frames(half);
    EXPECT_GT(widget->alpha(), 0.f);
    EXPECT_LT(widget->alpha(), 1.f) << "fading";
    EXPECT_EQ(destroyed, 0);
    // The second half plus four spare frames, which make up for the fraction lost in the cast and
    // for the frame in which the pad goes away.
    Frames(half + 4);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(list->Pads().empty());
}

TEST_F(AmuletPads, TheIdleOfferOpensOncePerForegroundPeriodAndOnlyForAUsableAmulet) {
    PlayerHooks::townMapLoaded = [] { return true; };
    std::vector<std::string> offered;
    auto* info = engine::GameObject::Create("Info")->AddComponent<QMViewController>();
    // Records which item is offered and returns a real controller, so the question sees a window
    // that did open.
    PlayerHooks::showItemInfoWithUse = [&](std::shared_ptr<InventoryModel::Item> item, auto) -> ViewController* {
        offered.push_back(item->ItemName);
        return info;
    };
    auto inventory = player->Inventory();
    for (const char* name : {"GoldenCoin", "TwinMirror", "Silhouette", "Bargain"})
        inventory->AddInventoryItem(Amulet(name), 1, false);
    // Only Bargain can be used: the others are active or hidden.
    ASSERT_TRUE(player->UseAmulet(Amulet("GoldenCoin")));
    ASSERT_TRUE(player->UseAmulet(Amulet("TwinMirror")));
    Amulet("Silhouette")->SetVisible(false);
    AmuletQuestion question;
    const engine::serial::Any idle(std::make_shared<std::string>(AmuletQuestion::IdleSource));
    // A notification has to match in both parts: the idle type with another source is refused, and
    // so is the idle source with another type.
    EXPECT_FALSE(
        question.OnNotify(engine::serial::Any(std::make_shared<std::string>("other")), GameEventType::GameIsIdle));
    EXPECT_FALSE(question.OnNotify(idle, GameEventType::HOCompleted));
    // Each round makes one offer, then pauses and resumes. The resume opens a new foreground
    // period, so five rounds give five offers.
    for (int i = 0; i < 5; ++i) {
        question.OnNotify(idle, GameEventType::GameIsIdle);
        InstancesManager::OnPause.Raise(true);
        InstancesManager::OnPause.Raise(false);
    }
    EXPECT_EQ(offered, std::vector<std::string>(5, "Items.Amulets.Bargain")) << "the one usable, every period";
    // The loop's last resume left a fresh period, so the first of these two calls makes the sixth
    // offer and the second makes none.
    question.OnNotify(idle, GameEventType::GameIsIdle);
    question.OnNotify(idle, GameEventType::GameIsIdle);
    EXPECT_EQ(offered.size(), 6u) << "once per period";
    EXPECT_FALSE(question.NewSession());

    // Nothing usable: no window, and a later idle event may still offer.
    InstancesManager::OnPause.Raise(false);
    ASSERT_TRUE(player->UseAmulet(Amulet("Bargain")));
    // The notification counts as handled although nothing is offered, and the period is not used
    // up: NewSession stays true.
    EXPECT_TRUE(question.OnNotify(idle, GameEventType::GameIsIdle));
    EXPECT_EQ(offered.size(), 6u);
    EXPECT_TRUE(question.NewSession());
}

TEST_F(AmuletPads, TheOfferedItemInformationWindowUsesTheAmuletThroughItsUseButton) {
    auto inventory = player->Inventory();
    inventory->AddInventoryItem(Amulet("Bargain"), 1, false);
    const auto entry = inventory->GetInventoryItem("Items.Amulets.Bargain");
    ASSERT_NE(entry, nullptr);
    AmuletQuestion question;
    // This test keeps the installed hook instead of a stub, so the real item window is what opens.
    ASSERT_TRUE(PlayerHooks::showItemInfoWithUse) << "the inventory's window is installed";
    ViewController* shown = nullptr;
    {
        // The use callback's owner is gone once the hook returns: the window keeps its own copy.
        auto use = [&question](std::shared_ptr<ItemModel> item) { question.UseItem(item); };
        shown = PlayerHooks::showItemInfoWithUse(entry, use);
    }
    auto* window = dynamic_cast<ItemInfoWindowViewController*>(shown);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->CanUse());
    ASSERT_NE(window->UseButton.Get(window), nullptr);
    EXPECT_TRUE(window->UseButton.Get(window)->gameObject()->activeInHierarchy());
    // Checked before and after the press, so the activation can only come from the button.
    EXPECT_FALSE(player->Modifiers()->Contains(Amulet("Bargain").get()));
    window->ToUsePress();
    EXPECT_TRUE(player->Modifiers()->Contains(Amulet("Bargain").get()));
}

TEST_F(AmuletPads, ALauncherOpensTheShopEntryOfItsItemWithThePlayersHeldCount) {
    player->Inventory()->AddInventoryItem(Amulet("Bargain"), 3, false);
    auto* source = engine::GameObject::Create("Source")->AddComponent<QMViewController>();
    auto* launcher = engine::GameObject::Create("Launcher")->AddComponent<InventoryWindowLauncher>();
    // Bargain is held three times and TwinMirror not at all. The launcher must open a window for
    // both, with only the held count differing.
    for (const auto& [name, count] : {std::pair{"Bargain", 3}, std::pair{"TwinMirror", 0}}) {
        SCOPED_TRACE(name);
        launcher->Init(Amulet(name), source, nullptr, false);
        auto* window = dynamic_cast<ItemInfoWindowViewController*>(launcher->Launch());
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->Item, nullptr);
        EXPECT_EQ(window->Item->Model, Amulet(name));
        // Item->Count is the amount of the shop entry, 1 in both cases, and is separate from the
        // player's stock that GetInventoryCount reports.
        EXPECT_EQ(window->Item->Count, 1) << "the item's shop entry";
        EXPECT_EQ(window->GetInventoryCount(), count);
        EXPECT_FALSE(window->CanUse()) << "a plain window offers no use";
        // The window is closed and given time to go away before the next item opens its own.
        window->Close();
        Frames(60);
    }
}

}  // namespace
