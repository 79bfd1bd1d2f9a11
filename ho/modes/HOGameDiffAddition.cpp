/*
 * Deals the objects out to two layers, gives each half of the screen a camera for one of them, and
 * opens the play with a pan. The base class decides when the zoomer is ready and then calls
 * OnZoomInitializationComplete, which splits the cameras and starts the pan. The pan's end or a
 * touch leads to CompleteMoveToTarget, and that to CompleteMoveToCenter, where input and battery
 * resources are given back.
 */
#include "HOGameDiffAddition.h"

#include <algorithm>

#include "HOVisualObjectGhost.h"
#include "RenderColliders.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/LayerMask.h"
#include "platform/tween/TweenEngine.h"
#include "scene/CameraZoomer.h"
#include "scene/InputManager.h"

// The frame handler and the tween callbacks hold a bare pointer to this object, so both must be
// gone before it is.
HOGameDiffAddition::~HOGameDiffAddition() {
    StopFrameHandler();
    if (moveTween_ >= 0) engine::TweenEngine::cancel(moveTween_, false);
}

int HOGameDiffAddition::LeftLayer() { return engine::LayerMask::NameToLayer("HODiffGameLeft"); }
int HOGameDiffAddition::RightLayer() { return engine::LayerMask::NameToLayer("HODiffGameRight"); }

int HOGameDiffAddition::RandomLayer() { return Randomizer::GetRandOneMinusOne() < 0 ? RightLayer() : LeftLayer(); }

void HOGameDiffAddition::SwapLayer(engine::GameObject* object) {
    if (object) object->SetLayer(object->layer() == LeftLayer() ? RightLayer() : LeftLayer());
}

engine::Camera* HOGameDiffAddition::FindCamera(const std::string& name) {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return nullptr;
    for (const auto& cam : zoomer->copyToCameras)
        if (cam && cam->gameObject()->name().find(name) != std::string::npos) return cam.Get();
    return nullptr;
}

// Adds layers to what the camera already draws and removes none: a culling mask of 5 with a mask
// of 256 gives 261.
int HOGameDiffAddition::FilteredMaskForCamera(const engine::Camera* camera, int mask) {
    return camera ? camera->cullingMask() | mask : mask;
}

void HOGameDiffAddition::AddDiffGhost(HOVisualObject* visualObject) {
    if (!visualObject) return;
    auto* source = visualObject->gameObject();
    auto* clone = engine::GameObject::Instantiate(source, source->transform()->parent());
    if (!clone) return;
    // The HOVisualObject that came with the copy goes before the ghost component is added, so the
    // original stays the only real one.
    if (auto* copy = clone->GetComponent<HOVisualObject>()) engine::GameObject::DestroyImmediate(copy);
    clone->AddComponent<HOVisualObjectGhost>()->Init(visualObject);
}

void HOGameDiffAddition::MakeAddition() {
    HOGameStandartSurveyAddition::MakeAddition();
    auto* hoa = hoGame ? hoGame->hoGameActivator.Get() : nullptr;
    if (!hoa) return;
    // A copy of the list, so cloning inside the loop cannot disturb the walk.
    const auto visuals = hoa->HOVisualObjects();
    for (const auto& ref : visuals) {
        auto* v = ref.Get();
        if (!v) continue;
        // The side is settled before the ghost is made from the object.
        v->gameObject()->SetLayer(RandomLayer());
        AddDiffGhost(v);
    }
}

// Replaces the base's zoom-out entirely, so input locked by the pan is unlocked by
// CompleteMoveToCenter and not by a zoom event.
void HOGameDiffAddition::OnZoomInitializationComplete(bool) {
    UnsubscribeInitialization();
    SplitCameras();
    ShowScene();
}

void HOGameDiffAddition::SplitCameras() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return;
    zoomer->SplitZoomer();
    leftCamera = FindCamera("Left");
    rightCamera = FindCamera("Right");
    if (auto* l = leftCamera.Get()) {
        l->SetCullingMask(FilteredMaskForCamera(l, LeftMask()));
        if (!l->gameObject()->GetComponent<RenderColliders>()) l->gameObject()->AddComponent<RenderColliders>();
    }
    if (auto* r = rightCamera.Get()) {
        r->SetCullingMask(FilteredMaskForCamera(r, RightMask()));
        if (!r->gameObject()->GetComponent<RenderColliders>()) r->gameObject()->AddComponent<RenderColliders>();
    }
    // A clear divider: each side stops short of the seam by half the divider, and the bar between shows
    // the dark behind the cameras.
    auto* l = leftCamera.Get();
    auto* r = rightCamera.Get();
    if (l && r && l->rect().width > 0) {
        const auto lr = l->rect(), rr = r->rect();
        // Half the divider turned from pixels into rect units. With a rect width of 0.5 over 960
        // pixels, 5 pixels become 5 * 0.5 / 960, about 0.0026. The left side loses that at its
        // right edge; the right side starts that much later and is as much narrower, so its outer
        // edge stays put. The lower limit of 1 prevents a division by zero.
        const float half = DividerPixels / 2 * lr.width / std::max(1.f, l->pixelRect().width);
        l->SetRect({lr.x, lr.y, lr.width - half, lr.height});
        r->SetRect({rr.x + half, rr.y, rr.width - half, rr.height});
    }
}

void HOGameDiffAddition::ShowScene() {
    auto* zoomer = CameraZoomer::Instance();
    auto* cam = mainCamera.Get();
    if (!zoomer || !cam) return;
    StopFrameHandler();
    frameConnection_ = InstancesManager::OnUpdate.Add([this] { InstancesManager_OnUpdateWhileMove(); });
    const auto rect = cam->pixelRect();
    // The width of the view in world units, measured between its left and right pixel edges.
    const float w =
        cam->ScreenToWorldPoint({rect.xMax(), rect.y, 0}).x - cam->ScreenToWorldPoint({rect.x, rect.y, 0}).x;
    const float half = w / 2;
    auto* t = cam->transform();
    auto p = t->position();
    // Puts the view's left edge on the picture's left edge. For a camera at x 0, a view 8 wide and
    // a picture from -10 to 10, the pan runs from -6 to 6.
    p.x += half + zoomer->LeftBottomPoint.x;
    t->SetPosition(p);
    moveTween_ = engine::TweenEngine::move(cam->gameObject(),
                                           engine::Vector3{zoomer->RightBottomPoint.x - half, p.y, p.z}, PanTime)
                     .setEase(engine::EaseType::linear)
                     .setOnComplete([this] {
                         moveTween_ = -1;
                         CompleteMoveToTarget(ReturnTime);
                     })
                     .uniqueId();
    panning_ = true;
    // The flag pairs each acquire with one release, even if the pan is started again.
    if (!boosted_) {
        boosted_ = true;
        if (auto* battery = InstancesManager::BatteryManager()) battery->AcquireResources();
    }
    LockInput();
}

// Stays connected during the normal return too, so a touch then swaps it for the shorter one. It
// disconnects itself first, so further touches do not restart the move.
void HOGameDiffAddition::InstancesManager_OnUpdateWhileMove() {
    auto* im = InstancesManager::InputManager();
    if (!im || !im->TouchHereDown()) return;
    StopFrameHandler();
    CompleteMoveToTarget(SkippedReturnTime);
}

void HOGameDiffAddition::CompleteMoveToTarget(float time) {
    auto* cam = mainCamera.Get();
    // Without a camera no tween could finish, so the ending runs at once and input does not stay
    // locked.
    if (!cam) {
        CompleteMoveToCenter();
        return;
    }
    if (moveTween_ >= 0) engine::TweenEngine::cancel(moveTween_, false);
    engine::TweenEngine::cancel(cam->gameObject(), false);
    // Back to the centre of the picture; the camera keeps its distance from it.
    const float z = cam->transform()->position().z;
    moveTween_ = engine::TweenEngine::move(cam->gameObject(), engine::Vector3{0, 0, z}, time)
                     .setEase(engine::EaseType::easeOutCirc)
                     .setOnComplete([this] {
                         moveTween_ = -1;
                         CompleteMoveToCenter();
                     })
                     .uniqueId();
}

// May run more than once, from a tween's end and again from DestroyAddition; each step does
// nothing the second time.
void HOGameDiffAddition::CompleteMoveToCenter() {
    panning_ = false;
    UnlockInput();
    StopFrameHandler();
    if (boosted_) {
        boosted_ = false;
        if (auto* battery = InstancesManager::BatteryManager()) battery->ReleaseResources();
    }
}

void HOGameDiffAddition::StopFrameHandler() {
    if (frameConnection_) InstancesManager::OnUpdate.Remove(frameConnection_);
    frameConnection_ = {};
}

void HOGameDiffAddition::DestroyAddition() {
    HOGameStandartSurveyAddition::DestroyAddition();
    // A play can end in the middle of the pan, so the tween is stopped before the shared ending
    // runs.
    if (moveTween_ >= 0) engine::TweenEngine::cancel(moveTween_, false);
    moveTween_ = -1;
    CompleteMoveToCenter();
}
