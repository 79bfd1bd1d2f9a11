/*
 * Checks how a mahjong board is read from text, written back, centred, ordered and linked tile to
 * tile. Boards come from the Make helper, from JSON text or from a tile map, and tiles are mostly
 * looked up by position with GetTile, because ordering can move them within the list. The
 * neighbour lists hold plain pointers to tiles of the same layout, and IsClickable follows from
 * them, so the tests on links, free tiles and Destroy/Revive build on one another. Reading is
 * tested apart from linking: rejected input must leave a log entry as well as an empty result.
 */
#include "minigames/mahjong/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "MahjongTestSupport.h"
#include "fuzz/GameFuzzTargets.h"
#include "support/TestSupport.h"

using mahjongtest::At;
using mahjongtest::Make;

namespace {

// Compares addresses, not coordinates, so a tile of another layout at the same place does not
// count as found.
bool Has(const std::vector<Tile*>& list, const Tile* t) { return std::find(list.begin(), list.end(), t) != list.end(); }

}  // namespace

// The member names and their order are part of the stored form. Adding, renaming or reordering a
// member in Write breaks this test, and with it the text of layouts already on disk.
TEST(LayoutTest, WritesExactlyTheStoredMembersInOrder) {
    auto layout = Make({{0, 0, 0}, {2, 0, 0}});
    layout->name = "Pair";
    layout->randomSeed = 7;
    layout->tiles[0]->id = 3;
    const std::string text = layout->Write();
    // ordered_json keeps the members as they stand in the text. The plain json type sorts its
    // keys, which would hide a change of order.
    const auto tree = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [k, v] : tree.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"layersCount", "tiles", "name", "randomSeed"}));
    std::vector<std::string> tileKeys;
    for (const auto& [k, v] : tree["tiles"][0].items()) tileKeys.push_back(k);
    EXPECT_EQ(tileKeys, (std::vector<std::string>{"x", "y", "layer", "id", "orderInLayer"}));
    EXPECT_EQ(text.find("$type"), std::string::npos);
    EXPECT_NE(text.find("\n  "), std::string::npos) << "indented";

    // Read followed by Write has to give back the same text to the byte, including the
    // indentation.
    auto back = Layout::Read(text, "Pair");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Write(), text);
}

// The first tile in the text lies on layer 1 and the second on layer 0, yet they stay at indexes 0
// and 1. Read therefore leaves the tiles in text order, and orderInLayer stays at the largest int
// until the layout is put in order.
TEST(LayoutTest, ReadKeepsDefaultsForAbsentMembersAndIgnoresUnknownOnes) {
    const auto layout = Layout::Read(R"({"odd": [1, {"a": 2}], "layersCount": 2,
        "tiles": [{"x": 4, "y": 2, "layer": 1, "extra": true}, {"x": 0, "y": 0, "layer": 0, "id": 5}],
        "name": "Odd"})",
                                     "Odd");
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->tiles.size(), 2u);
    EXPECT_EQ(layout->tiles[0]->id, -1);
    EXPECT_EQ(layout->tiles[0]->orderInLayer, 2147483647);
    EXPECT_EQ(layout->tiles[1]->id, 5);
    EXPECT_EQ(layout->randomSeed, 42);
    EXPECT_EQ(layout->name, "Odd");
}

// A layout is refused as a whole when its text does not parse, when its root is not an object, or
// when no usable tile is left. The last case has a tile, but with one layer only layer 0 exists,
// so dropping the tile on layer 1 leaves nothing.
TEST(LayoutTest, BadLayoutsAreLoggedAndRefusedAndBadTilesDropped) {
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    for (const char* text : {"", "{", "[1, 2]", R"({"layersCount": 1, "tiles": []})",
                             R"({"layersCount": 1, "tiles": [{"x": 0, "y": 0, "layer": 1}]})"}) {
        // The capture gathers entries over all cases. Without clearing it, the message of the
        // first case would satisfy the check for each later one.
        log.Clear();
        EXPECT_FALSE(Layout::Read(text, "Layouts/Bad")) << text;
        EXPECT_TRUE(log.Contains("Layouts/Bad")) << text;
    }
    log.Clear();
    // Of five tiles two stay: the first at (0, 0, 0) and the one above it at (0, 0, 1), since the
    // same x and y on another layer is another place. The repeated tile, layer -1 and layer 2 are
    // dropped; with layersCount 2 the valid layers are 0 and 1.
    const auto layout = Layout::Read(R"({"layersCount": 2, "tiles": [{"x": 0, "y": 0, "layer": 0},
        {"x": 0, "y": 0, "layer": 0, "id": 3}, {"x": 2, "y": 0, "layer": -1}, {"x": 2, "y": 0, "layer": 2},
        {"x": 0, "y": 0, "layer": 1}]})",
                                     "Layouts/Dup");
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->tiles.size(), 2u);
    EXPECT_EQ(layout->tiles[0]->id, -1) << "the first of two tiles at one place stays";
    EXPECT_EQ(layout->tiles[1]->layer, 1);
    EXPECT_EQ(log.Count("is dropped"), 3);
}

TEST(LayoutTest, FarOffTilesAreDroppedAndTheFuzzSeedsReadDealAndWriteWithoutFault) {
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    // The extremes of int are dropped, while 100000 and -100000 are still accepted, so the limit
    // lies somewhere beyond that.
    const auto layout = Layout::Read(R"({"layersCount": 1, "tiles": [{"x": 2147483647, "y": 0, "layer": 0},
        {"x": 0, "y": -2147483648, "layer": 0}, {"x": 100000, "y": -100000, "layer": 0}]})",
                                     "Layouts/Far");
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->tiles.size(), 1u);
    EXPECT_EQ(log.Count("too far out"), 2);
    // A single tile is its own centre, so its x goes from 100000 to 0.
    layout->Centralize();
    EXPECT_EQ(layout->tiles[0]->x, 0);

    // RunLayout gives nothing back to compare; a seed passes when the call returns. The counter
    // keeps an empty seed directory from passing as a success.
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(qmtest::FixturePath("fuzz/fuzz_layout"))) {
        const auto text = engine::files::ReadAll(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        game_fuzz::RunLayout(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

TEST(LayoutTest, OnlyPlainNamesMayBeLoaded) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The cases mark the edges of the rule: 64 characters pass and 65 do not, the empty name
    // fails, and so do both kinds of slash and bytes outside ASCII. Space, underscore, comma, dot
    // and hyphen are allowed within a name.
    for (const Case& c : std::vector<Case>{{"Pyramid", true},
                                           {"Tea Garden_2,v1.0-b", true},
                                           {std::string(64, 'a'), true},
                                           {std::string(65, 'a'), false},
                                           {"", false},
                                           {"../Settings", false},
                                           {"a/b", false},
                                           {"a\\b", false},
                                           {"caf\xc3\xa9", false}})
        EXPECT_EQ(Layout::IsSafeName(c.name), c.safe) << c.name;
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    EXPECT_FALSE(Layout::Load("../x"));
    EXPECT_TRUE(log.Contains("refused"));
}

// Tiles are side neighbours when they share a layer, their x differs by exactly 2 and their y by
// at most 1. So (2, 1) touches (0, 0), but (2, 2) and (3, 0) do not.
TEST(LayoutTest, SideNeighboursNeedTwoUnitsAcrossAndRowsWithinOne) {
    struct Case {
        At b;
        bool neighbours;
    };
    for (const Case& c : std::vector<Case>{{{2, 1, 0}, true},
                                           {{2, -1, 0}, true},
                                           {{2, 0, 0}, true},
                                           {{2, 2, 0}, false},
                                           {{3, 0, 0}, false},
                                           {{2, 0, 1}, false}}) {
        const auto layout = Make({{0, 0, 0}, c.b});
        const Tile* a = layout->GetTile(0, 0, 0);
        const Tile* b = layout->GetTile(c.b.x, c.b.y, c.b.layer);
        // A link must exist in both directions or in neither, because Destroy and IsClickable look
        // at it from different ends.
        EXPECT_EQ(Has(a->RightNeis(), b), c.neighbours) << c.b.x << "," << c.b.y << "," << c.b.layer;
        EXPECT_EQ(Has(b->LeftNeis(), a), c.neighbours);
        EXPECT_TRUE(a->LeftNeis().empty());
        EXPECT_TRUE(b->RightNeis().empty());
    }
}

// A tile covers another when the layers differ by exactly one and both x and y differ by at most
// 1. The tile at (2, 0, 0) is 2 away in x, so it stays uncovered.
TEST(LayoutTest, AnUpperTileCoversTheTilesWithinOneUnitOfTheLayerBelowOnly) {
    const auto layout = Make({{0, 0, 1}, {-1, -1, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {0, 0, 2}});
    const Tile* top = layout->GetTile(0, 0, 1);
    for (const At& below : std::vector<At>{{-1, -1, 0}, {0, 0, 0}, {1, 1, 0}}) {
        const Tile* d = layout->GetTile(below.x, below.y, 0);
        EXPECT_TRUE(Has(top->DownNeis(), d)) << below.x;
        EXPECT_TRUE(Has(d->UpNeis(), top));
    }
    const Tile* aside = layout->GetTile(2, 0, 0);
    EXPECT_FALSE(Has(top->DownNeis(), aside));
    EXPECT_TRUE(aside->UpNeis().empty());
    // Two layers up is linked only through the tile between.
    const Tile* highest = layout->GetTile(0, 0, 2);
    // The lists hold non-const pointers, hence the casts. Comparing the whole list also proves
    // that nothing else is linked.
    EXPECT_EQ(layout->GetTile(0, 0, 0)->UpNeis(), std::vector<Tile*>{const_cast<Tile*>(top)});
    EXPECT_EQ(highest->DownNeis(), std::vector<Tile*>{const_cast<Tile*>(top)});
}

// One free side is enough, but a tile above blocks even when it covers only part, as (1, 1, 1)
// does over (0, 0, 0).
TEST(LayoutTest, ClickableWithAFreeSideAndNothingOnTop) {
    struct Case {
        const char* what;
        std::vector<At> others;
        bool clickable;
    };
    for (const Case& c : std::vector<Case>{{"alone", {}, true},
                                           {"left only", {{-2, 0, 0}}, true},
                                           {"right only", {{2, 1, 0}}, true},
                                           {"both sides", {{-2, 0, 0}, {2, 0, 0}}, false},
                                           {"upper", {{1, 1, 1}}, false}}) {
        auto at = c.others;
        at.push_back({0, 0, 0});
        const auto layout = Make(at);
        EXPECT_EQ(layout->GetTile(0, 0, 0)->IsClickable(), c.clickable) << c.what;
    }
}

TEST(LayoutTest, DestroyFreesTheNeighbourAndReviveUndoesItAndCookTwiceEqualsOnce) {
    const auto layout = Make({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 1, 1}});
    Tile* middle = layout->GetTile(0, 0, 0);
    Tile* right = layout->GetTile(2, 0, 0);
    Tile* top = layout->GetTile(0, 1, 1);
    // With the cover gone the middle tile is still held from both sides; only the loss of the
    // right one frees it.
    top->Destroy(false);
    EXPECT_FALSE(middle->IsClickable());
    right->Destroy(false);
    EXPECT_TRUE(middle->IsClickable());
    EXPECT_EQ(right->LeftNeis(), std::vector<Tile*>{middle}) << "its own lists stay";
    // The second call must change nothing: the middle tile's list has to hold the right one once,
    // not twice.
    right->Revive();
    right->Revive();
    EXPECT_FALSE(middle->IsClickable());
    EXPECT_EQ(middle->RightNeis(), std::vector<Tile*>{right});
    top->Revive();
    EXPECT_EQ(middle->UpNeis(), std::vector<Tile*>{top});

    // Takes the sizes of the four neighbour lists of each tile, so that a Cook that appended to
    // the lists instead of rebuilding them would show up as larger numbers.
    auto lists = [&] {
        std::vector<std::size_t> sizes;
        for (const auto& t : layout->tiles)
            for (const auto* l : {&t->leftNeis, &t->rightNeis, &t->upNeis, &t->downNeis}) sizes.push_back(l->size());
        return sizes;
    };
    const auto once = lists();
    layout->Cook();
    EXPECT_EQ(lists(), once);
}

TEST(LayoutTest, CentralizeTakesTheIntegerHalfDownward) {
    struct Case {
        int minX, maxX, wantMin, wantMax;
    };
    // For x 4..9 the half of 13 is taken as 6, giving -2..3; for 4..10 it is 7, giving -3..3.
    // Rounding up in the first case would give -3..2. Negative positions work the same way: -5
    // moves to 0.
    for (const Case& c : {Case{4, 9, -2, 3}, Case{4, 10, -3, 3}, Case{-5, -5, 0, 0}}) {
        auto layout = Make({{c.minX, 3, 0}, {c.maxX, 8, 0}});
        layout->Centralize();
        EXPECT_TRUE(layout->GetTile(c.wantMin, -2, 0)) << c.minX << ".." << c.maxX << ", y 3..8 -> -2..3";
        EXPECT_TRUE(layout->GetTile(c.wantMax, 3, 0)) << c.minX << ".." << c.maxX;
    }
    // Without tiles there is no smallest or largest position, so the call has to leave the layout
    // as it is.
    Layout empty;
    empty.Centralize();
    EXPECT_TRUE(empty.tiles.empty());
}

TEST(LayoutTest, OrderRunsLayerFirstThenXMinusYDescendingOverTheWholeList) {
    // In layer 0 the values of x - y are 4, 2, 0 and -2. In layer 1 the tiles (0, 0) and (5, 5)
    // both give 0 and keep the order they were passed in. Despite its name orderInLayer does not
    // start again at each layer: it runs from 0 to 6.
    const auto layout = Make({{0, 0, 1}, {0, 0, 0}, {0, 2, 0}, {4, 0, 0}, {2, 0, 0}, {5, 5, 1}, {2, -2, 1}});
    std::vector<std::tuple<int, int, int, int>> got;
    for (const auto& t : layout->tiles) got.emplace_back(t->layer, t->x, t->y, t->orderInLayer);
    EXPECT_EQ(got,
              (std::vector<std::tuple<int, int, int, int>>{
                  {0, 4, 0, 0}, {0, 2, 0, 1}, {0, 0, 0, 2}, {0, 0, 2, 3}, {1, 2, -2, 4}, {1, 0, 0, 5}, {1, 5, 5, 6}}));
    EXPECT_LT(OrderTileComparer(Tile(4, 0, 0), Tile(0, 0, 0)), 0);
    EXPECT_EQ(OrderTileComparer(Tile(9, 0, 0), Tile(0, 0, 1)), -1) << "layers first";
    EXPECT_EQ(OrderTileComparer(Tile(1, 1, 0), Tile(3, 3, 0)), 0);
}

TEST(LayoutTest, ATileMapBecomesACentredCookedLayout) {
    engine::AtlasTileMap map(2, 4, 2);
    map.tileTemplates = 3;
    map.SetTile(0, 0, 0);
    map.SetTile(2, 0, 0);
    map.SetTile(1, 1, 1);
    map.SetTile(9, 9, 0);  // outside: ignored
    qmtest::LogCapture log;
    // The tiles span x 0..2 and y 0..1, so the centring takes 1 from x and 0 from y. The lower
    // tiles land on (-1, 0) and (1, 0), each within one unit of the upper tile, which therefore
    // covers both.
    const auto layout = Layout::CreateLayoutFromTilemap(map, "FromMap");
    EXPECT_TRUE(log.Contains("Tile num: 3"));
    ASSERT_EQ(layout->tiles.size(), 3u);
    EXPECT_EQ(layout->layersCount, 2);
    EXPECT_EQ(layout->name, "FromMap");
    const Tile* top = layout->GetTile(0, 1, 1);
    ASSERT_NE(top, nullptr) << "(1, 1) moves to (0, 1) by the centring";
    EXPECT_EQ(top->DownNeis().size(), 2u);
    EXPECT_EQ(layout->tiles.back().get(), top);
    EXPECT_EQ(top->orderInLayer, 2);
}
