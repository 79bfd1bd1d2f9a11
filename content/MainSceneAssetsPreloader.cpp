/*
 * Hands out game objects by name from a configured list, turning an entry's path into an object at
 * the first request and keeping the reference found. One component holds the list; the link
 * component finds that list by its own path and forwards requests to it. Configuration just stores
 * paths, and the scene lookups wait until GetAsset is called.
 */
#include "MainSceneAssetsPreloader.h"

#include <nlohmann/json.hpp>

#include "MainSceneAssetsPreloaderLink.h"
#include "platform/engine/ComponentRegistry.h"

QM_COMPONENT(MainSceneAssetsPreloader, "MainSceneAssetsPreloader");
QM_COMPONENT(MainSceneAssetsPreloaderLink, "MainSceneAssetsPreloaderLink");

namespace {
// The path is tried from the component's own transform first, so a match there wins over one that
// GameObject::Find would give.
engine::GameObject* FindObject(const engine::Transform* from, const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto* t = from->Find(path)) return t->gameObject();
    return engine::GameObject::Find(path);
}
}  // namespace

bool MainSceneAssetsPreloader::Configure(const nlohmann::json& j, std::string& err) {
    auto it = j.find("assets");
    if (it == j.end()) return true;
    if (!it->is_array()) {
        err = "assets must be an array";
        return false;
    }
    // A present array replaces the old list, while an absent key leaves it alone. Items of the
    // wrong shape still add an Asset with its fields unset.
    assets.clear();
    for (const auto& item : *it) {
        Asset a;
        if (item.is_object()) {
            if (auto n = item.find("Name"); n != item.end() && n->is_string()) a.Name = n->get<std::string>();
            if (auto o = item.find("Object"); o != item.end() && o->is_string()) a.objectPath = o->get<std::string>();
        }
        assets.push_back(std::move(a));
    }
    return true;
}

engine::GameObject* MainSceneAssetsPreloader::Resolve(Asset& asset) {
    if (!asset.Object && !asset.objectPath.empty()) asset.Object = FindObject(transform(), asset.objectPath);
    return asset.Object.Get();
}

engine::GameObject* MainSceneAssetsPreloader::GetAsset(const std::string& name) {
    for (auto& a : assets)
        if (a.Name == name) return Resolve(a);
    return nullptr;
}

bool MainSceneAssetsPreloaderLink::Configure(const nlohmann::json& j, std::string& err) {
    if (auto it = j.find("assetsPreloader"); it != j.end()) {
        if (!it->is_string()) {
            err = "assetsPreloader must be the path of an object";
            return false;
        }
        assetsPreloaderPath = it->get<std::string>();
    }
    return true;
}

void MainSceneAssetsPreloaderLink::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance_ = engine::Ref<MainSceneAssetsPreloaderLink>(this);
}

void MainSceneAssetsPreloaderLink::OnDestroyed() {
    // Another link may have taken over instance_ since, and this one must not clear it.
    if (instance_.Get() == this) instance_ = {};
    SceneBehaviourEx::OnDestroyed();
}

engine::GameObject* MainSceneAssetsPreloaderLink::GetAsset(const std::string& name) {
    // A failed lookup is not remembered, so the next call searches again.
    if (!assetsPreloader && !assetsPreloaderPath.empty()) {
        if (auto* go = FindObject(transform(), assetsPreloaderPath))
            assetsPreloader = engine::Ref<MainSceneAssetsPreloader>(go->GetComponent<MainSceneAssetsPreloader>());
    }
    auto* list = assetsPreloader.Get();
    return list ? list->GetAsset(name) : nullptr;
}
