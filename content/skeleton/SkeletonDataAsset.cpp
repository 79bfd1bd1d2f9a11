/*
 * Loads skeleton assets from JSON resources and shares each one by path for as long as someone
 * holds it. The atlas collection is looked up at load, while the skeleton data is parsed on the
 * first GetSkeletonData call. AddRef and Release then count users of the collection's current
 * variant.
 */
#include "content/skeleton/SkeletonDataAsset.h"

#include <map>

#include <nlohmann/json.hpp>

#include "content/bundles/DynamicResourcesManager.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Load(const std::string& path) {
    static std::map<std::string, std::weak_ptr<SkeletonDataAsset>> cache;
    // The cache holds weak pointers, so it keeps no asset alive. A path that failed before has an
    // empty entry and is tried again.
    if (auto held = cache[path].lock()) return held;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Skeleton data asset " + path + " is missing");
        return nullptr;
    }
    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.value("skeletonJson", nlohmann::json()).is_string()) {
        engine::Debug::LogError("Skeleton data asset " + path + " is not an object naming its skeletonJson");
        return nullptr;
    }
    auto asset = std::make_shared<SkeletonDataAsset>();
    asset->name = path;
    asset->skeletonJson = j["skeletonJson"].get<std::string>();
    asset->collectionName = j.value("spriteCollection", "");
    if (!asset->collectionName.empty()) {
        asset->spriteCollection =
            engine::AtlasSystem::LoadResourceByName<engine::AtlasSpriteCollectionData>(asset->collectionName);
        // The asset is still returned without its atlas; AddRef and Release then do nothing.
        if (!asset->spriteCollection)
            engine::Debug::LogError("Skeleton data asset " + path + ": no atlas " + asset->collectionName);
    }
    cache[path] = asset;
    return asset;
}

std::shared_ptr<const engine::skeleton::SkeletonData> SkeletonDataAsset::GetSkeletonData() {
    // A failure is remembered too, so a bad skeleton is read and logged once per asset.
    if (data_ || failed_) return data_;
    auto text = engine::Resources::LoadText(skeletonJson);
    std::string error = text ? std::string() : "missing";
    if (text) data_ = engine::skeleton::SkeletonData::FromJson(*text, error);
    if (!data_) {
        failed_ = true;
        engine::Debug::LogError("Skeleton data " + skeletonJson + ": " + error);
    }
    return data_;
}

void SkeletonDataAsset::AddRef() {
    if (!spriteCollection) return;
    if (DynamicResourcesManager::Instance().AddRef(spriteCollection->inst()) == 1) shouldRefreshMaterial = true;
}

void SkeletonDataAsset::Release() {
    auto& drm = DynamicResourcesManager::Instance();
    if (spriteCollection && drm.LoadedTexturesSize() != 0) drm.Release(spriteCollection->inst());
}
