// The mahjong deal and layout cooking on the shipped 144-tile layout "Pagoda". Targets: BM_MahjongDeal (one deal
// at the start of a play: seed, picture order, shuffle and the search) within 3x of BM_GreedyReplayFloor (the
// least any deal must do: one clickability scan of the remaining tiles per removed pair, 72 scans, on the same
// board); BM_LayoutCook (the neighbour graph and the drawing order) within 2x of BM_LayoutReadJson (reading the
// layout's JSON). Compare the pairs from one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/Randomizer.h"
#include "minigames/mahjong/Layout.h"
#include "minigames/mahjong/MahjongDeal.h"
#include "platform/engine/resources/Resources.h"

namespace {

const std::string& PagodaText() {
    static const std::string text = engine::Resources::LoadText("Layouts/Pagoda").value_or(std::string());
    return text;
}

std::shared_ptr<Layout> Pagoda() {
    auto layout = Layout::Read(PagodaText(), "Layouts/Pagoda");
    if (layout) layout->Cook();
    return layout;
}

void BM_MahjongDeal(benchmark::State& state) {
    auto layout = Pagoda();
    if (!layout || layout->tiles.size() != 144) return state.SkipWithError("no 144-tile layout Layouts/Pagoda");
    Randomizer::InitOrderState(11);
    long attempts = 0;
    for (auto _ : state) {
        layout->randomSeed = 1234;
        MahjongDeal deal(*layout);
        benchmark::DoNotOptimize(deal.DealAtStart(nullptr));
        attempts += layout->randomSeed - 1234;
    }
    state.counters["attempts"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MahjongDeal)->Unit(benchmark::kMicrosecond);

void BM_GreedyReplayFloor(benchmark::State& state) {
    auto layout = Pagoda();
    if (!layout || layout->tiles.size() != 144) return state.SkipWithError("no 144-tile layout Layouts/Pagoda");
    MahjongDeal deal(*layout);
    if (!deal.DealAtStart(nullptr)) return state.SkipWithError("the deal failed");
    const auto pairs = deal.Pairs();
    std::vector<Tile*> free;
    free.reserve(layout->tiles.size());
    std::vector<bool> gone(layout->tiles.size());
    for (auto _ : state) {
        std::fill(gone.begin(), gone.end(), false);
        for (const auto& [a, b] : pairs) {
            free.clear();
            for (std::size_t i = 0; i < layout->tiles.size(); ++i)
                if (!gone[i] && layout->tiles[i]->IsClickable()) free.push_back(layout->tiles[i].get());
            benchmark::DoNotOptimize(free.data());
            a->Destroy(false);
            b->Destroy(false);
            for (std::size_t i = 0; i < layout->tiles.size(); ++i)
                if (layout->tiles[i].get() == a || layout->tiles[i].get() == b) gone[i] = true;
        }
        state.PauseTiming();
        layout->CalcNeisForTiles();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GreedyReplayFloor)->Unit(benchmark::kMicrosecond);

void BM_LayoutReadJson(benchmark::State& state) {
    if (PagodaText().empty()) return state.SkipWithError("no Layouts/Pagoda");
    for (auto _ : state) benchmark::DoNotOptimize(Layout::Read(PagodaText(), "Layouts/Pagoda"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PagodaText().size()));
}
BENCHMARK(BM_LayoutReadJson)->Unit(benchmark::kMicrosecond);

void BM_LayoutCook(benchmark::State& state) {
    auto layout = Pagoda();
    if (!layout) return state.SkipWithError("no Layouts/Pagoda");
    for (auto _ : state) {
        layout->Cook();
        benchmark::DoNotOptimize(layout->tiles.data());
    }
}
BENCHMARK(BM_LayoutCook)->Unit(benchmark::kMicrosecond);

}  // namespace
