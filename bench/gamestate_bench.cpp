// The game state's load, fetch and save over 10,000 models, each beside nlohmann's plain BSON codec of the
// same bytes. Counters: "ratio" in the plain benchmarks' neighbours is computed by hand from the times;
// BM_LoadedStateMemory reports the live heap of a loaded state against the save's size.
// This program replaces operator new and delete to count the live heap; GCC then takes the std::free inside
// the replacement for a mismatch wherever it inlines a deallocation.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"

// ---- live heap counting (this program only)

namespace {
// Builds one world on first use, encodes it to BSON, and lets the benchmarks work from those same
// bytes. LoadState turns them back into a fresh state for the load, fetch, save and memory runs,
// while the plain runs hand them straight to nlohmann. Preparing a state for a save and tearing
// states down stay outside the timed part. The replaced operator new and delete keep g_live for
// the whole program, and the memory run reads it before and after a load.
std::atomic<long long> g_live{0};
}

// Adds malloc_usable_size(p) instead of n, because delete must subtract the very figure that was
// added. With 64-bit glibc a request for 20 bytes counts as 24. The default array forms forward
// here and are counted too; direct calls to malloc are not. Relaxed order is enough, as the
// counter guards no other data.
void* operator new(std::size_t n) {
    // malloc(0) may return null, which the next line would take for a failed allocation.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    g_live.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    // The size has to be read before the free, since the block may not be queried afterwards.
    g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// A typical saved model: numbers, texts and a small dictionary, with member names like the game's models.
class BenchModel : public DataNode {
public:
    int experience = 0;
    int coins = 0;
    int crystals = 0;
    int energy = 0;
    int neededLevel = 0;
    float NeededEnergyPortion = 0.f;
    bool IgnoreHOItemsSettings = false;
    bool tutorialCompleted = false;
    std::string playerName;
    std::string SpriteCollectionName;
    std::string SpriteName;
    std::string DescriptionID;
    engine::OrderedMap<std::string, int> visitsByLocation;

    static void Describe(engine::Schema<BenchModel>& s) {
        s.Base<DataNode>()
            .Field("experience", &BenchModel::experience)
            .Field("coins", &BenchModel::coins)
            .Field("crystals", &BenchModel::crystals)
            .Field("energy", &BenchModel::energy)
            .Field("neededLevel", &BenchModel::neededLevel)
            .Field("NeededEnergyPortion", &BenchModel::NeededEnergyPortion)
            .Field("IgnoreHOItemsSettings", &BenchModel::IgnoreHOItemsSettings)
            .Field("tutorialCompleted", &BenchModel::tutorialCompleted)
            .Field("playerName", &BenchModel::playerName)
            .Field("SpriteCollectionName", &BenchModel::SpriteCollectionName)
            .Field("SpriteName", &BenchModel::SpriteName)
            .Field("DescriptionID", &BenchModel::DescriptionID)
            .Field("visitsByLocation", &BenchModel::visitsByLocation);
    }
};

QM_SERIALIZABLE(BenchModel, "BenchModel, QuillmereBench");

constexpr int kGroups = 100;
constexpr int kPerGroup = 100;
constexpr int kModels = kGroups * kPerGroup;

// Index i splits into a group and a place in it: 1234 gives Players.G12.M34. This has to agree
// with the AddNode path and SetName in TheWorld, or the fetches would ask for other names than
// those stored.
std::string PathOf(int i) {
    return "Players.G" + std::to_string(i / kPerGroup) + ".M" + std::to_string(i % kPerGroup);
}

// paths[i] belongs to the model built from index i, which lets RunSave pick models by index.
struct World {
    std::string staticJson;
    engine::Bytes save;
    std::vector<std::string> paths;
};

// A small static world (settings) and a save holding 10,000 models, 1,000 attached records and 100
// generic records.
const World& TheWorld() {
    static const World world = [] {
        World w;
        const std::string dir = "/tmp/qm-gamestate-bench-" + std::to_string(::getpid());
        nlohmann::ordered_json settings = {
            {"name", "StaticRoot"},
            {"nestedData",
             {{"Settings",
               {{"name", "Settings"},
                {"nestedData",
                 {{"GameSettingsModel", {{"$type", "GameSettingsModel, Quillmere"}, {"name", "GameSettingsModel"}}}}}}}}}};
        w.staticJson = settings.dump(2);
        engine::files::WriteAtomic(dir + "/CGS/StaticWorldData.json", w.staticJson);
        engine::Paths::SetResourcesPath(dir);

        auto g = std::make_shared<QuillmereCGS>();
        g->Init(false);
        auto root = g->DynamicDataRoot();
        // The fields follow from i alone, so the models are the same in every run: i = 1234 gives
        // experience 16042, coins 45658, crystals 2, energy 64 and neededLevel 34.
        for (int i = 0; i < kModels; ++i) {
            auto m = std::make_shared<BenchModel>();
            m->SetName("M" + std::to_string(i % kPerGroup));
            m->experience = i * 13;
            m->coins = i * 37;
            m->crystals = i % 11;
            m->energy = i % 90;
            m->neededLevel = i % 60;
            m->NeededEnergyPortion = static_cast<float>(i % 100) / 100.f;
            m->IgnoreHOItemsSettings = i % 3 == 0;
            m->tutorialCompleted = i % 2 == 0;
            m->playerName = "Player " + std::to_string(i);
            m->SpriteCollectionName = "Avatars" + std::to_string(i % 4);
            m->SpriteName = "avatar_" + std::to_string(i % 250);
            m->DescriptionID = "ID_Text_Players.G" + std::to_string(i / kPerGroup);
            m->visitsByLocation = {{"Locations.Harbour", i % 7}, {"Locations.Library", i % 5}, {"Locations.Orchard", i % 3}};
            root->AddNode("Players.G" + std::to_string(i / kPerGroup), m);
            w.paths.push_back(PathOf(i));
            if (i % 10 == 0) {
                auto container = g->DynamicAttachmentsStorage()->AddAttachmentToModel(*m);
                container->Set("TimerLink" + std::to_string(i),
                               engine::serial::Any(std::make_shared<TimerLinkData>("T" + std::to_string(i))));
            }
        }
        for (int i = 0; i < 100; ++i)
            g->GenericDataStorage()->AddData("record" + std::to_string(i), engine::serial::Any::Box(i * 1.5));
        g->Save();
        w.save = Serialization::SerializeBSON(*g);
        CurrentGameState::Dispose();
        return w;
    }();
    return world;
}

// Loading takes two objects: the bytes are decoded into read, and a second state is initialised
// from it. Each call gives the caller a state of its own to dispose of. TheWorld sets the
// resources path and writes the settings file, so it has to run first.
std::shared_ptr<QuillmereCGS> LoadState(const World& w) {
    auto read = Serialization::DeSerializeBSONFromData<QuillmereCGS>(w.save);
    auto g = std::make_shared<QuillmereCGS>();
    g->Init(read, false);
    return g;
}

// ---- load

void BM_Load(benchmark::State& state) {
    const World& w = TheWorld();
    for (auto _ : state) {
        auto g = LoadState(w);
        benchmark::DoNotOptimize(g);
        state.PauseTiming();
        g->InternalDispose();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["save_bytes"] = static_cast<double>(w.save.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_LoadPlainDecode(benchmark::State& state) {
    const World& w = TheWorld();
    for (auto _ : state) {
        auto j = nlohmann::json::from_bson(w.save.begin(), w.save.end());
        // The static JSON is parsed here too, so the plain time covers the settings as well as the
        // save.
        auto s = nlohmann::json::parse(w.staticJson);
        benchmark::DoNotOptimize(j);
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        j = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadPlainDecode)->Unit(benchmark::kMillisecond);

// ---- fetching every model (each a clone decoded from its snapshot)

void BM_GetModelEvery(benchmark::State& state) {
    const World& w = TheWorld();
    auto g = LoadState(w);
    for (auto _ : state) {
        for (const auto& p : w.paths) benchmark::DoNotOptimize(g->GetModel(p));
        state.PauseTiming();
        // Without the purge the next iteration could be served from the cache, and the time would
        // no longer be that of decoding 10,000 models.
        g->PurgeCache();
        state.ResumeTiming();
    }
    g->InternalDispose();
}
BENCHMARK(BM_GetModelEvery)->Unit(benchmark::kMillisecond);

void BM_GetModelPlainDecode(benchmark::State& state) {
    const World& w = TheWorld();
    for (auto _ : state) {
        auto j = nlohmann::json::from_bson(w.save.begin(), w.save.end());
        benchmark::DoNotOptimize(j);
        state.PauseTiming();
        j = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GetModelPlainDecode)->Unit(benchmark::kMillisecond);

// ---- a save with 1% of the models changed

// Every model fetched, then 100 of them changed; each iteration starts from a fresh load.
template <class Step>
void RunSave(benchmark::State& state, Step step) {
    const World& w = TheWorld();
    for (auto _ : state) {
        // The timer is already running when an iteration begins, so it is stopped for the load and
        // the fetches and runs again only around step. The last ResumeTiming leaves it running, as
        // the next PauseTiming expects.
        state.PauseTiming();
        auto g = LoadState(w);
        for (const auto& p : w.paths) g->GetModel(p);
        // The step of 100 equals kPerGroup, so the change falls on M0 of each group: index 300 is
        // Players.G3.M0.
        for (int i = 0; i < kModels; i += 100) g->GetModel<BenchModel>(w.paths[i])->coins += 1;
        state.ResumeTiming();
        step(*g);
        state.PauseTiming();
        g->InternalDispose();
        g.reset();
        state.ResumeTiming();
    }
}

void BM_SaveMerge(benchmark::State& state) {
    RunSave(state, [](QuillmereCGS& g) { g.Save(); });
}
BENCHMARK(BM_SaveMerge)->Unit(benchmark::kMillisecond);

void BM_SaveMergeAndEncode(benchmark::State& state) {
    RunSave(state, [](QuillmereCGS& g) {
        g.Save();
        benchmark::DoNotOptimize(Serialization::SerializeBSON(g));
    });
}
BENCHMARK(BM_SaveMergeAndEncode)->Unit(benchmark::kMillisecond);

void BM_SavePlainEncode(benchmark::State& state) {
    const World& w = TheWorld();
    // Decoded once outside the loop, so that encoding is all that is timed. The plain encoder
    // writes the whole tree each time, however few models a save has changed.
    const auto j = nlohmann::json::from_bson(w.save.begin(), w.save.end());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::to_bson(j));
}
BENCHMARK(BM_SavePlainEncode)->Unit(benchmark::kMillisecond);

// ---- memory

void BM_LoadedStateMemory(benchmark::State& state) {
    const World& w = TheWorld();
    double ratio = 0, bytes = 0;
    for (auto _ : state) {
        // TheWorld has already run, so its heap is part of before and cancels out. What LoadState
        // frees on its way drops out as well, leaving what is still held: 6 MB more with a 2 MB
        // save gives x_save 3.
        const long long before = g_live.load();
        auto g = LoadState(w);
        const long long after = g_live.load();
        bytes = static_cast<double>(after - before);
        ratio = bytes / static_cast<double>(w.save.size());
        state.PauseTiming();
        g->InternalDispose();
        g.reset();
        state.ResumeTiming();
    }
    // The counters carry the last iteration's figures, not a mean over the three.
    state.counters["state_bytes"] = bytes;
    state.counters["save_bytes"] = static_cast<double>(w.save.size());
    state.counters["x_save"] = ratio;
}
BENCHMARK(BM_LoadedStateMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
