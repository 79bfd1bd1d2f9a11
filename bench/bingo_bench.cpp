// The bingo draw and the bingo panel's frame. Targets: building the draw list for 10 cards (ten rounds of 75
// with the no-repeat pass; BM_BingoDrawList10) within 4x of drawing the same number of uniform values with one
// shuffle per round (BM_BingoUniformRounds10); a frame of the shipped panel with 10 cards and its seven balls
// rolling (BM_BingoFrameRolling) within 1.5x of the same panel standing still (BM_BingoFrameStill). Compare
// the pairs of one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "ho/LocationModel.h"
#include "minigames/bingo/BallsController.h"
#include "minigames/bingo/BingoDraw.h"
#include "minigames/bingo/BingoGame.h"
#include "minigames/bingo/BingoGameSettings.h"
#include "minigames/bingo/BingoView.h"
#include "platform/engine/resources/Resources.h"
#include "tutorial/TutorialController.h"

namespace {

using MiniGames::Bingo::BingoDraw;
using MiniGames::Bingo::BingoGame;

// Ten cards of distinct lines: 50 win numbers, 25 others.
std::vector<std::vector<int>> TenLines() {
    std::vector<std::vector<int>> lines;
    for (int k = 0; k < 10; ++k) lines.push_back({k + 1, k + 16, k + 31, k + 46, k + 61});
    return lines;
}

void BM_BingoDrawList10(benchmark::State& state) {
    const auto lines = TenLines();
    int seed = 1;
    for (auto _ : state) {
        Randomizer::InitState(seed++);
        BingoDraw d;
        d.Build(lines, 60, 1, 10, 2, std::nullopt);
        benchmark::DoNotOptimize(d.numbers.data());
    }
}
BENCHMARK(BM_BingoDrawList10)->Unit(benchmark::kMicrosecond);

void BM_BingoUniformRounds10(benchmark::State& state) {
    int seed = 1;
    for (auto _ : state) {
        Randomizer::InitState(seed++);
        std::vector<int> numbers;
        numbers.reserve(750);
        for (int k = 0; k < 10; ++k) {
            for (int i = 0; i < 75; ++i) numbers.push_back(Randomizer::GetRandValue(1, 76));
            Randomizer::RandomizeList(numbers, 75 * k, 75 * (k + 1));
        }
        benchmark::DoNotOptimize(numbers.data());
    }
}
BENCHMARK(BM_BingoUniformRounds10)->Unit(benchmark::kMicrosecond);

const char* kActivator = R"({"name": "BingoActivator", "components": [{"type": "BingoGameActivator"}]})";

struct World : ShippedGame {
    std::shared_ptr<BingoGame> game;

    World() : ShippedGame("quillmere-bingo-bench-") {
        const auto state = CurrentGameState::Instance();
        auto location = state->GetModel<LocationModel>("Locations.LanternFair");
        auto settings = state->GetModel<MiniGames::Bingo::BingoGameSettings>("Settings.BingoSettings");
        if (!location || !settings) return;
        // Ten cards and a clock that does not run out while measured.
        settings->Settings = {{10, 1.0e6f}};
        TutorialController::MakeComplete("TargetTutorialBingo1");
        TutorialController::MakeComplete("TargetTutorialBingo2");
        UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
        const auto tpl = engine::Resources::ParseTemplate(kActivator, "bingo bench");
        if (!tpl) return;
        engine::Resources::Instantiate(*tpl);
        app->Step(kDt);
        game = std::dynamic_pointer_cast<BingoGame>(UniversalController::Instance()->Game);
        // Every ball on the rail.
        if (game) app->RunFrames(static_cast<int>(15.f / kDt), kDt);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

bool Ready(benchmark::State& state) {
    World& w = TheWorld();
    if (w.game && w.game->Balls() && w.game->View() && w.game->View()->Cards().size() == 10u) return true;
    state.SkipWithError("the 10-card panel was not set");
    return false;
}

void BM_BingoFrameRolling(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    w.game->Balls()->UnPause();
    for (auto _ : state) w.app->Step(ShippedGame::kDt);
}
BENCHMARK(BM_BingoFrameRolling)->Unit(benchmark::kMicrosecond);

void BM_BingoFrameStill(benchmark::State& state) {
    if (!Ready(state)) return;
    World& w = TheWorld();
    w.game->Balls()->Pause();
    for (auto _ : state) w.app->Step(ShippedGame::kDt);
    w.game->Balls()->UnPause();
}
BENCHMARK(BM_BingoFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace
