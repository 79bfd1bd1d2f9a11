/*
 * Reports what is loaded and what has gone since an earlier report. Textures and materials are
 * gathered from the sprite collections, sounds and objects from a walk of the loaded scenes. A Log
 * call stores names and ids in the kind's static list; the matching Difference call compares them
 * with a fresh gathering, logs the outcome and empties the list, so each comparison needs a new
 * Log call first. The lists and the id table have no lock, so the reports must stay on one thread.
 */
#include "Profiling.h"

#include <chrono>
#include <sstream>
#include <unordered_set>

#include "LoadedSceneObjects.h"
#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace {

using Collection = std::shared_ptr<engine::AtlasSpriteCollectionData>;

// Textures, materials and clips are shared objects without an engine id: each gets one the first time a
// report sees it, held weakly so a freed object keeps its id to itself.
int IdOf(const std::shared_ptr<const void>& obj) {
    static std::vector<std::pair<std::weak_ptr<const void>, int>> ids;
    static int next = 1;
    // Ids of freed objects are not given out again, because next only rises. A new object at a
    // reused address therefore gets a new id and cannot pass for the old one.
    std::erase_if(ids, [](const auto& e) { return e.first.expired(); });
    // When neither owner orders before the other, both share one control block; this compares
    // identity without locking the weak pointer.
    for (const auto& [weak, id] : ids)
        if (!weak.owner_before(obj) && !obj.owner_before(weak)) return id;
    ids.emplace_back(obj, next);
    return next++;
}

// A loaded object of one kind: its name, its id and (for textures and materials) what it is.
struct Loaded {
    std::string name;
    int id = 0;
    // Lets UsingCollection compare addresses; null for scene objects.
    std::shared_ptr<const void> obj;
};

// Each collection followed by its platform variants, once.
std::vector<Collection> AllCollections() {
    std::vector<Collection> out;
    std::unordered_set<const void*> seen;
    std::function<void(const Collection&)> add = [&](const Collection& c) {
        // The insert fails for a collection already seen, which also ends the recursion when
        // variants link back to each other.
        if (!c || !seen.insert(c.get()).second) return;
        out.push_back(c);
        add(c->platformSpecificData);
        for (const auto& v : c->directLinksToPlatformDatas) add(v);
    };
    // The first call returns the source function, the second runs it.
    for (const auto& c : Profiling::Collections()()) add(c);
    return out;
}

std::vector<Loaded> LoadedTextures() {
    std::vector<Loaded> out;
    std::unordered_set<const void*> seen;
    // A texture shared by several collections is listed once. One that is not loaded is left out,
    // so it counts as unloaded even while a collection still holds it.
    for (const auto& c : AllCollections())
        for (const auto* list : {&c->textures, &c->texturesAlpha})
            for (const auto& tex : *list)
                if (tex && tex->isLoaded() && seen.insert(tex.get()).second) out.push_back({tex->name, IdOf(tex), tex});
    return out;
}

std::vector<Loaded> LoadedMaterials() {
    std::vector<Loaded> out;
    std::unordered_set<const void*> seen;
    for (const auto& c : AllCollections())
        for (const auto& m : c->materialInsts)
            if (m && seen.insert(m.get()).second) out.push_back({m->name, IdOf(m), m});
    return out;
}

std::vector<Loaded> LoadedSounds() {
    std::vector<Loaded> out;
    std::unordered_set<const void*> seen;
    // Finds only clips set on an audio source in the scenes, on inactive objects too; a clip held
    // elsewhere is missed.
    ForEachLoadedObject([&](engine::GameObject* go) {
        for (auto* source : go->GetComponents<engine::AudioSource>())
            if (const auto& clip = source->clip(); clip && seen.insert(clip.get()).second)
                out.push_back({clip->name(), IdOf(clip), clip});
    });
    return out;
}

std::vector<Loaded> LoadedObjects() {
    std::vector<Loaded> out;
    ForEachLoadedObject([&](engine::GameObject* go) { out.push_back({go->name(), go->GetInstanceID(), nullptr}); });
    return out;
}

// The name of the first collection that uses the texture or material; "" when none does.
std::string UsingCollection(const std::shared_ptr<const void>& obj, bool texture) {
    for (const auto& c : AllCollections()) {
        const std::string& name = c->spriteCollectionName.empty() ? c->assetName : c->spriteCollectionName;
        for (const auto& m : c->materialInsts) {
            if (!m) continue;
            if (texture ? m->mainTexture.get() == obj.get() : m.get() == obj.get()) return name;
        }
        // A texture that is no material's main texture may still be a page named by a material
        // description; the range test guards the index.
        if (texture)
            for (const auto& desc : c->materials)
                if (desc.page >= 0 && desc.page < static_cast<int>(c->textures.size()) &&
                    c->textures[static_cast<std::size_t>(desc.page)].get() == obj.get())
                    return name;
    }
    return {};
}

struct Kind {
    // Refers to the static list in Profiling, so clearing and filling act on that list itself.
    std::vector<Profiling::T>& stored;
    std::vector<Loaded> (*loaded)();
    const char* label;  // "Textures", ...
    int from;           // 1 texture, 2 material: the kept ones name the collection using them
};

void List(const Kind& k) {
    k.stored.clear();
    // Only name and id are kept: a stored shared pointer would hold the object in memory and it
    // could never show as unloaded.
    for (const auto& l : k.loaded()) k.stored.push_back({l.name, l.id});
    engine::Debug::Log(std::string(k.label) + ": " + std::to_string(k.stored.size()));
}

void Difference(const Kind& k) {
    const std::vector<Loaded> now = k.loaded();
    std::string unloaded, kept;
    for (const auto& entry : k.stored) {
        const Loaded* found = nullptr;
        // Names can repeat, so the id must match too; a renamed object counts as unloaded.
        for (const auto& l : now)
            if (l.name == entry.name && l.id == entry.id) {
                found = &l;
                break;
            }
        if (!found) {
            unloaded += entry.name + "\n";
            continue;
        }
        kept += entry.name;
        if (k.from) {
            const std::string user = UsingCollection(found->obj, k.from == 1);
            if (!user.empty()) kept += " from " + user;
        }
        kept += "\n";
    }
    k.stored.clear();
    const std::string heading = std::string("***") + k.label + "***";
    // With A and B stored and B and C loaded now, A is listed as unloaded, B as not unloaded, and
    // the count is 2; C is counted but not named.
    engine::Debug::Log(heading + "\nUnloaded:\n" + unloaded + "\nNot Unloaded:\n" + kept + "\n" + k.label +
                       " Count: " + std::to_string(now.size()) + "\n" + heading);
}

const Kind kTextures{Profiling::texs, LoadedTextures, "Textures", 1};
const Kind kMaterials{Profiling::mats, LoadedMaterials, "Materials", 2};
const Kind kSounds{Profiling::sounds, LoadedSounds, "Sounds", 0};
const Kind kObjects{Profiling::objs, LoadedObjects, "GameObjects", 0};

}  // namespace

float Profiling::Now() {
    // The first call sets the zero point, so only the difference between two readings has meaning.
    // The steady clock does not jump when the system time is changed.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

void Profiling::EndProfile(const std::string& logInfo) {
    // t turns from start into elapsed time: begun at 10 and ended at 12.5 it holds 2.5, so another
    // timing needs BeginProfile first.
    t = Now() - t;
    std::ostringstream out;
    out << logInfo << " Time: " << t;
    engine::Debug::Log(out.str());
}

std::function<std::vector<Collection>()>& Profiling::Collections() {
    static std::function<std::vector<Collection>()> source = [] {
        return engine::AtlasSpriteCollectionData::AllInMemory();
    };
    // Returned by reference, so assigning to the result replaces the source for all later reports.
    return source;
}

void Profiling::LogTextures() { List(kTextures); }
void Profiling::LogTexturesDifference() { Difference(kTextures); }
void Profiling::LogMaterials() { List(kMaterials); }
void Profiling::LogMaterialsDifference() { Difference(kMaterials); }
void Profiling::LogSounds() { List(kSounds); }
void Profiling::LogSoundsDifference() { Difference(kSounds); }
void Profiling::LogGOs() { List(kObjects); }
void Profiling::LogGOsDifference() {
    engine::Debug::Log("");
    Difference(kObjects);
}

void Profiling::LogLoadedTextures() {
    // Uses a fresh gathering and leaves the stored list alone, so a pending LogTexturesDifference
    // is not affected.
    const auto loaded = LoadedTextures();
    for (const auto& l : loaded) engine::Debug::Log(l.name + " " + std::to_string(l.id));
    engine::Debug::Log("Textures: " + std::to_string(loaded.size()));
}
