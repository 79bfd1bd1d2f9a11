#pragma once
// Placed in a location's level: loads the location's scene asset from the content bundles when the level
// starts, keeps the loading cover up until the scene is in place, and takes the scene down step by step,
// with the cover's progress, when the level ends. Other scene loaders derive from it and name other assets.
#include <string>

#include "content/bundles/AddressableAssets.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/engine/scenes/Routine.h"

class LocationLoader : public SceneBehaviourEx {
public:
    static inline const std::string InstanceName = "Scene";
    static inline const std::string LoadFailedTextId = "ID_Text_LocationSceneLoadFailed";

    // The mounted location's asset; "" without one.
    virtual std::string GetAssetName() const;

    engine::GameObject* SceneInstance() const { return sceneInstance.Get(); }
    const engine::AsyncOperationHandle& SceneLoadOperation() const { return sceneLoadOperation; }
    float CleanUpProgress() const { return cleanUpProgress; }

    static void Describe(engine::Schema<LocationLoader>&) {}

protected:
    // After a failed load: back to the map, with the energy the location's start took.
    virtual void ReturnToMap();
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Routine Load();
    engine::Routine ReleaseCover();
    engine::Routine CleanUp();
    engine::Routine LeaveToMap();
    void OnLoaded(engine::AssetOperation& op);
    void OnLoadFailed(const std::string& asset, const std::string& reason);
    void HoldCover() {}  // the subscription alone keeps the cover up
    void OnLevelStartEnding();
    void Progress(float& progress);

    engine::AsyncOperationHandle sceneLoadOperation;
    engine::Ref<engine::GameObject> sceneInstance;
    float cleanUpProgress = 0;
    bool coverHeld_ = false;
};
