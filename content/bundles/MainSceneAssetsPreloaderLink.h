#pragma once
// The main scene's link to its MainSceneAssetsPreloader, reachable through the static Instance.
#include <string>

#include "content/bundles/MainSceneAssetsPreloader.h"

class MainSceneAssetsPreloaderLink : public SceneBehaviourEx {
public:
    engine::Ref<MainSceneAssetsPreloader> assetsPreloader;
    std::string assetsPreloaderPath;  // set by a template: path of the list's object in the scene

    // The link of the loaded main scene, or null.
    static MainSceneAssetsPreloaderLink* Instance() { return instance_.Get(); }
    // Null when no list is linked.
    engine::GameObject* GetAsset(const std::string& name);

    // "assetsPreloader": path (below this object, else an object name in the scene) of the list's object.
    static void Describe(engine::Schema<MainSceneAssetsPreloaderLink>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<MainSceneAssetsPreloaderLink> instance_;
};
