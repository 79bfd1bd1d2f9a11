#pragma once
// A tile map of the atlas toolkit reduced to what tools read from it: a grid of cells on stacked layers, each
// holding a tile or not, and how many tile templates the map was painted with.
#include <cstddef>
#include <vector>

namespace engine {

struct AtlasTileMap {
    int layers = 0;
    int width = 0;
    int height = 0;
    int tileTemplates = 0;

    AtlasTileMap() = default;
    AtlasTileMap(int layers, int width, int height)
        : layers(layers), width(width), height(height), cells_(Count(layers, width, height), 0) {}

    // A cell outside the map holds nothing and is not set.
    bool HasTile(int x, int y, int layer) const;
    void SetTile(int x, int y, int layer, bool present = true);

private:
    static std::size_t Count(int l, int w, int h) {
        return l > 0 && w > 0 && h > 0 ? static_cast<std::size_t>(l) * w * h : 0;
    }
    bool Inside(int x, int y, int layer) const {
        return x >= 0 && x < width && y >= 0 && y < height && layer >= 0 && layer < layers;
    }
    std::size_t Index(int x, int y, int layer) const {
        return (static_cast<std::size_t>(layer) * height + y) * width + x;
    }
    // Bytes, and the accessors out of line: inlined into a caller, GCC 12's optimiser misreads the bounds
    // (-Warray-bounds, -Wstringop-overflow).
    std::vector<unsigned char> cells_;
};

}  // namespace engine
