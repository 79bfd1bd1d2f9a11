/*
 * Brings the bundle folder in line with a provider's file list: it removes files no longer listed,
 * downloads the missing ones and records what it has in an index file. Load asks for the list,
 * whose arrival starts a coroutine that measures, downloads and finishes; after a failure the
 * coroutine counts down and starts another pass. CheckContent empties the folder when the
 * application version has changed and reports whether the index is complete. One generation number
 * ties the steps together: Load and Cancel raise it, and a step resumed with an old number stops.
 */
#include "content/bundles/AssetsPreloader.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "content/bundles/ChinaServerFilesProvider.h"
#include "content/bundles/ShippedBundlesFilesProvider.h"
#include "core/save/Serialization.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/Analytics.h"

namespace AssetBundlesProvider {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<BundleFilesProvider> DefaultProvider() {
    if (auto config = ChinaServerFilesProvider::Config::FromConfiguration())
        return std::make_shared<ChinaServerFilesProvider>(std::move(*config));
    return std::make_shared<ShippedBundlesFilesProvider>();
}

// Transfer files of processes that are gone (killed mid-transfer); those of live ones are theirs.
void RemoveDeadTransfers(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto dot = name.rfind('.'), under = name.rfind('_');
        if (dot == std::string::npos || under == std::string::npos || under < dot) continue;
        // For a.1234_7 the dot is at 1 and the underscore at 6, so the four characters from 2 give
        // process 1234. Text without digits gives 0, which the next test refuses, as kill treats 0
        // and negatives as process groups.
        const pid_t pid = static_cast<pid_t>(std::atoi(name.substr(dot + 1, under - dot - 1).c_str()));
        // Signal 0 sends nothing and just asks whether the process exists. A process of another
        // user fails with EPERM, not ESRCH, and keeps its file.
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) engine::files::Remove(it->path().string());
    }
}

AssetsPreloader::Runner CoreRunner() {
    return [](engine::Routine r) { return InstancesManager::ExecuteRoutine(std::move(r)); };
}

}  // namespace

AssetsPreloader::AssetsPreloader() : AssetsPreloader(DefaultProvider(), CoreRunner()) {}

AssetsPreloader::AssetsPreloader(std::shared_ptr<BundleFilesProvider> provider, Runner runner)
    : filesProvider_(provider ? std::move(provider) : DefaultProvider()),
      runner_(runner ? std::move(runner) : CoreRunner()) {
    bundlesFolder_ = engine::Paths::PersistentDataPath() + "/Bundles";
    bundlesIndexFile_ = bundlesFolder_ + "/index";
    // Transfers write here first, so that only complete files ever carry a bundle's name.
    partialFolder_ = bundlesFolder_ + "/.partial";
    std::string error;
    if (!engine::files::CreateDirectories(bundlesFolder_, &error))
        engine::Debug::LogError("Cannot create the bundle folder: " + error);
    LoadIndex();
}

AssetsPreloader::~AssetsPreloader() = default;

void AssetsPreloader::LoadIndex() {
    index_ = Index{};
    auto text = engine::files::ReadAll(bundlesIndexFile_);
    if (!text) return;
    try {
        auto read = Serialization::DeSerializeFromData<Index>(*text);
        if (read)
            index_ = *read;
        else
            engine::Debug::LogError("The bundle index is empty; starting with an empty index");
    } catch (const std::exception&) {
        // Already logged by the serialiser; every bundle is checked again by the next pass.
        engine::Debug::LogError("The bundle index is not valid; starting with an empty index");
        index_ = Index{};
    }
    auto& names = index_.LoadedBundles;
    // These names become paths that are checked and deleted later, so names failing
    // BundleFile::IsSafeName are dropped here. Completed is cleared because the list no longer
    // accounts for a full download.
    const auto bad =
        std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !BundleFile::IsSafeName(n); });
    if (bad != names.end()) {
        engine::Debug::LogError("The bundle index names files that cannot be bundles; they are ignored");
        names.erase(bad, names.end());
        index_.Completed = false;
    }
}

bool AssetsPreloader::SaveIndex() { return Serialization::Serialize(index_, bundlesIndexFile_); }

void AssetsPreloader::CheckIndex() {
    auto& names = index_.LoadedBundles;
    // Runs from the end so that an erase leaves the positions still to visit unchanged; with no
    // names, i-- > 0 fails at once. Presence is tested, not size.
    for (std::size_t i = names.size(); i-- > 0;) {
        if (!engine::files::Exists(PathOf(names[i]))) {
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            index_.Completed = false;
        }
    }
}

bool AssetsPreloader::CheckContent() {
    const std::string version = Basalt::Settings::ApplicationVersion();
    if (engine::PlayerPrefs::GetString("AppVersion", "") != version) {
        std::error_code ec;
        fs::remove_all(bundlesFolder_, ec);  // a failed delete is not fatal: the index is emptied anyway
        engine::files::CreateDirectories(bundlesFolder_);
        // The emptied index is saved before the new version is stored below: if the process ends
        // between the two, the next check clears the folder again instead of keeping old bundles
        // under the new version.
        index_ = Index{};
        SaveIndex();
    }
    engine::PlayerPrefs::SetString("AppVersion", version);
    engine::PlayerPrefs::Save();
    CheckIndex();
    return index_.Completed;
}

void AssetsPreloader::Cancel() {
    // Steps waiting at a co_await compare this number when they resume and return without calling
    // back.
    ++generation_;
    SetState(State::Idle);
}

void AssetsPreloader::SetState(State s) {
    if (state_ == s) return;
    state_ = s;
    OnStateChanged.Raise(s);
}

bool AssetsPreloader::Indexed(const std::string& name) const {
    const auto& names = index_.LoadedBundles;
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AssetsPreloader::Load(SizeCallback onSizeRetrieved, ProgressCallback onProgress, CompleteCallback onComplete,
                           ErrorCallback onError) {
    engine::services::Analytics::NewDesignEvent("BundlesDownloadStarted", {}, {});
    // Shared, because the callbacks must outlast this call and serve repeated passes.
    auto cb = std::make_shared<Callbacks>(
        Callbacks{std::move(onSizeRetrieved), std::move(onProgress), std::move(onComplete), std::move(onError)});
    ++generation_;
    RequestList(std::move(cb));
}

void AssetsPreloader::RequestList(std::shared_ptr<Callbacks> cb) {
    SetState(State::FetchingList);
    std::weak_ptr<AssetsPreloader> weak = weak_from_this();
    if (weak.expired()) {
        engine::Debug::LogError("AssetsPreloader must be owned by a shared_ptr to load");
        return;
    }
    const std::uint64_t gen = generation_;
    filesProvider_->GetFiles([weak, gen, cb](std::optional<Files> files) {
        auto self = weak.lock();
        // A list that arrives after Cancel or a newer Load is dropped.
        if (!self || self->generation_ != gen) return;
        if (!self->runner_(self->DownloadFilesFromServer(std::move(files), cb)))
            engine::Debug::LogError("AssetsPreloader: no routine host; the download did not start");
    });
}

engine::Routine AssetsPreloader::Countdown(std::string error, std::shared_ptr<Callbacks> cb) {
    SetState(State::RetryCountdown);
    const std::uint64_t gen = generation_;
    // Each number follows a wait of one second. Starting from 3, onError would get the text with
    // 3, 2 and 1, and the caller goes on right after the 1.
    for (int n = RetryCountdownSeconds; n >= 1; --n) {
        co_await engine::WaitSeconds{1.f};
        if (generation_ != gen) co_return;
        if (cb->onError) cb->onError(error + " ... " + std::to_string(n));
    }
}

engine::Routine AssetsPreloader::DownloadFilesFromServer(std::optional<Files> allFiles, std::shared_ptr<Callbacks> cb) {
    // The coroutine uses this object after its suspensions, so it holds a reference itself until
    // it ends.
    const auto keepAlive = shared_from_this();
    const std::uint64_t gen = generation_;
    ++passes_;

    if (!allFiles) {
        // No list: say so, count down and ask again, so that the start-up does not stay stuck.
        lastError_ = UnknownServerError;
        if (cb->onError) cb->onError(lastError_);
        co_await Countdown(lastError_, cb);
        // RequestList keeps the generation, so a retry belongs to the same Load and a Cancel still
        // stops it.
        if (generation_ == gen) RequestList(cb);
        co_return;
    }

    std::int64_t toDownload = 0;
    std::int64_t downloaded = 0;
    // Filtered below, while allFiles stays whole for the pass that follows a failed download.
    Files files = *allFiles;

    // Files no longer listed leave the folder and the index.
    auto& names = index_.LoadedBundles;
    for (std::size_t i = names.size(); i-- > 0;) {
        const bool listed =
            std::any_of(files.begin(), files.end(), [&](const BundleFile& f) { return f.ObjectName() == names[i]; });
        if (listed) continue;
        engine::files::Remove(PathOf(names[i]));
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // What is still missing; a name listed twice is fetched once.
    bool tooLarge = false;
    // Backwards, so an erase does not shift entries still to visit, and the first of repeated
    // entries stays: in A, B, A the last A finds its name earlier in the list and goes.
    for (std::size_t i = files.size(); i-- > 0;) {
        const std::string name = files[i].ObjectName();
        const bool repeated =
            !name.empty() && std::any_of(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(i),
                                         [&](const BundleFile& f) { return f.ObjectName() == name; });
        if ((!name.empty() && Indexed(name)) || repeated) {
            files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const std::int64_t length = std::max<std::int64_t>(0, files[i].Length);
        // With a limit of 100 and 80 already counted, a length of 30 exceeds the remaining 20, so
        // it is not added.
        if (length > maxTotalBytes - toDownload)
            tooLarge = true;  // also before the sum could overflow
        else
            toDownload += length;
    }
    if (tooLarge) {
        lastError_ = "The bundle list asks for more than " + std::to_string(maxTotalBytes) + " bytes";
        engine::Debug::LogError("AssetsPreloader: " + lastError_);
        if (cb->onError) cb->onError(lastError_);
        co_await Countdown(lastError_, cb);
        if (generation_ == gen) RequestList(cb);
        co_return;
    }
    bytesToDownload_ = toDownload;
    bytesDownloaded_ = 0;
    lastError_.clear();

    SetState(State::Measuring);
    co_await engine::WaitForEndOfFrame{};
    if (generation_ != gen) co_return;
    if (cb->onSizeRetrieved) cb->onSizeRetrieved(toDownload);
    co_await engine::WaitForEndOfFrame{};
    if (generation_ != gen) co_return;
    SetState(State::Downloading);
    RemoveDeadTransfers(partialFolder_);

    for (const BundleFile& file : files) {
        const std::string name = file.ObjectName();
        if (name.empty() || file.Length <= 0) continue;
        engine::Debug::Log("Downloading " + name + "(" + std::to_string(file.Length) + ")");
        currentFile_ = name;
        engine::net::RequestOptions options;
        // The file scheme is allowed just for addresses the provider recognises as its own local
        // files.
        options.allowFileScheme = filesProvider_->IsOwnLocalFile(file.Url);
        options.expectedFileBytes = file.Length;
        // Named for this process and transfer: two runs on one data folder (or a restarted transfer whose
        // aborted one is still closing) never write, or measure, each other's file.
        static std::atomic<unsigned> transfers{0};
        const std::string partial =
            partialFolder_ + "/" + name + "." + std::to_string(::getpid()) + "_" + std::to_string(transfers++);
        auto request = engine::net::HttpRequest::Download(file.Url, partial, options);
        request->Send();
        float lastProgress = 0;
        while (true) {
            co_await engine::WaitForEndOfFrame{};
            if (generation_ != gen) co_return;  // the request aborts and removes its file
            if (request->isDone()) break;
            const float progress = request->downloadProgress();
            if (progress != lastProgress) {
                lastProgress = progress;
                // With 100 bytes from earlier files, a length of 200 and progress 0.25, this gives
                // 150.
                bytesDownloaded_ = downloaded + static_cast<std::int64_t>(progress * static_cast<float>(file.Length));
                if (cb->onProgress) cb->onProgress(bytesDownloaded_);
            }
        }

        std::string error;
        if (request->result() != engine::net::RequestResult::Success) {
            error = request->error();
            if (error.empty()) error = "Download failed";
        } else if (const std::int64_t size = engine::files::Size(partial); size != file.Length) {
            error = "Size mismatch: " + std::to_string(size) + " bytes received, " + std::to_string(file.Length) +
                    " announced";
        } else {
            std::error_code ec;
            // The rename comes last, after the transfer's result and the size have been checked,
            // because a file under its bundle name is taken as complete from then on.
            fs::rename(partial, PathOf(name), ec);
            if (ec) error = "Cannot store the downloaded file: " + ec.message();
        }
        // Let go before the error path, which would otherwise keep it through the countdown.
        request.reset();

        if (error.empty()) {
            downloaded += file.Length;
            bytesDownloaded_ = downloaded;
            index_.LoadedBundles.push_back(name);
            index_.Completed = false;
            // Saved after each stored file, so a run that is stopped midway need not fetch the
            // earlier ones again.
            SaveIndex();
            continue;
        }

        engine::files::Remove(partial);
        index_.Completed = false;
        SaveIndex();
        engine::Debug::LogError("Failed to download " + name + ": " + error);
        lastError_ = error;
        if (cb->onError) cb->onError(error);
        co_await Countdown(error, cb);
        if (generation_ != gen) co_return;
        // Starts over with the same unfiltered list; indexed files drop out at the top. If the
        // second of files of 10, 20 and 30 bytes fails, the next pass reports 50 to
        // onSizeRetrieved and counts progress from 0.
        if (!runner_(DownloadFilesFromServer(std::move(allFiles), cb)))
            engine::Debug::LogError("AssetsPreloader: no routine host; the download did not restart");
        co_return;
    }

    currentFile_.clear();
    // With nothing missing this is 0 == 0, so the pass completes. An entry with a length but no
    // name is counted and not fetched, which leaves Completed false.
    index_.Completed = downloaded == toDownload;
    SaveIndex();
    InstancesManager::UnloadResources();
    engine::services::Analytics::NewDesignEvent("BundlesDownloadFinished", {},
                                                {{"Complete", index_.Completed ? "True" : "False"}});
    SetState(State::Finished);
    // Comes after index and state are settled, so the callback sees the outcome of the pass.
    if (cb->onComplete) cb->onComplete(index_.Completed);
}

}  // namespace AssetBundlesProvider

QM_SERIALIZABLE(AssetBundlesProvider::AssetsPreloader::Index, "AssetBundlesProvider.AssetsPreloader+Index, Quillmere");
