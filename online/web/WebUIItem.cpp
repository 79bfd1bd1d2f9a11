/*
 * Turns the address of a web description into a live object tree, with a versioned copy on disk.
 * Init sets dataURL first, because the download, the cache place, the error texts and the tree's
 * location path are all derived from it. The description then goes through InitCache, which
 * settles on the cached or the downloaded one, and Generate builds the tree under the item's
 * object. Readiness can be noticed by the tree's callback or by Generate itself; both lead to
 * OnReadyCallback, which lets tree_ go before it raises OnReady.
 */
#include "WebUIItem.h"

#include <openssl/evp.h>

#include <filesystem>
#include <system_error>

#include "core/save/Serialization.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/net/HttpRequest.h"

namespace {

// Writes the first 8 bytes of the digest as two lowercase hex digits each, high half first: byte
// 0x3c becomes "3c".
std::string WebItemAddressHash(const std::string& url) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(url.data(), url.size(), md, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < 8 && i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

// The last path segment of an address, without its query or fragment.
std::string WebItemFileName(const std::string& url) {
    // The query is cut off before the slash is searched, so a slash inside it does not count:
    // "x/y/item.json?p=a/b" gives "item.json". An address ending in a slash gives an empty name.
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name becomes part of a path on the device, so anything that could lead to another folder is
// refused. Reading the characters as unsigned keeps UTF-8 bytes from 0x80 up from counting as
// control characters.
bool WebItemSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

// Removes a cache folder, but only one that lies inside the cache root.
bool RemoveWebCacheFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are resolved first, so ".." parts and links are followed before the two are
    // compared.
    const fs::path root = fs::weakly_canonical(WebUIItem::CacheRoot(), ec);
    const fs::path target = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const auto rel = target.lexically_relative(root);
    // A folder "ab12" in the root gives the relative path "ab12" and passes. The root itself gives
    // ".", a place outside begins with "..", and paths with no common root give an empty one; all
    // of these are refused.
    if (rel.empty() || rel.is_absolute() || *rel.begin() == ".." || *rel.begin() == ".") {
        engine::Debug::LogError("WebUIItem: " + folder + " is not inside the web cache; nothing is deleted");
        return false;
    }
    fs::remove_all(target, ec);
    if (ec) engine::Debug::LogError("WebUIItem: the cache folder " + folder + " could not be removed: " + ec.message());
    return !ec;
}

}  // namespace

std::string WebUIItem::CacheRoot() { return engine::Paths::PersistentDataPath() + "/WebCache/"; }

// The hash covers the whole address, query included, while the file name does not. "item.json?v=1"
// and "item.json?v=2" therefore share a file name but get different folders.
WebUIItem::CachePlace WebUIItem::CachePlaceOf(const std::string& url) {
    const std::string name = WebItemFileName(url);
    if (!WebItemSafeName(name)) return {};
    const std::string folder = CacheRoot() + WebItemAddressHash(url) + "/";
    return {folder, folder + name};
}

std::unique_ptr<DynamicComponentFactory> WebUIItem::GetComponentFactory() {
    return std::make_unique<DynamicComponentFactory>();
}

// Both overloads name dataURL as the source in error messages, so it has to be set before they are
// called.
std::shared_ptr<WebUIItemDescription> WebUIItem::Deserialize(const engine::Bytes& bytes) {
    return WebUIItemDescription::FromBson(bytes, dataURL);
}

std::shared_ptr<WebUIItemDescription> WebUIItem::Deserialize(std::string_view text) {
    return WebUIItemDescription::FromJson(text, dataURL);
}

void WebUIItem::Init(const std::string& url) {
    dataURL = url;
    StartRoutine(Download());
}

// With a null generator InitCache changes nothing, and Generate then builds whatever description
// the item already had, if any.
void WebUIItem::Init(const std::string& url, std::shared_ptr<WebUIItemDescription> generator) {
    dataURL = url;
    InitCache(std::move(generator));
    Generate();
}

engine::Routine WebUIItem::Download() {
    auto request = engine::net::HttpRequest::Get(dataURL);
    request->Send();
    // The condition holds a bare pointer; the request stays owned by this routine until the reset
    // below.
    co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
    if (request->result() != engine::net::RequestResult::Success) {
        engine::Debug::LogError("WebUIItem: " + dataURL + " could not be downloaded: " + request->error());
        co_return;
    }
    const std::string text = request->text();
    request.reset();
    // The object is hidden while its tree is built. OnReadyCallback shows it again, and does so
    // only with a listener on OnReady.
    gameObject()->SetActive(false);
    if (auto downloaded = Deserialize(std::string_view(text))) {
        InitCache(std::move(downloaded));
        Generate();
    }
}

void WebUIItem::InitCache(std::shared_ptr<WebUIItemDescription> downloaded) {
    if (!downloaded) return;
    const CachePlace place = CachePlaceOf(dataURL);
    if (place.file.empty()) {
        engine::Debug::LogError("WebUIItem: " + dataURL + " names no file that can be cached; it is used uncached");
        cacheFolder.clear();
        SetDescription(std::move(downloaded));
        return;
    }
    cacheFolder = place.folder;
    const bool existed = engine::files::Exists(place.file);
    if (existed) {
        if (const auto bytes = engine::files::ReadAll(place.file)) {
            auto cached = Deserialize(engine::Bytes(std::string_view(*bytes)));
            // Equal versions keep the cached copy: cached 3 against downloaded 3 uses the cache,
            // against downloaded 4 it is replaced. A cached file that cannot be read or
            // deserialised is treated like an outdated one.
            if (cached && cached->Version >= downloaded->Version) {
                engine::Debug::Log("WebUIItem: " + dataURL + " uses its cached version " +
                                   std::to_string(cached->Version));
                SetDescription(std::move(cached));
                useCache = true;
                return;
            }
        }
        // The whole folder goes, not just the description, so pictures kept there for the old
        // version are not mixed with the new one.
        RemoveWebCacheFolder(place.folder);
    }
    std::string error;
    // A failed write is only logged; the downloaded description is used all the same.
    if (!engine::files::CreateDirectories(place.folder, &error) ||
        !Serialization::SerializeBSON(*downloaded, place.file))
        engine::Debug::LogError("WebUIItem: " + dataURL + " could not be cached in " + place.folder + " " + error);
    SetDescription(std::move(downloaded));
}

std::shared_ptr<DynamicGUIItemDescription> WebUIItem::Generate() {
    if (!description_ || !description_->GUIDescription) return nullptr;
    gameObject()->SetName(description_->Name);
    auto tree = description_->GUIDescription;
    const auto slash = dataURL.rfind('/');
    // The location path is the address up to and including its last slash: "x/y/item.json" gives
    // "x/y/".
    tree->SetLocationPath(slash == std::string::npos ? std::string() : dataURL.substr(0, slash + 1));
    tree->SetCachePath(cacheFolder);
    // Set before Create, because OnReadyCallback looks at tree_ and would ignore a callback that
    // came during the call.
    tree_ = tree;
    // The callback may come after the item is destroyed; the Ref then yields null and nothing is
    // called.
    const engine::Ref<WebUIItem> self(this);
    tree->Create(
        gameObject(),
        [self] {
            if (auto* item = self.Get()) item->OnReadyCallback();
        },
        useCache, asyncDownload, true);
    InitUIElements();
    // A tree whose records were all ready at once (labels, plain widgets) reports nothing of its own.
    if (tree->IsReady()) OnReadyCallback();
    return tree;
}

std::shared_ptr<DynamicGUIItemDescription> WebUIItem::Generate(std::string_view data) {
    SetDescription(Deserialize(data));
    return Generate();
}

// May be called repeatedly: it does nothing until the tree is ready and OnReady has a listener,
// and in that case keeps tree_ for a later call.
void WebUIItem::OnReadyCallback() {
    const auto tree = tree_;
    if (!tree || !tree->IsReady() || OnReady.Empty()) return;
    gameObject()->SetActive(true);
    // Cleared before the raise, so a second call during it finds no tree and OnReady is not raised
    // twice for one build. The local pointer keeps the tree alive until Dispose, and nothing of
    // the item is touched after the raise.
    tree_.reset();
    OnReady.Raise(this);
    tree->Dispose();
}

// Replaces only the tree of the description; Name and Version stay as they were, or at their
// defaults when the item had no description.
std::string WebUIItem::Serialize() {
    if (!description_) description_ = std::make_shared<WebUIItemDescription>();
    auto scanned = std::make_shared<DynamicGUIItemDescription>();
    scanned->Scan(gameObject(), *GetComponentFactory());
    description_->GUIDescription = std::move(scanned);
    return Serialization::Serialize(*description_);
}

QM_COMPONENT(WebUIItem, "WebUIItem");
