/*
 * Starts the beetle from its template and ties its detector's finish event to the end of the tool.
 * StartHint checks the template and starts the detector before it hands the finish to the base
 * class; FinishHint then stops the loop, resumes wrong-tap counting and ends in Dispose.
 */
#include "HOBeetleHint.h"

#include <utility>

#include "GUIBeetleDetector.h"
#include "content/audio/SoundObject.h"
#include "ho/HOGame.h"
#include "ho/HOSounds.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "scene/SceneLayer.h"

HOBeetleHint::~HOBeetleHint() {
    // The handler holds a plain pointer to this tool, and the detector may live longer.
    if (auto* d = detector_.Get()) d->OnFinishEvent.Remove(finishEvent_);
}

void HOBeetleHint::StartHint(Finish finish) {
    const auto tpl = engine::Resources::Exists(TemplatePath) ? engine::Resources::LoadTemplate(TemplatePath) : nullptr;
    auto* object = tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
    auto* mover = object ? object->GetComponent<DetectorMover>() : nullptr;
    auto* detector = mover ? dynamic_cast<GUIBeetleDetector*>(mover->GetDetector()) : nullptr;
    std::string missing;
    // The clip check runs only when a detector was found, and fills in the names for the log.
    if (!detector || !detector->HasItsClips(&missing)) {
        engine::Debug::LogError("The beetle cannot start: " + TemplatePath +
                                (!object     ? " is missing"
                                 : !detector ? " has no beetle detector on its mover"
                                             : " lacks the clips" + missing));
        if (object) engine::GameObject::Destroy(object);
        if (finish) finish();
        return;
    }
    object->SetName(Path);
    // Under the GUI layer before it starts: its move areas are measured in that layer's pixels.
    if (auto* gui = GUILayer()) gui->AddNewSceneObject(object);
    object->transform()->SetLocalScale({1, 1, 1});
    detector->Tool = this;
    detector_ = detector;
    if (!detector->OnEnableManual()) {
        engine::GameObject::Destroy(object);
        detector_ = {};
        // The base class has not been given the finish yet, so it is called directly here;
        // otherwise the caller would wait forever.
        if (finish) finish();
        return;
    }
    selfObject = object;
    HOManuallyHint::StartHint(std::move(finish));
    finishEvent_ = detector->OnFinishEvent.Add([this] { CallFinish(); });
    AssignStartingMoveAreas(detector);
    HOSounds::Play("bug_take");
    beetleSceneSound = HOSounds::PlayTracked("bug_loop", 1.f);
    hoGame = GUIDetector::Game();
    if (hoGame) hoGame->SuspendTapFailureCounter();
}

void HOBeetleHint::FinishHint() {
    if (auto* voice = beetleSceneSound.Reference()) voice->Stop(1.f);
    beetleSceneSound = {};
    // The stored pointer is used only if it is still the current play, since the play may have
    // been destroyed while the beetle ran.
    if (hoGame && hoGame == GUIDetector::Game()) hoGame->ActivateTapFailureCounter();
    hoGame = nullptr;
    Dispose();
}

void HOBeetleHint::Dispose() {
    if (auto* d = detector_.Get()) d->OnFinishEvent.Remove(finishEvent_);
    finishEvent_ = {};
    detector_ = {};
    HOManuallyHint::Dispose();
}
