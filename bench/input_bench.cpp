// Touch dispatch: 5 touches in one frame dispatched by the input manager over a scene layer of 1,000 box
// colliders with input sinks, beside a plain loop that tests the same 5 rays against the same boxes' world
// bounds. Target: the dispatch within 2x of the plain loop, and no heap allocation per frame after warm-up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Input.h"
#include "scene/InputManager.h"
#include "scene/SceneLayersManager.h"

namespace {
// Measures how long an input frame with five resting fingers takes and whether it allocates. Scene
// builds an application with a camera and a board of tiles, presses the fingers and leaves them
// down. The dispatch benchmark runs OnUpdate on it, and the plain loop reuses its touches, camera
// and copied bounds, so both need the scene unchanged. The replaced operator new raises
// g_allocations for the whole program, and the dispatch run reads the difference around its
// frames.
std::atomic<long long> g_allocations{0};
// Counts calls, not bytes, and frees are not subtracted, so a frame that allocates and frees again
// still shows up. The memory is malloc's, which is why the deletes below hand it to free.
void* CountedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kColliders = 1000;
constexpr int kTouches = 5;
constexpr int kFrames = 2000;

struct Scene {
    Scene() : dir(std::filesystem::temp_directory_path() / "qm-input-bench") {
        std::filesystem::create_directories(dir);
        AppOptions opts;
        opts.dataDir = dir.string();
        app = std::make_unique<Application>(std::move(opts));
        // The height of 768 and the orthographic size of 384, half of it, make one world unit one
        // pixel: board point (x, y) shows at pixel (512 + x, 384 + y). The touch positions below
        // rest on this.
        app->device().screenWidth = 1024;
        app->device().screenHeight = 768;
        InstancesManager::Settings()->gameReferenceResolution.height = 768;
        InstancesManager::SceneLayersManager()->DestroyAllLayers();
        app->Step();
        auto* root = GameObject::Create("Scene");
        root->SetActive(false);
        auto* camObj = GameObject::Create("Camera", root->transform());
        camObj->transform()->SetLocalPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(384);
        cam->SetNearClipPlane(0.3f);
        cam->SetFarClipPlane(100);
        root->AddComponent<SceneLayer>()->style = SceneLayer::LayerType::Scene;
        // A 40 x 25 board of 20-unit tiles spaced 25 apart, centred on the camera.
        for (int i = 0; i < kColliders; ++i) {
            auto* go = GameObject::Create("Tile", root->transform());
            // The remainder is the column and the quotient the row: tile 124 is column 4, row 3,
            // at (-400, -225).
            go->transform()->SetLocalPosition(
                {-500.f + 25.f * static_cast<float>(i % 40), -300.f + 25.f * static_cast<float>(i / 40), 0});
            go->AddComponent<BoxCollider>()->SetSize({20, 20, 1});
            go->AddComponent<InputSink>();
        }
        root->SetActive(true);
        im = InstancesManager::InputManager();
        // Finger t rests on the centre of the tile in column 4 + 6t, row 3 + 4t. Finger 0 is at
        // pixel (112, 159), over tile 124; finger 4 is over column 28, row 19, still on the board.
        // A change to the board's spacing has to be repeated here.
        for (int t = 0; t < kTouches; ++t)
            Input::InjectTouch(t,
                               {512.f - 500.f + 25.f * static_cast<float>(4 + 6 * t),
                                384.f - 300.f + 25.f * static_cast<float>(3 + 4 * t)},
                               TouchPhase::Began);
        app->Step();
        app->Step();  // the fingers rest: every frame dispatches all five
        for (Collider* c : Collider::All()) boxes.push_back(c->bounds());
    }
    ~Scene() {
        // The application goes first, while its data directory still exists. With the error_code,
        // a file system error is not thrown out of the destructor.
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<Application> app;
    InputManager* im = nullptr;
    std::vector<Bounds> boxes;
};

Scene& Shared() {
    static Scene s;
    return s;
}

void BM_DispatchFiveTouches(benchmark::State& state) {
    Scene& s = Shared();
    for (int i = 0; i < 10; ++i) s.im->OnUpdate();  // warm-up
    long long allocations = 0;
    double ns = 0;
    for (auto _ : state) {
        // Read right around the frames, so allocations by the warm-up or the benchmark library are
        // left out.
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) s.im->OnUpdate();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["us_per_frame"] = ns / frames / 1000;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // With fewer than five pressed objects, the time would be for touches that missed their tiles.
    if (s.im->pressedObject.size() != kTouches) state.SkipWithError("the touches did not all press a tile");
    if (allocations != 0) state.SkipWithError("heap allocations after warm-up");
}
BENCHMARK(BM_DispatchFiveTouches)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same five rays (straight along +z from the touch points' world positions) against every box's world
// bounds, nearest hit kept.
void BM_PlainRayBoxLoop(benchmark::State& state) {
    Scene& s = Shared();
    const Camera* cam = s.im ? Camera::allCameras().front() : nullptr;
    std::vector<Ray> rays;
    for (const Touch& t : Input::touches()) rays.push_back(cam->ScreenPointToRay({t.position.x, t.position.y, 0}));
    double ns = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f)
            for (const Ray& r : rays) {
                float best = std::numeric_limits<float>::infinity();
                for (const Bounds& b : s.boxes) {
                    const Vector3 lo = b.min(), hi = b.max();
                    // t0 and t1 bound the stretch of the ray still inside the box; each axis
                    // narrows it, and an empty stretch is a miss. On z, an origin at -10 with
                    // direction 1 and a tile from -0.5 to 0.5 gives 9.5 to 10.5.
                    float t0 = 0, t1 = 110;
                    const float o[3] = {r.origin.x, r.origin.y, r.origin.z},
                                d[3] = {r.direction.x, r.direction.y, r.direction.z};
                    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
                    bool miss = false;
                    for (int a = 0; a < 3 && !miss; ++a) {
                        // A ray parallel to this axis never crosses its faces, and dividing by 0
                        // could give NaN, so the origin itself has to lie between them. Rays
                        // straight along z come here for x and y.
                        if (d[a] == 0) {
                            miss = o[a] < l[a] || o[a] > h[a];
                            continue;
                        }
                        float n = (l[a] - o[a]) / d[a], x = (h[a] - o[a]) / d[a];
                        if (n > x) std::swap(n, x);
                        t0 = std::max(t0, n);
                        t1 = std::min(t1, x);
                        miss = t0 > t1;
                    }
                    if (!miss && t0 < best) best = t0;
                }
                // Each ray adds at most 1. The sum goes to DoNotOptimize, which keeps the loop
                // from being dropped as unused.
                hits += best < std::numeric_limits<float>::infinity();
            }
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["us_per_frame"] = ns / (static_cast<double>(state.iterations()) * kFrames) / 1000;
}
BENCHMARK(BM_PlainRayBoxLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
