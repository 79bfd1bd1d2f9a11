// The item strip: empty rewards, pack decomposition, counters, centring of what fits, and atlas loads only
// for the cells in view.
#include <gtest/gtest.h>

#include "content/bundles/DynamicResourcesManager.h"
#include "gui/town/TownTestSupport.h"
#include "inventory/widgets/ItemsList.h"
#include "inventory/widgets/ItemsListTemplate.h"
#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/items/ItemPackModel.h"

namespace {

// Builds a small item strip by hand and checks the cells it makes, their counters, their placing
// and the moment their pictures load. MakeList wires a clipped panel, a scroll view, a grid and a
// template cell to the list, Entry makes the rewards, and Init turns those into cells. Cells and
// their names exist right after Init, while centring and loading need frames to run. Tests
// therefore check some things before the first frame and others after it.
class ItemsListTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
        // The demo tools' pictures stand in a widget atlas the game holds loaded: the strip finds it so here too,
        // whatever ran before.
        auto tools = std::make_shared<engine::AtlasSpriteCollectionData>();
        tools->assetName = "HOTools";
        DynamicResourcesManager::Instance().Add(tools);
    }
    // A strip 400 wide of 100-wide cells (four fit), each cell with a sprite, a count and a loading mark.
    ItemsList* MakeList() {
        auto* root = engine::GameObject::Create("Strip");
        auto* panel = root->AddComponent<engine::ui::UIPanel>();
        std::string err;
        // The clipping is read from JSON text into the panel's fields, and a parse error is
        // reported with its message.
        EXPECT_TRUE(engine::serial::ReadFields(
            std::string_view(R"({"clipping": "SoftClip", "clipRegion": [0, 0, 400, 100]})"), *panel, &err))
            << err;
        auto* scroll = root->AddComponent<engine::ui::UIScrollView>();
        scroll->movement = engine::ui::UIScrollView::Movement::Horizontal;
        auto* grid = engine::GameObject::Create("Grid");
        grid->transform()->SetParent(root->transform());
        grid->AddComponent<engine::ui::UIGrid>()->cellWidth = 100;
        auto* cell = engine::GameObject::Create("Cell");
        cell->transform()->SetParent(grid->transform());
        cell->AddComponent<engine::ui::UIWidget>();
        auto* s = engine::GameObject::Create("Sprite");
        s->transform()->SetParent(cell->transform());
        s->AddComponent<engine::ui::UISprite>()->SetWidth(80);
        auto* count = engine::GameObject::Create("Count");
        count->transform()->SetParent(cell->transform());
        count->AddComponent<engine::ui::UILabel>();
        auto* mark = engine::GameObject::Create("Loading");
        mark->transform()->SetParent(cell->transform());
        // The mark starts hidden, so a cell that is not loading shows none.
        mark->SetActive(false);
        auto* t = cell->AddComponent<ItemsListTemplate>();
        t->sprite.Set(s->GetComponent<engine::ui::UISprite>());
        t->countLabel.Set(count->GetComponent<engine::ui::UILabel>());
        t->loading.Set(mark);
        auto* none = engine::GameObject::Create("None");
        none->transform()->SetParent(root->transform());
        // The list is added after the grid, the template cell and the empty-rewards object exist,
        // since the references set below point at them.
        auto* list = root->AddComponent<ItemsList>();
        list->grid.Set(grid->GetComponent<engine::ui::UIGrid>());
        list->cellTemplate.Set(cell);
        list->noRewards.Set(none);
        list->scrollView.Set(scroll);
        return list;
    }
    ItemsList::ItemPtr Entry(const std::string& path, int count) {
        auto e = std::make_shared<InventoryModel::Item>(path, count);
        // The entry is built from a path and a count, so its model is filled in here; a pack's
        // decomposition is decided by a flag on that model.
        e->Model = state->GetModel<ItemModel>(path);
        return e;
    }
    // The index must be below the number of cells, as it is not checked.
    static ItemsListTemplate* Cell(ItemsList* list, std::size_t i) {
        return list->cells[i].Get()->GetComponent<ItemsListTemplate>();
    }
    static std::vector<std::string> Names(ItemsList* list) {
        std::vector<std::string> out;
        for (auto& c : list->cells) out.push_back(c.Get()->name());
        return out;
    }
};

TEST_F(ItemsListTest, EmptyRewardsShowTheNoRewardsObjectAndNoCells) {
    auto* list = MakeList();
    list->Init(nullptr, nullptr, {}, false, false, true);
    EXPECT_TRUE(list->noRewards.Get(list)->activeSelf());
    EXPECT_TRUE(list->cells.empty());
}

TEST_F(ItemsListTest, PacksAreDecomposedWhenFlaggedOrForcedAndCountersFollowTheirSwitch) {
    const std::string pack = "Items.Packs.HunterBundle";
    auto model = state->GetModel<ItemPackModel>(pack);
    ASSERT_NE(model, nullptr);
    // The order matters, because the names are compared as a list. The slingshot comes twice in
    // the pack and the bulb once.
    const std::vector<std::string> contents{"Items.Weapons.Slingshot", "Items.HOTools.LightBulb"};
    struct Case {
        const char* what;
        bool flagged, forced, counters;
        std::vector<std::string> cells;
        std::vector<std::string> counts;  // "" for no label
    };
    for (const Case& c :
         {Case{"flagged", true, false, true, contents, {"x2", ""}}, Case{"plain", false, false, true, {pack}, {""}},
          Case{"forced", false, true, true, contents, {"x2", ""}},
          Case{"no counters", true, false, false, contents, {"", ""}}}) {
        SCOPED_TRACE(c.what);
        // The flag sits on the model that the entries share, so each case sets it anew and does
        // not inherit the value of the case before.
        model->ShouldBeDecomposed = c.flagged;
        auto* list = MakeList();
        // The last two switches are forced decomposition and counters. Either the model's flag or
        // the forced switch opens the pack: its single entry becomes two cells, counted "x2" and
        // with no text, since a count of one is not written. With neither, the pack stays one
        // cell.
        list->Init(nullptr, nullptr, {Entry(pack, 1)}, false, c.forced, c.counters);
        EXPECT_FALSE(list->noRewards.Get(list)->activeSelf());
        EXPECT_EQ(Names(list), c.cells);
        Frames(1);
        // Bounded by both lists, so a wrong number of cells fails in the name check above and does
        // not read past an end here.
        for (std::size_t i = 0; i < list->cells.size() && i < c.counts.size(); ++i) {
            auto* t = Cell(list, i);
            auto* label = t->countLabel.Get(t);
            EXPECT_EQ(label ? label->text() : "", c.counts[i]) << i;
        }
        engine::GameObject::Destroy(list->gameObject());
        // Gives the destruction a frame to take effect before the next strip is made.
        Frames(1);
    }
}

TEST_F(ItemsListTest, WhatFitsIsCentredAndFixedALongStripLoadsOnlyTheCellsInView) {
    auto* shortList = MakeList();
    shortList->Init(
        nullptr, nullptr,
        {Entry("Items.HOTools.LightBulb", 1), Entry("Items.HOTools.Magnet", 1), Entry("Items.HOTools.Beetle", 1)},
        false, false, true);
    Frames(2);
    auto* scroll = shortList->scrollView.Get(shortList);
    // A width of 400 over cells of 100 gives four. The three cells take 300, so they fit, are
    // centred and cannot be dragged.
    EXPECT_EQ(shortList->visibleItemsCount, 4);
    EXPECT_EQ(scroll->contentPivot, engine::ui::Pivot::Center);
    EXPECT_TRUE(scroll->disableDragIfFits);

    std::vector<ItemsList::ItemPtr> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(Entry(i % 2 ? "Items.HOTools.Magnet" : "Items.HOTools.LightBulb", 1));
    auto* longList = MakeList();
    longList->Init(nullptr, nullptr, ten, false, false, true);
    // Where a cell lies is settled in the frames that follow, so loading any earlier could fetch
    // pictures for cells that end up out of view.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE(Cell(longList, i)->IsLoaded()) << "nothing before centring";
    Frames(2);
    auto* longScroll = longList->scrollView.Get(longList);
    EXPECT_EQ(longScroll->contentPivot, engine::ui::Pivot::TopLeft) << "the template's pivot";
    EXPECT_FALSE(longScroll->disableDragIfFits);
    // Cells 0 to 3 fill the 400 in view, and cell 4, which begins right at the edge, is counted as
    // visible too. The other five wait.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(Cell(longList, i)->IsLoaded(), i <= 4) << i;
    EXPECT_TRUE(Cell(longList, 8)->WaitingForVisibility());

    // Scrolled into view the cell loads once; out and in again it does not ask again.
    longScroll->MoveRelative({-500, 0, 0});
    // The move of 500 brings the stretch from 500 to 900 of the 1000-wide strip into view, and
    // cell 8 lies at 800 to 900.
    Frames(3);
    EXPECT_TRUE(Cell(longList, 8)->IsLoaded());
    EXPECT_FALSE(Cell(longList, 8)->WaitingForVisibility());
    longScroll->MoveRelative({500, 0, 0});
    Frames(3);
    longScroll->MoveRelative({-500, 0, 0});
    Frames(3);
    EXPECT_TRUE(Cell(longList, 8)->IsLoaded());
    EXPECT_FALSE(Cell(longList, 8)->WaitingForVisibility());
}

}  // namespace
