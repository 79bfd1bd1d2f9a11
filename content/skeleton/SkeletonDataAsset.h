#pragma once
// A skeleton data asset: the skeleton JSON and the sprite collection its attachments draw from. Every skeleton
// built from it holds a reference on that collection through the atlas manager. Stored as a JSON resource:
//   {"skeletonJson": "Skeletons/InventoryButton.skeleton", "spriteCollection": "InventoryButton"}
#include <memory>
#include <string>

#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/skeleton/SkeletonData.h"

class SkeletonDataAsset {
public:
    std::string name;
    std::string skeletonJson;    // resource path of the skeleton data
    std::string collectionName;  // atlas table name
    std::shared_ptr<engine::AtlasSpriteCollectionData> spriteCollection;
    bool shouldRefreshMaterial = false;

    // The asset of a resource path, shared while held; null with a logged error when missing or bad.
    static std::shared_ptr<SkeletonDataAsset> Load(const std::string& path);
    // The parsed skeleton, read once; null with a logged error naming it.
    std::shared_ptr<const engine::skeleton::SkeletonData> GetSkeletonData();

    // A reference on the collection's variant in use; the first one asks renderers to take its material again.
    void AddRef();
    // Gives a reference back, unless the atlas manager was fully cleaned up since (nothing is released twice).
    void Release();

private:
    std::shared_ptr<const engine::skeleton::SkeletonData> data_;
    bool failed_ = false;
};
