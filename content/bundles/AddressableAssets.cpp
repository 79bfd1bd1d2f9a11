/*
 * Finds assets by name in bundle folders and zip files and hands them over through an operation
 * object that callers watch. LoadAssetAsync starts the read on a worker thread with a copy of the
 * store's settings; a check repeated through the tween engine then takes the finished bytes,
 * parses a template if one was asked for, and settles the operation. Settling stores the outcome
 * first and runs the callbacks after it. A failure is marked as a storage fault or a missing
 * asset, so callers can treat the two differently. The process-wide store sits in a replaceable
 * slot.
 */
#include "content/bundles/AddressableAssets.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <system_error>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Threads.h"
#include "platform/tween/TweenEngine.h"

namespace engine {

namespace fs = std::filesystem;

const char* StatusName(AsyncOperationStatus status) {
    switch (status) {
        case AsyncOperationStatus::Succeeded:
            return "Succeeded";
        case AsyncOperationStatus::Failed:
            return "Failed";
        default:
            return "None";
    }
}

// With an operation already settled the callback runs inside this call, so callers must have their
// own state ready before they register.
void AssetOperation::OnCompleted(std::function<void(AssetOperation&)> callback) {
    if (!callback) return;
    if (IsDone())
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

// The first outcome wins: a second Succeed or Fail returns at once. Result and status are stored
// before Finish, so callbacks can read both.
void AssetOperation::Succeed(std::shared_ptr<const Template> tpl, std::string text) {
    if (IsDone()) return;
    template_ = std::move(tpl);
    text_ = std::move(text);
    status_ = AsyncOperationStatus::Succeeded;
    Finish();
}

void AssetOperation::Fail(AssetLoadError error) {
    if (IsDone()) return;
    error_ = std::move(error);
    status_ = AsyncOperationStatus::Failed;
    Finish();
}

void AssetOperation::Finish() {
    percent_ = 1;
    // Moved to a local first, so nothing a callback does to callbacks_ disturbs the loop, and what
    // the callbacks captured is freed when this returns.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb(*this);
}

// Status, error and waiting callbacks stay. An operation invalidated while in flight still settles
// and calls back, but IsValid is then false.
void AssetOperation::Invalidate() {
    valid_ = false;
    template_.reset();
    text_.clear();
}

// ---- the bundle store

namespace {

// Tried in this order inside one bundle before the next bundle is looked at, so a/b.bytes in the
// first bundle wins over a plain a/b in the second.
const char* const kSuffixes[] = {"", ".json", ".txt", ".bytes"};

// Looks for the local file header that opens a zip with entries. A file shorter than four bytes,
// or one that cannot be opened, leaves a short count and gives false.
bool IsZip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {0};
    in.read(magic, 4);
    return in.gcount() == 4 && std::memcmp(magic, "PK\x03\x04", 4) == 0;
}

// Reads an entry of a zip bundle; nullopt when it has no such entry, or with `error` when unreadable. The
// entry's declared size is not trusted: the bytes grow as they are really read, up to `ceiling`.
std::optional<std::string> ReadZipEntry(const std::string& archive, const std::string& entry, std::int64_t ceiling,
                                        AssetLoadError& error) {
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = {std::string("Cannot open bundle: ") + zip_error_strerror(&ze), true};
        zip_error_fini(&ze);
        return std::nullopt;
    }
    std::optional<std::string> out;
    zip_stat_t st;
    zip_stat_init(&st);
    // A negative index means no such entry: error stays empty, which tells Read to go on with the
    // next suffix.
    const zip_int64_t idx = zip_name_locate(z, entry.c_str(), 0);
    if (idx >= 0 && zip_stat_index(z, static_cast<zip_uint64_t>(idx), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        if (st.size > static_cast<zip_uint64_t>(ceiling)) {
            error = {"Bundle entry " + entry + " is larger than " + std::to_string(ceiling) + " bytes", true};
        } else if (zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(idx), 0)) {
            // Reserve no more than the archive's own size; the rest grows only as bytes really arrive.
            const std::int64_t archiveSize = files::Size(archive);
            std::string data;
            data.reserve(static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(st.size), std::max<std::int64_t>(archiveSize, 0))));
            char chunk[64 * 1024];
            zip_int64_t n = 0;
            while ((n = zip_fread(f, chunk, sizeof chunk)) > 0) {
                // A chunk that would pass the declared size is not appended, so data stays within
                // st.size, which was checked against the ceiling above.
                if (static_cast<std::int64_t>(data.size()) + n > static_cast<std::int64_t>(st.size)) break;
                data.append(chunk, static_cast<std::size_t>(n));
            }
            // libzip checks the CRC when the entry has been read to its end, so damaged data shows
            // up as a negative n even when its length is right.
            if (n < 0)
                error = {std::string("Cannot read bundle entry: ") + zip_file_strerror(f), true};
            else if (data.size() != st.size)
                error = {"Bundle entry " + entry + " does not have its declared size", true};
            else
                out = std::move(data);
            zip_fclose(f);
        } else {
            error = {std::string("Cannot read bundle entry: ") + zip_strerror(z), true};
        }
    }
    zip_discard(z);
    return out;
}

}  // namespace

BundleAssetStore::BundleAssetStore(std::string folder) : folder_(std::move(folder)) {}

std::string BundleAssetStore::Folder() const {
    return folder_.empty() ? Paths::PersistentDataPath() + "/Bundles" : folder_;
}

// Walks the parts between slashes. For "a/" the first part is "a" and start becomes 2, equal to
// the size, so one more round sees an empty part and refuses the name; this is why the loop
// condition is <= and not <.
bool BundleAssetStore::IsSafeAssetName(const std::string& name) {
    if (name.empty() || name.size() > 512 || name.front() == '/') return false;
    // Read as unsigned, so bytes of 0x80 and above, as in UTF-8 names, pass instead of turning
    // negative and failing the first test.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::string> BundleAssetStore::Bundles(AssetLoadError& error) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        // Hidden names and the index are no bundles: in the default folder the downloader keeps
        // unfinished transfers in .partial and its list in index.
        if (leaf.empty() || leaf.front() == '.' || leaf == "index") continue;
        out.push_back(it->path().string());
    }
    // A folder that does not exist yet counts as holding no bundles. After other errors the names
    // found so far are still returned.
    if (ec && ec != std::errc::no_such_file_or_directory) error = {"Cannot list the bundles: " + ec.message(), true};
    // Directory order is unspecified; sorting makes the choice between bundles with the same asset
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> BundleAssetStore::Read(const std::string& name, AssetLoadError& error) {
    if (!IsSafeAssetName(name)) {
        error = {"Invalid asset name", false};
        return std::nullopt;
    }
    // An unreadable bundle is passed over: the asset may be in another. When it is found nowhere, the
    // storage failure is what the caller hears, since the asset may sit in the unreadable bundle.
    AssetLoadError storage;
    for (const std::string& bundle : Bundles(storage)) {
        std::error_code ec;
        const bool folder = fs::is_directory(bundle, ec);
        if (!folder && !IsZip(bundle)) continue;
        for (const char* suffix : kSuffixes) {
            const std::string entry = name + suffix;
            if (folder) {
                const std::string path = bundle + "/" + entry;
                if (!fs::is_regular_file(path, ec)) continue;
                if (auto text = files::ReadAll(path)) return text;
                if (storage.message.empty()) storage = {"Cannot read " + entry, true};
                continue;
            }
            AssetLoadError zipError;
            if (auto text = ReadZipEntry(bundle, entry, maxAssetBytes, zipError)) return text;
            if (!zipError.message.empty()) {
                if (storage.message.empty()) storage = zipError;
                Debug::LogError(fs::path(bundle).filename().string() + ": " + zipError.message);
                break;
            }
        }
    }
    // io is true just for a storage failure; AssetBundlesManager opens its message box on that
    // flag and opens none for a missing asset.
    error = storage.message.empty() ? AssetLoadError{"Asset not found in the bundles: " + name, false} : storage;
    return std::nullopt;
}

namespace {
struct ReadResult {
    std::optional<std::string> bytes;
    AssetLoadError error;
};

// Checks once a frame whether the worker has read the bytes; the operation settles on the main thread. The
// checks survive the cancelling of tweens.
// The worker hands its ticket back an instant before its result is stored: a read whose ticket is gone is
// done, and is taken in this frame, as a host that waited for the ticket expects.
void DeliverWhenRead(AsyncOperationHandle op, AssetType type, std::shared_future<ReadResult> read,
                     std::weak_ptr<engine::BackgroundWork::Ticket> ticket) {
    TweenEngine::delayedCall(
        [op, type, read, ticket]() mutable {
            // A read still going is scheduled again with the same captures; wait_for with zero
            // seconds polls without holding up the frame.
            if (!ticket.expired() && read.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return DeliverWhenRead(std::move(op), type, std::move(read), std::move(ticket));
            ReadResult r = read.get();
            if (!r.bytes) return op->Fail(r.error);
            if (type == AssetType::Text) return op->Succeed(nullptr, std::move(*r.bytes));
            auto tpl = Resources::ParseTemplate(*r.bytes, "bundle asset " + op->DebugName());
            if (!tpl) return op->Fail({"Not a template: " + op->DebugName(), false});
            op->Succeed(std::move(tpl), "");
        },
        1)
        .setSurviveCancelAll();
}
}  // namespace

AsyncOperationHandle BundleAssetStore::LoadAssetAsync(const std::string& name, AssetType type) {
    auto op = std::make_shared<AssetOperation>(name, type);
    // The read and unzip run on a worker; the result arrives in a later frame.
    BundleAssetStore reader(Folder());
    // The worker gets its own store, with the folder already resolved and this limit copied, so it
    // depends on neither this object's fields nor its lifetime.
    reader.maxAssetBytes = maxAssetBytes;
    auto ticket = std::make_shared<engine::BackgroundWork::Ticket>();
    std::shared_future<ReadResult> read = std::async(std::launch::async, [reader, name, ticket]() mutable {
                                              ReadResult r;
                                              r.bytes = reader.Read(name, r.error);
                                              ticket.reset();
                                              return r;
                                          }).share();
    {
        std::lock_guard lock(*pendingMutex_);
        std::erase_if(pending_, [](const std::shared_future<void>& f) {
            return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        pending_.push_back(std::async(std::launch::deferred, [read] { read.wait(); }).share());
    }
    DeliverWhenRead(op, type, read, ticket);
    return op;
}

void BundleAssetStore::WaitForPendingReads() {
    std::vector<std::shared_future<void>> pending;
    {
        std::lock_guard lock(*pendingMutex_);
        // Taken out under the lock and waited for outside it, so a load started on another thread
        // is not held up by slow reads.
        pending.swap(pending_);
    }
    for (auto& f : pending) f.wait();
}

// Reads the whole asset on the calling thread to learn whether it can be had, so onKnown runs
// before this returns.
void BundleAssetStore::GetDownloadSizeAsync(const std::string& name, std::function<void(std::int64_t)> onKnown) {
    AssetLoadError error;
    if (!Read(name, error)) {
        Debug::LogError("Download size unknown for " + name + ": " + error.message);
        if (onKnown) onKnown(kUnknownSize);
        return;
    }
    // Everything in the folder is on the device already.
    if (onKnown) onKnown(0);
}

// ---- the facility

namespace {
std::shared_ptr<IAssetStore>& StoreSlot() {
    static std::shared_ptr<IAssetStore> store = std::make_shared<BundleAssetStore>();
    return store;
}
}  // namespace

IAssetStore& Addressables::Store() { return *StoreSlot(); }

void Addressables::SetStore(std::shared_ptr<IAssetStore> store) {
    StoreSlot() = store ? std::move(store) : std::make_shared<BundleAssetStore>();
}

}  // namespace engine
