/*
 * Loads the mounted location's scene asset under the level cover, builds it, and takes it down
 * again when the level ends. HoldCover sits on the blocking event from OnCreate until ReleaseCover
 * or OnLoadFailed removes it. ReleaseCover then listens for the level's end, which puts Progress
 * on the preload event; its first call starts CleanUp, and each call reports how far that is. A
 * failed load releases its asset at once and leaves for the map, so it does not enter that
 * clean-up.
 */
#include "LocationLoader.h"

#include "UniversalController.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

QM_COMPONENT(LocationLoader, "LocationLoader");

std::string LocationLoader::GetAssetName() const {
    if (!UniversalController::IsExists()) return {};
    const auto& location = UniversalController::Instance()->CurrentLocationModel();
    return location ? location->AssetName() : std::string();
}

void LocationLoader::OnCreate() {
    SceneBehaviourEx::OnCreate();
    LevelsManager::OnLevelLoadedBlocking.Add(this, &LocationLoader::HoldCover);
    // Follows whether HoldCover is registered, so OnDestroyed knows if it still has to take it
    // off.
    coverHeld_ = true;
}

void LocationLoader::Start() { StartRoutine(Load()); }

engine::Routine LocationLoader::Load() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    const std::string asset = GetAssetName();
    if (asset.empty()) {
        OnLoadFailed(asset, "no location is mounted");
        co_return;
    }
    // The operation stays in a member because the asset must be kept until the scene built from it
    // is destroyed; CleanUp or OnLoadFailed releases it.
    sceneLoadOperation = AssetBundlesManager::Instance().LoadAsset(asset, engine::AssetType::Template);
    if (!sceneLoadOperation) {
        OnLoadFailed(asset, "the load could not start");
        co_return;
    }
    // The load may finish after this loader is gone; the Ref then gives null and the result is
    // dropped.
    engine::Ref<LocationLoader> self(this);
    sceneLoadOperation->OnCompleted([self](engine::AssetOperation& op) {
        if (auto* loader = self.Get()) loader->OnLoaded(op);
    });
}

void LocationLoader::OnLoaded(engine::AssetOperation& op) {
    const auto tpl = op.IsValid() ? op.TemplateResult() : nullptr;
    if (!tpl) {
        const auto& error = op.OperationException();
        OnLoadFailed(op.DebugName(), error ? error->message : std::string("no scene in the asset"));
        return;
    }
    auto* instance = engine::Resources::Instantiate(*tpl);
    if (!instance) {
        OnLoadFailed(op.DebugName(), "the scene could not be built");
        return;
    }
    instance->SetName(InstanceName);
    // The picture belongs to the Scene layer: its camera's render layer, and what the modes change (the mirror
    // turns everything under the layer).
    auto* layers = InstancesManager::Container() ? InstancesManager::SceneLayersManager() : nullptr;
    if (auto* layer = layers ? layers->GetSceneLayer() : nullptr) layer->AddNewSceneObject(instance);
    sceneInstance = instance;
    StartRoutine(ReleaseCover());
}

// A scene that cannot be loaded must not hold the cover for ever: the player is told and goes back to the
// map with the energy the start took.
void LocationLoader::OnLoadFailed(const std::string& asset, const std::string& reason) {
    engine::Debug::LogError("LocationLoader: the scene asset \"" + asset + "\" cannot be loaded: " + reason);
    if (sceneLoadOperation) AssetBundlesManager::Instance().Release(sceneLoadOperation);
    sceneLoadOperation.reset();
    LevelsManager::OnLevelLoadedBlocking.Remove(this, &LocationLoader::HoldCover);
    coverHeld_ = false;
    // With a message box the way back waits until the window is hidden; without one it starts at
    // once.
    if (auto* box = MessageBox::ShowMessageBox(nullptr, LoadFailedTextId)) {
        engine::Ref<LocationLoader> self(this);
        box->OnHideWindow.Add([self](ViewController*) {
            if (auto* loader = self.Get()) loader->StartRoutine(loader->LeaveToMap());
        });
        return;
    }
    StartRoutine(LeaveToMap());
}

engine::Routine LocationLoader::LeaveToMap() {
    // The scene manager refuses a new change until the running one has ended.
    co_await engine::WaitWhile{[] { return LevelsManager::IsLoading() || LevelsManager::isFading; }};
    ReturnToMap();
}

void LocationLoader::ReturnToMap() { UniversalController::Instance()->ExitToMap(true); }

engine::Routine LocationLoader::ReleaseCover() {
    // The cover stays for three more frame ends after the scene is built, and only then can the
    // level's end lead to the clean-up.
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame{};
    LevelsManager::OnLevelLoadedBlocking.Remove(this, &LocationLoader::HoldCover);
    coverHeld_ = false;
    LevelsManager::OnLevelStartEnding.Add(this, &LocationLoader::OnLevelStartEnding);
}

void LocationLoader::OnLevelStartEnding() {
    // Removed at once so that Progress is registered a single time for this scene.
    LevelsManager::OnLevelStartEnding.Remove(this, &LocationLoader::OnLevelStartEnding);
    LevelsManager::OnPreloadLevelBlocking.Add(this, &LocationLoader::Progress);
}

void LocationLoader::Progress(float& progress) {
    // 0 means CleanUp has not begun; its first step sets 0.1, so later calls only report.
    if (cleanUpProgress == 0.f) StartRoutine(CleanUp());
    progress = cleanUpProgress;
}

// Each step waits for the next frame, not for its end: the scene manager reads the progress at the end of
// the frame, so every step's value is on the cover for exactly one frame.
engine::Routine LocationLoader::CleanUp() {
    cleanUpProgress = 0.1f;
    co_await engine::NextFrame{};
    // The scene goes a frame before its asset is released, and UnloadResources comes last, when
    // neither is held here any more.
    if (auto* instance = sceneInstance.Get()) engine::GameObject::Destroy(instance);
    sceneInstance.Reset();
    cleanUpProgress = 0.2f;
    co_await engine::NextFrame{};
    if (sceneLoadOperation) AssetBundlesManager::Instance().Release(sceneLoadOperation);
    sceneLoadOperation.reset();
    cleanUpProgress = 0.3f;
    co_await engine::NextFrame{};
    InstancesManager::UnloadResources();
    cleanUpProgress = 0.4f;
    co_await engine::NextFrame{};
    // The last value has had its frame; with Progress gone this loader no longer takes part in the
    // preload.
    LevelsManager::OnPreloadLevelBlocking.Remove(this, &LocationLoader::Progress);
}

void LocationLoader::OnDestroyed() {
    // A loader can be destroyed at any stage, so each handler that might still be registered is
    // removed.
    LevelsManager::OnLevelStartEnding.Remove(this, &LocationLoader::OnLevelStartEnding);
    LevelsManager::OnPreloadLevelBlocking.Remove(this, &LocationLoader::Progress);
    if (coverHeld_) LevelsManager::OnLevelLoadedBlocking.Remove(this, &LocationLoader::HoldCover);
    SceneBehaviourEx::OnDestroyed();
}
