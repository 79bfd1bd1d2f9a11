#pragma once
// Makes its own camera follow the zoom of the main camera of a layer type: through that camera's zoomer
// when it has one, else by one copy of the size.
#include "CameraSizeSaver.h"
#include "SceneLayer.h"

class CameraReplicator : public CameraSizeSaver {
public:
    SceneLayer::LayerType sourceLayer = SceneLayer::LayerType::Scene;
    engine::Ref<engine::Camera> sourceCamera;
    static void Describe(engine::Schema<CameraReplicator>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Start() override;

private:
    void OnLevelLoaded();
};
