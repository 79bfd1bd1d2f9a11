#pragma once
// The asset store behind loads by name: assets of the content bundles in the persistent "Bundles" folder.
// A bundle is a folder or a zip file there; the asset "a/b" is its entry "a/b", "a/b.json", "a/b.txt" or
// "a/b.bytes", taken from the first bundle in name order that has it. Loads complete in a later frame.
// Bundles are data: templates are built only from registered components, nothing in them is run.
//
// This is the engine's addressable-asset facility; it lives here beside its only client for now.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/resources/Resources.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };
enum class AssetType { Template, Text };

const char* StatusName(AsyncOperationStatus status);

// Why a load failed; `io` marks a storage failure (full disk, unreadable file) rather than a missing asset.
struct AssetLoadError {
    std::string message;
    bool io = false;
};

class AssetOperation {
public:
    AssetOperation(std::string name, AssetType type) : name_(std::move(name)), type_(type) {}

    const std::string& DebugName() const { return name_; }
    AssetType Type() const { return type_; }
    bool IsValid() const { return valid_; }
    bool IsDone() const { return status_ != AsyncOperationStatus::None; }
    AsyncOperationStatus Status() const { return status_; }
    float PercentComplete() const { return IsDone() ? 1.f : percent_; }
    const std::optional<AssetLoadError>& OperationException() const { return error_; }
    std::shared_ptr<const Template> TemplateResult() const { return template_; }
    const std::string& TextResult() const { return text_; }

    // Runs at completion, or during the call when already complete.
    void OnCompleted(std::function<void(AssetOperation&)> callback);

    // For stores: settle the operation and run its completion callbacks once.
    void Succeed(std::shared_ptr<const Template> tpl, std::string text);
    void Fail(AssetLoadError error);
    void SetPercent(float p) { percent_ = p; }
    // Drops the result; the handle is invalid from now on.
    void Invalidate();

private:
    void Finish();
    std::string name_;
    AssetType type_;
    bool valid_ = true;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    float percent_ = 0;
    std::optional<AssetLoadError> error_;
    std::shared_ptr<const Template> template_;
    std::string text_;
    std::vector<std::function<void(AssetOperation&)>> callbacks_;
};

using AsyncOperationHandle = std::shared_ptr<AssetOperation>;
inline bool IsValid(const AsyncOperationHandle& h) { return h && h->IsValid(); }

class IAssetStore {
public:
    static constexpr std::int64_t kUnknownSize = -1;
    virtual ~IAssetStore() = default;
    virtual AsyncOperationHandle LoadAssetAsync(const std::string& name, AssetType type) = 0;
    // Bytes still to download for the asset; kUnknownSize when the store cannot tell (the asset is unknown,
    // logged), so that a caller waiting on the answer goes on to its download, which then fails.
    virtual void GetDownloadSizeAsync(const std::string& name, std::function<void(std::int64_t)> onKnown) = 0;
    virtual void Release(const AsyncOperationHandle& handle) {
        if (handle) handle->Invalidate();
    }
    // Forgets what the store has cached of the downloaded bundles (their files stay).
    virtual void ClearCache() = 0;
};

class BundleAssetStore : public IAssetStore {
public:
    explicit BundleAssetStore(std::string folder = "");  // default: <persistent data>/Bundles
    AsyncOperationHandle LoadAssetAsync(const std::string& name, AssetType type) override;
    void GetDownloadSizeAsync(const std::string& name, std::function<void(std::int64_t)> onKnown) override;
    // Nothing is kept between loads but the files themselves.
    void ClearCache() override {}
    // Blocks until the reads started so far have ended (their results still arrive in a frame). For tests.
    void WaitForPendingReads();

    // An asset above this many bytes fails to load, whatever its bundle declares.
    std::int64_t maxAssetBytes = std::int64_t{64} << 20;

    // The bytes of an asset; none with `error` set when missing or unreadable.
    std::optional<std::string> Read(const std::string& name, AssetLoadError& error);
    // A name that stays inside a bundle: relative, no "." or ".." parts, no backslash, printable.
    static bool IsSafeAssetName(const std::string& name);

private:
    std::vector<std::string> Bundles(AssetLoadError& error) const;
    std::string Folder() const;
    std::string folder_;
    std::shared_ptr<std::mutex> pendingMutex_ = std::make_shared<std::mutex>();
    std::vector<std::shared_future<void>> pending_;
};

class Addressables {
public:
    static IAssetStore& Store();
    // Replaces the store (tests, tools); null restores the bundle store.
    static void SetStore(std::shared_ptr<IAssetStore> store);
};

}  // namespace engine
