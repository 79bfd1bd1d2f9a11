// The cloud save's two transfers of a 2 MB save over loopback, as the game makes them, beside what they cannot
// do without. Target: each within 1.5x of its baseline, in the same run.
//   BM_UploadSave:   zip the save file to a temporary archive, read it back, one signed Put Blob to the game
//                    server's blob store (which writes blob and metadata flushed, then renames).
//   BM_DeflateAndBarePut: a zlib deflate of the same bytes and one unsigned PUT of that size to the same
//                    server, which reads it and refuses it without writing.
//   BM_DownloadSave: one signed Get Blob, the archive written, its save entry read back (CRC checked) and
//                    written flushed over the save by a rename.
//   BM_InflateAndBareGet: a zlib inflate and one GET of the archive's size from the bare server.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <zlib.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ZipReader.h"
#include "platform/net/ZipWriter.h"
#include "platform/services/BlobClient.h"
#include "platform/services/GameServer.h"
#include "platform/services/server/StorageToken.h"

namespace {

using engine::services::BlobClient;
constexpr std::size_t kSaveBytes = 2 << 20;

// Save-like bytes: records of names and numbers, compressible about as a save is.
std::string SaveBytes() {
    std::mt19937 rng(7);
    std::string s;
    s.reserve(kSaveBytes);
    while (s.size() < kSaveBytes)
        s += "{\"Name\":\"Items.Collections.Item" + std::to_string(rng() % 400) +
             "\",\"Count\":" + std::to_string(rng() % 1000) + ",\"Time\":" + std::to_string(rng()) + "}";
    s.resize(kSaveBytes);
    return s;
}

struct Fixture {
    std::filesystem::path root;
    std::unique_ptr<engine::services::GameServer> server;
    httplib::Server bare;
    std::thread bareThread;
    int barePort = 0;
    std::string save, savePath, archive, token;
    std::string served;

    Fixture() {
        engine::Debug::SetConsoleEcho(false, false);
        root = std::filesystem::temp_directory_path() / ("qm-blob-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        server = std::make_unique<engine::services::GameServer>((root / "state.json").string());
        server->Start();
        token = engine::services::server::SignStorageToken(server->StorageKey(), "quillmere",
                                                           {"player", "", "rcwd", std::time(nullptr) + 3600});
        BlobClient::Run(Client().CreateContainer(engine::services::server::SignContainerCreationToken(
                                                     server->StorageKey(), "quillmere", std::time(nullptr) + 3600),
                                                 "player"));
        save = SaveBytes();
        savePath = (root / "game.sav").string();
        archive = (root / "game.upload.zip").string();
        engine::files::WriteAtomic(savePath, save);
        bare.Get("/raw", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(served, "application/octet-stream");
        });
        bare.set_payload_max_length(64 << 20);
        barePort = bare.bind_to_any_port("127.0.0.1");
        bareThread = std::thread([this] { bare.listen_after_bind(); });
        while (!bare.is_running()) std::this_thread::yield();
    }
    ~Fixture() {
        bare.stop();
        bareThread.join();
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    BlobClient Client() const { return BlobClient(server->BaseUrl() + "/quillmere"); }
    std::string Bare() const { return "http://127.0.0.1:" + std::to_string(barePort) + "/raw"; }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

std::string Upload(Fixture& f, benchmark::State& state) {
    std::string error;
    if (!engine::net::ZipWriter::Write(f.archive, {{"game.sav", f.savePath}}, error))
        state.SkipWithError(error.c_str());
    std::string bytes = *engine::files::ReadAll(f.archive);
    engine::files::Remove(f.archive);
    const std::size_t size = bytes.size();
    const auto a = BlobClient::Run(f.Client().PutBlob(f.token, "player", "game.zip", std::move(bytes),
                                                      "application/zip", {{"format", "5"}, {"xp", "1"}}));
    if (a.status != 201) state.SkipWithError("the Put was not stored");
    return std::string(size, '\0');
}

void BM_UploadSave(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(Upload(f, state));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_UploadSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeflateAndBarePut(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        uLongf len = compressBound(f.save.size());
        std::string out(len, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(f.save.data()),
                  f.save.size(), Z_DEFAULT_COMPRESSION);
        out.resize(len);
        // Unsigned: the store reads the body and refuses it at once, writing nothing.
        auto r = engine::net::HttpRequest::Make("PUT", f.server->BaseUrl() + "/quillmere/player/bare.zip",
                                                {{"x-ms-blob-type", "BlockBlob"}, {"Content-Type", "application/zip"}},
                                                std::move(out));
        const auto a = BlobClient::Run(std::move(r));
        if (a.status != 403) state.SkipWithError("the unsigned PUT was not refused");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_DeflateAndBarePut)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DownloadSave(benchmark::State& state) {
    auto& f = Shared();
    Upload(f, state);
    const std::string downloaded = (f.root / "game.download.zip").string();
    for (auto _ : state) {
        const auto a = BlobClient::Run(f.Client().GetBlob(f.token, "player", "game.zip"));
        if (a.status != 200) state.SkipWithError("the Get failed");
        engine::files::WriteAtomic(downloaded, a.body, nullptr, false);
        std::string error;
        auto entry = engine::net::ZipReader::ReadEntry(downloaded, "game.sav", 64 << 20, error);
        engine::files::Remove(downloaded);
        if (!entry || entry->size() != kSaveBytes) state.SkipWithError("the entry is not the save");
        engine::files::WriteAtomic(f.savePath, *entry, nullptr, true);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_DownloadSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InflateAndBareGet(benchmark::State& state) {
    auto& f = Shared();
    uLongf len = compressBound(f.save.size());
    std::string packed(len, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &len, reinterpret_cast<const Bytef*>(f.save.data()),
              f.save.size(), Z_DEFAULT_COMPRESSION);
    packed.resize(len);
    f.served = packed;
    for (auto _ : state) {
        const auto a = BlobClient::Run(engine::net::HttpRequest::Make("GET", f.Bare()));
        if (a.status != 200 || a.body.size() != packed.size()) state.SkipWithError("the bare GET failed");
        uLongf outLen = kSaveBytes;
        std::string out(outLen, '\0');
        uncompress(reinterpret_cast<Bytef*>(out.data()), &outLen, reinterpret_cast<const Bytef*>(a.body.data()),
                   a.body.size());
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_InflateAndBareGet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
