/*
 * Builds the pendant from its template, checks that its mover carries a pendant detector, and
 * passes control to the manual-hint base, which keeps the finish callback until the detector's
 * finish event fires it. Wrong-tap counting is suspended as the last step of a start and resumed
 * in FinishHint, so the early exits have only the created object to clean up before they report
 * the end.
 */
#include "HOPendantHint.h"

#include <utility>

#include "GUIPendantDetector.h"
#include "ho/HOGame.h"
#include "ho/HOSounds.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/UITools.h"
#include "scene/SceneLayer.h"

namespace {
[[maybe_unused]] const bool pendantRegistered = HOHintManager::RegisterTools<HOPendantHint>();
}  // namespace

void HOPendantHint::StartHint(Finish finish) {
    const auto tpl = engine::Resources::Exists(TemplatePath) ? engine::Resources::LoadTemplate(TemplatePath) : nullptr;
    auto* object = tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
    auto* mover = object ? object->GetComponent<DetectorMover>() : nullptr;
    auto* detector = mover ? dynamic_cast<GUIPendantDetector*>(mover->GetDetector()) : nullptr;
    if (!detector) {
        engine::Debug::LogError("The pendant cannot start: " + TemplatePath +
                                (object ? " has no pendant detector on its mover" : " is missing"));
        if (object) engine::GameObject::Destroy(object);
        if (finish) finish();
        return;
    }
    object->SetName(Path);
    if (auto* gui = GUILayer()) gui->AddNewSceneObject(object);
    engine::ui::UITools::MakePixelPerfect(object->transform());
    // Set before the detector starts, because GUIDetector::SetUpMoveAreas takes its box from the
    // tool and falls back to the whole screen without one.
    detector->Tool = this;
    detector_ = detector;
    if (!detector->OnEnableManual()) {
        // No scene to look at: ended through its finish instead of left running without cameras.
        engine::GameObject::Destroy(object);
        detector_ = {};
        if (finish) finish();
        return;
    }
    // Must be set before the base start, which hangs the night flashlight's mover on this object
    // and skips that when it is empty.
    selfObject = object;
    HOManuallyHint::StartHint(std::move(finish));
    detector->OnFinishEvent.Add([this] { CallFinish(); });
    AssignStartingMoveAreas(detector);
    HOSounds::Play("amulet_take");
    hoGame = GUIDetector::Game();
    if (hoGame) hoGame->SuspendTapFailureCounter();
}

void HOPendantHint::FinishHint() {
    if (hoGame) hoGame->ActivateTapFailureCounter();
    hoGame = nullptr;
    detector_ = {};
    Dispose();
}
