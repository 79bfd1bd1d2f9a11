// The save path on a game state of 10,000 models, beside a plain write and read of the same bytes (both
// flushed to disk). Targets: Save(false) at most 1.5x PlainWrite; the frame that starts SaveAsync spends no
// more than MergeAndEncode; the load that falls back to the intermediate copy at most 2x
// BM_LoadWithFallbackFloor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "core/save/PlayersManager.h"
#include "core/save/Serialization.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/scenes/Application.h"

class SaveBenchModel : public DataNode {
public:
    int value = 0;
    std::string text;
    static void Describe(engine::Schema<SaveBenchModel>& s) {
        s.Base<DataNode>().Field("value", &SaveBenchModel::value).Field("text", &SaveBenchModel::text);
    }
};
QM_SERIALIZABLE(SaveBenchModel, "SaveBenchModel, QuillmereBench");

namespace {

constexpr int kModels = 10000;

std::string ModelPath(int i) { return "Group" + std::to_string(i / 100) + ".M" + std::to_string(i); }

// One application over a temporary data folder and a generated world of kModels models, every one of them
// fetched and changed, so each save merges and writes them all.
struct World {
    std::filesystem::path root;
    std::unique_ptr<engine::Application> app;
    std::shared_ptr<PlayersManager> pm;
    std::string bytes;  // a save of this state

    World() {
        root = std::filesystem::temp_directory_path() / ("qm-save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "resources/CGS");
        nlohmann::ordered_json groups = nlohmann::ordered_json::object();
        for (int i = 0; i < kModels; ++i) {
            const std::string group = "Group" + std::to_string(i / 100);
            auto& g = groups[group];
            if (g.is_null()) g = {{"name", group}, {"nestedData", nlohmann::ordered_json::object()}};
            const std::string name = "M" + std::to_string(i);
            g["nestedData"][name] = {{"$type", "SaveBenchModel, QuillmereBench"},
                                     {"name", name},
                                     {"value", i},
                                     {"text", "static text of a model"},
                                     {"nestedData", nlohmann::ordered_json::object()}};
        }
        nlohmann::ordered_json world = {{"name", "StaticRoot"}, {"nestedData", groups}};
        engine::files::WriteAtomic((root / "resources/CGS/StaticWorldData.json").string(), world.dump());
        engine::files::WriteAtomic((root / "resources/Dummy.json").string(), R"({ "name": "Dummy" })");

        engine::Debug::SetConsoleEcho(false, false);
        engine::AppOptions opts;
        opts.dataDir = (root / "data").string();
        opts.resourcesDir = (root / "resources").string();
        app = std::make_unique<engine::Application>(std::move(opts));
        InstancesManager::Container();
        pm = std::make_shared<PlayersManager>();
        pm->Load(true);
        for (int i = 0; i < kModels; ++i)
            if (auto m = pm->SaveData()->GetModel<SaveBenchModel>(ModelPath(i))) {
                m->value = i + 1;
                m->text = "changed text of model " + std::to_string(i);
            }
        pm->Save(false);
        bytes = engine::files::ReadAll(pm->SavePath()).value_or("");
    }
    ~World() {
        CurrentGameState::WaitForAsyncSaves();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Touch(int n) {
        if (auto m = pm->SaveData()->GetModel<SaveBenchModel>(ModelPath(n % kModels))) ++m->value;
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_PlainWrite(benchmark::State& state) {
    World& w = TheWorld();
    const std::string path = (w.root / "data/plain.sav").string();
    for (auto _ : state) benchmark::DoNotOptimize(engine::files::WriteAtomic(path, w.bytes, nullptr, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.bytes.size()));
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

// The plainest flushed write, for reference: the file truncated and written in place, then fsync (no
// temporary file, rename or folder flush; a crash in the middle loses the file).
void BM_PlainWriteInPlace(benchmark::State& state) {
    World& w = TheWorld();
    const std::string path = (w.root / "data/inplace.sav").string();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return state.SkipWithError("cannot open");
        std::size_t done = 0;
        while (done < w.bytes.size()) {
            const ssize_t n = ::write(fd, w.bytes.data() + done, w.bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(BM_PlainWriteInPlace)->Unit(benchmark::kMillisecond);

void BM_SaveSync(benchmark::State& state) {
    World& w = TheWorld();
    int n = 0;
    for (auto _ : state) {
        w.Touch(n++);
        benchmark::DoNotOptimize(w.pm->Save(false));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.bytes.size()));
}
BENCHMARK(BM_SaveSync)->Unit(benchmark::kMillisecond);

// The same without the intermediate copy (a save on pause or quit).
void BM_SaveSyncFromPause(benchmark::State& state) {
    World& w = TheWorld();
    int n = 0;
    for (auto _ : state) {
        w.Touch(n++);
        benchmark::DoNotOptimize(w.pm->Save(true));
    }
}
BENCHMARK(BM_SaveSyncFromPause)->Unit(benchmark::kMillisecond);

// The game state's own save (merge, encode, flushed write), without the save manager around it.
void BM_GameStateSaveToFile(benchmark::State& state) {
    World& w = TheWorld();
    int n = 0;
    for (auto _ : state) {
        w.Touch(n++);
        benchmark::DoNotOptimize(w.pm->SaveData()->SaveToFile(w.pm->SavePath()));
    }
}
BENCHMARK(BM_GameStateSaveToFile)->Unit(benchmark::kMillisecond);

// The intermediate copy alone, as the public call makes it: read "game.sav", write the copy unflushed.
void BM_IntermediateCopy(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) w.pm->MakeIntermediateBackup();
}
BENCHMARK(BM_IntermediateCopy)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    World& w = TheWorld();
    const std::string path = (w.root / "data/plain.sav").string();
    engine::files::WriteAtomic(path, w.bytes);
    for (auto _ : state) benchmark::DoNotOptimize(engine::files::ReadAll(path));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// The start-up load when "game.sav" is damaged: it fails, the intermediate is loaded and copied back.
void BM_LoadWithFallback(benchmark::State& state) {
    World& w = TheWorld();
    engine::files::WriteAtomic(w.pm->IntermediateSaveBackupPath(), w.bytes);
    std::filesystem::remove(w.pm->SaveBackupPath());
    std::shared_ptr<PlayersManager> loader;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration's restore of "game.sav" ends, and its state is freed, before the next start.
        CurrentGameState::WaitForAsyncSaves();
        if (loader && loader->SaveData()) loader->SaveData()->InternalDispose();
        loader.reset();
        engine::files::WriteAtomic(w.pm->SavePath(), w.bytes.substr(0, w.bytes.size() / 2));
        loader = std::make_shared<PlayersManager>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(loader->Load(true));
    }
}
BENCHMARK(BM_LoadWithFallback)->Unit(benchmark::kMillisecond);

// What that load cannot go without: reading the damaged save, the intermediate copy and the static world
// data, and simdjson's parse of the world data. Target: BM_LoadWithFallback at most 2x this.
void BM_LoadWithFallbackFloor(benchmark::State& state) {
    World& w = TheWorld();
    const std::string damaged = (w.root / "data/damaged.sav").string();
    const std::string intermediate = (w.root / "data/intermediate-copy.sav").string();
    const std::string world = (w.root / "resources/CGS/StaticWorldData.json").string();
    engine::files::WriteAtomic(damaged, w.bytes.substr(0, w.bytes.size() / 2));
    engine::files::WriteAtomic(intermediate, w.bytes);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::files::ReadAll(damaged));
        benchmark::DoNotOptimize(engine::files::ReadAll(intermediate));
        const simdjson::padded_string text(engine::files::ReadAll(world).value_or(""));
        simdjson::dom::element doc;
        if (parser.parse(text).get(doc)) return state.SkipWithError("simdjson refused the world data");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_LoadWithFallbackFloor)->Unit(benchmark::kMillisecond);

// The main-thread share of a save: the merge and the BSON encoding.
void BM_MergeAndEncode(benchmark::State& state) {
    World& w = TheWorld();
    int n = 0;
    for (auto _ : state) {
        w.Touch(n++);
        w.pm->SaveData()->Save();
        benchmark::DoNotOptimize(Serialization::SerializeBSON(*w.pm->SaveData()));
    }
}
BENCHMARK(BM_MergeAndEncode)->Unit(benchmark::kMillisecond);

// The same after a write of the save's bytes (out of the timing), as in BM_SaveAsyncFrame, whose merge and
// encoding meet caches the previous write has filled with file data.
void BM_MergeAndEncodeAfterAWrite(benchmark::State& state) {
    World& w = TheWorld();
    const std::string path = (w.root / "data/plain.sav").string();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::files::WriteAtomic(path, w.bytes, nullptr, true);
        state.ResumeTiming();
        w.Touch(n++);
        w.pm->SaveData()->Save();
        benchmark::DoNotOptimize(Serialization::SerializeBSON(*w.pm->SaveData()));
    }
}
BENCHMARK(BM_MergeAndEncodeAfterAWrite)->Unit(benchmark::kMillisecond);

// The two halves of MergeAndEncode.
void BM_MergeOnly(benchmark::State& state) {
    World& w = TheWorld();
    int n = 0;
    for (auto _ : state) {
        w.Touch(n++);
        w.pm->SaveData()->Save();
    }
}
BENCHMARK(BM_MergeOnly)->Unit(benchmark::kMillisecond);

void BM_EncodeOnly(benchmark::State& state) {
    World& w = TheWorld();
    w.pm->SaveData()->Save();
    for (auto _ : state) benchmark::DoNotOptimize(Serialization::SerializeBSON(*w.pm->SaveData()));
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond);

// What the frame that starts an asynchronous save spends; the write runs on the writer thread.
void BM_SaveAsyncFrame(benchmark::State& state) {
    World& w = TheWorld();
    int n = 0;
    for (auto _ : state) {
        w.Touch(n++);
        w.pm->SaveAsync();
        state.PauseTiming();
        CurrentGameState::WaitForAsyncSaves();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveAsyncFrame)->Unit(benchmark::kMillisecond);

}  // namespace
