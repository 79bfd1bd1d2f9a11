#pragma once
// Sprite atlases loaded by name or GUID on demand, at once or in the background (one load started per frame), counted
// through the collections' own references and unloaded only after staying unreferenced for ReleaseFrameCount frames, so
// that a window closed and opened again keeps its pictures. Keeps the running total of the texture memory of the
// atlases it holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class DynamicResourcesManager {
public:
    using Collection = std::shared_ptr<engine::AtlasSpriteCollectionData>;

    class IAtlasLoadedCallback {
    public:
        virtual ~IAtlasLoadedCallback() = default;
        // `collection` is null when the load failed.
        virtual void OnAtlasLoaded(const Collection& collection) = 0;
    };
    // A callback may be null; one that is a scene script destroyed before the answer is skipped.
    using Callback = IAtlasLoadedCallback*;
    struct Target {
        IAtlasLoadedCallback* callback = nullptr;
        engine::Ref<engine::Object> object;  // set when the callback is an engine object
        bool isObject = false;
        static Target Of(IAtlasLoadedCallback* cb);
    };

    struct ShouldBeReleasedItem {
        Collection Data;
        std::int32_t FramesElapsed = 0;
        void Unload() const;
    };

    struct ShouldBeLoadedItem {
        std::string Name;
        std::string GUID;
        std::int32_t FramesElapsed = 0;
        std::vector<Target> onCompleteTargets;
        bool HasName() const { return !Name.empty(); }
        bool HasGUID() const { return !GUID.empty(); }
        void AddGUID(const std::string& guid) {
            GUID = guid;
            FramesElapsed = 0;
        }
        void AddTarget(Callback cb);
        void RemoveTarget(Callback cb);
    };

    std::int32_t ReleaseFrameCount = 300;
    // What a new manager takes as ReleaseFrameCount; the product's settings tune it to the device memory.
    static inline int DeviceReleaseFrameCount = 45;
    std::int32_t AsyncLoadFrameCount = 2;

    // Made on first use; subscribes to the frame and to the scene manager's loaded-and-faded event.
    static DynamicResourcesManager& Instance();
    ~DynamicResourcesManager();

    Collection LoadCollectionByName(const std::string& name);
    Collection LoadCollectionByGUID(const std::string& guid);
    // As the two above without registering what they load.
    Collection PreLoadCollectionByName(const std::string& name);
    Collection PreLoadCollectionByGUID(const std::string& guid);
    void LoadCollectionByNameAsync(const std::string& name, Callback callback, bool loadInBackground);
    void LoadCollectionByGUIDAsync(const std::string& guid, Callback callback, bool loadInBackground);
    void UnsubscribeName(const std::string& name, Callback callback);
    void UnsubscribeGUID(const std::string& guid, Callback callback);

    void Add(const Collection& collection);
    // Registers the collection when needed, then the collection's new reference count.
    std::int32_t AddRef(const Collection& collection);
    void Release(const Collection& collection);
    bool IsCollectionWaitingForRelease(const Collection& collection) const;
    void CancelReleaseWaiting(const Collection& collection);

    // full: releases one reference of every loaded atlas and forgets them; always unloads the waiting ones and drops
    // the queued requests uncalled.
    void CleanUp(bool full);
    // The core object's clean-up step.
    static void CleanUpInstance(bool full);
    void UpdateLoadedTexturesSizes();
    std::int32_t LoadedTexturesSize() const { return loadedTexturesSize; }

    std::string Log() const;
    std::string ScanNonDynamicResources() const;

    const std::vector<Collection>& LoadedSpriteCollections() const { return loadedSpriteCollections; }
    const std::vector<ShouldBeReleasedItem>& ShouldBeReleased() const { return shouldBeReleasedSpriteCollections; }
    const std::vector<std::shared_ptr<ShouldBeLoadedItem>>& ShouldBeLoaded() const {
        return shouldBeLoadedSpriteCollections;
    }

    // The per-frame step (subscribed to the core object's frame).
    void OnUpdate();
    void OnLevelLoadedAndFadeWasHidden();

    // Drops the manager (test isolation); the next Instance makes a new one.
    static void ResetForTests();

private:
    DynamicResourcesManager();
    Collection FindLoadedByName(const std::string& name) const;
    Collection FindLoadedByGUID(const std::string& guid) const;
    std::shared_ptr<ShouldBeLoadedItem> FindQueued(const std::string& name, const std::string& guid) const;
    bool IsQueued(const std::shared_ptr<ShouldBeLoadedItem>& item) const;
    void RemoveQueued(const std::shared_ptr<ShouldBeLoadedItem>& item);
    void StartByName(const std::shared_ptr<ShouldBeLoadedItem>& item, bool background);
    void StartByGUID(const std::shared_ptr<ShouldBeLoadedItem>& item, bool background);
    void Complete(const std::shared_ptr<engine::AtlasAsset>& asset, const std::shared_ptr<ShouldBeLoadedItem>& item,
                  bool background);
    static void CallTargets(ShouldBeLoadedItem& item, const Collection& collection);
    void SubtractMemory(const Collection& c);

    std::vector<Collection> loadedSpriteCollections;
    std::vector<ShouldBeReleasedItem> shouldBeReleasedSpriteCollections;
    std::vector<std::shared_ptr<ShouldBeLoadedItem>> shouldBeLoadedSpriteCollections;
    std::int32_t loadedTexturesSize = 0;
    static inline std::uint64_t generation_ = 0;  // a clean-up or a new manager makes in-flight answers stale
    engine::Connection updateConnection_, levelConnection_, quitConnection_;
};
