#pragma once
// The registered scene layers in registration order, stacked one behind the other along z by type so that
// their cameras' depth ranges never overlap, and the render depths of every camera of the process.
#include <optional>
#include <string>
#include <vector>

#include "SceneLayer.h"
#include "core/startup/ICoreManager.h"

class SceneLayersManager : public ICoreManager {
public:
    ~SceneLayersManager() override;
    bool Init() override;
    void Dispose();
    // The manager the locator made, without making one (for teardown paths); none before or after.
    static SceneLayersManager* Existing() { return existing_; }

    std::vector<engine::Ref<::SceneLayer>> layers;
    float distanceBetweenWindows = 1;                       // world units between stacked layers
    std::vector<engine::Ref<engine::Camera>> sceneCameras;  // ascending z, from the last refresh

    void AddLayer(::SceneLayer* layer);
    void RemoveLayer(::SceneLayer* layer, bool destroy);
    void RemoveLayer(const std::string& name, bool destroy);
    void RemoveLayerCameras(::SceneLayer* layer);
    // None for a missing type or name.
    ::SceneLayer* GetLayer(SceneLayer::LayerType layerType) const;
    ::SceneLayer* GetLayer(const std::string& layerName) const;
    const std::vector<engine::Ref<::SceneLayer>>& Layers() const { return layers; }
    const std::vector<engine::Ref<engine::Camera>>& SceneCameras() const { return sceneCameras; }
    ::SceneLayer* GetSceneLayer() const { return GetLayer(SceneLayer::LayerType::Scene); }
    ::SceneLayer* InterfaceLayer() const { return GetLayer(SceneLayer::LayerType::GUI); }
    engine::Camera* SceneCamera() const;
    engine::Camera* GUICamera() const;
    // The effects overlay, made from "GUI/TopMost" when none is registered; none when it cannot be made.
    ::SceneLayer* TopMostLayer();

    void ReorderLayers();
    float ReorderLayersByStyle(float startDist, SceneLayer::LayerType style);
    const std::vector<engine::Ref<engine::Camera>>& RefreshSceneCameras();
    void ClearDestroyedLayers();
    static int CompareCameras(const engine::Camera* cam1, const engine::Camera* cam2);
    // Largest (first) and smallest (last) world z; the earlier registered among equals.
    ::SceneLayer* GetFirstLayer() const;
    ::SceneLayer* GetLastLayer() const;
    void DestroyAllLayers();
    bool IsInterfaceVisible() const;
    // None, not an empty list, when no layer of the type is visible.
    std::optional<std::vector<::SceneLayer*>> GetVisibleLayersOfType(SceneLayer::LayerType wtype) const;
    // Through src to the screen and back into the world through dst, with the given z.
    static engine::Vector3 ConvertPosition(engine::Vector3 pos, const engine::Camera* src, const engine::Camera* dst,
                                           float z);

private:
    void OnLevelLoaded();
    bool subscribed_ = false;
    static inline SceneLayersManager* existing_ = nullptr;
};
