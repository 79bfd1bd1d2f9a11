#pragma once
// A named list of objects placed in the main scene, looked up by name (the expansion download's view is
// "DownloaderView").
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

class MainSceneAssetsPreloader : public SceneBehaviourEx {
public:
    struct Asset {
        std::string Name;
        engine::Ref<engine::GameObject> Object;
        // Where a template placed the object: a path below this script's object, else an object name in the scene.
        std::string objectPath;
        static void Describe(engine::Schema<Asset>& s);
    };
    std::vector<Asset> assets;

    // The Object of the first record with that exact name, or null.
    engine::GameObject* GetAsset(const std::string& name);

    // "assets": [{"Name": text, "Object": path of the object}].
    static void Describe(engine::Schema<MainSceneAssetsPreloader>& s);

private:
    engine::GameObject* Resolve(Asset& asset);
};
