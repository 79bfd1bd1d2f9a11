/*
 * Sets up and ends the flashlight of a night scene, built from two templates: a GUI object
 * carrying the mover and its detector, and the hole placed in the scene. StartHint joins them and
 * places them at the pointer; if a part is missing, AbandonStart undoes what was built. A set
 * guiDetector marks the flashlight as started. The static instance lets other tools, such as the
 * flare, reach the current flashlight. While it runs the play's tap failure counter is suspended,
 * and FinishHint turns it on again.
 */
#include "HOFlashLightHint.h"

#include <memory>
#include <utility>

#include "GUIFlashLightDetector.h"
#include "ho/HOGame.h"
#include "ho/modes/NightAddition.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "scene/SceneLayer.h"

namespace {
// Static initialization fills the slot for the flashlight's maker, so NightAddition can create one
// without knowing this class.
[[maybe_unused]] const bool flashLightMakerInstalled = [] {
    NightAddition::MakeFlashLight() = [] { return std::make_unique<HOFlashLightHint>(); };
    return true;
}();

engine::GameObject* FlashLightMake(const std::string& path) {
    const auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    return tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
}
}  // namespace

HOFlashLightHint::HOFlashLightHint(HOHintManager* manager) : HOManuallyHint(manager) { instance = this; }

// The delayed call captures a raw this and must be cancelled before the object goes. The instance
// is cleared only if it is still this one, since a newer flashlight may have taken it over.
HOFlashLightHint::~HOFlashLightHint() {
    if (tapCounterCall_ >= 0) engine::TweenEngine::cancel(tapCounterCall_);
    if (auto* d = guiDetector.Get()) d->SetFlashLightHint(nullptr);
    if (instance == this) instance = nullptr;
}

// Both objects may be null, depending on how far the start got. The detector is shut down first,
// because it lives under the root destroyed below. Clearing guiDetector also lets a later
// StartHint try again.
void HOFlashLightHint::AbandonStart(engine::GameObject* root, engine::GameObject* hole, const std::string& why) {
    engine::Debug::LogError("The night flashlight cannot start (" + why + "); the night play goes on lit");
    if (auto* d = guiDetector.Get()) d->Deinit();
    guiDetector = {};
    sceneDetector = {};
    if (hole) engine::GameObject::Destroy(hole);
    if (root) engine::GameObject::Destroy(root);
    // Destroying the parent takes the panels under it along, so the lists are emptied right after.
    if (!panels.empty() && panels.front())
        if (auto* parent = panels.front()->transform()->parent()) engine::GameObject::Destroy(parent->gameObject());
    panels.clear();
    bounds.clear();
    if (instance == this) instance = nullptr;
}

// The finish passed in is not used: the flashlight has no end of its own. A second call while a
// detector is held changes nothing.
void HOFlashLightHint::StartHint(Finish) {
    if (guiDetector) return;
    instance = this;
    auto* root = FlashLightMake(TemplatePath);
    auto* mover = root ? root->GetComponentInChildren<DetectorMover>(true) : nullptr;
    auto* detector = mover ? mover->gameObject()->GetComponentInChildren<GUIFlashLightDetector>(true) : nullptr;
    if (!detector) {
        AbandonStart(root, nullptr,
                     TemplatePath + (root ? " has no flashlight detector under its mover" : " is missing"));
        return;
    }
    if (auto* gui = GUILayer()) gui->AddNewSceneObject(root);
    mover->transform()->SetLocalScale({1, 1, 1});
    // Set before the detector is enabled, so that AbandonStart finds it and can shut it down if
    // enabling fails.
    guiDetector = detector;
    if (!detector->OnEnableManual()) {
        AbandonStart(root, nullptr, "no scene to light");
        return;
    }
    detector->GUIDetectorMover.Set(mover);
    detector->TakeDownAtLevelEnd(root);
    if (!panels.empty() && panels.front())
        if (auto* area = panels.front()->transform()->parent()) detector->TakeDownAtLevelEnd(area->gameObject());
    auto* hole = FlashLightMake(HoleTemplatePath);
    if (!hole) {
        AbandonStart(root, nullptr, HoleTemplatePath + " is missing");
        return;
    }
    auto* cam = detector->SuitableCamera();
    const engine::Vector3 at = hole->transform()->position();
    // Keeps the template's x and y and measures the depth from the detector's camera, or from zero
    // without one.
    hole->transform()->SetPosition({at.x, at.y, (cam ? cam->transform()->position().z : 0.f) + HoleStartDepth});
    detector->SetSceneDetector(hole);
    hole->SetName("FlashLightSceneHole");
    if (auto* scene = detector->SceneLayer.Get()) scene->AddNewSceneObject(hole);
    sceneDetector = hole;
    detector->SetFlashLightHint(this);
    const engine::Vector3 p = GUIDetector::PointerPosition();
    // The move areas are chosen from the pointer before the mover is put at its clamped position,
    // all before the flashlight counts as running.
    AssignMoveAreasByTouchPosition(detector, p);
    if (auto* m = detector->Mover()) m->transform()->SetPosition(m->ClampPositionsFunc());
    detector->AssignMoveAreasInDynamic(p);
    running_ = true;
    engine::Debug::Log("The night flashlight is on");
    hoGame = GUIDetector::Game();
    if (hoGame) {
        // Read again when it runs: the play may be gone by then.
        tapCounterCall_ = engine::TweenEngine::delayedCall(
                              [this] {
                                  tapCounterCall_ = -1;
                                  if (auto* game = GUIDetector::Game()) game->SuspendTapFailureCounter();
                              },
                              TapCounterDelayFrames)
                              .uniqueId();
    }
}

// A suspension still waiting is cancelled first; otherwise it could land after the counter is
// switched on here and leave it off. Clearing hoGame keeps a second call from switching it on
// again.
void HOFlashLightHint::FinishHint() {
    if (tapCounterCall_ >= 0) engine::TweenEngine::cancel(tapCounterCall_);
    tapCounterCall_ = -1;
    // Leaves counting off at night: wrong taps never count in a night scene.
    if (hoGame && hoGame == GUIDetector::Game()) hoGame->ActivateTapFailureCounter();
    hoGame = nullptr;
    HOManuallyHint::FinishHint();
}

// Lets go of the detector without destroying the objects; StartHint has already handed those to
// the detector for the level's end.
void HOFlashLightHint::Dispose() {
    running_ = false;
    finish_ = nullptr;
    if (InNightMode())
        if (auto* mover = Mover()) mover->UnMountMover();
    panels.clear();
    bounds.clear();
    if (auto* d = guiDetector.Get()) d->SetFlashLightHint(nullptr);
    if (instance == this) instance = nullptr;
}
