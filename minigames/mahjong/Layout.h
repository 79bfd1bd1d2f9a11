#pragma once
// A mahjong board: named tiles on stacked layers, read from the JSON text resource "Layouts/" + name. Cooking
// links the tiles into their neighbour graph and numbers their drawing order; during play `tiles` holds only
// the tiles still on the board.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Tile.h"
#include "platform/atlas/AtlasTileMap.h"

// Layer first (lower first), then x - y from the largest to the smallest: <0 when a comes first, 0 when equal.
int OrderTileComparer(const Tile& a, const Tile& b);

class Layout {
public:
    static inline const std::string ResourceFolder = "Layouts/";
    static constexpr int DefaultSeed = 42;
    // Half-tile units either way from 0 that a read tile may lie at.
    static constexpr int MaxCoordinate = 100000;

    int layersCount = 0;
    std::vector<std::shared_ptr<Tile>> tiles;
    std::string name;
    int randomSeed = DefaultSeed;

    Layout() = default;
    // Name, layers, seed and a copy of every tile (view included), then the copy's neighbour graph.
    Layout(const Layout& other);
    Layout& operator=(const Layout&) = delete;

    const std::vector<std::shared_ptr<Tile>>& Tiles() const { return tiles; }
    std::vector<std::shared_ptr<Tile>>& Tiles() { return tiles; }
    int LayersCount() const { return layersCount; }
    void SetLayersCount(int v) { layersCount = v; }
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    int RandomSeed() const { return randomSeed; }
    void SetRandomSeed(int v) { randomSeed = v; }

    // Rebuilds every tile's four neighbour lists from the positions.
    void CalcNeisForTiles();
    void Cook();
    // The smallest and largest tile x and y; all 0 for no tiles.
    struct Bounds {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    Bounds TileBounds() const;
    // Moves the tiles so that the layout is centred on 0 (integer halves taken downward).
    void Centralize();
    // Sorts by OrderTileComparer and numbers orderInLayer 0 .. n - 1 over the whole list.
    void OrderTilesInLayers();
    // No tile of that layer within one unit both ways.
    bool IsFreeCell(int x, int y, int layer) const;
    // The first tile at exactly that place; null when there is none.
    Tile* GetTile(int x, int y, int layer) const;

    static std::shared_ptr<Layout> CreateLayoutFromTilemap(const engine::AtlasTileMap& map, const std::string& name);

    // A name that may be put after "Layouts/": 1 to 64 of letters, digits, space and _ , . -
    static bool IsSafeName(std::string_view name);
    // Reads a layout's JSON. Unreadable text or a layout without tiles is logged under `source` and gives null;
    // a tile on a layer outside 0 .. layersCount - 1, beyond MaxCoordinate or at a place another tile holds is
    // logged and dropped.
    static std::shared_ptr<Layout> Read(std::string_view text, const std::string& source);
    // Read of the resource "Layouts/" + name; null (logged) for an unsafe name or a missing resource.
    static std::shared_ptr<Layout> Load(const std::string& name);
    // The indented JSON of the stored members.
    std::string Write() const;

    static void Describe(engine::Schema<Layout>& s);
};
