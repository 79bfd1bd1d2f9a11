// Tween facility throughput: 10,000 concurrent tweens advanced for 600 frames through the application's
// frame loop, reported as nanoseconds per tween per frame; and a steady churn of starts and ends. Both
// count heap allocations after warm-up, which must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"

namespace {
// Raised by each replaced operator new below. The benchmarks read it before and after a timed
// stretch and use the difference, so allocations made during setup don't matter.
std::atomic<long long> g_allocations{0};

void* CountedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // A request for zero bytes becomes one byte, because malloc(0) may return null and that would
    // be taken for a failure here.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    // aligned_alloc expects a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 become 128. Zero stays zero and is replaced by one full alignment
    // unit in the call.
    const std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

// These replace the global operators for the whole program, so they must stand outside the unnamed
// namespace. Direct calls to malloc are not counted.
void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
// Every form of delete ends in free, which is right for memory from both malloc and aligned_alloc.
// A new allocation function that used another source would need its own matching delete.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr int kFrames = 600;
constexpr float kDt = 1.f / 60.f;

// An application over a scratch data folder, so that the benchmark leaves the user's data alone.
struct BenchApp {
    BenchApp() : dir(std::filesystem::temp_directory_path() / "qm-tween-bench") {
        // The folder is made before the application that is pointed at it.
        std::filesystem::create_directories(dir);
        AppOptions opts;
        opts.dataDir = dir.string();
        app = std::make_unique<Application>(std::move(opts));
    }
    ~BenchApp() {
        // The application goes first, so that it is no longer there when its folder is removed.
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<Application> app;
};

// The kinds the game runs most: moves, scales, rotations and value tweens with an update callback,
// over every Penner easing, looping so that all stay in flight for the whole run.
void StartMixedTweens(std::vector<GameObject*>& objects, float& sink) {
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = objects[static_cast<std::size_t>(i)];
        // Runs through the values 1 to 31 and wraps: i = 30 gives 31, i = 31 gives 1 again.
        const auto ease = static_cast<EaseType>(1 + i % 31);
        // Durations run from 0.5 to 2 seconds in quarter steps, so the loops don't all turn round
        // in the same frame.
        const float time = 0.5f + static_cast<float>(i % 7) * 0.25f;
        Tween t;
        // Each of the four kinds gets 2,500 of the 10,000 tweens.
        switch (i % 4) {
            case 0: t = TweenEngine::moveLocal(go, {100, 50, 0}, time); break;
            case 1: t = TweenEngine::scale(go, {2, 2, 1}, time); break;
            case 2: t = TweenEngine::rotateZ(go, 180.f, time); break;
            // The callback holds a reference to the caller's sink, which therefore has to outlive
            // the tween.
            default: t = TweenEngine::value(go, 0.f, 1.f, time).setOnUpdate([&sink](float v) { sink += v; }); break;
        }
        t.setEase(ease).setLoopPingPong();
    }
}

void BM_ConcurrentTweens(benchmark::State& state) {
    BenchApp host;
    Application& app = *host.app;
    std::vector<GameObject*> objects;
    objects.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) objects.push_back(GameObject::Create("T"));
    float sink = 0;
    StartMixedTweens(objects, sink);
    app.RunFrames(10, kDt);  // warm-up: the pool and the lists have their size

    double ns = 0;
    long long allocations = 0;
    for (auto _ : state) {
        // The counter is read outside the two clock readings, so the reads add nothing to the
        // measured time.
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        // One iteration is 600 frames, or ten seconds of tween time; the longest tween lasts two,
        // so without looping none would still be running at the end.
        for (int f = 0; f < kFrames; ++f) app.Step(kDt);
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ns += std::chrono::duration<double, std::nano>(end - start).count();
    }
    benchmark::DoNotOptimize(sink);
    // A tween that stopped early would make the cost per tween look too low, so the run is
    // reported as an error instead.
    if (TweenEngine::tweensRunning() != kTweens) state.SkipWithError("tweens ended early");
    // Five iterations make 3,000 frames, so the time is divided by 30 million tween frames.
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["ns_per_tween_frame"] = ns / (frames * kTweens);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    if (allocations != 0) state.SkipWithError("heap allocations after warm-up");
    // Done while sink is still alive, since the value tweens' callbacks refer to it.
    TweenEngine::reset();
}
BENCHMARK(BM_ConcurrentTweens)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every frame 500 one-frame delayed calls and 500 short moves start while as many end.
void BM_TweenChurn(benchmark::State& state) {
    BenchApp host;
    Application& app = *host.app;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) objects.push_back(GameObject::Create("C"));
    long long calls = 0;
    // One frame of churn: 1,000 starts, then a single step. The warm-up and the timed loop share
    // it, so the warm-up brings about the same load that is measured.
    auto frame = [&] {
        for (int i = 0; i < 500; ++i) {
            TweenEngine::delayedCall(objects[static_cast<std::size_t>(i)], [&calls, i] { calls += i; }, 1);
            // A move lasts two frames, so those of the previous frame are still under way when the
            // next 500 start on the same objects.
            TweenEngine::moveLocal(objects[static_cast<std::size_t>(i)], {1, 1, 0}, 2 * kDt)
                .setEase(EaseType::easeOutBack)
                .setOnComplete([&calls] { ++calls; });
        }
        app.Step(kDt);
    };
    for (int i = 0; i < 10; ++i) frame();  // warm-up

    long long allocations = 0;
    double ns = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        // 100 frames per iteration, which is 100,000 starts.
        for (int f = 0; f < 100; ++f) frame();
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ns += std::chrono::duration<double, std::nano>(end - start).count();
    }
    benchmark::DoNotOptimize(calls);
    const double frames = static_cast<double>(state.iterations()) * 100;
    // The 1,000 is the 500 delayed calls plus the 500 moves of a frame; it has to follow the loop
    // count in the frame lambda.
    state.counters["ns_per_started_tween"] = ns / (frames * 1000);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // The test is on the total, so a single allocation in any timed frame fails the run.
    if (allocations != 0) state.SkipWithError("heap allocations after warm-up");
    // Comes before calls goes out of scope, because the callbacks of unfinished tweens still refer
    // to it.
    TweenEngine::reset();
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMillisecond);

}  // namespace
