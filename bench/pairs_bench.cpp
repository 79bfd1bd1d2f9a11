// The pairs table's set-up in the shipped game's town: a 20-pair table of the shipped item pictures. Target:
// the set-up (placement with its retries and the 2N stacking swaps, each checked for a clearable heap;
// BM_PairsSetUp20) within 20x of computing every pairwise overlap area of its 40 items once
// (BM_PairsOverlapAll40). Compare the pair of one run.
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

std::string Scene() {
    std::string items;
    for (const char* shape : kShapes)
        for (int twin = 0; twin < 2; ++twin) {
            if (!items.empty()) items += ",";
            items +=
                R"({"name": "item", "components": [{"type": "AtlasSprite", "collection": "PairsItems", "spriteName": "item_)" +
                std::string(shape) +
                R"("}, {"type": "MeshColliderToPolygonsAdapter"}, {"type": "InputSink"}, {"type": "PairsItem"}]})";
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

    World() : ShippedGame("quillmere-pairs-bench-") {
        auto location = CurrentGameState::Instance()->GetModel<LocationModel>("Locations.CuriosityShop");
        if (!location) return;
        UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
        const auto tpl = engine::Resources::ParseTemplate(Scene(), "pairs bench");
        if (!tpl) return;
        engine::Resources::Instantiate(*tpl);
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

}  // namespace
