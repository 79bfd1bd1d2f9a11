// The shop window's paged grid and tabs: pages and cells made only on need and reused, tab clicks during
// the fade, paging at the ends, the top tab's order, and the cell's buy limit, purchase and price look.
#include <gtest/gtest.h>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/PublisherBridge.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/items/ItemPackModel.h"
#include "quests/QuestTestSupport.h"
#include "store/shop/BuyButton.h"
#include "store/shop/ShopItem.h"
#include "store/shop/ShopWindowViewController.h"

namespace {

using Type = ItemModel::ItemType;
using Price = ItemModel::PriceType;

// A cell that counts its fills.
class CountingCell : public BaseInventoryItem {
public:
    // Looks the badge up by name in the cell's own transform. It gives null for a cell without
    // one, so a test checks the pointer before it reads the active state.
    engine::GameObject* NewItemBadge() override {
        auto* t = transform()->Find("Badge");
        return t ? t->gameObject() : nullptr;
    }
    // Grows on each call of Fill, also for a null item, so the difference between two readings
    // tells how many refills a cell went through.
    int fills = 0;
    std::string shown;
    void Fill(const std::shared_ptr<InventoryModel::Item>& item) override {
        ++fills;
        shown = item ? item->ItemName : "";
    }
};

// The shop window over lists of the test's own: tab i lists counts[i] entries.
class ListedShopWindow : public ShopWindowViewController {
public:
    // Static because CreateWindow makes the window from its template: a test has no instance to
    // set up before Open fills the first tab. The fixture does not clear it, so a test that lists
    // by count sets it first.
    static inline std::vector<int> counts;
    // When set, the entries of every tab are these item paths.
    static inline std::vector<std::string> names;
    // The `names` list wins over `counts` and is the same for whichever tab is selected. Otherwise
    // the selected tab picks its count: with {13, 4, 0}, tab 1 lists Entry0 to Entry3.
    Items GetSelectedItems() override {
        Items out;
        if (!names.empty()) {
            for (const auto& n : names) out.push_back(std::make_shared<InventoryModel::Item>(n, 1));
            return out;
        }
        // A selected tab below 0 or past the end of `counts` lists nothing instead of reading
        // outside the vector.
        const int n = selectedTab >= 0 && selectedTab < static_cast<int>(counts.size()) ? counts[selectedTab] : 0;
        for (int i = 0; i < n; ++i)
            out.push_back(std::make_shared<InventoryModel::Item>("Entry" + std::to_string(i), 1));
        return out;
    }
    // Adds no fields of its own; the base's description is what connects template keys such as
    // "tabs" and "pageTemplate" to the inherited fields.
    static void Describe(engine::Schema<ListedShopWindow>& s) { s.Base<ShopWindowViewController>(); }
};

// Writes two templates that differ only in name, marks of new items and the kind of tab 1. Open
// shows one of them and steps frames until it settles; Click and FilledCells then drive it and
// read it back.
class ShopWindowTest : public questtest::QuestWorld {
protected:
    ShopWindowTest() {
        engine::services::PublisherBridge::Reset();
        // A list left by an earlier test would override `counts` here, as GetSelectedItems looks
        // at `names` first.
        ListedShopWindow::names.clear();
        WriteTemplate("GUI/Shop/ListedShop", Template());
        // Component 1 is the window script, since Template puts the UIPanel at 0. The tabs of this
        // copy are of the kinds Weapon, HOTool and Other, so just one of them matches a new
        // HOTool.
        auto marked = Template();
        marked["name"] = "MarkedShop";
        marked["components"][1]["noNotificationsAboutNewItems"] = false;
        marked["components"][1]["tabs"][1]["Type"] = "HOTool";
        WriteTemplate("GUI/Shop/MarkedShop", marked);
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
    }
    ~ShopWindowTest() override { engine::services::PublisherBridge::Reset(); }

    // The components form an array with a single entry, so callers can push further components
    // onto the result.
    static nlohmann::json Widget(const std::string& name, int w, int h) {
        return {{"name", name}, {"components", {{{"type", "UIWidget"}, {"width", w}, {"height", h}}}}};
    }
    // Builds the whole window in one tree: three tabs, the scroll strip with its grid, an inactive
    // page holding one cell, and the label for empty tabs. The script finds these parts by path,
    // so a renamed object needs its path changed too.
    static nlohmann::json Template() {
        nlohmann::json tabs = nlohmann::json::array(), tabObjects = nlohmann::json::array();
        for (int i = 0; i < 3; ++i) {
            auto tab = Widget("T" + std::to_string(i), 80, 40);
            tab["components"].push_back({{"type", "BoxCollider"}, {"size", {80, 40, 1}}});
            tabObjects.push_back(tab);
            // Tabs 0 and 1 are Weapon and tab 2 is Other, the kind that the test of the empty-tab
            // label needs. The three tabs share one label object.
            tabs.push_back({{"Button", "Tabs/T" + std::to_string(i)},
                            {"Type", i == 2 ? "Other" : "Weapon"},
                            {"NoLabel", "Empty"}});
        }
        auto cell = Widget("Cell", 100, 100);
        cell["components"].push_back({{"type", "CountingCell"}});
        auto badge = Widget("Badge", 20, 20);
        badge["active"] = false;
        cell["children"] = nlohmann::json::array({badge});
        auto page = Widget("Page", 600, 400);
        // The page is the pattern named by "pageTemplate", not a page of the strip, so it starts
        // inactive. With six cells a page, 13 entries need three pages: 6, 6 and 1.
        page["active"] = false;
        page["components"].push_back(
            {{"type", "ShopPage"}, {"cellsCount", 6}, {"itemTemplate", "Cells/Cell"}, {"grid", "Cells"}});
        page["children"] = {
            {{"name", "Cells"},
             {"components", {{{"type", "UIGrid"}, {"cellWidth", 100}, {"cellHeight", 100}, {"maxPerLine", 3}}}},
             {"children", {cell}}}};
        // The grid's cell is as large as the scroll view's clip region, 600 by 400, so one centred
        // page fills the view.
        nlohmann::json grid = {
            {"name", "Grid"},
            {"components",
             {{{"type", "UIGrid"}, {"cellWidth", 600}, {"cellHeight", 400}}, {{"type", "UICenterOnChild"}}}}};
        nlohmann::json scroll = {{"name", "Scroll"},
                                 {"components",
                                  {{{"type", "UIPanel"}, {"clipping", "SoftClip"}, {"clipRegion", {0, 0, 600, 400}}},
                                   {{"type", "UIScrollView"}, {"movement", "Horizontal"}}}},
                                 {"children", {grid}}};
        nlohmann::json script = {{"type", "ListedShopWindow"}, {"tabs", tabs},           {"scrollView", "Scroll"},
                                 {"itemsList", "Scroll/Grid"}, {"pageTemplate", "Page"}, {"showResources", false},
                                 {"showEnergy", false}};
        nlohmann::json j;
        j["name"] = "ListedShop";
        // The order matters: the fixture's constructor edits the script as component 1.
        j["components"] = nlohmann::json::array({{{"type", "UIPanel"}}, script});
        nlohmann::json tabsObject = {{"name", "Tabs"}, {"children", tabObjects}};
        j["children"] = nlohmann::json::array({tabsObject, scroll, page, Widget("Empty", 300, 40)});
        return j;
    }

    // Gives null when no window was made or its view is of another type. The result of the wait
    // for a page is not checked, so a window whose first tab is empty is still returned. The 60
    // further frames leave time for the opening to settle.
    ListedShopWindow* Open(const std::string& name = "ListedShop", bool toExisting = false) {
        class Starter : public ShopWindowStarter {
        public:
            Starter(std::string n, bool toExisting) : name_(std::move(n)) { scrollPageToExistingItems = toExisting; }
            std::string GetName() const override { return name_; }

        private:
            std::string name_;
        };
        auto ref = wm_->CreateWindow(std::make_shared<Starter>(name, toExisting));
        auto* w = ref ? dynamic_cast<ListedShopWindow*>(ref->View()) : nullptr;
        if (!w) return nullptr;
        w->Show();
        StepUntil([w] { return w->SelectedTab() >= 0 && w->GetActivePagesCount() > 0; }, 120);
        for (int i = 0; i < 60; ++i) app().Step();
        return w;
    }
    // Gives one number per active page and leaves hidden pages out. Three pages of which two are
    // hidden give {4}, not {4, 0, 0}; tests that care about reuse look at GetPages as well.
    static std::vector<int> FilledCells(ListedShopWindow* w) {
        std::vector<int> out;
        for (const auto& page : w->GetPages()) {
            if (!page || !page->gameObject()->activeSelf()) continue;
            int n = 0;
            // The condition is a bool and adds 0 or 1, so a null or inactive cell does not count.
            for (const auto& cell : page->ItemCells()) n += cell && cell->gameObject()->activeSelf();
            out.push_back(n);
        }
        return out;
    }
    // Calls the handler with the tab's own button object, without going through pointer input, so
    // the click takes effect before Click returns.
    void Click(ListedShopWindow* w, int tab) { w->OnTabClick(w->tabs[tab].Button.Get(w)); }
};

}  // namespace

// These names are the "type" strings that the template uses for the cell and the window script.
QM_COMPONENT(CountingCell, "CountingCell");
QM_COMPONENT(ListedShopWindow, "ListedShopWindow");

// Goes from 13 entries to 4 and back. Sizes of the page and cell lists show what was made, active
// flags show what is in use, and the page pointer shows that the object is the same one.
TEST_F(ShopWindowTest, PagesAndCellsAreMadeOnNeedAndReusedWhenATabListsFewer) {
    ListedShopWindow::counts = {13, 4, 0};
    auto* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(FilledCells(w), (std::vector<int>{6, 6, 1}));
    ASSERT_EQ(w->GetPages().size(), 3u);
    const auto* first = w->GetPages()[0].Get();
    // The last page made only the one cell it needed.
    EXPECT_EQ(w->GetPages()[2]->ItemCells().size(), 1u);

    Click(w, 1);
    // The click starts a fade and leaves the refill for later, so the new counts are read only
    // after more frames.
    EXPECT_TRUE(w->Hiding());
    for (int i = 0; i < 60; ++i) app().Step();
    EXPECT_EQ(FilledCells(w), (std::vector<int>{4}));
    ASSERT_EQ(w->GetPages().size(), 3u);
    EXPECT_EQ(w->GetPages()[0].Get(), first);
    EXPECT_FALSE(w->GetPages()[1]->gameObject()->activeSelf());
    // The four entries take cells 0 to 3. Cells 4 and 5 stay in the page but inactive, ready for a
    // fuller tab.
    EXPECT_EQ(w->GetPages()[0]->ItemCells().size(), 6u);
    EXPECT_FALSE(w->GetPages()[0]->ItemCells()[4]->gameObject()->activeSelf());

    // Back to 13: the same three pages and cells, refilled.
    Click(w, 0);
    for (int i = 0; i < 60; ++i) app().Step();
    EXPECT_EQ(FilledCells(w), (std::vector<int>{6, 6, 1}));
    EXPECT_EQ(w->GetPages().size(), 3u);
    EXPECT_EQ(w->GetPages()[2]->ItemCells().size(), 1u);
}

// Follows the first cell of the first page, which any tab with entries has to fill. Its counter
// would rise by two if both clicks led to a refill.
TEST_F(ShopWindowTest, ATabClickDuringTheFadeRefillsOnceWithTheLatestTabAndAClickOnNoTabSelectsTheFirst) {
    ListedShopWindow::counts = {13, 4, 7};
    auto* w = Open();
    ASSERT_TRUE(w);
    auto* cell = dynamic_cast<CountingCell*>(w->GetPages()[0]->ItemCells()[0].Get());
    ASSERT_TRUE(cell);
    const int fills = cell->fills;
    Click(w, 1);
    // One frame lets the fade begin but not end, so the second click falls inside it.
    app().Step();
    Click(w, 2);  // during the fade
    // The selection changes at once, though the cells still wait for the fade.
    EXPECT_EQ(w->SelectedTab(), 2);
    for (int i = 0; i < 60; ++i) app().Step();
    EXPECT_EQ(cell->fills, fills + 1);
    // Seven entries make a page of 6 and one of 1, which proves that the refill used tab 2 and not
    // tab 1 with its 4.
    EXPECT_EQ(FilledCells(w), (std::vector<int>{6, 1}));

    // Null matches no tab's button, so the window goes back to tab 0 with its 13 entries.
    w->OnTabClick(nullptr);
    for (int i = 0; i < 60; ++i) app().Step();
    EXPECT_EQ(w->SelectedTab(), 0);
    EXPECT_EQ(FilledCells(w), (std::vector<int>{6, 6, 1}));
}

// Thirteen entries give pages 0 to 2. The 120 frames after a scroll let it come to rest before the
// page is read.
TEST_F(ShopWindowTest, PagingStopsAtBothEnds) {
    ListedShopWindow::counts = {13, 4, 0};
    auto* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetCurrentPage(), 0);
    w->ScrollToPrevPage();
    for (int i = 0; i < 120; ++i) app().Step();
    EXPECT_EQ(w->GetCurrentPage(), 0);
    // The third step asks for a page after the last one and has to stay at 2.
    for (int expected : {1, 2, 2}) {
        w->ScrollToNextPage();
        for (int i = 0; i < 120; ++i) app().Step();
        EXPECT_EQ(w->GetCurrentPage(), expected);
        // The page asked for and the page in the centre agree once the strip rests.
        EXPECT_EQ(w->GetCurrentCenteredPage(), expected);
    }
}

// Calls the static SelectEntries on hand-made tabs and a hand-made pool, so neither a window nor a
// template takes part in the order under test.
TEST_F(ShopWindowTest, TheTopTabLeadsWithSpecialEntriesThenPacksInReversePoolOrderAndHidesHigherLevels) {
    auto item = [this](const std::string& name, Type type, int level) {
        auto model = std::make_shared<ItemModel>();
        model->SetName(name);
        model->Type = type;
        model->NeededLevel = level;
        auto entry = std::make_shared<ShopModel::ShopItem>(name, 1, 5, Price::Coins);
        entry->Model = model;
        return entry;
    };
    // A pack's own type is ItemPack; SubType names the kind of tab that lists it beside plain
    // items.
    auto pack = [](const std::string& name, Type sub) {
        auto model = std::make_shared<ItemPackModel>();
        model->SetName(name);
        model->Type = Type::ItemPack;
        model->SubType = sub;
        auto entry = std::make_shared<ShopModel::ShopItem>(name, 1, 5, Price::Coins);
        entry->Model = model;
        return entry;
    };
    ShopModel shop;
    shop.SpecialItems.insert_or_assign("S1", item("S1", Type::HOTool, 1));
    // Needs level 9, which no case reaches, so its absence shows that special entries obey the
    // level too.
    shop.SpecialItems.insert_or_assign("S2", item("S2", Type::HOTool, 9));
    // Kinds are mixed and packs stand between items, so an order that merely copied the pool would
    // fail the first cases.
    const InventoryWindowViewController::Items pool = {
        item("A", Type::HOTool, 1), pack("P1", Type::HOTool),   item("B", Type::Weapon, 1), pack("P2", Type::HOTool),
        pack("P3", Type::Weapon),   item("C", Type::HOTool, 5), item("D", Type::HOTool, 0)};
    struct Case {
        bool top;
        Type type;
        int level;
        std::vector<std::string> names;
    };
    // In the first case S1 leads, P2 and P1 come in reverse, then A and D; C needs level 5 and is
    // left out. The second case has level 5, which is enough for C, and no special entries because
    // the tab is not the top one. P3 goes to the Weapon tab through its SubType.
    for (const Case& k :
         {Case{true, Type::HOTool, 1, {"S1", "P2", "P1", "A", "D"}},
          Case{false, Type::HOTool, 5, {"P2", "P1", "A", "C", "D"}}, Case{false, Type::Weapon, 1, {"P3", "B"}},
          // A tab of packs lists the packs of other kinds in pool order.
          Case{true, Type::ItemPack, 1, {"S1", "P1", "P2", "P3"}}}) {
        InventoryWindowViewController::InvButton tab;
        tab.TopButton = k.top;
        tab.Type = k.type;
        std::vector<std::string> names;
        for (const auto& e : ShopWindowViewController::SelectEntries(tab, &shop, pool, k.level))
            names.push_back(e->ItemName);
        EXPECT_EQ(names, k.names) << k.top << " " << int(k.type);
    }
}

// Each case has an empty tab and changes one condition: {0, 4, 0} has it first, {3, 0, 0} has it
// second and of kind Weapon, {3, 4, 0} has it last and of kind Other. Only the second shows the
// label.
TEST_F(ShopWindowTest, OnlyAnEmptyTabAfterTheFirstAndNotOfKindOtherShowsTheEmptyTabLabel) {
    struct Case {
        std::vector<int> counts;
        int tab;
        bool shown;
    };
    for (const Case& k : {Case{{0, 4, 0}, 0, false}, Case{{3, 0, 0}, 1, true}, Case{{3, 4, 0}, 2, false}}) {
        ListedShopWindow::counts = k.counts;
        auto* w = Open();
        ASSERT_TRUE(w);
        // Tab 0 is already selected when the window opens, so that case needs no click.
        if (k.tab != 0) Click(w, k.tab);
        for (int i = 0; i < 90; ++i) app().Step();
        auto* label = w->tabs[k.tab].NoLabel.Get(w);
        ASSERT_TRUE(label);
        // The label stays in the scene at alpha 0 until a tab shows it.
        const auto* widget = label->GetComponent<engine::ui::UIWidget>();
        // Being active is not enough, as a label at alpha 0 is active too; half opacity separates
        // shown from faded out.
        EXPECT_EQ(label->activeInHierarchy() && widget->alpha() > 0.5f, k.shown) << k.tab;
        // The next case opens a window of the same name, so this one gets 90 frames to close
        // first.
        w->Close();
        for (int i = 0; i < 90; ++i) app().Step();
    }
}

// The seven entries are listed by whichever tab is selected, so the choice of tab 1 rests on its
// kind, HOTool, and not on its list.
TEST_F(ShopWindowTest, WithMarksTheWindowOpensOnTheNewItemsTabAndCentringItsPageMarksThemOld) {
    const std::string newItem = "Items.HOTools.Hammer";  // not held at the start
    auto player = PlayerController::Instance();
    auto watcher = player->InventoryWatcher();
    ASSERT_TRUE(watcher);
    player->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(newItem), 1, false);
    // Without this the later check that the item is old would pass for an item that never was new.
    ASSERT_TRUE(watcher->IsNewItem(newItem));
    // Seven entries: the new item is the first of the second page.
    ListedShopWindow::names = {"Items.Weapons.Slingshot",
                               "Items.Weapons.Slingshot",
                               "Items.Weapons.Slingshot",
                               "Items.Weapons.Slingshot",
                               "Items.Weapons.Slingshot",
                               "Items.Weapons.Slingshot",
                               newItem};
    auto* w = Open("MarkedShop");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SelectedTab(), 1) << "the last tab of a kind with a new item";
    for (int i = 0; i < 120; ++i) app().Step();
    // The strip started on its page; centring it marked it old and hid its badge.
    EXPECT_EQ(w->GetCurrentPage(), 1);
    EXPECT_TRUE(w->PagesWithNewItems().empty());
    EXPECT_FALSE(watcher->IsNewItem(newItem));
    // Entry 6 with six cells a page lands on page 1, cell 0.
    auto* cell = w->GetPages()[1]->ItemCells()[0].Get();
    // The badge has to exist, or being hidden would say nothing.
    ASSERT_TRUE(cell && cell->NewItemBadge());
    EXPECT_FALSE(cell->NewItemBadge()->activeSelf());
}

TEST_F(ShopWindowTest, AskedForOwnedItemsItOpensOnThePageOfTheFirstOwnedEntryOnce) {
    // Seven entries: only the seventh, the first of the second page, is held (a new player's magnets).
    ListedShopWindow::names = {"Items.Weapons.Slingshot", "Items.Weapons.Slingshot", "Items.Weapons.Slingshot",
                               "Items.Weapons.Slingshot", "Items.Weapons.Slingshot", "Items.Weapons.Slingshot",
                               "Items.HOTools.Magnet"};
    // These two checks guard the setup: were a Slingshot held, the first owned entry would be on
    // page 0.
    ASSERT_TRUE(PlayerController::Instance()->Inventory()->GetInventoryItem("Items.HOTools.Magnet"));
    ASSERT_FALSE(PlayerController::Instance()->Inventory()->GetInventoryItem("Items.Weapons.Slingshot"));
    auto* w = Open("ListedShop", true);
    ASSERT_TRUE(w);
    for (int i = 0; i < 120; ++i) app().Step();
    EXPECT_EQ(w->GetCurrentPage(), 1);
    // Tab 1 lists the same entries, the Magnet on its second page included, so page 0 here shows
    // that the request was used up by the first fill.
    Click(w, 1);  // a refill afterwards starts at the first page again
    for (int i = 0; i < 120; ++i) app().Step();
    EXPECT_EQ(w->GetCurrentPage(), 0);
}

// Uses two new items on different pages, so that centring takes care of one and closing has to
// take care of the other.
TEST_F(ShopWindowTest, ClosingAWindowWithMarksMarksEveryItemOldAlsoOnPagesNeverCentred) {
    const std::vector<std::string> fresh = {"Items.HOTools.Hammer", "Items.HOTools.Beetle"};
    auto player = PlayerController::Instance();
    auto watcher = player->InventoryWatcher();
    ASSERT_TRUE(watcher);
    for (const auto& path : fresh) {
        player->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(path), 1, false);
        ASSERT_TRUE(watcher->IsNewItem(path)) << path;
    }
    // The first fresh item on the second page, the other on the third.
    ListedShopWindow::names.assign(13, "Items.Weapons.Slingshot");
    // Index 6 is the first cell of page 1 and index 12 the first of page 2.
    ListedShopWindow::names[6] = fresh[0];
    ListedShopWindow::names[12] = fresh[1];
    auto* w = Open("MarkedShop");
    ASSERT_TRUE(w);
    for (int i = 0; i < 120; ++i) app().Step();
    EXPECT_FALSE(watcher->IsNewItem(fresh[0])) << "its page was centred";
    // Still new before the close, so the last check can only be met by what closing does.
    EXPECT_TRUE(watcher->IsNewItem(fresh[1]));
    w->Close();
    // Leaving the Visible state marks the start of the close; the 60 frames after it let the rest
    // run.
    StepUntil([w] { return w->State() != ViewController::WindowState::Visible; }, 120);
    for (int i = 0; i < 60; ++i) app().Step();
    EXPECT_FALSE(watcher->IsNewItem(fresh[1]));
}
