#pragma once
// Layouts built in code for the mahjong tests: single tiles, rows, pyramids and stacks.
#include <memory>
#include <vector>

#include "minigames/mahjong/Layout.h"

namespace mahjongtest {

struct At {
    int x, y, layer;
};

// A cooked layout of the given tiles; the layer count is the highest layer + 1.
inline std::shared_ptr<Layout> Make(const std::vector<At>& at) {
    auto layout = std::make_shared<Layout>();
    layout->name = "Test";
    for (const At& a : at) {
        layout->tiles.push_back(std::make_shared<Tile>(a.x, a.y, a.layer));
        layout->layersCount = std::max(layout->layersCount, a.layer + 1);
    }
    layout->Cook();
    return layout;
}

// `count` tiles side by side on layer 0.
inline std::vector<At> Row(int count) {
    std::vector<At> at;
    for (int i = 0; i < count; ++i) at.push_back({2 * i, 0, 0});
    return at;
}

// A pyramid: layer k is a (w - k) x (h - k) grid shifted by k, so each upper tile lies on four below.
inline std::vector<At> Pyramid(int w, int h) {
    std::vector<At> at;
    for (int k = 0; k < std::min(w, h); ++k)
        for (int i = 0; i < w - k; ++i)
            for (int j = 0; j < h - k; ++j) at.push_back({2 * i + k, 2 * j + k, k});
    return at;
}

// 144 tiles: two full 12 x 4 layers right on each other, then two 6 x 4 layers in the middle.
inline std::vector<At> Stack144() {
    std::vector<At> at;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 4; ++j) at.push_back({2 * i, 2 * j, k});
    for (int k = 2; k < 4; ++k)
        for (int i = 3; i < 9; ++i)
            for (int j = 0; j < 4; ++j) at.push_back({2 * i, 2 * j, k});
    return at;
}

}  // namespace mahjongtest
