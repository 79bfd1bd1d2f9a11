#pragma once
// The one place through which the game loads content-bundle assets by name: starts the loads, counts the
// requests of each name in flight, reports a storage failure with one message box, answers whether an asset
// is cached, and warms the cache with a bounded background preload.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/bundles/AddressableAssets.h"

class AssetBundlesManager : public std::enable_shared_from_this<AssetBundlesManager> {
public:
    // Several loads may run at once; the product's settings tune it to the device before the loader is made.
    static inline bool UsePrefetching = true;
    struct OpRefContainer {
        int RefCounter = 1;
        engine::AsyncOperationHandle AsyncOperationHandle;
        float Progress() const;
        void Release();
    };

    // Opens a message box without a parent showing the text id; calls `onDestroyed` once when the box is
    // destroyed. False when no box could be opened. The window framework installs it.
    using MessageBoxOpener = std::function<bool(const std::string& textId, std::function<void()> onDestroyed)>;
    static void SetMessageBoxOpener(MessageBoxOpener opener);

    static AssetBundlesManager& Instance();
    static void ResetForTests();

    AssetBundlesManager();

    // True: forget the engine's cache of downloaded bundles (first start after an update).
    void Init(bool firstStartAfterUpdate);
    // Every call starts its own load; the caller owns the handle and gives it back with Release.
    engine::AsyncOperationHandle LoadAsset(const std::string& assetName, engine::AssetType type = engine::AssetType::Template);
    void Release(const engine::AsyncOperationHandle& handle);
    void GetDownloadSize(const std::string& assetName, std::function<void(std::int64_t)> onComplete);
    void IsCached(const std::string& assetName, std::function<void(const std::string&, bool)> onComplete);
    float GetLoadingProgress(const std::string& assetName) const;
    void Preload(const std::string& assetName);

    // Names being preloaded, which Preload skips; a name leaves once its asset is cached.
    std::vector<std::string> inPreload;

    int RefCount(const std::string& assetName) const;
    int LoadingQueue() const { return loadingQueue_; }
    const std::vector<std::string>& WaitingForLoad() const { return waitingForLoad_; }
    int QueueLength() const { return queueLength_; }
    void SetQueueLength(int n) { queueLength_ = n < 1 ? 1 : n; }
    bool DiskFullMessageOpen() const { return diskFullMessage_; }

    static constexpr float PreloadRetrySeconds = 10.f;

private:
    void OnLoadCompleted(const std::string& name, engine::AssetOperation& op);
    void Load(const std::string& name);
    void OnPreloadCompleted(const std::string& name, const engine::AsyncOperationHandle& handle);

    std::map<std::string, OpRefContainer> currentLoadingOperations_;
    bool diskFullMessage_ = false;
    std::uint64_t diskFullBox_ = 0;  // which box is open, so a late callback of an older one is ignored
    int loadingQueue_ = 0;
    std::vector<std::string> waitingForLoad_;
    int queueLength_ = 1;
};
