// The camera size saver, the replicator and the camera finder.
#include "CameraReplicator.h"
#include "CameraSizeSaver.h"
#include "CameraZoomer.h"
#include "CamerasFinder.h"
#include "SceneLayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"

void CameraSizeSaver::OnCreate() {
    SceneBehaviourEx::OnCreate();
    cachedCamera = GetComponent<engine::Camera>();
    // Without a camera the size stays 0, which CameraZoomer refuses to fit.
    if (auto* cam = cachedCamera.Get()) cameraSizeOrg = cam->orthographicSize();
}

void CameraReplicator::OnCreate() {
    // Goes first: it finds the cached camera that OnLevelLoaded later copies into.
    CameraSizeSaver::OnCreate();
    LevelsManager::OnLevelLoaded.Add(this, &CameraReplicator::OnLevelLoaded);
}

void CameraReplicator::OnDestroyed() {
    LevelsManager::OnLevelLoaded.Remove(this, &CameraReplicator::OnLevelLoaded);
    CameraSizeSaver::OnDestroyed();
}

void CameraReplicator::Start() {
    // A scene loading now brings its layers later; the level-loaded event comes then.
    if (LevelsManager::levelLoadingState != LevelsManager::LoadingState::LevelPhysicallyLoading) OnLevelLoaded();
}

// Looks the source up again at each level load, as the layers may have changed. If the layer or
// its camera is missing, the previous source and size stay.
void CameraReplicator::OnLevelLoaded() {
    auto* layers = InstancesManager::SceneLayersManager();
    ::SceneLayer* layer = layers ? layers->GetLayer(sourceLayer) : nullptr;
    engine::Camera* source = layer ? layer->mainCamera.Get() : nullptr;
    if (!source) return;
    sourceCamera = source;
    // A zoomer keeps this camera in its list and copies the size at each zoom step; without one
    // the size is copied just now.
    if (auto* zoomer = source->GetComponent<CameraZoomer>())
        zoomer->AddCameraToReplicationList(cachedCamera.Get());
    else
        CameraZoomer::CopyCameraParameters(source, cachedCamera.Get());
}

// The first camera of the engine's list, or null when the list is empty.
engine::Camera* CamerasFinder::ActiveCamera() {
    auto all = engine::Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

// Picks the lowest world z: -10 wins over 0. On a tie the earlier one in the list stays, and no
// cameras give null.
engine::Camera* CamerasFinder::FirstCamera() {
    engine::Camera* best = nullptr;
    for (engine::Camera* cam : engine::Camera::allCameras())
        if (!best || cam->transform()->position().z < best->transform()->position().z) best = cam;
    return best;
}

QM_COMPONENT(CameraReplicator, "CameraReplicator");
