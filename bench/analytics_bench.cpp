// Log items from four worker threads through the analytics bridge, then flushed as error events on the main
// thread, as the game does at the end of a frame. Beside it, in the same run, the same items appended by four
// threads to one vector under one mutex: the least any collector does. 10,000 items a run. Target:
// BM_BridgeLogAndFlush at most 2x BM_MutexVector.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/GameAnalyticsThreadBridge.h"
#include "platform/services/Analytics.h"

namespace {

constexpr int kThreads = 4, kItems = 10000, kPerThread = kItems / kThreads;

// The texts the threads log: short, distinct, made once outside the timing.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i < kItems; ++i) t.push_back("Bundle load failed: Locations/L" + std::to_string(i));
        return t;
    }();
    return texts;
}

template <typename F>
void OnFourThreads(F each) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = t * kPerThread; i < (t + 1) * kPerThread; ++i) each(i);
        });
    for (auto& th : threads) th.join();
}

void BM_BridgeLogAndFlush(benchmark::State& state) {
    auto* bridge = GameAnalyticsThreadBridge::Instance();
    const auto& texts = Texts();
    for (auto _ : state) {
        OnFourThreads([&](int i) { bridge->Log(texts[i], "", engine::LogType::Warning); });
        bridge->Flush();
        state.PauseTiming();
        engine::services::Analytics::ClearSent();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_BridgeLogAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Item {
    std::string condition, stackTrace;
    engine::LogType type;
};

void BM_MutexVector(benchmark::State& state) {
    const auto& texts = Texts();
    for (auto _ : state) {
        std::mutex mutex;
        std::vector<Item> items;
        OnFourThreads([&](int i) {
            std::lock_guard lock(mutex);
            items.push_back({texts[i], "", engine::LogType::Warning});
        });
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_MutexVector)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
