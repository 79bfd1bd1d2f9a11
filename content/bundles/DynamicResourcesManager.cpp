/*
 * Keeps the reference-counted set of atlas collections the running game uses, with a running total
 * of their texture memory. Add registers a loaded collection and counts its bytes; AddRef and
 * Release follow its users, and one whose count reaches zero can wait some frames in a release
 * list before it is unloaded. OnUpdate serves that list and the queue of requested loads, with at
 * most one unload and one load start per frame. CleanUp empties both and raises the generation
 * number, so that answers still on their way are ignored. The hooks at the end connect widget
 * sprites and the atlas system to the single instance.
 */
#include "content/bundles/DynamicResourcesManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/Platformer.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/ui/widgets/UISprite.h"

using engine::AtlasAsset;
using engine::AtlasSpriteCollectionData;
using engine::AtlasSystem;

namespace {
// Counter value of a request that has already been sent. OnUpdate does not advance it, and as the
// lowest 32-bit value it stays below the start threshold, so the request is not sent twice while
// it waits in the queue for its answer.
constexpr std::int32_t kInFlight = std::numeric_limits<std::int32_t>::min();

std::unique_ptr<DynamicResourcesManager>& Slot() {
    static std::unique_ptr<DynamicResourcesManager> m;
    return m;
}

bool Playing() { return engine::Application::isPlaying(); }

// The collection behind a widget atlas, when it is backed by one.
DynamicResourcesManager::Collection BackingOf(engine::ui::UIAtlas* atlas) {
    if (!atlas) return nullptr;
    return std::dynamic_pointer_cast<AtlasSpriteCollectionData>(atlas->CollectionInst());
}
}  // namespace

// Notes whether the callback is also an engine object. CallTargets needs the flag to tell a plain
// callback, which has no object at all, from an object whose handle has become empty since it
// subscribed.
DynamicResourcesManager::Target DynamicResourcesManager::Target::Of(IAtlasLoadedCallback* cb) {
    Target t;
    t.callback = cb;
    if (auto* obj = dynamic_cast<engine::Object*>(cb)) {
        t.object = obj;
        t.isObject = true;
    }
    return t;
}

// A callback is held once per request however often it subscribes, so it gets one answer. A null
// callback is ignored, and the load then runs without a listener.
void DynamicResourcesManager::ShouldBeLoadedItem::AddTarget(Callback cb) {
    if (!cb) return;
    for (auto& t : onCompleteTargets)
        if (t.callback == cb) return;
    onCompleteTargets.push_back(Target::Of(cb));
}

void DynamicResourcesManager::ShouldBeLoadedItem::RemoveTarget(Callback cb) {
    if (!cb) return;
    auto it = std::find_if(onCompleteTargets.begin(), onCompleteTargets.end(),
                           [cb](const Target& t) { return t.callback == cb; });
    if (it != onCompleteTargets.end()) onCompleteTargets.erase(it);
}

// Collections not marked as dynamic keep their textures; for them, leaving the release list only
// ends the bookkeeping.
void DynamicResourcesManager::ShouldBeReleasedItem::Unload() const {
    if (Data && Data->dynamicCollection) Data->FullUnload();
}

DynamicResourcesManager& DynamicResourcesManager::Instance() {
    auto& m = Slot();
    if (!m) m.reset(new DynamicResourcesManager());
    return *m;
}

DynamicResourcesManager::DynamicResourcesManager() {
    // The game settings chose the delay for this device's memory at core initialisation.
    ReleaseFrameCount = DeviceReleaseFrameCount;
    // A platform chosen earlier is kept; the device's own type only fills the gap.
    if (AtlasSystem::CurrentPlatform().empty()) AtlasSystem::SetCurrentPlatform(Platformer::CurRetinaType());
    updateConnection_ = InstancesManager::OnUpdate.Add([this] { OnUpdate(); });
    levelConnection_ = LevelsManager::OnLevelLoadedAndFadeWasHidden.Add([this] { OnLevelLoadedAndFadeWasHidden(); });
    // What is held at quit, for the verbose log.
    quitConnection_ = InstancesManager::OnStartQuit.Add([this] { engine::Debug::Log(Log()); });
}

// The three handlers capture this, so they have to be removed before the instance goes away.
DynamicResourcesManager::~DynamicResourcesManager() {
    InstancesManager::OnUpdate.Remove(updateConnection_);
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(levelConnection_);
    InstancesManager::OnStartQuit.Remove(quitConnection_);
}

void DynamicResourcesManager::ResetForTests() {
    ++generation_;
    Slot().reset();
}

// Works on the slot directly, because Instance() would create a manager just to clean it up.
void DynamicResourcesManager::CleanUpInstance(bool full) {
    if (Slot()) Slot()->CleanUp(full);
}

// ---- lookups

DynamicResourcesManager::Collection DynamicResourcesManager::FindLoadedByName(const std::string& name) const {
    for (auto& c : loadedSpriteCollections)
        if (c && c->assetName == name) return c;
    return nullptr;
}

DynamicResourcesManager::Collection DynamicResourcesManager::FindLoadedByGUID(const std::string& guid) const {
    for (auto& c : loadedSpriteCollections)
        if (c && c->spriteCollectionGUID == guid) return c;
    return nullptr;
}

std::shared_ptr<DynamicResourcesManager::ShouldBeLoadedItem> DynamicResourcesManager::FindQueued(
    const std::string& name, const std::string& guid) const {
    // Empty arguments match nothing. Without that check, a search by GUID alone would hit the
    // first item whose Name is empty too.
    for (auto& item : shouldBeLoadedSpriteCollections)
        if ((!name.empty() && item->Name == name) || (!guid.empty() && item->GUID == guid)) return item;
    return nullptr;
}

bool DynamicResourcesManager::IsQueued(const std::shared_ptr<ShouldBeLoadedItem>& item) const {
    return std::find(shouldBeLoadedSpriteCollections.begin(), shouldBeLoadedSpriteCollections.end(), item) !=
           shouldBeLoadedSpriteCollections.end();
}

void DynamicResourcesManager::RemoveQueued(const std::shared_ptr<ShouldBeLoadedItem>& item) {
    std::erase(shouldBeLoadedSpriteCollections, item);
}

// ---- synchronous loads

DynamicResourcesManager::Collection DynamicResourcesManager::LoadCollectionByName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto c = FindLoadedByName(name)) return c;
    auto c = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>(name);
    if (!c || !Playing()) return c;
    if (c->hasPlatformData) return c->inst();
    Add(c);
    return c;
}

DynamicResourcesManager::Collection DynamicResourcesManager::LoadCollectionByGUID(const std::string& guid) {
    if (guid.empty()) return nullptr;
    if (auto c = FindLoadedByGUID(guid)) return c;
    auto c = AtlasSystem::LoadResourceByGUID<AtlasSpriteCollectionData>(guid);
    if (c && Playing()) Add(c);
    return c;
}

DynamicResourcesManager::Collection DynamicResourcesManager::PreLoadCollectionByName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto c = FindLoadedByName(name)) return c;
    auto c = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>(name);
    // Unlike the Load calls, this does not call Add for the collection it loaded. AddRef registers
    // such a collection when its first user arrives.
    return c && Playing() && c->hasPlatformData ? c->inst() : c;
}

DynamicResourcesManager::Collection DynamicResourcesManager::PreLoadCollectionByGUID(const std::string& guid) {
    if (guid.empty()) return nullptr;
    if (auto c = FindLoadedByGUID(guid)) return c;
    auto c = AtlasSystem::LoadResourceByGUID<AtlasSpriteCollectionData>(guid);
    return c && Playing() && c->hasPlatformData ? c->inst() : c;
}

// ---- asynchronous loads

void DynamicResourcesManager::LoadCollectionByNameAsync(const std::string& name, Callback callback,
                                                        bool loadInBackground) {
    // A loaded collection is answered inside this call, so the callback may run before the caller
    // continues. Otherwise the request is queued or sent at once, depending on loadInBackground.
    if (name.empty()) return;
    if (auto c = FindLoadedByName(name)) {
        if (callback) callback->OnAtlasLoaded(c);
        return;
    }
    if (loadInBackground) {
        // Background requests for one name share an item, so the atlas is requested once and each
        // subscribed target is told.
        if (auto item = FindQueued(name, {}); item && item->Name == name) {
            item->AddTarget(callback);
            return;
        }
        auto item = std::make_shared<ShouldBeLoadedItem>();
        item->Name = name;
        item->AddTarget(callback);
        shouldBeLoadedSpriteCollections.push_back(item);
        return;
    }
    // A foreground request gets its own item even if the same name is already queued. Should both
    // deliver the same collection, Add ignores the second, so its memory is not counted twice.
    auto item = std::make_shared<ShouldBeLoadedItem>();
    item->Name = name;
    item->AddTarget(callback);
    StartByName(item, false);
}

void DynamicResourcesManager::LoadCollectionByGUIDAsync(const std::string& guid, Callback callback,
                                                        bool loadInBackground) {
    if (guid.empty()) return;
    if (loadInBackground) {
        for (auto& item : shouldBeLoadedSpriteCollections)
            if (item->GUID == guid) {
                item->AddTarget(callback);
                return;
            }
        auto item = std::make_shared<ShouldBeLoadedItem>();
        item->GUID = guid;
        item->AddTarget(callback);
        shouldBeLoadedSpriteCollections.push_back(item);
        return;
    }
    auto item = std::make_shared<ShouldBeLoadedItem>();
    item->GUID = guid;
    item->AddTarget(callback);
    StartByGUID(item, false);
}

// Only the target is removed. The item stays in the queue and its load still runs, even with no
// one left to tell.
void DynamicResourcesManager::UnsubscribeName(const std::string& name, Callback callback) {
    for (auto& item : shouldBeLoadedSpriteCollections)
        if (item->Name == name) {
            item->RemoveTarget(callback);
            return;
        }
}

void DynamicResourcesManager::UnsubscribeGUID(const std::string& guid, Callback callback) {
    for (auto& item : shouldBeLoadedSpriteCollections)
        if (item->GUID == guid) {
            item->RemoveTarget(callback);
            return;
        }
}

void DynamicResourcesManager::StartByName(const std::shared_ptr<ShouldBeLoadedItem>& item, bool background) {
    // Compares item pointers, not names. OnUpdate therefore has to take an item out of the queue
    // before starting it, or this check would end the call.
    if (IsQueued(item)) return;
    item->FramesElapsed = kInFlight;
    shouldBeLoadedSpriteCollections.push_back(item);
    // A name the table does not list would never answer: the request answers null instead of waiting for ever.
    if (!AtlasSystem::FindEntry(item->Name)) {
        engine::Debug::LogError("Atlas " + item->Name + " is not in the atlas table");
        Complete(nullptr, item, background);
        return;
    }
    // The number is remembered with the request. CleanUp raises it, so an answer that arrives
    // afterwards finds a different value and is dropped instead of registering a collection that
    // nobody waits for.
    const auto generation = generation_;
    AtlasSystem::LoadResourceByNameAsync(item->Name,
                                         [this, item, background, generation](std::shared_ptr<AtlasAsset> a) {
                                             if (generation == generation_) Complete(a, item, background);
                                         });
}

void DynamicResourcesManager::StartByGUID(const std::shared_ptr<ShouldBeLoadedItem>& item, bool background) {
    if (IsQueued(item)) return;
    item->FramesElapsed = kInFlight;
    shouldBeLoadedSpriteCollections.push_back(item);
    const auto generation = generation_;
    AtlasSystem::LoadResourceByGUIDAsync(item->GUID,
                                         [this, item, background, generation](std::shared_ptr<AtlasAsset> a) {
                                             if (generation == generation_) Complete(a, item, background);
                                         });
}

void DynamicResourcesManager::Complete(const std::shared_ptr<AtlasAsset>& asset,
                                       const std::shared_ptr<ShouldBeLoadedItem>& item, bool background) {
    // Null stands for a failed load as well as for an asset of another type. Both end below with
    // the targets being told null, so callbacks have to expect it.
    auto c = std::dynamic_pointer_cast<AtlasSpriteCollectionData>(asset);
    if (c && c->hasPlatformData) {
        const std::string guid = c->instGUID();
        if (auto loaded = FindLoadedByGUID(guid)) {
            RemoveQueued(item);
            CallTargets(*item, loaded);
            return;
        }
        // The variant is loaded by GUID through the queue, in the background, a few frames later.
        item->AddGUID(guid);
        if (background) {
            if (!IsQueued(item)) shouldBeLoadedSpriteCollections.push_back(item);
        } else {
            StartByGUID(item, false);
        }
        return;
    }
    RemoveQueued(item);
    if (c) Add(c);
    CallTargets(*item, c);
}

void DynamicResourcesManager::CallTargets(ShouldBeLoadedItem& item, const Collection& collection) {
    // The targets are moved out before the calls, so a callback that changes this item's
    // subscriptions cannot disturb the loop, and no target is told twice.
    auto targets = std::move(item.onCompleteTargets);
    item.onCompleteTargets.clear();
    for (auto& t : targets) {
        if (!t.callback || (t.isObject && !t.object)) continue;
        // A callback that throws is logged and the remaining targets still get their answer.
        try {
            t.callback->OnAtlasLoaded(collection);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Error while calling atlas loaded callback:") + e.what());
        }
    }
}

// ---- registration and references

void DynamicResourcesManager::Add(const Collection& collection) {
    if (!collection || !Playing()) return;
    // This check comes first because a waiting collection is no longer in the loaded list and
    // would otherwise be counted anew: a 4 MB collection released and taken again within the delay
    // must count 4 MB, not 8.
    if (IsCollectionWaitingForRelease(collection)) {
        // Its texture memory was never subtracted.
        CancelReleaseWaiting(collection);
        return;
    }
    if (std::find(loadedSpriteCollections.begin(), loadedSpriteCollections.end(), collection) !=
        loadedSpriteCollections.end())
        return;
    loadedTexturesSize += collection->GetTexturesMemory(false);
    loadedSpriteCollections.push_back(collection);
}

std::int32_t DynamicResourcesManager::AddRef(const Collection& collection) {
    if (!collection) return 0;
    // Taking a reference also registers a preloaded collection, or rescues one from the release
    // list through Add. Outside play mode Add does nothing, but the reference is still counted.
    if (std::find(loadedSpriteCollections.begin(), loadedSpriteCollections.end(), collection) ==
        loadedSpriteCollections.end())
        Add(collection);
    return collection->AddRef();
}

void DynamicResourcesManager::SubtractMemory(const Collection& c) {
    loadedTexturesSize -= c->GetTexturesMemory(false);
    // Sizes may have been re-measured since the collection was added, so the subtraction can
    // exceed the total; the total then stops at 0.
    if (loadedTexturesSize < 0) loadedTexturesSize = 0;
}

void DynamicResourcesManager::Release(const Collection& collection) {
    // A waiting collection has already reached zero, so a further release must not lower its count
    // again.
    if (!collection || IsCollectionWaitingForRelease(collection)) return;
    if (collection->Release(false) != 0) return;
    auto it = std::find(loadedSpriteCollections.begin(), loadedSpriteCollections.end(), collection);
    if (it == loadedSpriteCollections.end()) return;
    loadedSpriteCollections.erase(it);
    ShouldBeReleasedItem item{collection, 0};
    // With a delay, the bytes stay in the total until OnUpdate unloads the collection. With a
    // delay of 0, both happen now.
    if (ReleaseFrameCount != 0) {
        shouldBeReleasedSpriteCollections.push_back(std::move(item));
        return;
    }
    SubtractMemory(collection);
    item.Unload();
}

bool DynamicResourcesManager::IsCollectionWaitingForRelease(const Collection& collection) const {
    return std::any_of(shouldBeReleasedSpriteCollections.begin(), shouldBeReleasedSpriteCollections.end(),
                       [&](const ShouldBeReleasedItem& i) { return i.Data == collection; });
}

void DynamicResourcesManager::CancelReleaseWaiting(const Collection& collection) {
    auto it = std::find_if(shouldBeReleasedSpriteCollections.begin(), shouldBeReleasedSpriteCollections.end(),
                           [&](const ShouldBeReleasedItem& i) { return i.Data == collection; });
    if (it == shouldBeReleasedSpriteCollections.end()) return;
    // Moves the collection back to the loaded list and leaves the total alone. Its reference count
    // is still zero until the caller adds one.
    shouldBeReleasedSpriteCollections.erase(it);
    loadedSpriteCollections.push_back(collection);
}

// ---- frame step and clean-up

void DynamicResourcesManager::OnUpdate() {
    auto& waiting = shouldBeReleasedSpriteCollections;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        // The count from before the increment is compared. With a delay of 10, an item left
        // undisturbed is passed over at 0 to 9 and unloaded on its eleventh update.
        const std::int32_t before = waiting[i].FramesElapsed++;
        if (before < ReleaseFrameCount) continue;
        // Taken out of the list before unloading. With a delay of 10, a follower at 8 then drops
        // to 3 and one at 4 drops to 0, not to -1, so collections released together do not all
        // unload in consecutive frames.
        ShouldBeReleasedItem item = std::move(waiting[i]);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        // Spread the unloads: the ones behind lose half the delay.
        for (std::size_t j = i; j < waiting.size(); ++j)
            waiting[j].FramesElapsed = std::max(0, waiting[j].FramesElapsed - ReleaseFrameCount / 2);
        if (item.Data) SubtractMemory(item.Data);
        item.Unload();
        break;
    }
    auto& queue = shouldBeLoadedSpriteCollections;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        auto& elapsed = queue[i]->FramesElapsed;
        const std::int32_t before = elapsed;
        if (before != kInFlight) ++elapsed;
        if (before < AsyncLoadFrameCount) continue;
        // The copied pointer keeps the item alive once it is erased from the queue; the start call
        // puts it back, marked as sent.
        auto item = queue[i];
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        if (item->HasGUID())
            StartByGUID(item, true);
        else if (item->HasName())
            StartByName(item, true);
        break;
    }
}

// Replaces the total built up by single additions and subtractions with a fresh measurement once a
// level is in place.
void DynamicResourcesManager::OnLevelLoadedAndFadeWasHidden() { UpdateLoadedTexturesSizes(); }

void DynamicResourcesManager::CleanUp(bool full) {
    if (full) {
        // The list is moved out first, so it is already empty while the collections are released
        // one by one.
        auto loaded = std::move(loadedSpriteCollections);
        loadedSpriteCollections.clear();
        for (auto& c : loaded)
            if (c) c->Release(true);
        loadedTexturesSize = 0;
    }
    auto waiting = std::move(shouldBeReleasedSpriteCollections);
    shouldBeReleasedSpriteCollections.clear();
    // Nothing is subtracted for these items: a full clean-up has set the total to 0, and a partial
    // one measures it again at the end.
    for (auto& item : waiting) item.Unload();
    // Queued requests are dropped without an answer; their targets are not called.
    shouldBeLoadedSpriteCollections.clear();
    ++generation_;
    if (!full) UpdateLoadedTexturesSizes();
}

void DynamicResourcesManager::UpdateLoadedTexturesSizes() {
    // Summed in 64 bits and capped, because the total is a 32-bit number: three collections of 1
    // GiB make 3221225472 bytes and are stored as 2147483647. Collections waiting for release
    // still count while their textures are loaded.
    std::int64_t sum = 0;
    // Collections whose pages were unloaded but which someone still holds are not in memory.
    for (auto& c : AtlasSpriteCollectionData::AllInMemory()) {
        if (c->hasPlatformData || !c->HasLoadedTextures()) continue;
        // Loaded collections are left to the second loop, otherwise they would be added twice.
        if (std::find(loadedSpriteCollections.begin(), loadedSpriteCollections.end(), c) !=
            loadedSpriteCollections.end())
            continue;
        sum += c->GetTexturesMemory(true);
    }
    for (auto& c : loadedSpriteCollections)
        if (c) sum += c->GetTexturesMemory(true);
    loadedTexturesSize =
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

// ---- diagnostics

std::string DynamicResourcesManager::Log() const {
    // Sizes are whole kilobytes, rounded down: 1500000 bytes print as 1464 KB.
    std::string out = "Loaded:\n";
    for (auto& c : loadedSpriteCollections)
        out += c->spriteCollectionName + ", size: " + std::to_string(c->GetTexturesMemory(false) / 1024) +
               " KB, ref: " + std::to_string(c->ReferenceCounter()) + "\n";
    out += "\nShould be Loaded:\n";
    for (auto& item : shouldBeLoadedSpriteCollections) out += item->Name + ", GUID: " + item->GUID + "\n";
    out += "\nShould be Released:\n";
    for (auto& item : shouldBeReleasedSpriteCollections)
        out += (item.Data ? item.Data->spriteCollectionName : std::string()) + "\n";
    out += "\nSize: " + std::to_string(loadedTexturesSize / 1024) + " KB";
    return out;
}

std::string DynamicResourcesManager::ScanNonDynamicResources() const {
    std::string out;
    for (auto& c : AtlasSpriteCollectionData::AllInMemory()) {
        if (c->hasPlatformData || !c->HasLoadedTextures() || IsCollectionWaitingForRelease(c)) continue;
        if (std::find(loadedSpriteCollections.begin(), loadedSpriteCollections.end(), c) !=
            loadedSpriteCollections.end())
            continue;
        out += c->spriteCollectionName + ", size: " + std::to_string(c->GetTexturesMemory(false) / 1024) + " KB\n";
    }
    return out;
}

// ---- hooks of the toolkits below

namespace {
// The constant exists for its initialiser, which installs the hooks during static initialisation.
// The manager itself is created only when a hook or a caller first asks for it.
const bool g_hooksInstalled = [] {
    // Platform variants requested through this hook take the normal load path, so in play mode
    // they are registered and counted like other collections.
    AtlasSpriteCollectionData::PlatformVariantLoader() = [](const std::string& guid) {
        return DynamicResourcesManager::Instance().LoadCollectionByGUID(guid);
    };
    // Tells the atlas system whether the routine found a host; an empty handle becomes false.
    AtlasSystem::Runner() = [](engine::Routine r) {
        return static_cast<bool>(InstancesManager::ExecuteRoutine(std::move(r)));
    };
    // A widget sprite that lets go of a collection-backed atlas releases its collection; one that takes one adds a
    // reference.
    engine::ui::UISprite::atlasReleased.Add([](engine::ui::UISprite*, engine::ui::UIAtlas* atlas) {
        if (auto c = BackingOf(atlas)) DynamicResourcesManager::Instance().Release(c);
    });
    engine::ui::UISprite::atlasTaken.Add([](engine::ui::UISprite*, engine::ui::UIAtlas* atlas) {
        if (auto c = BackingOf(atlas)) DynamicResourcesManager::Instance().AddRef(c);
    });
    return true;
}();
}  // namespace
