/*
 * Runs a tutorial step from creation to completion and gives the arrow window its access to scene
 * objects. A step registers with TutorialController when created, and a refused one is destroyed
 * at Start. Launch and Finish show and hide the stage's arrow and message through the controller,
 * which also records completion. Adapters add launches delayed by frames or held until a next step
 * exists. The executer listens to level events and asks the controller to run the current stage
 * after the fade.
 */
#include "TutorialTarget.h"

#include "TutorialController.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/Extensions.h"
#include "gui/tutorial/TutorialArrow.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "scene/InputSink.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"
#include "scene/VXHelper.h"

QM_COMPONENT(TutorialTarget, "TutorialTarget");
QM_COMPONENT(TutorialControllerExecuter, "TutorialControllerExecuter");

// ---- The arrow window's view of scene objects

namespace {
// Answers false, with the placement untouched, when the layer lookup is not installed, the object
// has no layer, or its layer is not of the Scene style. Otherwise it fills in both the size in
// pixels and the position.
bool PlaceSceneTarget(engine::GameObject* go, TutorialArrow::ScenePlacement& placement) {
    const auto& find = SceneBehaviourEx::lookups.sceneLayer;
    auto* layer = find ? find(go) : nullptr;
    if (!layer || layer->style != SceneLayer::LayerType::Scene) return false;
    auto* camera = layer->GetMainCamera();
    auto* layers = InstancesManager::Container() ? InstancesManager::SceneLayersManager() : nullptr;
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* interfaceCamera = gui ? gui->GetMainCamera() : nullptr;
    engine::Bounds bounds;
    // A collider's bounds win over a renderer's; with neither, the bounds keep their default
    // value.
    if (auto* collider = go->GetComponent<engine::Collider>())
        bounds = collider->bounds();
    else if (auto* renderer = go->GetComponent<engine::Renderer>())
        bounds = renderer->bounds();
    engine::Vector3 world = go->transform()->position();
    // A box collider's centre is in local space and may lie away from the object's origin, so it
    // is transformed to world space and replaces the pivot.
    if (auto* box = go->GetComponent<engine::BoxCollider>()) world = go->transform()->TransformPoint(box->center());
    // The size depends on depth, hence world.z; without a scene camera it is zero.
    placement.sizeInPixels =
        camera ? VXHelper::returnSizeInPixelsFromUnitsInDepth(camera, bounds.size().x, bounds.size().y, world.z)
               : engine::Vector2{0, 0};
    // The point is carried from the scene camera to the interface camera; if either is absent, the
    // plain world position is given.
    placement.worldPosition =
        camera && interfaceCamera ? Extensions::CamToCam_ConvertPosition(world, camera, interfaceCamera, 1.f) : world;
    return true;
}

void TapSceneTarget(engine::GameObject* go) {
    auto* sink = go ? go->GetComponent<InputSink>() : nullptr;
    if (!sink) return;
    // The press handler may destroy the sink, so the release goes through a Ref that is checked
    // again.
    engine::Ref<InputSink> alive(sink);
    sink->OnMouseDownFromIM();
    if (alive) alive->OnMouseUpAsButtonFromIM();
}

// The lambda runs during static initialisation, so both hooks are set before any scene exists.
[[maybe_unused]] const bool arrowHooksInstalled = [] {
    TutorialArrow::placeSceneTarget = PlaceSceneTarget;
    TutorialArrow::tapSceneTarget = TapSceneTarget;
    return true;
}();
}  // namespace

// ---- TutorialTarget

TutorialTarget::Stage TutorialTarget::Tutorial() {
    if (!tutorial_) {
        tutorial_ = TutorialController::FindByName(Name);
        if (!tutorial_) engine::Debug::LogWarning("Tutorial system does not have |" + Name + "| tutorial");
    }
    return tutorial_;
}

void TutorialTarget::OnCreate() {
    SceneBehaviourEx::OnCreate();
    const auto stage = Tutorial();
    if (stage && !stage->Complete) {
        // Registration comes before Init, so a step whose Init refuses stays in the controller's
        // list until OnDestroyed takes it out.
        TutorialController::AddTarget(this);
        shouldBeDestroyed_ = !Init();
    } else {
        shouldBeDestroyed_ = true;
    }
}

void TutorialTarget::Start() {
    // Removal waits for Start, so the creation code of derived classes can finish on a live
    // object.
    if (shouldBeDestroyed_) Destroy();
}

void TutorialTarget::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // Also reached by steps that never registered, for which RemoveTarget does nothing.
    TutorialController::RemoveTarget(this);
}

void TutorialTarget::Destroy() { engine::GameObject::Destroy(this); }

void TutorialTarget::Launch(const Stage& stage) {
    // Set before the null check: a step launched without a stage still counts as active, but shows
    // nothing.
    Active = true;
    if (!stage) return;
    tutorialArrowWindow_ = TutorialController::ShowArrow(ArrowTarget(), *stage);
    TutorialController::ShowMessageWindow(*stage);
}

void TutorialTarget::Finish(const Stage& stage) {
    if (stage) {
        TutorialController::HideMessageWindow(*stage);
        TutorialController::HideArrow(ArrowTarget(), *stage);
    }
    tutorialArrowWindow_.Reset();
    // Completion is announced while Active is still true, so a CompleteTutorial listener that
    // calls GetActive can still find this step. The next stage is not started here; that takes a
    // separate LaunchNext.
    MakeComplete(stage);
    Active = false;
}

void TutorialTarget::MakeComplete(const Stage& stage) { TutorialController::MakeComplete(stage); }

void TutorialTarget::LaunchNext() { TutorialController::ExecuteCurrent(); }

// ---- TutorialAdapter

void TutorialAdapter::LaunchDelayed(int frames) {
    if (frames <= 0) {
        Launch();
        return;
    }
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its frame while captures would die with the temporary lambda. With frames =
    // 2 it waits for two frame ends and launches after the second.
    StartRoutine([](TutorialAdapter* self, int n) -> engine::Routine {
        for (int i = 0; i < n; ++i) co_await engine::WaitForEndOfFrame{};
        self->Launch();
    }(this, frames));
}

void TutorialAdapter::StartNextTutorial() {
    // The routine stops with this object, so `self` is alive whenever it resumes.
    StartRoutine([](TutorialAdapter* self) -> engine::Routine {
        while (true) {
            if (auto* next = self->NextTutorial()) {
                next->Launch();
                co_return;
            }
            // Yields until the frame ends; without this the loop would spin forever while there is
            // no next step.
            co_await engine::WaitForEndOfFrame{};
        }
    }(this));
}

// ---- TutorialControllerExecuter

void TutorialControllerExecuter::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Returns before subscribing, so listening_ stays false and OnDestroyed has nothing to undo.
    if (TutorialController::IsAllComplete()) {
        engine::GameObject::Destroy(this);
        return;
    }
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Add(this, &TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden);
    LevelsManager::OnLevelEnding.Add(this, &TutorialControllerExecuter::OnLevelEnding);
    listening_ = true;
}

void TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden() {
    // Unsubscribes first, so one executer starts the current stage at most once. listening_ stays
    // true because the level-ending handler is still attached.
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(this,
                                                        &TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden);
    TutorialController::ExecuteCurrent();
}

void TutorialControllerExecuter::OnLevelEnding() {
    // A level that ends before its fade has finished must not launch a stage afterwards, so the
    // fade handler goes too.
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(this,
                                                        &TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden);
    LevelsManager::OnLevelEnding.Remove(this, &TutorialControllerExecuter::OnLevelEnding);
    listening_ = false;
}

void TutorialControllerExecuter::OnDestroyed() {
    // A destroyed executer must not be called by the next scene's events.
    if (listening_) OnLevelEnding();
    SceneBehaviourEx::OnDestroyed();
}

void TutorialTarget::Describe(engine::Schema<TutorialTarget>& s) {
    s.Field("Name", &TutorialTarget::Name).Field("ArrowAttentedObject", &TutorialTarget::ArrowAttentedObject);
}
