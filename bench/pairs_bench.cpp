// The pairs table's set-up in the shipped game's town: a 20-pair table of the shipped item pictures. Target:
// the set-up (placement with its retries and the 2N stacking swaps, each checked for a clearable heap;
// BM_PairsSetUp20) within 20x of computing every pairwise overlap area of its 40 items once
// (BM_PairsOverlapAll40). Compare the pair of one run. And a frame of that table with one item hopping as
// selected and one matched pair flying off (BM_PairsFrameMatchAndHop) within 1.5x of the same table standing
// still (BM_PairsFrameIdle).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ShippedGame.h"
#include "core/state/CurrentGameState.h"
#include "ho/LocationModel.h"
#include "minigames/pairs/Item.h"
#include "minigames/pairs/PairsGame.h"
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "platform/engine/resources/Resources.h"

namespace {

constexpr float kDt = ShippedGame::kDt;
const char* kShapes[] = {"teacup", "lantern", "clock", "gem",     "shell", "book",   "key", "star", "boot", "bell",
                         "leaf",   "feather", "vase",  "compass", "crown", "ticket", "gem", "star", "key",  "boot"};

std::string ItemJson(const std::string& shape) {
    return R"({"name": "item", "components": [{"type": "AtlasSprite", "collection": "PairsItems", "spriteName": "item_)" +
           shape + R"("}, {"type": "MeshColliderToPolygonsAdapter"}, {"type": "InputSink"}, {"type": "PairsItem"}]})";
}

std::string Scene() {
    std::string items;
    for (const char* shape : kShapes)
        for (int twin = 0; twin < 2; ++twin) {
            if (!items.empty()) items += ",";
            items += ItemJson(shape);
        }
    return R"({"name": "PairsBenchRoot", "children": [
  {"name": "Camera", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 384}]},
  {"name": "Activator", "components": [
    {"type": "PairsGameActivator", "MinX": -420, "MaxX": 420, "MinY": -300, "MaxY": 250},
    {"type": "PolygonsController"}], "children": [)" +
           items + "]}]}";
}

struct World : ShippedGame {
    std::shared_ptr<MiniGames::Pairs::PairsGame> game;
    engine::GameObject* activator = nullptr;

    World() : ShippedGame("quillmere-pairs-bench-") {
        auto location = CurrentGameState::Instance()->GetModel<LocationModel>("Locations.CuriosityShop");
        if (!location) return;
        UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
        const auto tpl = engine::Resources::ParseTemplate(Scene(), "pairs bench");
        if (!tpl) return;
        auto* root = engine::Resources::Instantiate(*tpl);
        if (auto* a = root ? root->transform()->Find("Activator") : nullptr) activator = a->gameObject();
        app->Step(kDt);
        game = std::dynamic_pointer_cast<MiniGames::Pairs::PairsGame>(UniversalController::Instance()->Game);
        if (game) app->RunFrames(5, kDt);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

bool Ready(benchmark::State& state) {
    World& w = TheWorld();
    if (w.game && w.game->Items().size() == 40u) return true;
    state.SkipWithError("the 20-pair table was not set");
    return false;
}

void BM_PairsSetUp20(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    for (auto _ : state) w.game->SetUp();
}
BENCHMARK(BM_PairsSetUp20)->Unit(benchmark::kMicrosecond);

void BM_PairsOverlapAll40(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    const auto& items = w.game->Items();
    for (auto _ : state) {
        float sum = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
                for (const auto& a : items[i]->Polygons()->Polygons())
                    for (const auto& b : items[j]->Polygons()->Polygons())
                        sum += Geometry::Poligon::ConvexPolygon2D::GetIntersectionArea(a, b);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PairsOverlapAll40)->Unit(benchmark::kMicrosecond);

// The dealt table with nothing moving.
void BM_PairsFrameIdle(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    w.app->RunFrames(120, kDt);
    for (auto _ : state) w.app->Step(kDt);
}
BENCHMARK(BM_PairsFrameIdle)->Unit(benchmark::kMicrosecond);

// The same table with its first item selected (its hop restarts itself) and a pair flying off: the fliers are
// destroyed at the end of their rise, so a fresh pair is added and matched off the clock each time.
void BM_PairsFrameMatchAndHop(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    const auto pairTpl = engine::Resources::ParseTemplate(
        R"({"name": "FlyingPair", "children": [)" + ItemJson("teacup") + "," + ItemJson("teacup") + "]}",
        "pairs bench pair");
    if (!pairTpl || !w.activator) {
        state.SkipWithError("no pair template");
        return;
    }
    w.game->Items()[0]->SetSelection(true);
    engine::Ref<engine::GameObject> flying;
    int flights = 0;
    for (auto _ : state) {
        if (!flying.Get() || flying.Get()->transform()->childCount() == 0) {
            state.PauseTiming();
            if (auto* old = flying.Get()) engine::GameObject::Destroy(old);
            auto* pair = engine::Resources::Instantiate(*pairTpl, w.activator->transform());
            flying = engine::Ref<engine::GameObject>(pair);
            w.app->Step(kDt);  // the items wake and start
            const auto items = pair->GetComponentsInChildren<MiniGames::Pairs::Item>();
            if (items.size() != 2u) {
                state.SkipWithError("the flying pair did not wake");
                return;
            }
            items[0]->Match({0, 0, 0});
            items[1]->Match({0, 0, 0});
            ++flights;
            state.ResumeTiming();
        }
        w.app->Step(kDt);
    }
    w.game->Items()[0]->StopSelectAnimation();
    state.counters["flights"] = flights;
}
BENCHMARK(BM_PairsFrameMatchAndHop)->Unit(benchmark::kMicrosecond);

}  // namespace
