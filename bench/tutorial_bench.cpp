// The tutorial's registry. Targets, pairs measured in the same run:
//  - BM_LoadStages (2,000 stages in 200 branches read with the restart rule, a quarter of the branches left
//    half done) within 1.5x of BM_GetAllModelsInGroup (the same tree collected by the game state alone);
//  - BM_ExecuteCurrent500 (the current stage's step found among 500 registered steps and launched) within 2x
//    of BM_PlainStepScan (the same 500 steps scanned for the name in a plain loop).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Analytics.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"

namespace {

constexpr int kBranches = 200;
constexpr int kPerBranch = 10;  // a root and its nine children
constexpr int kSteps = 500;

// A step whose launch shows nothing: the registry's own work is what is measured.
class BenchStep : public TutorialTarget {
public:
    using TutorialTarget::TutorialTarget;
    bool Init() override { return true; }
    void Launch(const Stage&) override {}
};

std::string StageName(int branch, int k) { return "B" + std::to_string(branch) + "_" + std::to_string(k); }

struct World {
    std::filesystem::path resources =
        std::filesystem::temp_directory_path() / ("quillmere-tutorial-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Application> app;
    std::shared_ptr<QuillmereCGS> state = std::make_shared<QuillmereCGS>();
    std::vector<std::shared_ptr<TutorialStageModel>> stages;
    std::vector<TutorialTarget*> steps;

    World() {
        engine::Debug::SetConsoleEcho(false, false);
        app = std::make_unique<engine::Application>(engine::AppOptions{});
        // A static world of the stages alone, read as the game reads its own.
        nlohmann::ordered_json group = {{"name", TutorialStageModel::GroupPath},
                                        {"nestedData", nlohmann::json::object()}};
        for (int b = 0; b < kBranches; ++b)
            for (int k = 0; k < kPerBranch; ++k) {
                std::vector<std::string> children;
                if (k == 0)
                    for (int c = 1; c < kPerBranch; ++c) children.push_back(StageName(b, c));
                group["nestedData"][StageName(b, k)] = {{"$type", "TutorialStageModel, Quillmere"},
                                                        {"name", StageName(b, k)},
                                                        {"Complete", false},
                                                        {"Children", children},
                                                        {"nestedData", nlohmann::json::object()}};
            }
        const nlohmann::ordered_json world = {{"name", "StaticRoot"},
                                              {"nestedData", {{TutorialStageModel::GroupPath, group}}}};
        std::filesystem::create_directories(resources / "CGS");
        engine::files::WriteAtomic((resources / "CGS/StaticWorldData.json").string(), world.dump(), nullptr, false);
        engine::Paths::SetResourcesPath(resources.string());
        state->Init(false);
        for (int b = 0; b < kBranches; ++b)
            for (int k = 0; k < kPerBranch; ++k)
                stages.push_back(
                    state->GetModel<TutorialStageModel>(TutorialStageModel::GroupPath + "." + StageName(b, k)));
        SetFlags();
        // 500 steps, the current stage's registered last.
        auto* holder = engine::GameObject::Create("Steps");
        for (int i = 0; i < kSteps; ++i)
            steps.push_back(
                holder->AddComponent<BenchStep>(i + 1 == kSteps ? StageName(0, 0) : "Elsewhere" + std::to_string(i)));
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(resources, ec);
    }

    // Loading: branches 0 mod 4 half done (root and first child complete), 1 and 2 mod 4 complete, 3 mod 4 open.
    // Playing: the first branch open, its root the current stage; every other complete.
    void SetFlags(bool playing = false) {
        for (int b = 0; b < kBranches; ++b)
            for (int k = 0; k < kPerBranch; ++k) {
                const int kind = playing ? (b == 0 ? 3 : 1) : b % 4;
                if (auto& stage = stages[b * kPerBranch + k])
                    stage->Complete = kind == 1 || kind == 2 || (kind == 0 && k < 2);
            }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_LoadStages(benchmark::State& s) {
    World& w = TheWorld();
    for (auto _ : s) {
        s.PauseTiming();
        w.SetFlags();
        TutorialController::Dispose();
        s.ResumeTiming();
        benchmark::DoNotOptimize(TutorialController::Tutorials().data());
    }
    s.counters["stages"] = static_cast<double>(TutorialController::Tutorials().size());
    if (TutorialController::Tutorials().size() != static_cast<std::size_t>(kBranches * kPerBranch))
        s.SkipWithError("the stages were not all read");
}
BENCHMARK(BM_LoadStages)->Unit(benchmark::kMicrosecond);

void BM_GetAllModelsInGroup(benchmark::State& s) {
    World& w = TheWorld();
    for (auto _ : s) {
        auto all = w.state->GetAllModelsInGroup(TutorialStageModel::GroupPath);
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_GetAllModelsInGroup)->Unit(benchmark::kMicrosecond);

void BM_ExecuteCurrent500(benchmark::State& s) {
    World& w = TheWorld();
    w.SetFlags(true);
    TutorialController::Dispose();  // which forgets the steps too
    TutorialController::Tutorials();
    for (auto* step : w.steps) TutorialController::AddTarget(step);
    int n = 0;
    for (auto _ : s) {
        TutorialController::ExecuteCurrent();
        if (++n % 4096 == 0) {  // the analytics stand-in keeps what it was sent
            s.PauseTiming();
            engine::services::Analytics::ClearSent();
            s.ResumeTiming();
        }
    }
    if (!w.steps.back()->Active) s.SkipWithError("the current stage's step was not launched");
}
BENCHMARK(BM_ExecuteCurrent500);

void BM_PlainStepScan(benchmark::State& s) {
    World& w = TheWorld();
    const std::string wanted = StageName(0, 0);
    for (auto _ : s) {
        TutorialTarget* found = nullptr;
        for (auto* step : w.steps)
            if (step->Name == wanted) {
                found = step;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainStepScan);

}  // namespace
