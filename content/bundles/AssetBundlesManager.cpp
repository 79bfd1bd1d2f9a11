/*
 * Starts asset loads by name through the current store and follows them while they are in flight.
 * A load adds to a count for its name, which its completion takes off again, and a storage failure
 * may open one message box at a time. Preloading sits on top: Preload skips names already listed
 * or cached, Load keeps the number of running preloads within a limit, and OnPreloadCompleted
 * retries or goes on to a waiting name and gives the asset back. Callbacks hold the manager
 * weakly, so one that arrives after it is gone does nothing.
 */
#include "content/bundles/AssetBundlesManager.h"

#include <algorithm>
#include <thread>

#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"

namespace {
std::shared_ptr<AssetBundlesManager>& InstanceSlot() {
    static std::shared_ptr<AssetBundlesManager> instance;
    return instance;
}
AssetBundlesManager::MessageBoxOpener& Opener() {
    static AssetBundlesManager::MessageBoxOpener opener;
    return opener;
}
}  // namespace

float AssetBundlesManager::OpRefContainer::Progress() const {
    return engine::IsValid(AsyncOperationHandle) ? AsyncOperationHandle->PercentComplete() : 0.f;
}

void AssetBundlesManager::OpRefContainer::Release() {
    if (engine::IsValid(AsyncOperationHandle)) engine::Addressables::Store().Release(AsyncOperationHandle);
}

void AssetBundlesManager::SetMessageBoxOpener(MessageBoxOpener opener) { Opener() = std::move(opener); }

AssetBundlesManager& AssetBundlesManager::Instance() {
    auto& slot = InstanceSlot();
    // Must be owned by a shared_ptr: the callbacks start from weak_from_this, which is empty for
    // an object made any other way, and completions would then be ignored.
    if (!slot) slot = std::make_shared<AssetBundlesManager>();
    return *slot;
}

void AssetBundlesManager::ResetForTests() { InstanceSlot().reset(); }

AssetBundlesManager::AssetBundlesManager() {
    const int cpus = static_cast<int>(std::thread::hardware_concurrency());
    // Eight hardware threads allow 4 preloads at once. One thread, or 0 when the count is unknown,
    // gives 0 after halving and is raised to 1.
    queueLength_ = UsePrefetching ? std::max(1, cpus / 2) : 1;
}

void AssetBundlesManager::Init(bool firstStartAfterUpdate) {
    if (firstStartAfterUpdate) engine::Addressables::Store().ClearCache();
}

engine::AsyncOperationHandle AssetBundlesManager::LoadAsset(const std::string& assetName, engine::AssetType type) {
    engine::Debug::Log("Loading asset: " + assetName);
    engine::AsyncOperationHandle handle = engine::Addressables::Store().LoadAssetAsync(assetName, type);
    if (!handle) return handle;
    // The entry must exist before OnCompleted is called, as an operation already done calls back
    // at once and takes its count off. Two overlapping loads of a name count 1, 2, 1, 0, and the
    // entry goes at 0; its handle stays that of the first load.
    auto it = currentLoadingOperations_.find(assetName);
    if (it != currentLoadingOperations_.end()) ++it->second.RefCounter;
    else currentLoadingOperations_[assetName] = OpRefContainer{1, handle};
    std::weak_ptr<AssetBundlesManager> weak = weak_from_this();
    handle->OnCompleted([weak, assetName](engine::AssetOperation& op) {
        if (auto self = weak.lock()) self->OnLoadCompleted(assetName, op);
    });
    return handle;
}

void AssetBundlesManager::OnLoadCompleted(const std::string& name, engine::AssetOperation& op) {
    engine::Debug::Log(std::string("Loading asset complete(") + engine::StatusName(op.Status()) + "): " + name);
    if (auto it = currentLoadingOperations_.find(name); it != currentLoadingOperations_.end()) {
        if (--it->second.RefCounter < 1) currentLoadingOperations_.erase(it);
    }
    const auto& error = op.OperationException();
    if (op.Status() != engine::AsyncOperationStatus::Failed || !error || !error->io || diskFullMessage_) return;
    if (!Opener()) {
        engine::Debug::LogError("Storage failure while loading " + name + ": " + error->message);
        return;
    }
    const std::uint64_t box = ++diskFullBox_;
    // Set before the opener runs, so a load that fails meanwhile, or a box destroyed before the
    // opener returns, finds the flag already up.
    diskFullMessage_ = true;
    std::weak_ptr<AssetBundlesManager> weak = weak_from_this();
    const bool opened = Opener()(error->message, [weak, box] {
        auto self = weak.lock();
        if (self && self->diskFullBox_ == box) self->diskFullMessage_ = false;
    });
    if (!opened && diskFullBox_ == box) diskFullMessage_ = false;
}

void AssetBundlesManager::Release(const engine::AsyncOperationHandle& handle) {
    if (!engine::IsValid(handle)) return;
    engine::Debug::Log("Releasing asset:" + handle->DebugName());
    engine::Addressables::Store().Release(handle);
}

void AssetBundlesManager::GetDownloadSize(const std::string& assetName, std::function<void(std::int64_t)> onComplete) {
    engine::Addressables::Store().GetDownloadSizeAsync(assetName, [onComplete = std::move(onComplete)](std::int64_t size) {
        if (onComplete) onComplete(size);
    });
}

void AssetBundlesManager::IsCached(const std::string& assetName, std::function<void(const std::string&, bool)> onComplete) {
    auto answer = [onComplete](const std::string& name, bool cached) {
        if (!onComplete) return;
        try {
            onComplete(name, cached);
        } catch (...) {
            // A caller's failure stays with the caller.
        }
    };
    if (currentLoadingOperations_.count(assetName)) {
        answer(assetName, false);
        return;
    }
    // A size of 0 means nothing is left to fetch. kUnknownSize is -1, so an unknown asset counts
    // as not cached.
    GetDownloadSize(assetName, [answer, assetName](std::int64_t size) { answer(assetName, size == 0); });
}

float AssetBundlesManager::GetLoadingProgress(const std::string& assetName) const {
    auto it = currentLoadingOperations_.find(assetName);
    return it == currentLoadingOperations_.end() ? 0.f : it->second.Progress();
}

int AssetBundlesManager::RefCount(const std::string& assetName) const {
    auto it = currentLoadingOperations_.find(assetName);
    return it == currentLoadingOperations_.end() ? 0 : it->second.RefCounter;
}

void AssetBundlesManager::Preload(const std::string& assetName) {
    if (std::find(inPreload.begin(), inPreload.end(), assetName) != inPreload.end()) return;
    // Listed before the question is asked: the bundle store answers during the call, and a cached
    // name must already be there to be removed.
    inPreload.push_back(assetName);
    std::weak_ptr<AssetBundlesManager> weak = weak_from_this();
    IsCached(assetName, [weak](const std::string& name, bool cached) {
        auto self = weak.lock();
        if (!self) return;
        if (cached) {
            auto& names = self->inPreload;
            names.erase(std::remove(names.begin(), names.end(), name), names.end());
            return;
        }
        self->Load(name);
    });
}

void AssetBundlesManager::Load(const std::string& name) {
    if (loadingQueue_ >= queueLength_) {
        waitingForLoad_.push_back(name);
        return;
    }
    engine::AsyncOperationHandle handle = LoadAsset(name, engine::AssetType::Template);
    // Counted before the callback is attached, since a finished operation would run
    // OnPreloadCompleted right here and take the slot back.
    ++loadingQueue_;
    std::weak_ptr<AssetBundlesManager> weak = weak_from_this();
    // A null handle is treated as a failed load, so the name is tried again later.
    if (!handle) return OnPreloadCompleted(name, handle);
    // Held weakly: the operation keeps this callback until it completes.
    std::weak_ptr<engine::AssetOperation> op = handle;
    handle->OnCompleted([weak, name, op](engine::AssetOperation&) {
        if (auto self = weak.lock()) self->OnPreloadCompleted(name, op.lock());
    });
}

void AssetBundlesManager::OnPreloadCompleted(const std::string& name, const engine::AsyncOperationHandle& handle) {
    loadingQueue_ = std::max(0, loadingQueue_ - 1);
    const bool ok = engine::IsValid(handle) && handle->Status() == engine::AsyncOperationStatus::Succeeded;
    if (!ok) {
        std::weak_ptr<AssetBundlesManager> weak = weak_from_this();
        // The name stays in inPreload while it waits, so Preload ignores repeats. The retry goes
        // back through Load and so keeps to the limit; were it cancelled with other tweens, the
        // name would stay listed with nothing to load it.
        engine::TweenEngine::delayedCall(PreloadRetrySeconds, [weak, name] {
            if (auto self = weak.lock()) self->Load(name);
        }).setSurviveCancelAll();
    } else {
        auto& names = inPreload;
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
        if (!waitingForLoad_.empty()) {
            // Copied, because erase would leave a reference to the front element invalid.
            const std::string next = waitingForLoad_.front();
            waitingForLoad_.erase(waitingForLoad_.begin());
            Load(next);
        }
    }
    // A preload only leaves the data in the engine's cache.
    Release(handle);
}
