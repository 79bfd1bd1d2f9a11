// Frames of the software renderer beside the copy bound and beside pixman, sprites filtered bilinearly
// wherever they are not drawn 1:1 on whole pixels. Targets, all in one Release run:
// - each frame within 3x of a plain memcpy of the same number of drawn pixel bytes (BM_TownFrame with
//   BM_TownCopyBound, BM_PlayFrameDraw with BM_PlayCopyBound, BM_Sprites300 with BM_Sprites300CopyBound);
// - the synthetic scene within 1.25x of pixman compositing the same premultiplied sprites OVER the same frame
//   at the same places (BM_Sprites300 with BM_Sprites300Pixman), and the same sprites scaled 1.5x no slower
//   than pixman's PIXMAN_FILTER_BILINEAR (BM_Sprites300Scaled with BM_Sprites300ScaledPixman);
// - a 40-character label shaped and drawn within 2x of FreeType rendering the same characters unshaped
//   (BM_Label40ShapedDraw with BM_Label40FreeTypeUnshaped);
// - no heap allocation per warm frame, labels included (the "allocs" counter, per frame).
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

#include <ft2build.h>
#include FT_FREETYPE_H

#include "ShippedGame.h"
#include "app/autoplay/HOAutoplay.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Input.h"
#include "platform/render/Glyphs.h"
#include "platform/render/Raster.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Textures.h"
#include "platform/ui/text/UIText.h"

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
// Top-left corners of the sprites drawn `side` pixels wide, all inside the frame.
std::vector<Place> MakePlaces(int side) {
    std::mt19937 rng(7);
    std::vector<Place> p;
    for (int i = 0; i < kSprites; ++i)
        p.push_back({int(rng() % unsigned(kWidth - side)), int(rng() % unsigned(kHeight - side))});
    return p;
}
const std::vector<Place>& Places() {
    static const std::vector<Place> places = MakePlaces(kSide);
    return places;
}
constexpr float kScaled = 1.5f;
constexpr int kScaledSide = int(kSide * kScaled);
const std::vector<Place>& ScaledPlaces() {
    static const std::vector<Place> places = MakePlaces(kScaledSide);
    return places;
}

// The synthetic scene: 300 atlas sprites under an orthographic camera of one unit per pixel.
struct SpriteScene {
    Application app;
    render::FrameRenderer painter;
    explicit SpriteScene(float scale = 1) {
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
        const float side = float(kSide) * scale;
        for (const Place& p : scale == 1 ? Places() : ScaledPlaces()) {
            auto* s = GameObject::Create("Sprite")->AddComponent<AtlasSprite>();
            // World y grows upwards; the places count rows from the top.
            s->transform()->SetLocalPosition({float(p.x) + side / 2.f, float(kHeight - p.y) - side / 2.f, 0});
            s->transform()->SetLocalScale({scale, scale, 1});
        }
        app.Step();
    }
    ~SpriteScene() { render::Textures::SetAtlasSpriteSource(nullptr); }
};

void SpriteFrames(benchmark::State& state, float scale) {
    SpriteScene scene(scale);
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

void BM_Sprites300(benchmark::State& state) { SpriteFrames(state, 1); }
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

// The same sprites at 1.5 times their size, so every pixel is a bilinear sample.
void BM_Sprites300Scaled(benchmark::State& state) { SpriteFrames(state, kScaled); }
BENCHMARK(BM_Sprites300Scaled)->Unit(benchmark::kMillisecond);

void BM_Sprites300ScaledPixman(benchmark::State& state) {
    std::vector<std::uint32_t> frame(kWidth * kHeight);
    std::vector<std::uint32_t> sprite(SpritePixels().begin(), SpritePixels().end());
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kWidth, kHeight, frame.data(), kWidth * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8b8g8r8, kSide, kSide, sprite.data(), kSide * 4);
    // Destination to source: one texel per 1.5 pixels.
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(1 / kScaled), pixman_double_to_fixed(1 / kScaled));
    pixman_image_set_transform(src, &scale);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    pixman_color_t background{0x3333, 0x4d4d, 0x6666, 0xffff};
    pixman_image_t* fill = pixman_image_create_solid_fill(&background);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, fill, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (const Place& p : ScaledPlaces())
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, p.x, p.y, kScaledSide, kScaledSide);
        benchmark::DoNotOptimize(frame.data());
    }
    pixman_image_unref(fill);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetBytesProcessed(std::int64_t(kWidth * kHeight + kSprites * kScaledSide * kScaledSide) * 4 *
                            state.iterations());
}
BENCHMARK(BM_Sprites300ScaledPixman)->Unit(benchmark::kMillisecond);

// ---- Text: 40 characters of Latin and Chinese at 24 pixels, into a strip of 1024 x 48 ----------------------

constexpr char kLabel40[] = "Find the umbrella, 找到雨伞和茶杯 (cup) by 9:30!";
constexpr int kLabelSize = 24;

// Shaped afresh every time (no cache), glyphs from the atlas, drawn where the shaping puts them.
void BM_Label40ShapedDraw(benchmark::State& state) {
    render::FontFace* face = render::GlyphAtlas::Shared().Default();
    if (!face) {
        state.SkipWithError("no font");
        return;
    }
    const std::u32string text = ui::text::Decode(kLabel40);
    render::RenderTexture strip(1024, 48);
    render::ShapedRun run;
    const int size64 = kLabelSize * 64;
    for (auto _ : state) {
        face->ShapeInto(text, run);
        std::int64_t pen = 8 * 64;
        for (const render::ShapedGlyph& g : run.glyphs) {
            if (const render::Glyph* glyph = face->Get(g.index, size64); glyph && glyph->coverage)
                render::DrawMask(strip, int((pen + face->To64(g.offsetX, size64) + 32) >> 6) + glyph->left,
                                 36 - glyph->top, glyph->coverage, glyph->width, glyph->height, glyph->stride,
                                 0xffffffffu, render::IntRect::Of(strip));
            pen += face->To64(g.advance, size64);
        }
        benchmark::DoNotOptimize(strip.data());
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_Label40ShapedDraw)->Unit(benchmark::kMicrosecond);

// The same characters through FreeType alone: each loaded and rendered, drawn at its own advance.
void BM_Label40FreeTypeUnshaped(benchmark::State& state) {
    const std::string& file = render::GlyphAtlas::Shared().fontFile();
    render::FontFace* shaped = render::GlyphAtlas::Shared().Default();
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (!shaped || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), shaped->index(), &face) != 0) {
        state.SkipWithError("no font");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kLabelSize);
    const std::u32string text = ui::text::Decode(kLabel40);
    render::RenderTexture strip(1024, 48);
    for (auto _ : state) {
        FT_Pos pen = 8 * 64;
        for (char32_t ch : text) {
            if (FT_Load_Char(face, FT_ULong(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
            const FT_GlyphSlot slot = face->glyph;
            render::DrawMask(strip, int(pen >> 6) + slot->bitmap_left, 36 - slot->bitmap_top, slot->bitmap.buffer,
                             int(slot->bitmap.width), int(slot->bitmap.rows), slot->bitmap.pitch, 0xffffffffu,
                             render::IntRect::Of(strip));
            pen += slot->advance.x;
        }
        benchmark::DoNotOptimize(strip.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_Label40FreeTypeUnshaped)->Unit(benchmark::kMicrosecond);

// The shipped game at 1920 x 1080: the town of a new player, then the demo location with a find in flight.
// One application serves both, so the town is measured before the play begins.
struct World : ShippedGame {
    render::FrameRenderer painter;
    std::uint64_t townDrawn = 0, playDrawn = 0;
    std::unique_ptr<HOAutoplay> autoplay;
    std::shared_ptr<HOGame> game;
    World() : ShippedGame("quillmere-render-bench-") { townDrawn = Drawn(); }
    ~World() {
        game.reset();
        autoplay.reset();
    }
    std::uint64_t Drawn() {
        painter.Render();
        const std::uint64_t before = render::DrawnPixels();
        painter.Render();
        return render::DrawnPixels() - before;
    }
    // Into the play as the autoplay goes, then a tap on the first object and a few frames of its flight.
    bool FindInFlight() {
        if (game) return true;
        autoplay = std::make_unique<HOAutoplay>("Locations.Greenhouse");
        for (int i = 0; i < 6000 && !autoplay->Playing() && !autoplay->Done(); ++i) {
            app->Step(kDt);
            autoplay->Tick();
        }
        game = autoplay->Playing();
        if (!game) return false;
        const auto active = game->HOActiveObjects();
        Vector2 at;
        if (active.empty() || !HOAutoplay::ScreenPoint(*active.front(), at)) return false;
        Input::InjectTouch(0, at, TouchPhase::Began);
        app->Step(kDt);
        Input::InjectTouch(0, at, TouchPhase::Ended);
        for (int i = 0; i < 12; ++i) app->Step(kDt);
        if (!game->InAnimation()) return false;
        playDrawn = Drawn();
        return true;
    }
};
World& TheWorld() {
    static World world;
    return world;
}

void DrawFrames(benchmark::State& state, World& world, std::uint64_t drawn) {
    const std::uint64_t allocs = g_allocations;
    for (auto _ : state) {
        world.painter.Render();
        benchmark::DoNotOptimize(world.painter.screen().data());
    }
    state.counters["allocs"] = double(g_allocations - allocs) / double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["drawnMB"] = double(drawn) * 4 / 1e6;
    state.SetBytesProcessed(std::int64_t(drawn * 4) * state.iterations());
}

// The same number of bytes as a frame draws, copied.
void CopyBound(benchmark::State& state, std::uint64_t drawn) {
    const std::size_t bytes = drawn * 4;
    const std::size_t frameBytes = std::size_t(kWidth) * kHeight * 4;
    std::vector<std::uint8_t> from(frameBytes, 7), to(frameBytes);
    for (auto _ : state) {
        for (std::size_t done = 0; done < bytes; done += frameBytes)
            std::memcpy(to.data(), from.data(), std::min(frameBytes, bytes - done));
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(std::int64_t(bytes) * state.iterations());
}

void BM_TownFrame(benchmark::State& state) {
    World& world = TheWorld();
    if (world.game) {
        state.SkipWithError("the play has begun: run the town first");
        return;
    }
    DrawFrames(state, world, world.townDrawn);
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond);

void BM_TownCopyBound(benchmark::State& state) { CopyBound(state, TheWorld().townDrawn); }
BENCHMARK(BM_TownCopyBound)->Unit(benchmark::kMillisecond);

// One frame of the play, drawn again and again: the scene, the HUD and a found object on its way to the list.
void BM_PlayFrameDraw(benchmark::State& state) {
    World& world = TheWorld();
    if (!world.FindInFlight()) {
        state.SkipWithError("the demo location did not start a find");
        return;
    }
    DrawFrames(state, world, world.playDrawn);
}
BENCHMARK(BM_PlayFrameDraw)->Unit(benchmark::kMillisecond);

void BM_PlayCopyBound(benchmark::State& state) {
    World& world = TheWorld();
    if (!world.FindInFlight()) {
        state.SkipWithError("the demo location did not start a find");
        return;
    }
    CopyBound(state, world.playDrawn);
}
BENCHMARK(BM_PlayCopyBound)->Unit(benchmark::kMillisecond);

}  // namespace
