/*
 * Glides the town map's camera to a sector before showing a stage, then waits for a press on the
 * step's own object. Launch locks input and starts the routine, which moves the camera frame by
 * frame, unlocks input and hands the stage to the base class. A missing zoomer or sector skips the
 * movement but not the rest, so input comes back either way. The press counts once an earlier
 * stage is complete.
 */
#include "TargetTutorial3.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "scene/CameraZoomer.h"
#include "scene/InputHelper.h"
#include "scene/InputSink.h"
#include "tutorial/TutorialController.h"
#include "tutorial/opening/OpeningStages.h"

QM_COMPONENT(TargetTutorial3, "TargetTutorial3");

bool TargetTutorial3::Init() {
    auto* sink = GetComponent<InputSink>();
    if (!sink) {
        OpeningStages::CannotRun(*this, "its object has no input sink to press");
        return false;
    }
    sink_ = sink;
    down_ = sink->OnDown.Add([self = engine::Ref<TargetTutorial3>(this)](engine::GameObject* sender) {
        if (auto* step = self.Get()) step->OnDown(sender);
    });
    return true;
}

void TargetTutorial3::Launch(const Stage& stage) {
    // A launch during the glide would start a second routine moving the same camera.
    if (gliding_) return;
    InputHelper::SwitchOFF();
    StartRoutine(Glide(stage));
}

engine::Routine TargetTutorial3::Glide(Stage stage) {
    gliding_ = true;
    auto* zoomer = CameraZoomer::Instance();
    auto* sector = MapSector.Get(this);
    if (!zoomer || !sector) {
        engine::Debug::LogError("Tutorial: " + Name + " shows its stage without the glide: " +
                                (zoomer ? "its field MapSector names no object" : "the scene has no camera zoomer"));
    } else {
        // Other camera movement is stopped first, as it would compete with the positions set
        // below.
        zoomer->CancelFollowOrMove();
        engine::TweenEngine::cancel(zoomer->gameObject());
        const engine::Transform* camera0 =
            zoomer->cameraTransform ? zoomer->cameraTransform.Get() : zoomer->transform();
        const engine::Vector3 from = camera0->position();
        // The camera's own z is kept, so it moves across the map without changing depth.
        const engine::Vector3 to{sector->transform()->position().x, sector->transform()->position().y, from.z};
        // The zoomer may be destroyed between frames, so it is looked up again after each wait; if
        // it is gone the loop ends and the stage still shows.
        engine::Ref<CameraZoomer> camera(zoomer);
        for (float elapsed = 0.f;;) {
            co_await engine::NextFrame{};
            auto* z = camera.Get();
            if (!z) break;
            elapsed += engine::Time::deltaTime();
            // With frames of 0.2 s, t runs 0.4, 0.8, then 1.2 cut to 1, so the last step lands
            // exactly on the target.
            const float t = std::min(1.f, elapsed / GlideSeconds);
            z->ClampCameraPosition(from + (to - from) * t);
            if (t >= 1.f) break;
        }
    }
    gliding_ = false;
    InputHelper::SwitchON();
    TutorialTarget::Launch(stage);
}

void TargetTutorial3::OnDown(engine::GameObject*) {
    if (!TutorialController::IsComplete(AfterStage)) return;  // kept listening
    // Dropped before finishing, so that another press cannot finish the stage twice.
    StopListening();
    TutorialController::Finish(Name);
    InputHelper::SwitchOFF();
    TutorialController::ExecuteCurrent();
}

void TargetTutorial3::StopListening() {
    // Needs both a living sink and a held connection, so calls after the first do nothing.
    if (auto* sink = sink_.Get(); sink && down_) sink->OnDown.Remove(down_);
    down_ = {};
}

void TargetTutorial3::OnDestroyed() {
    StopListening();
    TutorialTarget::OnDestroyed();
}

void TargetTutorial3::Describe(engine::Schema<TargetTutorial3>& s) {
    s.Base<TutorialTarget>().Field("MapSector", &TargetTutorial3::MapSector);
}
