// The mahjong play on the shipped 144-tile layout "Pagoda" in the shipped game's town. Targets: a frame with two
// overlapping removals in flight and a pair hint blinking (BM_MahjongFrameRemovals) within 1.5x of a frame of
// the same board at rest (BM_MahjongFrameIdle); scheduling a reshuffle of 100 tiles, its 200 staged moves
// with the deal (BM_ReshuffleScheduled), within 1.5x of that deal alone (BM_ReshuffleDealOnly). Compare the
// pairs of one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ShippedGame.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "minigames/mahjong/MahjongGame.h"
#include "minigames/mahjong/MahjongGameActivator.h"
#include "minigames/mahjong/Tile.h"
#include "minigames/mahjong/TileVision.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"

namespace {

constexpr float kDt = ShippedGame::kDt;

const char* kScene = R"({"name": "MahjongBenchRoot", "children": [
  {"name": "Camera", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 384},
    {"type": "OrthoCameraZoomer", "ID": "MahjongBench", "contentAreasOrientations": [
      {"Mobile": true, "Orientation": 1, "Profile": "Fit", "ContentArea": {"x": 1024, "y": 768}},
      {"Mobile": true, "Orientation": 2, "Profile": "Fit", "ContentArea": {"x": 1024, "y": 768}}]}]},
  {"name": "Pool", "components": [{"type": "PoolManagerEx"}, {"type": "PoolContainer"}]},
  {"name": "Activator", "components": [
    {"type": "MahjongGameActivator", "mahjongTileTemplate": "MiniGames/Mahjong/Tile", "book": "MiniGames/Mahjong/Book",
     "layerTransforms": ["Layer0", "Layer1", "Layer2", "Layer3"]}],
   "children": [{"name": "Layer0"}, {"name": "Layer1"}, {"name": "Layer2"}, {"name": "Layer3"}]}]})";

struct World : ShippedGame {
    std::shared_ptr<MahjongGame> game;
    std::vector<TileVision*> views;  // of the dealt board, in board order

    World() : ShippedGame("quillmere-mahjong-bench-") {
        auto location = CurrentGameState::Instance()->GetModel<LocationModel>("Locations.TeaPavilion");
        if (!location || !location->HOData()) return;
        location->HOData()->Layout = "Pagoda";
        UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
        const auto tpl = engine::Resources::ParseTemplate(kScene, "mahjong bench");
        if (!tpl) return;
        engine::Resources::Instantiate(*tpl);
        app->Step(kDt);
        game = std::dynamic_pointer_cast<MahjongGame>(UniversalController::Instance()->Game);
        if (!game || !game->Dealt()) return;
        app->RunFrames(30, kDt);
        for (const auto& t : game->GetLayout()->tiles)
            if (auto* v = t->Vision()) views.push_back(v);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

bool Ready(benchmark::State& state) {
    World& w = TheWorld();
    if (w.game && w.views.size() == 144u) return true;
    state.SkipWithError("the 144-tile board was not dealt");
    return false;
}

void BM_MahjongFrameIdle(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    for (auto _ : state) w.app->Step(kDt);
}
BENCHMARK(BM_MahjongFrameIdle)->Unit(benchmark::kMicrosecond);

// The views alone fly (the board keeps its tiles): two removals a quarter second apart, and a pair hint.
void BM_MahjongFrameRemovals(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    auto& v = w.views;
    int frame = 0;
    for (auto _ : state) {
        if (!TileVision::IsMatchAnim()) {
            state.PauseTiming();
            for (int i = 0; i < 4; ++i) v[i]->Revive();
            TileVision::ShowMatchAnimation(v[0], v[1]);
            frame = 0;
            state.ResumeTiming();
        }
        if (++frame == 15) TileVision::ShowMatchAnimation(v[2], v[3]);
        if (!TileVision::isMultipleAnimation) v[10]->StartMultipleHintAnimation(v[11]);
        w.app->Step(kDt);
    }
    TileVision::CheckAndStopHintAnimations();
}
BENCHMARK(BM_MahjongFrameRemovals)->Unit(benchmark::kMicrosecond);

// 22 pairs off the board, so that 100 tiles are left for the reshuffle benchmarks.
bool HundredLeft(World& w) {
    auto* layout = w.game->GetLayout();
    while (layout->tiles.size() > 100u) {
        Tile* a = nullptr;
        Tile* b = nullptr;
        w.game->GetHintTiles(a, b);
        if (!a || !b) return false;
        w.game->Match(a, b, 2);
    }
    w.app->RunFrames(5, kDt);
    return layout->tiles.size() == 100u;
}

void BM_ReshuffleDealOnly(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    if (!HundredLeft(w)) return state.SkipWithError("no 100-tile board");
    for (auto _ : state) w.game->UpdateReshuffleTiles();
}
BENCHMARK(BM_ReshuffleDealOnly)->Unit(benchmark::kMicrosecond);

void BM_ReshuffleScheduled(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    if (!HundredLeft(w)) return state.SkipWithError("no 100-tile board");
    auto* holder = w.game->Activator()->gameObject();
    for (auto _ : state) {
        w.game->MoveAllTilesUp();
        w.game->UpdateReshuffleTiles();
        state.PauseTiming();
        engine::TweenEngine::cancel(holder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReshuffleScheduled)->Unit(benchmark::kMicrosecond);

}  // namespace
