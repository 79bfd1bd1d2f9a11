/*
 * Opens a play at the target zoom and zooms out, with input off until the zoom-out finishes.
 * MakeAddition starts this at once when the zoomer is ready, or else waits for its initialization
 * event. Both ways go through the virtual OnZoomInitializationComplete, where a derived play can
 * put its own opening.
 */
#include "HOGameStandartSurveyAddition.h"

#include "core/startup/InstancesManager.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/Tween.h"
#include "scene/CameraZoomer.h"
#include "scene/InputHelper.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

// Input is not unlocked here, because shared_from_this no longer works in a destructor;
// DestroyAddition has to run before.
HOGameStandartSurveyAddition::~HOGameStandartSurveyAddition() {
    UnsubscribeInitialization();
    if (auto* z = zoomer_.Get()) z->OnZoomOutFinished.Remove(zoomOutConnection_);
}

bool HOGameStandartSurveyAddition::IsTutorialScene() {
    auto* app = engine::Application::Current();
    auto* scene = app ? app->activeScene() : nullptr;
    return scene && scene->name().find("Tutorial") != std::string::npos;
}

void HOGameStandartSurveyAddition::MakeAddition() {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* layer = layers ? layers->GetSceneLayer() : nullptr;
    // Set before anything else, since the opening may run inside this very call and reads it.
    mainCamera = layer ? layer->GetMainCamera() : nullptr;
    if (IsTutorialScene()) return;
    auto* zoomer = CameraZoomer::Instance();
    if (zoomer && zoomer->Initialized())
        OnZoomInitializationComplete(false);
    else
        SubscribeInitialization();
}

void HOGameStandartSurveyAddition::SubscribeInitialization() {
    // Drops an earlier subscription, so the handler is connected once at most.
    UnsubscribeInitialization();
    initConnection_ = CameraZoomer::OnZoomInitializationComplete.Add(
        [this](bool restored) { OnZoomInitializationComplete(restored); });
}

// The event is static and outlives the addition, so the handler must not stay behind.
void HOGameStandartSurveyAddition::UnsubscribeInitialization() {
    if (initConnection_) CameraZoomer::OnZoomInitializationComplete.Remove(initConnection_);
    initConnection_ = {};
}

void HOGameStandartSurveyAddition::OnZoomInitializationComplete(bool) {
    UnsubscribeInitialization();
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return;
    zoomer_ = zoomer;
    zoomer->SetCurrentZoom(zoomer->TargetZoom());
    // Centres the view on the origin and keeps the camera's own depth.
    if (auto* cam = mainCamera.Get())
        zoomer->ClampCameraPosition({0, 0, cam->transform()->position().z});
    else
        zoomer->ClampCameraPosition({0, 0, 0});
    // A repeated opening keeps the first connection, so one finish is not handled twice.
    if (!zoomOutConnection_) zoomOutConnection_ = zoomer->OnZoomOutFinished.Add([this] { OnZoomOutFinished(); });
    LockInput();
    engine::Tween tween;
    // At the target zoom 100 there is nothing to zoom out of and no finish comes: input must not stay off.
    if (zoomer->ZoomOut(tween, ZoomOutTime) <= 0) {
        UnlockInput();
        return;
    }
    tween.setEase(engine::EaseType::easeOutCubic);
}

void HOGameStandartSurveyAddition::OnZoomOutFinished() { UnlockInput(); }

// The flag matches every SwitchOFF with one SwitchON for the same object, however often either
// method is called.
void HOGameStandartSurveyAddition::LockInput() {
    if (inputLocked_) return;
    inputLocked_ = true;
    InputHelper::SwitchOFF(shared_from_this());
}

void HOGameStandartSurveyAddition::UnlockInput() {
    if (!inputLocked_) return;
    inputLocked_ = false;
    InputHelper::SwitchON(shared_from_this());
}

void HOGameStandartSurveyAddition::DestroyAddition() {
    UnsubscribeInitialization();
    if (auto* z = zoomer_.Get()) z->OnZoomOutFinished.Remove(zoomOutConnection_);
    zoomOutConnection_ = {};
    // Gives input back when the play ends before the zoom-out has finished.
    UnlockInput();
}
