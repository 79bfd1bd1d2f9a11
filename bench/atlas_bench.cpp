// Loads a sprite collection whose page is a 2048x2048 PNG (reading the wrapper, the description and decoding the
// page) beside libpng's own decode of the same file into RGBA8. Target: the collection load within 1.5x of the bare
// decode. Compare BM_CollectionLoad with BM_LibpngDecode. The page is made here: a soft gradient with noise, so that
// it compresses like painted art.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/atlas/AtlasSystem.h"
#include "platform/base/Paths.h"
#include "platform/image/Png.h"

namespace {

constexpr int kSide = 2048;

// Writes a small resource tree, one page and its description, and points the engine at it. Both
// benchmarks read the same PNG from it.
struct Fixture {
    std::string root;
    std::string pagePath;
    Fixture() {
        // The process id keeps two runs at the same time out of each other's folder, which the
        // destructor removes.
        root = (std::filesystem::temp_directory_path() / ("qm-atlas-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(root + "/atlas/pages");
        engine::image::Image img{kSide, kSide, std::vector<std::uint8_t>(static_cast<std::size_t>(kSide) * kSide * 4)};
        // The seed is fixed and the standard fixes this generator's output, so the pixels are the
        // same in every run.
        std::mt19937 rng(7);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
                const int noise = static_cast<int>(rng() % 24);
                // The mask wraps the sum into a byte: at x = 2047 the gradient gives 255, and with
                // noise of 23 the 278 becomes 22.
                p[0] = static_cast<std::uint8_t>((x / 8 + noise) & 255);
                p[1] = static_cast<std::uint8_t>((y / 8 + noise) & 255);
                p[2] = static_cast<std::uint8_t>(((x + y) / 16) & 255);
                // Alpha runs in vertical bands 64 pixels wide: x from 0 to 63 gives 128 to 151, x
                // from 64 to 127 gives 255, and so on.
                p[3] = static_cast<std::uint8_t>((x / 64) % 2 ? 255 : 128 + noise);
            }
        pagePath = root + "/atlas/pages/Bench.png";
        engine::image::SavePng(img, pagePath);
        nlohmann::json sprites = nlohmann::json::array();
        // The sprites fill a 16 by 16 grid of 128-pixel cells, which spans the 2048 page exactly.
        // Sprite 17 lands at x = 128, y = 128, and its size of 120 leaves 8 pixels free to the
        // right and below.
        for (int i = 0; i < 256; ++i)
            sprites.push_back({{"name", "s" + std::to_string(i)},
                               {"x", (i % 16) * 128},
                               {"y", (i / 16) * 128},
                               {"width", 120},
                               {"height", 120}});
        nlohmann::json desc = {{"type", "AtlasSpriteCollectionData"},
                               {"spriteCollectionGUID", "gBench"},
                               {"spriteCollectionName", "Bench"},
                               {"assetName", "Bench"},
                               {"dynamicCollection", true},
                               {"pages", {{{"file", "atlas/pages/Bench"}, {"format", "RGBA32"}}}},
                               {"materials", {{{"name", "Bench"}, {"page", 0}}}},
                               {"sprites", sprites}};
        // The name carries the GUID that BM_CollectionLoad asks for. The temporary stream closes
        // at the end of the statement, so the file is complete before anything loads it.
        std::ofstream(root + "/atlas/atlas_gBench.json") << nlohmann::json{{"objectReference", desc}}.dump();
        engine::Paths::SetResourcesPath(root);
    }
    ~Fixture() { std::filesystem::remove_all(root); }
};

// Built on the first call and destroyed at exit, so the page is made once however often the
// library runs the benchmark functions, and either benchmark can run alone.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_CollectionLoad(benchmark::State& state) {
    Shared();
    for (auto _ : state) {
        // Nothing holds the previous load, so every iteration reads and decodes afresh.
        auto c = engine::AtlasSystem::LoadResourceByGUID<engine::AtlasSpriteCollectionData>("gBench");
        if (!c) state.SkipWithError("collection did not load");
        benchmark::DoNotOptimize(c);
    }
    // Counts decoded RGBA bytes, 16,777,216 a load, not the size of the PNG. BM_LibpngDecode
    // counts the same, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_CollectionLoad)->Unit(benchmark::kMillisecond);

void BM_LibpngDecode(benchmark::State& state) {
    const std::string path = Shared().pagePath;
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) state.SkipWithError("libpng could not open");
        // The format is set between the two libpng calls: the first fills in the width and height,
        // and PNG_IMAGE_SIZE below works from those and this format. The row stride of 0 passed
        // later means tightly packed rows.
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) state.SkipWithError("libpng failed");
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond);

}  // namespace
