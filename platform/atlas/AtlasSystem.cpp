/*
 * Loads atlas assets from JSON wrapper resources and shares one live object per GUID. One
 * process-wide record holds the table, the current platform and weak references to loaded assets.
 * A load by name finds the entry's asset GUID in the table and goes on as a load by GUID: take the
 * live asset, else read and decode the wrapper, then let Adopt decide which copy is shared. The
 * asynchronous path moves only reading and decoding to a worker; the record has no lock, so
 * lookups and adoption stay on the main thread.
 */
#include "AtlasSystem.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <map>

#include "platform/base/Log.h"
#include "platform/base/Threads.h"
#include "platform/engine/resources/Resources.h"

namespace engine {
namespace {
struct TableState {
    std::shared_ptr<AtlasSystem> table;
    // Tells "not read yet" from "read and failed", so a bad table is parsed and logged once, not
    // on every access.
    bool tried = false;
    std::string currentPlatform;
    // Assets alive by wrapper GUID, so that every holder shares one object.
    std::map<std::string, std::weak_ptr<AtlasAsset>> assets;
};
// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
TableState& State() {
    static TableState s;
    return s;
}

std::string WrapperPath(const std::string& guid) { return "atlas/atlas_" + guid; }

// The table is read into this first; a failed read then leaves no half-filled AtlasSystem behind.
struct TableDoc {
    std::vector<AtlasAssetPlatform> assetPlatforms;
    std::vector<AtlasResourceTocEntry> allResourceEntries;
    static void Describe(Schema<TableDoc>& s) {
        s.Field("assetPlatforms", &TableDoc::assetPlatforms).Field("allResourceEntries", &TableDoc::allResourceEntries);
    }
};

std::shared_ptr<AtlasSystem> LoadTable() {
    auto text = Resources::LoadText("atlas/atlasSystem");
    if (!text) return nullptr;
    std::string error;
    TableDoc doc;
    // Seeds the built-in platforms (1x, 2x, 4x) before the fields are read over them.
    doc.assetPlatforms = AtlasSystem{}.assetPlatforms;
    // With exceptions off, bad text gives a discarded value, tested below, instead of a throw.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded())
        error = "not valid JSON";
    else
        serial::ReadFields(j, doc, &error);
    if (!error.empty()) {
        Debug::LogError("Atlas table atlas/atlasSystem: " + error);
        return nullptr;
    }
    auto t = std::make_shared<AtlasSystem>();
    t->assetPlatforms = std::move(doc.assetPlatforms);
    t->allResourceEntries = std::move(doc.allResourceEntries);
    return t;
}

// Reading and decoding a wrapper, on whichever thread runs it.
std::shared_ptr<AtlasAsset> ReadWrapperResource(const std::string& guid, bool& missing) {
    // Tells an absent wrapper, which is not logged here, from one that is present but bad.
    missing = false;
    const std::string path = WrapperPath(guid);
    auto text = Resources::LoadText(path);
    if (!text) {
        missing = true;
        return nullptr;
    }
    std::string error;
    auto asset = ReadAtlasWrapper(*text, error);
    if (!asset) Debug::LogError("Atlas resource " + path + ": " + error);
    return asset;
}
}  // namespace

std::shared_ptr<AtlasAsset> ReadAtlasWrapper(const std::string& text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto it = j.find("objectReference");
    if (it == j.end() || !it->is_object()) {
        error = "no objectReference";
        return nullptr;
    }
    const std::string type = it->value("type", "");
    // This branch also decodes the collection's pages, which is why the asynchronous load runs
    // this function on a worker.
    if (type == "AtlasSpriteCollectionData") return AtlasSpriteCollectionData::FromDescription(*it, error);
    if (type == "AtlasFontData") {
        auto f = std::make_shared<AtlasFontAsset>();
        f->name = it->value("name", "");
        f->collection = it->value("collection", "");
        f->size = it->value("size", 0);
        return f;
    }
    error = "unknown objectReference type '" + type + "'";
    return nullptr;
}

std::shared_ptr<AtlasSystem> AtlasSystem::inst() {
    auto& s = State();
    if (!s.table) {
        if (!s.tried) s.table = LoadTable();
        s.tried = true;
        // After a failed load the empty table, with its default platforms, is kept, so
        // inst_NoCreate returns it from then on too.
        if (!s.table) s.table = std::make_shared<AtlasSystem>();
    }
    return s.table;
}

// Gives null after a failed load only until inst() has put an empty table in place.
std::shared_ptr<AtlasSystem> AtlasSystem::inst_NoCreate() {
    auto& s = State();
    if (!s.table && !s.tried) {
        s.table = LoadTable();
        s.tried = true;
    }
    return s.table;
}

const std::string& AtlasSystem::CurrentPlatform() { return State().currentPlatform; }

void AtlasSystem::SetCurrentPlatform(const std::string& platform) {
    if (State().currentPlatform != platform) State().currentPlatform = platform;
}

const AtlasAssetPlatform* AtlasSystem::GetAssetPlatform(const std::string& name) {
    auto t = inst_NoCreate();
    if (!t) return nullptr;
    // The result points into the table's vector: it holds while the table lives and its platforms
    // are not changed.
    for (auto& p : t->assetPlatforms)
        if (p.name == name) return &p;
    return nullptr;
}

void AtlasSystem::Sort() {
    auto t = inst();
    // Sorting moves entries, so a pointer from FindEntry must not be kept across it. Entries with
    // equal GUIDs keep their order.
    std::stable_sort(t->allResourceEntries.begin(), t->allResourceEntries.end(),
                     [](const auto& a, const auto& b) { return a.resourceGUID < b.resourceGUID; });
}

const AtlasResourceTocEntry* AtlasSystem::FindEntry(const std::string& name) {
    auto t = inst();
    for (auto& e : t->allResourceEntries)
        if (e.assetName == name) return &e;
    return nullptr;
}

std::shared_ptr<AtlasAsset> AtlasSystem::Adopt(const std::string& guid, std::shared_ptr<AtlasAsset> fresh) {
    // A failed load leaves before the map is touched, so it adds no slot and disturbs no live
    // asset.
    if (!fresh) return nullptr;
    auto& slot = State().assets[guid];
    if (auto held = slot.lock()) return held;  // a load that finished first wins; this copy is dropped
    // The slot is weak: the caller's pointer keeps the asset alive, and once the last holder lets
    // go the next load reads it again.
    slot = fresh;
    return fresh;
}

std::shared_ptr<AtlasAsset> AtlasSystem::LoadAssetByGUID(const std::string& guid) {
    if (guid.empty()) return nullptr;
    // Uses find, not [], so that a mere lookup adds no slot; an expired one falls through to a
    // fresh read.
    if (auto it = State().assets.find(guid); it != State().assets.end())
        if (auto held = it->second.lock()) return held;
    bool missing = false;
    return Adopt(guid, ReadWrapperResource(guid, missing));
}

AtlasSystem::RoutineRunner& AtlasSystem::Runner() {
    // Empty until a host installs one; LoadResourceByGUIDAsync tests for that before calling it.
    static RoutineRunner runner;
    return runner;
}

namespace {
// The worker hands its ticket back an instant before its result is stored: a read whose ticket is gone is
// done, and is adopted in this frame, as a host that waited for the ticket expects.
Routine AsyncLoad(std::string guid, std::shared_future<std::shared_ptr<AtlasAsset>> pending,
                  std::weak_ptr<BackgroundWork::Ticket> ticket, AtlasSystem::OnComplete onComplete) {
    // The wait holds plain pointers: `pending` and `ticket` live in this frame until the routine ends.
    const auto* future = &pending;
    const auto* work = &ticket;
    co_await WaitUntil{[future, work] {
        return work->expired() || future->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }};
    // If the ticket went first, this blocks for the moment until the result is stored.
    auto asset = pending.get();
    if (!onComplete) co_return;
    onComplete(asset);
}
}  // namespace

void AtlasSystem::LoadResourceByGUIDAsync(const std::string& guid, OnComplete onComplete) {
    std::shared_future<std::shared_ptr<AtlasAsset>> pending;
    std::weak_ptr<engine::BackgroundWork::Ticket> work;
    auto held = State().assets.count(guid) ? State().assets[guid].lock() : nullptr;
    if (held || DecodeOnCaller) {
        bool missing = false;
        std::promise<std::shared_ptr<AtlasAsset>> ready;
        // The ready future holds a strong reference, so a live asset cannot expire before the
        // routine delivers it. `work` stays empty here and counts as expired, so the wait ends at
        // its first test.
        ready.set_value(held ? held : ReadWrapperResource(guid, missing));
        pending = ready.get_future().share();
    } else {
        auto ticket = std::make_shared<engine::BackgroundWork::Ticket>();
        work = ticket;
        // The async policy is required: a deferred task would start only at get(), and the
        // routine's wait would see neither a ready future nor an expired ticket.
        pending = std::async(std::launch::async, [guid, ticket]() mutable {
                      bool missing = false;
                      auto asset = ReadWrapperResource(guid, missing);
                      // The closure can live on in the future's shared state, so the ticket is
                      // released by hand; `mutable` allows it.
                      ticket.reset();
                      return asset;
                  }).share();
    }
    // The decoded asset is adopted on the main thread, where the table of live assets is kept.
    auto adopt = [guid, onComplete = std::move(onComplete)](std::shared_ptr<AtlasAsset> asset) {
        asset = Adopt(guid, std::move(asset));
        if (onComplete) onComplete(std::move(asset));
    };
    auto& runner = Runner();
    // Without a runner, or when it refuses the routine, `onComplete` gets null before this call
    // returns.
    if (!runner || !runner(AsyncLoad(guid, pending, work, adopt))) adopt(nullptr);
}

void AtlasSystem::LoadResourceByNameAsync(const std::string& name, OnComplete onComplete) {
    const AtlasResourceTocEntry* e = FindEntry(name);
    if (!e) return;
    LoadResourceByGUIDAsync(e->assetGUID, std::move(onComplete));
}

void AtlasSystem::ResetForTests() {
    auto& s = State();
    s.table.reset();
    s.tried = false;
    s.currentPlatform.clear();
    // Drops only weak references: assets still held live on, but loading their GUID again makes a
    // second object. Runner and DecodeOnCaller are kept.
    s.assets.clear();
}

}  // namespace engine

namespace engine {
namespace {
// Widget atlases find their backing collections through the table.
const bool g_resolverInstalled = [] {
    // Installed during static initialisation; the table itself is not read until a name is first
    // resolved. A resource that is not a sprite collection resolves to null.
    ui::UIAtlas::ResolveCollection() = [](const std::string& name) -> std::shared_ptr<ui::UIAtlasCollection> {
        return AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>(name);
    };
    return true;
}();
}  // namespace
}  // namespace engine
