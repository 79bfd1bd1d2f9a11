/*
 * Builds smaller versions of a picture on demand and hands out views of them for minified draws.
 * MipLevel turns a texel ratio into a level, extends the picture's chain by halving its last
 * level, and evicts other chains first when the budget would overflow. MipBounds converts sampling
 * bounds to the same level, so callers use the two together. The cache is per thread, so nothing
 * here locks.
 */
#include "platform/render/Mipmaps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::render {
namespace {

constexpr int kMaxLevels = 12;
constexpr std::size_t kBudget = std::size_t(16) << 20;  // pixels: 64 MB

struct Level {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    std::uint64_t id = 0;
};

struct Chain {
    std::vector<std::unique_ptr<Level>> levels;  // [0] is level 1; unique_ptr keeps views valid as it grows
    std::uint64_t lastUse = 0;
    std::size_t pixels = 0;
};

struct Cache {
    std::unordered_map<std::uint64_t, Chain> chains;
    // Sum of every chain's `pixels`; eviction relies on both counts changing together.
    std::size_t pixels = 0;
    std::uint64_t clock = 0;
};

Cache& cache() {
    thread_local Cache c;
    return c;
}

// Half of `src` each way (an odd last row or column is averaged with itself).
void Halve(const Pixel* src, int w, int h, Level& out) {
    out.width = std::max(1, w / 2);
    out.height = std::max(1, h / 2);
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    // A fresh id keeps this level's entries in caches keyed by stable id apart from the picture's
    // own.
    out.id = NewStableId();
    for (int y = 0; y < out.height; ++y) {
        const Pixel* r0 = src + std::size_t(std::min(2 * y, h - 1)) * std::size_t(w);
        const Pixel* r1 = src + std::size_t(std::min(2 * y + 1, h - 1)) * std::size_t(w);
        Pixel* o = out.pixels.data() + std::size_t(y) * std::size_t(out.width);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const Pixel a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
            // Both 8-bit halves of the 0x00ff00ff lanes summed at once, then rounded.
            const std::uint32_t lo = (a & 0x00ff00ffu) + (b & 0x00ff00ffu) + (c & 0x00ff00ffu) + (d & 0x00ff00ffu);
            const std::uint32_t hi = ((a >> 8) & 0x00ff00ffu) + ((b >> 8) & 0x00ff00ffu) + ((c >> 8) & 0x00ff00ffu) +
                                     ((d >> 8) & 0x00ff00ffu);
            // A lane sums to at most 4 * 255 + 2 = 1022, so it can't carry into its neighbour; the
            // mask drops bits shifted in from the lane above. Values 1, 2, 2, 2 give (7 + 2) >> 2
            // = 2.
            o[x] = (((lo + 0x00020002u) >> 2) & 0x00ff00ffu) | ((((hi + 0x00020002u) >> 2) & 0x00ff00ffu) << 8);
        }
    }
}

// Makes room for `need` more pixels but spares chain `keep`, which may alone exceed the budget.
void Evict(Cache& c, std::uint64_t keep, std::size_t need) {
    while (c.pixels + need > kBudget && c.chains.size() > 1) {
        auto oldest = c.chains.end();
        for (auto it = c.chains.begin(); it != c.chains.end(); ++it)
            if (it->first != keep && (oldest == c.chains.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == c.chains.end()) return;
        c.pixels -= oldest->second.pixels;
        c.chains.erase(oldest);
    }
}

}  // namespace

TextureView MipLevel(const TextureView& texture, float texelsPerPixel, int& level) {
    level = 0;
    // Written as a negated comparison so that NaN also returns the picture itself.
    if (!texture.stableId || !(texelsPerPixel >= 2.f)) return texture;
    // At 5 texels a pixel, log2 is about 2.3, so level 2 is chosen and leaves 1.25.
    const int wanted = std::min(kMaxLevels, int(std::floor(std::log2(texelsPerPixel))));
    Cache& c = cache();
    // This reference survives Evict below, since erasing other entries of an unordered_map doesn't
    // move this one.
    Chain& chain = c.chains[texture.stableId];
    chain.lastUse = ++c.clock;
    while (int(chain.levels.size()) < wanted) {
        const Level* last = chain.levels.empty() ? nullptr : chain.levels.back().get();
        const int w = last ? last->width : texture.width, h = last ? last->height : texture.height;
        if (w <= 1 && h <= 1) break;
        const std::size_t size = std::size_t(std::max(1, w / 2)) * std::size_t(std::max(1, h / 2));
        Evict(c, texture.stableId, size);
        auto next = std::make_unique<Level>();
        Halve(last ? last->pixels.data() : texture.pixels, w, h, *next);
        chain.pixels += next->pixels.size();
        c.pixels += next->pixels.size();
        chain.levels.push_back(std::move(next));
    }
    if (chain.levels.empty()) return texture;
    level = std::min(wanted, int(chain.levels.size()));
    const Level& l = *chain.levels[std::size_t(level - 1)];
    // The view borrows the cache's pixels: it lasts until this chain is evicted or cleared.
    return {l.pixels.data(), l.width, l.height, l.id};
}

IntRect MipBounds(IntRect b, int level) {
    if (level <= 0) return b;
    const int s = 1 << level;
    auto down = [s](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    auto up = [s, &down](int v) { return -down(-v); };
    // Start rounds up and end rounds down: at level 2, [3, 13) becomes [1, 3), which covers texels
    // 4 to 11.
    const IntRect inner{up(b.x0), up(b.y0), down(b.x1), down(b.y1)};
    IntRect r = inner;
    // At level 2, [5, 7) holds no whole texel, so it widens to [1, 2).
    if (r.x1 <= r.x0) r.x0 = down(b.x0), r.x1 = std::max(up(b.x1), r.x0 + 1);
    if (r.y1 <= r.y0) r.y0 = down(b.y0), r.y1 = std::max(up(b.y1), r.y0 + 1);
    return r;
}

void ClearMipLevels() {
    Cache& c = cache();
    c.chains.clear();
    c.pixels = 0;
}

}  // namespace engine::render
