#pragma once
// The sprite-atlas toolkit's resource table ("atlas/atlasSystem"): the asset platforms and the loadable resources, each
// stored as a wrapper resource "atlas/atlas_" + GUID whose "objectReference" is the asset.
//   {"assetPlatforms": [{"name": "1x", "scale": 1}, ...],
//    "allResourceEntries": [{"resourceGUID", "assetName", "assetGUID"}, ...]}
// An asset stays one object while anything holds it: loading its GUID again gives the same object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AtlasAsset.h"
#include "AtlasSpriteCollectionData.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Serial.h"

namespace engine {

struct AtlasAssetPlatform {
    std::string name;
    float scale = 1;
    static void Describe(Schema<AtlasAssetPlatform>& s) {
        s.Field("name", &AtlasAssetPlatform::name).Field("scale", &AtlasAssetPlatform::scale);
    }
};

struct AtlasResourceTocEntry {
    std::string resourceGUID, assetName, assetGUID;
    static void Describe(Schema<AtlasResourceTocEntry>& s) {
        s.Field("resourceGUID", &AtlasResourceTocEntry::resourceGUID);
        s.Field("assetName", &AtlasResourceTocEntry::assetName).Field("assetGUID", &AtlasResourceTocEntry::assetGUID);
    }
};

class AtlasSystem {
public:
    using OnComplete = std::function<void(std::shared_ptr<AtlasAsset>)>;

    std::vector<AtlasAssetPlatform> assetPlatforms{{"1x", 1}, {"2x", 2}, {"4x", 4}};
    std::vector<AtlasResourceTocEntry> allResourceEntries;

    // The table in use, loaded on first use; an empty one when the resource is missing or bad.
    static std::shared_ptr<AtlasSystem> inst();
    // The same without making an empty table.
    static std::shared_ptr<AtlasSystem> inst_NoCreate();
    static const std::string& CurrentPlatform();
    static void SetCurrentPlatform(const std::string& platform);
    static bool OverrideBuildMaterial() { return false; }
    static const AtlasAssetPlatform* GetAssetPlatform(const std::string& name);
    // Orders the entries by resourceGUID (ordinal).
    static void Sort();

    // The wrapper's asset at once; null when the wrapper is missing or bad (logged) or the asset is not a T.
    template <class T>
    static std::shared_ptr<T> LoadResourceByGUID(const std::string& guid) {
        return std::dynamic_pointer_cast<T>(LoadAssetByGUID(guid));
    }
    // The first entry of that assetName, by its assetGUID; null when no entry matches.
    template <class T>
    static std::shared_ptr<T> LoadResourceByName(const std::string& name) {
        const AtlasResourceTocEntry* e = FindEntry(name);
        return e ? LoadResourceByGUID<T>(e->assetGUID) : nullptr;
    }
    static std::shared_ptr<AtlasAsset> LoadAssetByGUID(const std::string& guid);

    // Reads and decodes the wrapper off the main thread, then calls `onComplete` on the main thread in a later frame
    // with the asset, whatever its type, or with null when the load failed.
    static void LoadResourceByGUIDAsync(const std::string& guid, OnComplete onComplete);
    // The first entry of that assetName; without one nothing happens and `onComplete` is never called.
    static void LoadResourceByNameAsync(const std::string& name, OnComplete onComplete);
    static const AtlasResourceTocEntry* FindEntry(const std::string& name);

    // Runs a routine on the core object; false when there is none (the load then answers null at once).
    using RoutineRunner = std::function<bool(Routine)>;
    static RoutineRunner& Runner();

    // Decode requested assets on the calling thread (answers still come in a later frame): deterministic tests.
    static inline bool DecodeOnCaller = false;

    // Forgets the table and the platform (test isolation).
    static void ResetForTests();

private:
    static std::shared_ptr<AtlasAsset> Adopt(const std::string& guid, std::shared_ptr<AtlasAsset> fresh);
};

// Reads a wrapper's text into its asset; null with `error` set when it is not a valid wrapper.
std::shared_ptr<AtlasAsset> ReadAtlasWrapper(const std::string& text, std::string& error);

}  // namespace engine
