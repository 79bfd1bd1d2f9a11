// The flow level generator on a 7 x 7 board with 7 cables. Target: the median BM_FlowGenerate7x7 (one whole
// level: lengths, walks, passes and attempts, jacks and solutions) within 200x of BM_FlowBreadthFirst49 (one
// breadth-first search corner to corner over the same 49 free cells), and no generation past its work budget
// (the counter "spent" stays 0). Compare the pair from one run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text/Randomizer.h"
#include "minigames/flow/Board.h"
#include "minigames/flow/Cell.h"
#include "minigames/flow/LevelGenerator.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"

namespace {

using namespace MiniGames::Flow;

// An application over a scratch data folder and a board of bare cells.
struct BenchBoard {
    explicit BenchBoard(int n, int tubes) : dir(std::filesystem::temp_directory_path() / "qm-flow-bench") {
        engine::Debug::SetConsoleEcho(false);
        std::filesystem::create_directories(dir);
        engine::AppOptions opts;
        opts.dataDir = dir.string();
        app = std::make_unique<engine::Application>(std::move(opts));
        board = std::make_unique<Board>(n, n, tubes);
        root = engine::GameObject::Create("Board");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                auto* cell = engine::GameObject::Create("Cell", root->transform())->AddComponent<Cell>();
                cell->Init(x, y, n, n, 640, 640);
                board->Cells[x][y] = cell;
            }
        for (int i = 0; i < tubes; ++i) colors.push_back({1.f / (i + 1), 0.5f, 0.5f, 1.f});
    }
    ~BenchBoard() {
        board.reset();
        engine::GameObject::DestroyImmediate(root);
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<Board> board;
    engine::GameObject* root = nullptr;
    std::vector<engine::Color> colors;
};

void BM_FlowGenerate7x7(benchmark::State& state) {
    BenchBoard b(7, 7);
    int seed = 1;
    long spent = 0, steps = 0;
    for (auto _ : state) {
        Randomizer::InitState(seed++);
        LevelGenerator gen(*b.board, b.colors, false, false);
        steps += gen.StepsUsed();
        if (!gen.Covered()) ++spent;
    }
    state.counters["spent"] = static_cast<double>(spent);
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FlowGenerate7x7)->Unit(benchmark::kMicrosecond);

void BM_FlowBreadthFirst49(benchmark::State& state) {
    BenchBoard b(7, 7);
    std::vector<Cell*> path;
    const auto any = [](const Cell*) { return true; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.board->pathFinder.GetPath(path, b.board->Cells[0][0], b.board->Cells[6][6], any));
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_FlowBreadthFirst49)->Unit(benchmark::kMicrosecond);

}  // namespace
