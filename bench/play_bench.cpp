// Frames of the shipped game: the town and the demo location in play stepped without drawing them (the
// play's scene of 60 findable things among some 200 decoration pieces, the play's ten to twelve of them, a
// find in flight with its pulse, burst, flight and the panel's tweens). Targets: BM_TownStep at most 2 ms,
// BM_PlayStep at most 0.5 ms with its "sceneObjects" counter at 210 or more. The play's frame drawn is
// render_bench's BM_PlayFrameDraw. The hammer's collection of the pictures that dip (BM_HammerBackground)
// within 1.5x of BM_SpriteTraversal, a plain walk over the same Scene layer collecting every atlas-sprite
// object, in the same run; both count the "sprites" they collect.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ShippedGame.h"
#include "app/autoplay/HOAutoplay.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho_ui/tools/HOHammerHint.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/scenes/Input.h"
#include "scene/SceneLayersManager.h"

namespace {

using namespace engine;
constexpr float kDt = ShippedGame::kDt;

// The town of a new player.
struct World : ShippedGame {
    std::unique_ptr<HOAutoplay> autoplay;
    World() : ShippedGame("quillmere-play-bench-") {}
    ~World() { autoplay.reset(); }
    // Goes on from the town into the demo location as the autoplay does, up to its first tappable frame.
    std::shared_ptr<HOGame> EnterPlay() {
        if (!autoplay) autoplay = std::make_unique<HOAutoplay>("Locations.Greenhouse");
        for (int i = 0; i < 6000 && !autoplay->Playing() && !autoplay->Done(); ++i) {
            app->Step(kDt);
            autoplay->Tick();
        }
        return autoplay->Playing();
    }
    // A tap on the next object to find, through the touch feed; false when none can be tapped.
    bool TapNext(HOGame& game) {
        const auto active = game.HOActiveObjects();
        Vector2 at;
        if (active.empty() || !HOAutoplay::ScreenPoint(*active.front(), at)) return false;
        Input::InjectTouch(0, at, TouchPhase::Began);
        app->Step(kDt);
        Input::InjectTouch(0, at, TouchPhase::Ended);
        app->Step(kDt);
        return game.InAnimation();
    }
};
World& TheWorld() {
    static World world;
    return world;
}

// Objects in the play's scene: the location's picture with every piece and thing, and what the modes add.
int SceneObjects(HOGame& game) {
    auto* hoa = game.hoGameActivator.Get();
    auto* root = hoa ? hoa->gameObject()->transform()->root() : nullptr;
    if (!root) return 0;
    int count = 0;
    std::vector<Transform*> todo{root};
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        ++count;
        for (int c = 0; c < t->childCount(); ++c) todo.push_back(t->GetChild(c));
    }
    return count;
}

void BM_TownStep(benchmark::State& state) {
    World& world = TheWorld();
    if (!ShippedGame::InTown()) {
        state.SkipWithError("the autoplay did not reach the town");
        return;
    }
    for (auto _ : state) world.app->Step(kDt);
}
BENCHMARK(BM_TownStep)->Unit(benchmark::kMillisecond);

// The Scene layer of the play and its listed objects' visual variants, as the hammer strikes them.
struct StrikeScene {
    SceneLayer* layer = nullptr;
    std::vector<GameObject*> listed;
};
StrikeScene PlayStrikeScene(World& world) {
    StrikeScene s;
    const auto game = world.EnterPlay();
    auto* layers = InstancesManager::SceneLayersManager();
    s.layer = game && layers ? layers->GetSceneLayer() : nullptr;
    if (game)
        for (auto* o : game->HOActiveObjects())
            if (auto* v = o->VisualObject.Get()) s.listed.push_back(v->gameObject());
    return s;
}

void BM_HammerBackground(benchmark::State& state) {
    const auto s = PlayStrikeScene(TheWorld());
    if (!s.layer) {
        state.SkipWithError("the demo location did not start");
        return;
    }
    std::size_t sprites = 0;
    for (auto _ : state) {
        const auto out = HOHammerHint::CollectBackground(s.layer, s.listed);
        sprites = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["sprites"] = static_cast<double>(sprites);
}
BENCHMARK(BM_HammerBackground)->Unit(benchmark::kMicrosecond);

// The floor: every active object below the layer visited once, each with an atlas sprite collected.
void BM_SpriteTraversal(benchmark::State& state) {
    const auto s = PlayStrikeScene(TheWorld());
    if (!s.layer) {
        state.SkipWithError("the demo location did not start");
        return;
    }
    std::size_t sprites = 0;
    for (auto _ : state) {
        std::vector<GameObject*> out;
        std::vector<Transform*> todo{s.layer->transform()};
        while (!todo.empty()) {
            Transform* t = todo.back();
            todo.pop_back();
            if (!t->gameObject()->activeSelf()) continue;
            if (t->gameObject()->GetComponent<AtlasSprite>()) out.push_back(t->gameObject());
            for (int c = 0; c < t->childCount(); ++c) todo.push_back(t->GetChild(c));
        }
        sprites = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["sprites"] = static_cast<double>(sprites);
}
BENCHMARK(BM_SpriteTraversal)->Unit(benchmark::kMicrosecond);

// Every measured frame has a find in flight: between two finds the next object is tapped, off the clock.
// The play has six objects of about 50 flying frames each, so the frames are counted, not estimated.
void BM_PlayStep(benchmark::State& state) {
    World& world = TheWorld();
    const auto game = world.EnterPlay();
    if (!game) {
        state.SkipWithError("the demo location did not start");
        return;
    }
    int finds = 0;
    const auto objects = game->HOVisualObjects().size();
    for (auto _ : state) {
        if (!game->InAnimation()) {
            state.PauseTiming();
            const bool tapped = !game->IsComplete() && world.TapNext(*game);
            finds += tapped;
            state.ResumeTiming();
            if (!tapped) {
                state.SkipWithError("no object left to find");
                break;
            }
        }
        world.app->Step(kDt);
    }
    state.counters["finds"] = finds;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["sceneObjects"] = static_cast<double>(SceneObjects(*game));
}
BENCHMARK(BM_PlayStep)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
