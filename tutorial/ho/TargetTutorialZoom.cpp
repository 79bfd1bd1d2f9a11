/*
 * Teaches the camera zoom in two linked stages that share one block on input. TargetTutorialZoomIn
 * waits for a zoom-out to finish, then has UI events ignored and puts a blocker under the play's
 * activator; once a zoom is accepted, its stage ends and the controller is called a second later.
 * TargetTutorialZoomOut accepts a zoom the other way, destroys the blocker and lets events through
 * again. The block therefore outlives the first step. Above player level 1 the stages are finished
 * without a hint, checked in Init for the first and in Launch for the second.
 */
#include "TargetTutorialZoom.h"

#include "core/text/Extensions.h"
#include "ho/HOGameActivator.h"
#include "ho/launch/HOController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UICamera.h"
#include "player/PlayerController.h"
#include "scene/CameraZoomer.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialZoomIn, "TargetTutorialZoomIn");
QM_COMPONENT(TargetTutorialZoomOut, "TargetTutorialZoomOut");

namespace {
bool ZoomTutorialPastLevelOne() {
    return PlayerController::IsExists() && PlayerController::Instance()->PlayerInfo()->Level() > 1;
}

engine::GameObject* ZoomTutorialActivatorObject() {
    auto* activator = HOController::IsExists() ? HOController::Instance()->HOActivator() : nullptr;
    return activator ? activator->gameObject() : nullptr;
}
}  // namespace

// ---- zoom in

void TargetTutorialZoomIn::OnCreate() {
    // Set before the base OnCreate, so that whatever runs there already sees this stage's name.
    Name = StageName;
    TutorialTarget::OnCreate();
}

bool TargetTutorialZoomIn::Init() {
    if (ZoomTutorialPastLevelOne()) {
        // The stage is finished by name and the controller moved on, because the step itself is
        // refused and never launches.
        TutorialController::Finish(Name);
        TutorialController::ExecuteCurrent();
        return false;
    }
    auto* zoomer = CameraZoomer::Instance();
    // Unlike the refusal above, this one leaves the stage open.
    if (!ZoomTutorialActivatorObject() || !zoomer || !TutorialController::IsComplete(AfterStage)) return false;
    zoomer_ = zoomer;
    zoomOut_ = zoomer->OnZoomOutFinished.Add([self = engine::Ref<TargetTutorialZoomIn>(this)] {
        if (auto* step = self.Get()) step->OnZoomOutFinished();
    });
    return true;
}

void TargetTutorialZoomIn::OnZoomOutFinished() {
    // Removed first, so that later zoom-outs do not launch the step again.
    if (auto* zoomer = zoomer_.Get(); zoomer && zoomOut_) zoomer->OnZoomOutFinished.Remove(zoomOut_);
    zoomOut_ = {};
    Launch(Tutorial());
}

void TargetTutorialZoomIn::Launch(const Stage& stage) {
    // Launch can also come without Init having stored a zoomer; the live instance is used then.
    auto* zoomer = zoomer_ ? zoomer_.Get() : CameraZoomer::Instance();
    auto* activator = HOController::IsExists() ? HOController::Instance()->HOActivator() : nullptr;
    if (!zoomer || !activator) {
        engine::Debug::LogError("Tutorial: " + Name + " has no camera zoomer or play to block; its stage is finished");
        // Finished rather than left waiting, since without a zoomer no zoom could ever complete
        // the stage.
        TutorialTarget::Finish(stage);
        TutorialController::ExecuteCurrent();
        return;
    }
    TutorialTarget::Launch(stage);
    zoomer_ = zoomer;
    // The mark that OnStopZoom measures from; it is taken anew at each launch, while the check
    // below keeps the subscription single.
    startZoom = zoomer->CurrentZoom();
    if (!stop_)
        stop_ = zoomer->OnStopZoom.Add([self = engine::Ref<TargetTutorialZoomIn>(this)](float c, float lo, float hi) {
            if (auto* step = self.Get()) step->OnStopZoom(c, lo, hi);
        });
    // Stays set after this step finishes; the zoom-out step clears it.
    engine::ui::UICamera::ignoreAllEvents = true;
    // The zoom-out step finds the blocker by this name among the activator's children, so name and
    // parent must stay as they are.
    auto* blocker = engine::GameObject::Create(BlockerName, activator->gameObject()->transform());
    Extensions::SetSceneLayerRecursively(blocker);
    Extensions::Reset(blocker->transform());
    // Placed after the Reset, which could otherwise undo the offset.
    blocker->transform()->SetLocalPosition({0, 0, 1});
    auto* box = blocker->AddComponent<engine::BoxCollider>();
    auto* background = activator->background.Get(activator);
    if (auto* source = background ? background->GetComponent<engine::BoxCollider>() : nullptr) {
        // The blocker takes the background's own box, so it covers the same area.
        box->SetCenter(source->center());
        box->SetSize(source->size());
    } else {
        engine::Debug::LogError("Tutorial: " + Name + " finds no background collider; the blocker covers nothing");
    }
}

void TargetTutorialZoomIn::OnStopZoom(float, float, float) {
    auto* zoomer = zoomer_.Get();
    // Any stop above startZoom - ZoomPoints is accepted. If startZoom were 5 and ZoomPoints 1, a
    // stop at 4 would keep the step asking and one at 4.5 or 6 would finish it.
    if (!zoomer || zoomer->CurrentZoom() <= startZoom - ZoomPoints) return;  // zoomed out: keep asking
    // Comes before Finish, so that another stop of the zoom cannot finish the stage twice.
    StopListening();
    TutorialTarget::Finish(Tutorial());
    // The zoom-out step follows a second later, whatever becomes of this one.
    engine::TweenEngine::delayedCall(1.f, [] { TutorialController::ExecuteCurrent(); });
}

void TargetTutorialZoomIn::StopListening() {
    if (auto* zoomer = zoomer_.Get()) {
        if (stop_) zoomer->OnStopZoom.Remove(stop_);
        if (zoomOut_) zoomer->OnZoomOutFinished.Remove(zoomOut_);
    }
    // Emptied even when the zoomer is gone, so a repeated call has nothing left to remove.
    stop_ = zoomOut_ = {};
}

void TargetTutorialZoomIn::OnDestroyed() {
    // Only the subscriptions go here; the blocker and the ignored events remain for the zoom-out
    // step.
    StopListening();
    TutorialTarget::OnDestroyed();
}

// ---- zoom out

void TargetTutorialZoomOut::OnCreate() {
    Name = StageName;
    TutorialTarget::OnCreate();
}

void TargetTutorialZoomOut::Launch(const Stage& stage) {
    auto* zoomer = CameraZoomer::Instance();
    if (ZoomTutorialPastLevelOne() || !zoomer) {
        if (!zoomer) engine::Debug::LogError("Tutorial: " + Name + " has no camera zoomer; its stage is finished");
        TutorialTarget::Finish(stage);
        TutorialController::ExecuteCurrent();
        return;
    }
    TutorialTarget::Launch(stage);
    zoomer_ = zoomer;
    // Taken at this step's own launch, so the zoom-out is measured from wherever the zoom-in left
    // the camera.
    startZoom = zoomer->CurrentZoom();
    if (!stop_)
        stop_ = zoomer->OnStopZoom.Add([self = engine::Ref<TargetTutorialZoomOut>(this)](float c, float lo, float hi) {
            if (auto* step = self.Get()) step->OnStopZoom(c, lo, hi);
        });
}

void TargetTutorialZoomOut::OnStopZoom(float, float, float) {
    auto* zoomer = zoomer_.Get();
    // The mirror of the zoom-in test: with startZoom 6 and ZoomPoints 1, a stop at 7 would keep
    // the step asking and one at 6.5 or 5 would finish it.
    if (!zoomer || zoomer->CurrentZoom() >= startZoom + TargetTutorialZoomIn::ZoomPoints) return;  // zoomed in
    StopListening();
    TutorialTarget::Finish(Tutorial());
    if (auto* activator = ZoomTutorialActivatorObject())
        for (const auto& child : activator->children())
            if (child->name() == TargetTutorialZoomIn::BlockerName) engine::GameObject::Destroy(child.get());
    // Ends the block that the zoom-in step began, before the controller goes on to the next stage.
    engine::ui::UICamera::ignoreAllEvents = false;
    TutorialController::ExecuteCurrent();
}

void TargetTutorialZoomOut::StopListening() {
    // The zoomer may have gone before the step; then only the handle is emptied.
    if (auto* zoomer = zoomer_.Get(); zoomer && stop_) zoomer->OnStopZoom.Remove(stop_);
    stop_ = {};
}

void TargetTutorialZoomOut::OnDestroyed() {
    StopListening();
    TutorialTarget::OnDestroyed();
}
