/*
 * Builds mahjong boards from a tile map or from JSON text and derives what is not given: neighbour
 * lists and a sort index. Load checks the name and passes the text to Read, which drops unusable
 * tiles; Cook then derives the rest, while CreateLayoutFromTilemap does so itself. Neighbour lists
 * are raw pointers into the tiles that `tiles` owns, so they must be calculated again after tiles
 * are added or removed.
 */
#include "Layout.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"

// Lower layers come first; within a layer, the larger x - y comes first. Tile (4, 1) has 3 and (2,
// 3) has -1, so dx = 2 > dy = -2 and the first one leads. Tiles on the same diagonal compare
// equal.
int OrderTileComparer(const Tile& a, const Tile& b) {
    if (a.layer != b.layer) return a.layer - b.layer;
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return dx > dy ? -1 : (dx < dy ? 1 : 0);
}

// Copies the tiles themselves, so changing one board leaves the other alone. The neighbours are
// calculated anew because they must point at the copies, not at the source's tiles. A field added
// to Layout must be added here too, or copies will hold its default.
Layout::Layout(const Layout& other) : layersCount(other.layersCount), name(other.name), randomSeed(other.randomSeed) {
    tiles.reserve(other.tiles.size());
    for (const auto& t : other.tiles) tiles.push_back(std::make_shared<Tile>(*t));
    CalcNeisForTiles();
}

// Starts from cleared lists, so it can be run again at will. Each pair within a layer is visited
// once and recorded on both sides. A tile whose layer is out of range ends up with no neighbours.
void Layout::CalcNeisForTiles() {
    std::vector<std::vector<Tile*>> layers(static_cast<std::size_t>(std::max(layersCount, 0)));
    for (const auto& t : tiles) {
        t->leftNeis.clear();
        t->rightNeis.clear();
        t->upNeis.clear();
        t->downNeis.clear();
        if (t->layer >= 0 && t->layer < layersCount) layers[static_cast<std::size_t>(t->layer)].push_back(t.get());
    }
    for (const auto& bucket : layers) {
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            Tile* a = bucket[i];
            for (std::size_t j = i + 1; j < bucket.size(); ++j) {
                Tile* b = bucket[j];
                if (a->IsLeftTo(*b)) {
                    a->rightNeis.push_back(b);
                    b->leftNeis.push_back(a);
                } else if (a->IsRightTo(*b)) {
                    a->leftNeis.push_back(b);
                    b->rightNeis.push_back(a);
                }
            }
        }
    }
    // Only directly adjacent layers are linked: a tile on layer 2 never lists one on layer 0 as
    // below it.
    for (std::size_t k = 1; k < layers.size(); ++k)
        for (Tile* u : layers[k])
            for (Tile* d : layers[k - 1])
                if (u->IsUpTo(*d)) {
                    u->downNeis.push_back(d);
                    d->upNeis.push_back(u);
                }
}

// For a layout that came from Read, which does neither step.
void Layout::Cook() {
    CalcNeisForTiles();
    OrderTilesInLayers();
}

Layout::Bounds Layout::TileBounds() const {
    Bounds b;
    if (tiles.empty()) return b;
    b = {tiles[0]->x, tiles[0]->x, tiles[0]->y, tiles[0]->y};
    for (const auto& t : tiles) {
        b.minX = std::min(b.minX, t->x);
        b.maxX = std::max(b.maxX, t->x);
        b.minY = std::min(b.minY, t->y);
        b.maxY = std::max(b.maxY, t->y);
    }
    return b;
}

// Integer halves keep tiles on whole cells: x from 2 to 10 becomes -4 to 4, while 0 to 7 becomes
// -3 to 4, the spare cell falling on the positive side. All tiles shift alike, so their relations
// hold.
void Layout::Centralize() {
    if (tiles.empty()) return;
    const auto [minX, maxX, minY, maxY] = TileBounds();
    const int dx = -minX - (maxX - minX) / 2;
    const int dy = -minY - (maxY - minY) / 2;
    for (const auto& t : tiles) {
        t->x += dx;
        t->y += dy;
    }
}

void Layout::OrderTilesInLayers() {
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const auto& a, const auto& b) { return OrderTileComparer(*a, *b) < 0; });
    // The index runs on through the whole board instead of restarting per layer: after three tiles
    // on layer 0, the first on layer 1 gets 3.
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->orderInLayer = static_cast<int>(i);
}

// A tile blocks its own position and the eight around it: one at (4, 4) rules out (5, 5) but not
// (6, 4) on the same layer.
bool Layout::IsFreeCell(int x, int y, int layer) const {
    return std::none_of(tiles.begin(), tiles.end(), [&](const auto& t) {
        return t->layer == layer && std::abs(t->x - x) <= 1 && std::abs(t->y - y) <= 1;
    });
}

// Matches the exact position only, unlike IsFreeCell. The layout keeps ownership of the returned
// tile.
Tile* Layout::GetTile(int x, int y, int layer) const {
    for (const auto& t : tiles)
        if (t->x == x && t->y == y && t->layer == layer) return t.get();
    return nullptr;
}

std::shared_ptr<Layout> Layout::CreateLayoutFromTilemap(const engine::AtlasTileMap& map, const std::string& name) {
    auto layout = std::make_shared<Layout>();
    layout->name = name;
    layout->layersCount = map.layers;
    for (int layer = 0; layer < map.layers; ++layer)
        for (int x = 0; x < map.width; ++x)
            for (int y = 0; y < map.height; ++y)
                if (map.HasTile(x, y, layer)) layout->tiles.push_back(std::make_shared<Tile>(x, y, layer));
    engine::Debug::Log("Tile num: " + std::to_string(map.tileTemplates));
    layout->Centralize();
    layout->CalcNeisForTiles();
    layout->OrderTilesInLayers();
    return layout;
}

// Allows 1 to 64 characters and no slashes, as Load appends the name to the resource folder.
// Comparing ranges directly keeps the answer independent of the locale.
bool Layout::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ' ||
               c == ',' || c == '.' || c == '-';
    });
}

// Unreadable text, an empty result and a board left without tiles all give null; a single bad tile
// costs only itself.
std::shared_ptr<Layout> Layout::Read(std::string_view text, const std::string& source) {
    std::shared_ptr<Layout> layout;
    try {
        const engine::serial::ReadingSource reading(source);
        layout = engine::serial::FromJson<Layout>(text);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Mahjong layout " + source + " does not read: " + e.what());
        return nullptr;
    }
    if (!layout) {
        engine::Debug::LogError("Mahjong layout " + source + " is empty");
        return nullptr;
    }
    std::set<std::tuple<int, int, int>> taken;
    // The coordinates are widened before std::abs because the lowest int has no positive
    // counterpart. Range checks come before the duplicate check, so `taken` holds only places of
    // tiles that stay.
    std::erase_if(layout->tiles, [&](const std::shared_ptr<Tile>& t) {
        if (!t) return true;
        const auto where =
            "(" + std::to_string(t->x) + ", " + std::to_string(t->y) + ", layer " + std::to_string(t->layer) + ")";
        // Far-off places would overflow the neighbour arithmetic; no board is that wide.
        if (std::abs(static_cast<long long>(t->x)) > MaxCoordinate ||
            std::abs(static_cast<long long>(t->y)) > MaxCoordinate) {
            engine::Debug::LogError("Mahjong layout " + source + ": tile " + where +
                                    " lies too far out and is dropped");
            return true;
        }
        if (t->layer < 0 || t->layer >= layout->layersCount) {
            engine::Debug::LogError("Mahjong layout " + source + ": tile " + where + " lies outside its " +
                                    std::to_string(layout->layersCount) + " layers and is dropped");
            return true;
        }
        // emplace reports false when the place is already in the set, so of two tiles at (2, 3,
        // layer 0) one stays.
        if (!taken.emplace(t->x, t->y, t->layer).second) {
            engine::Debug::LogError("Mahjong layout " + source + ": a second tile at " + where + " is dropped");
            return true;
        }
        return false;
    });
    // Tested after the dropping, so a file whose tiles were all refused, for instance with a
    // layersCount of 0, fails as well.
    if (layout->tiles.empty()) {
        engine::Debug::LogError("Mahjong layout " + source + " has no tiles");
        return nullptr;
    }
    return layout;
}

std::shared_ptr<Layout> Layout::Load(const std::string& name) {
    if (!IsSafeName(name)) {
        engine::Debug::LogError("Mahjong layout name \"" + name + "\" is refused: not a plain layout name");
        return nullptr;
    }
    const auto text = engine::Resources::LoadText(ResourceFolder + name);
    if (!text) {
        engine::Debug::LogError("Mahjong layout " + ResourceFolder + name + " is missing");
        return nullptr;
    }
    return Read(*text, ResourceFolder + name);
}

std::string Layout::Write() const { return engine::serial::ToJson(*this, true); }

QM_SERIALIZABLE(Tile, "Tile, Quillmere");
QM_SERIALIZABLE(Layout, "Layout, Quillmere");

void Layout::Describe(engine::Schema<Layout>& s) {
    s.Field("layersCount", &Layout::layersCount)
        .Field("tiles", &Layout::tiles)
        .Field("name", &Layout::name)
        .Field("randomSeed", &Layout::randomSeed);
}
