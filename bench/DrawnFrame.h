#pragma once
// A frame drawn by the software renderer beside its copy bound: the pixels one frame draws are counted once,
// and the bound copies as many bytes with memcpy, a screen at a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/Raster.h"
#include "platform/render/ScreenCapture.h"

struct DrawnFrame {
    engine::render::FrameRenderer painter;
    std::uint64_t drawnPerFrame = 0;
    // Draws twice: the second frame is warm, and its drawn pixels are the count.
    void Measure() {
        painter.Render();
        const std::uint64_t before = engine::render::DrawnPixels();
        painter.Render();
        drawnPerFrame = engine::render::DrawnPixels() - before;
    }
};

inline void CopyBound(benchmark::State& state, std::size_t bytes, std::size_t frameBytes) {
    std::vector<std::uint8_t> from(frameBytes, 7), to(frameBytes);
    for (auto _ : state) {
        for (std::size_t done = 0; done < bytes; done += frameBytes)
            std::memcpy(to.data(), from.data(), std::min(frameBytes, bytes - done));
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(std::int64_t(bytes) * state.iterations());
}
