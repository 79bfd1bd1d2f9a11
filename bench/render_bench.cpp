// Frames of the software renderer beside the copy bound and beside pixman. Targets: each frame within 3x of
// a plain memcpy of the same number of drawn pixel bytes (compare BM_TownFrame with BM_TownCopyBound and
// BM_Sprites300 with BM_Sprites300CopyBound); the synthetic scene within 1.25x of pixman compositing the same
// premultiplied sprites OVER the same frame at the same places (BM_Sprites300 with BM_Sprites300Pixman); no
// heap allocation per warm frame, labels included (the "allocs" counter, per frame).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "DrawnFrame.h"
#include "ShippedGame.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Application.h"
#include "platform/render/Raster.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Textures.h"

// Counts heap allocations, so that warm frames can be shown to take none. The replaced operators pair
// malloc with free, which the compiler cannot see across the inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<std::uint64_t> g_allocations{0};
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using render::Pixel;

constexpr int kWidth = 1920, kHeight = 1080, kSprites = 300, kSide = 128;

// A round sprite whose every pixel is partly transparent, so that each one is blended.
const std::vector<Pixel>& SpritePixels() {
    static const std::vector<Pixel> pixels = [] {
        std::vector<Pixel> p(kSide * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float d = std::hypot(float(x) - 63.5f, float(y) - 63.5f) / 90.f;
                const float a = 0.9f - 0.75f * std::min(1.f, d);
                p[std::size_t(y * kSide + x)] = render::Premultiplied({0.9f, 0.5f + 0.4f * float(x) / kSide, 0.2f, a});
            }
        return p;
    }();
    return pixels;
}

struct Place {
    int x, y;
};
const std::vector<Place>& Places() {
    static const std::vector<Place> places = [] {
        std::mt19937 rng(7);
        std::vector<Place> p;
        for (int i = 0; i < kSprites; ++i) p.push_back({int(rng() % (kWidth - kSide)), int(rng() % (kHeight - kSide))});
        return p;
    }();
    return places;
}

// The synthetic scene: 300 atlas sprites under an orthographic camera of one unit per pixel.
struct SpriteScene {
    Application app;
    render::FrameRenderer painter;
    SpriteScene() {
        app.device().screenWidth = kWidth;
        app.device().screenHeight = kHeight;
        app.CreateScene("Sprites");
        render::Textures::SetAtlasSpriteSource([](const AtlasSprite&, render::SpriteFrame& out) {
            out.page = {SpritePixels().data(), kSide, kSide};
            out.rect = {"disc", 0, 0, kSide, kSide};
            return true;
        });
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform()->SetLocalPosition({kWidth / 2.f, kHeight / 2.f, -10});
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(kHeight / 2.f);
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1});
        for (const Place& p : Places()) {
            auto* s = GameObject::Create("Sprite")->AddComponent<AtlasSprite>();
            // World y grows upwards; the places count rows from the top.
            s->transform()->SetLocalPosition({p.x + kSide / 2.f, kHeight - p.y - kSide / 2.f, 0});
        }
        app.Step();
    }
    ~SpriteScene() { render::Textures::SetAtlasSpriteSource(nullptr); }
};

void BM_Sprites300(benchmark::State& state) {
    SpriteScene scene;
    scene.painter.Render();
    const std::uint64_t before = render::DrawnPixels();
    scene.painter.Render();
    const std::uint64_t perFrame = render::DrawnPixels() - before;
    const std::uint64_t allocs = g_allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        scene.painter.Render();
        benchmark::DoNotOptimize(scene.painter.screen().data());
        ++frames;
    }
    state.counters["allocs"] = double(g_allocations - allocs) / double(std::max<std::int64_t>(1, frames));
    state.counters["drawnMB"] = double(perFrame) * 4 / 1e6;
    state.SetBytesProcessed(std::int64_t(perFrame * 4) * frames);
}
BENCHMARK(BM_Sprites300)->Unit(benchmark::kMillisecond);

// The copy bound: the same bytes, the frame clear and every sprite's rows, copied.
void BM_Sprites300CopyBound(benchmark::State& state) {
    std::vector<Pixel> frame(kWidth * kHeight), clear(kWidth * kHeight, 0xff664d33u);
    const auto& sprite = SpritePixels();
    for (auto _ : state) {
        std::memcpy(frame.data(), clear.data(), frame.size() * sizeof(Pixel));
        for (const Place& p : Places())
            for (int y = 0; y < kSide; ++y)
                std::memcpy(&frame[std::size_t(p.y + y) * kWidth + std::size_t(p.x)], &sprite[std::size_t(y) * kSide],
                            kSide * sizeof(Pixel));
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(std::int64_t(kWidth * kHeight + kSprites * kSide * kSide) * 4 * state.iterations());
}
BENCHMARK(BM_Sprites300CopyBound)->Unit(benchmark::kMillisecond);

// pixman compositing the same premultiplied sprites OVER the cleared frame.
void BM_Sprites300Pixman(benchmark::State& state) {
    std::vector<std::uint32_t> frame(kWidth * kHeight);
    std::vector<std::uint32_t> sprite(SpritePixels().begin(), SpritePixels().end());
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kWidth, kHeight, frame.data(), kWidth * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8b8g8r8, kSide, kSide, sprite.data(), kSide * 4);
    pixman_color_t background{0x3333, 0x4d4d, 0x6666, 0xffff};
    pixman_image_t* fill = pixman_image_create_solid_fill(&background);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, fill, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (const Place& p : Places())
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, p.x, p.y, kSide, kSide);
        benchmark::DoNotOptimize(frame.data());
    }
    pixman_image_unref(fill);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetBytesProcessed(std::int64_t(kWidth * kHeight + kSprites * kSide * kSide) * 4 * state.iterations());
}
BENCHMARK(BM_Sprites300Pixman)->Unit(benchmark::kMillisecond);

// The town of a new player.
struct Town : ShippedGame, DrawnFrame {
    Town() : ShippedGame("quillmere-render-bench-") { Measure(); }
};
Town& TheTown() {
    static Town town;
    return town;
}

void BM_TownFrame(benchmark::State& state) {
    Town& town = TheTown();
    const std::uint64_t allocs = g_allocations;
    for (auto _ : state) {
        town.painter.Render();
        benchmark::DoNotOptimize(town.painter.screen().data());
    }
    state.counters["allocs"] = double(g_allocations - allocs) / double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["drawnMB"] = double(town.drawnPerFrame) * 4 / 1e6;
    state.SetBytesProcessed(std::int64_t(town.drawnPerFrame * 4) * state.iterations());
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond);

void BM_TownCopyBound(benchmark::State& state) {
    CopyBound(state, TheTown().drawnPerFrame * 4, std::size_t(kWidth) * kHeight * 4);
}
BENCHMARK(BM_TownCopyBound)->Unit(benchmark::kMillisecond);

}  // namespace
