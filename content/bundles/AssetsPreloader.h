#pragma once
// Keeps the "Bundles" folder of the persistent data folder and its index "index": asks a file list which
// bundle files this application version needs, deletes those no longer listed, downloads the missing ones
// one after another with progress, and tells whether the folder is complete. A failed file, and a missing
// list, show their error with a five-second countdown and then start again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/BundleFilesProvider.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Serial.h"

namespace engine::net {
class HttpRequest;
}

namespace AssetBundlesProvider {

class AssetsPreloader : public std::enable_shared_from_this<AssetsPreloader> {
public:
    class Index {
    public:
        std::vector<std::string> LoadedBundles;  // local names, in the order they finished
        bool Completed = false;
        static void Describe(engine::Schema<Index>& s) {
            s.Field("LoadedBundles", &Index::LoadedBundles).Field("Completed", &Index::Completed);
        }
    };

    // What a pass is doing, for progress windows and the start-up to observe.
    enum class State { Idle, FetchingList, Measuring, Downloading, RetryCountdown, Finished };

    using Runner = std::function<engine::RoutineHandle(engine::Routine)>;
    using SizeCallback = std::function<void(std::int64_t)>;
    using ProgressCallback = std::function<void(std::int64_t)>;
    using CompleteCallback = std::function<void(bool)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    // The list comes from the publisher's file list when one is configured, else from the shipped demo
    // bundles. Routines run on the core object.
    AssetsPreloader();
    // Explicit source and routine host (tests, tools). Own the preloader through a shared_ptr: a running
    // pass keeps it alive.
    AssetsPreloader(std::shared_ptr<BundleFilesProvider> provider, Runner runner);
    ~AssetsPreloader();

    // Wipes the folder after an application update, drops index entries whose files are gone; Completed.
    bool CheckContent();
    // Fetches the list and runs download passes until one ends; null callbacks are skipped.
    void Load(SizeCallback onSizeRetrieved, ProgressCallback onProgress, CompleteCallback onComplete,
              ErrorCallback onError);
    bool SaveIndex();
    void CheckIndex();
    // Ends the running pass at its next step; nothing more is reported.
    void Cancel();

    const Index& index() const { return index_; }
    const std::string& bundlesFolder() const { return bundlesFolder_; }
    const std::string& bundlesIndexFile() const { return bundlesIndexFile_; }
    BundleFilesProvider& filesProvider() { return *filesProvider_; }

    State state() const { return state_; }
    std::int64_t BytesToDownload() const { return bytesToDownload_; }
    std::int64_t BytesDownloaded() const { return bytesDownloaded_; }  // finished files plus the running share
    const std::string& CurrentFile() const { return currentFile_; }
    const std::string& LastError() const { return lastError_; }
    int Passes() const { return passes_; }
    engine::Event<State> OnStateChanged;

    // A list whose files add up to more than this many bytes is refused like a missing one.
    std::int64_t maxTotalBytes = std::int64_t{4} << 30;

    static constexpr int RetryCountdownSeconds = 5;
    static constexpr const char* UnknownServerError = "Unknown server error";

private:
    struct Callbacks {
        SizeCallback onSizeRetrieved;
        ProgressCallback onProgress;
        CompleteCallback onComplete;
        ErrorCallback onError;
    };
    using Files = BundleFilesProvider::Files;

    void RequestList(std::shared_ptr<Callbacks> cb);
    engine::Routine DownloadFilesFromServer(std::optional<Files> allFiles, std::shared_ptr<Callbacks> cb);
    engine::Routine Countdown(std::string error, std::shared_ptr<Callbacks> cb);
    void LoadIndex();
    void SetState(State s);
    bool Indexed(const std::string& name) const;
    std::string PathOf(const std::string& name) const { return bundlesFolder_ + "/" + name; }

    Index index_;
    std::string bundlesFolder_;
    std::string bundlesIndexFile_;
    std::string partialFolder_;
    std::shared_ptr<BundleFilesProvider> filesProvider_;
    Runner runner_;
    State state_ = State::Idle;
    std::int64_t bytesToDownload_ = 0;
    std::int64_t bytesDownloaded_ = 0;
    std::string currentFile_;
    std::string lastError_;
    int passes_ = 0;
    std::uint64_t generation_ = 0;  // bumped by Cancel; a pass of an older generation stops
};

}  // namespace AssetBundlesProvider
