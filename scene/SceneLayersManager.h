#pragma once
// The layers of the current scene, stacked along depth by type.
#include <vector>

#include "SceneLayer.h"
#include "core/ICoreManager.h"

class SceneLayersManager : public ICoreManager {
public:
    ~SceneLayersManager() override;
    bool Init() override;
    // The first registered layer of the type; none when the current scene has none.
    ::SceneLayer* GetLayer(SceneLayer::LayerType type) const;
    ::SceneLayer* GetSceneLayer() const { return GetLayer(SceneLayer::LayerType::Scene); }
    void Register(::SceneLayer* layer);

private:
    void OnLevelLoaded();
    std::vector<engine::Ref<::SceneLayer>> layers_;
};
