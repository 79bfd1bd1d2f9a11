/*
 * Looks up main-scene objects by name, resolving stored paths only when they are first asked for.
 * A link finds its list through a path and forwards the name to it; the list then resolves the
 * matching record. Both keep the reference they found and search again only while it is empty.
 */
#include "content/bundles/MainSceneAssetsPreloader.h"

#include <nlohmann/json.hpp>

#include "content/bundles/MainSceneAssetsPreloaderLink.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(MainSceneAssetsPreloader, "MainSceneAssetsPreloader");
QM_COMPONENT(MainSceneAssetsPreloaderLink, "MainSceneAssetsPreloaderLink");

namespace {
engine::GameObject* FindObject(const engine::Transform* from, const std::string& path) {
    if (path.empty()) return nullptr;
    // The search below the script's own object comes first, so a child wins over a scene object
    // that the same path would find.
    if (auto* t = from->Find(path)) return t->gameObject();
    return engine::GameObject::Find(path);
}
}  // namespace

engine::GameObject* MainSceneAssetsPreloader::Resolve(Asset& asset) {
    if (!asset.Object && !asset.objectPath.empty()) asset.Object = FindObject(transform(), asset.objectPath);
    return asset.Object.Get();
}

engine::GameObject* MainSceneAssetsPreloader::GetAsset(const std::string& name) {
    // With duplicate names the first record decides, even when its object cannot be found.
    for (auto& a : assets)
        if (a.Name == name) return Resolve(a);
    return nullptr;
}

void MainSceneAssetsPreloaderLink::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance_ = engine::Ref<MainSceneAssetsPreloaderLink>(this);
}

void MainSceneAssetsPreloaderLink::OnDestroyed() {
    // Another link may have taken over instance_ in its OnCreate; only the current holder clears
    // it.
    if (instance_.Get() == this) instance_ = {};
    SceneBehaviourEx::OnDestroyed();
}

engine::GameObject* MainSceneAssetsPreloaderLink::GetAsset(const std::string& name) {
    if (!assetsPreloader && !assetsPreloaderPath.empty()) {
        if (auto* go = FindObject(transform(), assetsPreloaderPath))
            assetsPreloader = engine::Ref<MainSceneAssetsPreloader>(go->GetComponent<MainSceneAssetsPreloader>());
    }
    auto* list = assetsPreloader.Get();
    return list ? list->GetAsset(name) : nullptr;
}

void MainSceneAssetsPreloader::Asset::Describe(engine::Schema<Asset>& s) {
    s.Field("Name", &Asset::Name).Field("Object", &Asset::objectPath);
}

void MainSceneAssetsPreloader::Describe(engine::Schema<MainSceneAssetsPreloader>& s) {
    s.Field("assets", &MainSceneAssetsPreloader::assets);
}
