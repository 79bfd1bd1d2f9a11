#pragma once
// The component at the root of every loaded scene and window hierarchy, naming its layer and camera.
#include "core/SceneBehaviourEx.h"

#include "platform/engine/Camera.h"

class SceneLayer : public SceneBehaviourEx {
public:
    enum class LayerType { Scene = 0, Normal = 1, TopMost = 2, GUI = 3, Loading = 4, Borders = 5 };
    LayerType layerType = LayerType::Scene;
    engine::Ref<engine::Camera> mainCamera;
    static void Describe(engine::Schema<SceneLayer>& s) { s.Field("layerType", &SceneLayer::layerType); }
};
