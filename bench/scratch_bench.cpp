// One scratch stroke on a cell's 128 x 64 alpha mask: a 100-texel drag cut into stamps of a 16-texel brush,
// the mask uploaded after each stamp. Target: BM_ScratchStroke within 2x of BM_PlainStrokeBaseline, the same
// brush subtractions in a plain loop over a byte array plus one upload per stamp, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "minigames/scratchcard/ScratchMask.h"

namespace {

using MiniGames::ScratchCard::ScratchMask;

constexpr int kBrush = 16;
constexpr float kFromX = 14, kToX = 114, kY = 32;  // a 100-texel stroke across the mask

std::shared_ptr<engine::AlphaTexture> SoftBrush() {
    auto brush = std::make_shared<engine::AlphaTexture>("brush", kBrush, kBrush, 0.f);
    const float r = kBrush / 2.f;
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x)
            brush->SetAlpha(x, y, std::clamp(r - std::hypot(x + 0.5f - r, y + 0.5f - r), 0.f, 1.f));
    return brush;
}

void BM_ScratchStroke(benchmark::State& state) {
    const auto brush = SoftBrush();
    int stamps = 0;
    for (auto _ : state) {
        ScratchMask mask(brush);
        mask.Begin({kFromX, kY});
        stamps = 1 + mask.DragTo({kToX, kY});
        benchmark::DoNotOptimize(mask.Texture().texels().data());
    }
    state.counters["stamps"] = stamps;
}
BENCHMARK(BM_ScratchStroke);

void BM_PlainStrokeBaseline(benchmark::State& state) {
    const auto brush = SoftBrush();
    const auto& b = brush->texels();
    constexpr int W = ScratchMask::Width, H = ScratchMask::Height;
    for (auto _ : state) {
        std::vector<std::uint8_t> mask(W * H, 255);
        engine::Texture2D page("page", W, H, engine::TextureFormat::Alpha8);
        auto stamp = [&](int cx, int cy) {
            for (int j = 0; j < kBrush; ++j)
                for (int i = 0; i < kBrush; ++i) {
                    const int x = cx + i - kBrush / 2, y = cy + j - kBrush / 2;
                    if (x < 0 || y < 0 || x >= W || y >= H) continue;
                    auto& m = mask[static_cast<std::size_t>(y) * W + x];
                    m = static_cast<std::uint8_t>(std::max(0, m - b[static_cast<std::size_t>(j) * kBrush + i]));
                }
            // The same upload a mask's Apply makes: white with the texels' alpha.
            std::vector<std::uint8_t> rgba(mask.size() * 4, 255);
            for (std::size_t k = 0; k < mask.size(); ++k) rgba[k * 4 + 3] = mask[k];
            page.SetPixels(W, H, std::move(rgba));
        };
        stamp(static_cast<int>(kFromX), static_cast<int>(kY));
        const int steps = static_cast<int>(kToX - kFromX);
        for (int i = 0; i < steps; ++i) stamp(static_cast<int>(kToX) - i, static_cast<int>(kY));
        benchmark::DoNotOptimize(mask.data());
    }
}
BENCHMARK(BM_PlainStrokeBaseline);

}  // namespace
