/*
 * Builds grids and tables of plain objects and sized widgets, lays them out and compares each
 * child's local position with hand-worked coordinates. Positions() collects the results by child
 * name, so the checks read as a map from name to place. Layout runs either directly through
 * Reposition() or, in one test, from frames run by the fixture. The y axis points up, so later
 * rows have lower y values.
 */
#include <gtest/gtest.h>

#include <map>

#include "ui/UITestSupport.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/layout/UITable.h"

using namespace uitest;

namespace {

// Keyed by name, so children of one parent need distinct names here: with a duplicate, the later
// child would overwrite the earlier one.
class Layouts : public qmtest::AppTest {
protected:
    std::map<std::string, Vector3> Positions(GameObject* parent) {
        std::map<std::string, Vector3> out;
        for (auto& ch : parent->children()) out[ch->name()] = ch->transform()->localPosition();
        return out;
    }
};

TEST_F(Layouts, GridSortsByNameAndSkipsHiddenChildren) {
    auto* grid = Add<UIGrid>("Grid");
    grid->maxPerLine = 2;
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    GameObject* g = grid->gameObject();
    // Children are added out of order and away from the origin, so neither child order nor an
    // untouched position can pass for a sorted layout.
    for (const char* n : {"d", "b", "hidden", "a", "c", "e"}) Obj(n, g, {7, 7, 0});
    g->transform()->Find("hidden")->gameObject()->SetActive(false);
    // The z of 3 has to survive: layout writes x and y and keeps each child's depth.
    g->transform()->Find("c")->SetLocalPosition({7, 7, 3});
    int repositions = 0;
    grid->onReposition.Add([&] { ++repositions; });

    grid->Reposition();
    EXPECT_EQ(repositions, 1);
    // Sorted index i lands in column i % 2 and row i / 2: "d" is index 3, so x = 1 * 100 and y =
    // -1 * 50. The hidden child takes no cell and stays at 7, 7.
    std::map<std::string, Vector3> expected = {{"a", {0, 0, 0}},   {"b", {100, 0, 0}},   {"c", {0, -50, 3}},
                                               {"d", {100, -50, 0}}, {"e", {0, -100, 0}}, {"hidden", {7, 7, 0}}};
    EXPECT_EQ(Positions(g), expected);
    EXPECT_EQ(grid->GetIndex(g->transform()->Find("d")), 3);
    EXPECT_EQ(grid->GetChild(0)->gameObject()->name(), "a");

    grid->hideInactive = false;
    grid->Reposition();
    // Once counted, "hidden" sorts after "e" as index 5: column 1, row 2.
    EXPECT_EQ(Positions(g)["hidden"], (Vector3{100, -100, 0}));
}

TEST_F(Layouts, VerticalGridAroundItsCentre) {
    auto* grid = Add<UIGrid>("Grid");
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->maxPerLine = 3;
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->pivot = Pivot::Center;
    for (const char* n : {"i0", "i1", "i2", "i3", "i4"}) Obj(n, grid->gameObject());
    grid->Reposition();
    // Columns fill downwards, three to a column. Before centring, i0 is at (0, 0) and i4 at (100,
    // -50); the cells span 100 by 100, so the pivot moves them all by (-50, 50).
    std::map<std::string, Vector3> expected = {
        {"i0", {-50, 50, 0}}, {"i1", {-50, 0, 0}}, {"i2", {-50, -50, 0}}, {"i3", {50, 50, 0}}, {"i4", {50, 0, 0}}};
    EXPECT_EQ(Positions(grid->gameObject()), expected);
}

TEST_F(Layouts, CustomAndPositionSortsAreStable) {
    auto* grid = Add<UIGrid>("Grid");
    grid->cellWidth = 10;
    GameObject* g = grid->gameObject();
    Obj("x1", g, {0, 5, 0});
    Obj("x2", g, {0, 9, 0});
    Obj("x3", g, {0, 5, 0});
    // x1 and x3 share y = 5, which makes the tie that shows whether the sort is stable.
    grid->sorting = UIGrid::Sorting::Vertical;  // top first, ties in child order
    auto names = [&] {
        std::string s;
        for (Transform* t : grid->GetChildList()) s += t->gameObject()->name();
        return s;
    };
    EXPECT_EQ(names(), "x2x1x3");
    grid->sorting = UIGrid::Sorting::Custom;
    EXPECT_EQ(names(), "x1x2x3");  // no comparer: child order
    grid->onCustomSort = [](Transform* a, Transform* b) { return b->gameObject()->name().compare(a->gameObject()->name()); };
    EXPECT_EQ(names(), "x3x2x1");
    grid->Reposition();
    EXPECT_EQ(g->transform()->Find("x3")->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(g->transform()->Find("x1")->localPosition(), (Vector3{20, 0, 0}));
}

TEST_F(Layouts, GridLaysOutAtStartAndWhenAskedInTheFrame) {
    auto* grid = Add<UIGrid>("Grid");
    grid->cellWidth = 30;
    auto* a = Obj("a", grid->gameObject(), {5, 5, 0});
    Frames(1);
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{0, 0, 0}));
    auto* b = Obj("b", grid->gameObject(), {5, 5, 0});
    grid->SetRepositionNow(true);
    // The request only sets a flag; the child moves when the next frame runs, which also clears
    // the flag.
    EXPECT_EQ(b->transform()->localPosition(), (Vector3{5, 5, 0}));
    Frames(1);
    EXPECT_EQ(b->transform()->localPosition(), (Vector3{30, 0, 0}));
    EXPECT_FALSE(grid->repositionNow());
}

class Tables : public Layouts {
protected:
    UITable* MakeTable() {
        auto* table = Add<UITable>("Table");
        GameObject* t = table->gameObject();
        Widget("A", Obj("A", t), 40, 20);
        Widget("B", Obj("B", t), 60, 30);
        // C is large and inactive: if it were counted, its 500 by 500 would widen a column and
        // push the later cells on.
        auto* hidden = Obj("C", t, {1, 1, 0});
        Widget("C", hidden, 500, 500);
        hidden->SetActive(false);
        Widget("D", Obj("D", t), 20, 40);
        Widget("E", Obj("E", t), 30, 10);
        return table;
    }
};

TEST_F(Tables, CellsTakeTheirColumnsWidthAndRowsHeightPlusPadding) {
    auto* table = MakeTable();
    table->columns = 2;
    table->padding = {5, 5};
    table->Reposition();
    // Columns are 40 and 60 wide, rows 30 and 40 high, with 5 of padding on both sides of each
    // cell. Column 1 thus starts at 40 + 10 = 50, and B's centre is at 50 + 5 + 30 = 85. Row 1
    // starts at -40, so D's centre is at -40 - 5 - 20 = -65.
    std::map<std::string, Vector3> expected = {
        {"A", {25, -15, 0}}, {"B", {85, -20, 0}}, {"C", {1, 1, 0}}, {"D", {15, -65, 0}}, {"E", {70, -50, 0}}};
    EXPECT_EQ(Positions(table->gameObject()), expected);

    table->pivot = Pivot::Center;
    table->cellAlignment = Pivot::Center;
    table->Reposition();
    auto pos = Positions(table->gameObject());
    // The table is 120 by 90, so its centre is (60, -45). A's cell centre (25, -20) minus that
    // gives (-35, 25).
    EXPECT_EQ(pos["A"], (Vector3{-35, 25, 0}));
    EXPECT_EQ(pos["E"], (Vector3{25, -20, 0}));
}

TEST_F(Tables, UpwardTablesStackFromTheBottom) {
    auto* table = Add<UITable>("Table");
    table->columns = 1;
    Widget("A", Obj("A", table->gameObject()), 40, 20);
    Widget("B", Obj("B", table->gameObject()), 60, 30);
    table->Reposition();
    auto down = Positions(table->gameObject());
    EXPECT_EQ(down["A"], (Vector3{20, -10, 0}));
    EXPECT_EQ(down["B"], (Vector3{30, -35, 0}));
    table->direction = UITable::Direction::Up;
    table->Reposition();
    auto up = Positions(table->gameObject());
    // The table still hangs below its origin, 50 high in all. A now fills the bottom 20, from -50
    // to -30, and B the top 30.
    EXPECT_EQ(up["A"], (Vector3{20, -40, 0}));
    EXPECT_EQ(up["B"], (Vector3{30, -15, 0}));
}

TEST_F(Tables, SortingAppliesBeforeLayout) {
    auto* table = MakeTable();
    table->columns = 0;  // one row
    table->sorting = UITable::Sorting::Custom;
    table->onCustomSort = [](Transform* a, Transform* b) { return b->gameObject()->name().compare(a->gameObject()->name()); };
    table->Reposition();
    auto pos = Positions(table->gameObject());
    // E, D, B, A from the left: each child's left edge where the previous cell ends.
    EXPECT_EQ(pos["E"].x, 15.f);
    // Widths from the left are 30, 20, 60 and 40, so D's centre is 30 + 10 = 40 and B's is 50 + 30
    // = 80.
    EXPECT_EQ(pos["D"].x, 40.f);
    EXPECT_EQ(pos["B"].x, 80.f);
    EXPECT_EQ(pos["A"].x, 130.f);
}

}  // namespace
