#include "TutorialAutoplay.h"

#include "AutoplaySupport.h"

#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialArrow.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "scene/SceneLayersManager.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"

namespace {

struct Shown {
    TutorialTarget* step = nullptr;
    TutorialArrowWindow* window = nullptr;
};

// A running step whose arrow window is fully shown; none when there is none.
Shown ShownArrow() {
    for (auto* step : TutorialController::Targets()) {
        auto* window = step ? step->ArrowWindow() : nullptr;
        if (window && window->State() == ViewController::WindowState::Visible &&
            window->gameObject()->activeInHierarchy())
            return {step, window};
    }
    return {};
}

}  // namespace

bool TutorialAutoplay::Tick() {
    if (touching_) {
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
        touching_ = false;
        return true;
    }
    if (finger_.Release()) return true;
    const auto shown = ShownArrow();
    if (!shown.window) {
        tapped_.clear();
        met_.clear();
        return false;
    }
    if (met_ != shown.step->Name) engine::Debug::Log("Autoplay: tutorial " + shown.step->Name);
    met_ = shown.step->Name;
    // The step's message lies over the screen and takes the touches: read and closed first, as a player does.
    if (autoplay::CloseTutorialMessage(finger_)) return true;
    // A tap that did not end the step is tried again after a second.
    if (tapped_ == shown.step->Name && ++waited_ < 60) return true;
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    auto* open = shown.window->BlockedWidget.Get(shown.window);
    auto* target = shown.window->Target.Get();
    if (!cam || (!open && !target)) return false;
    const auto world = open ? open->transform()->position() : target->transform()->position();
    const auto p = cam->WorldToScreenPoint(world);
    last_ = {p.x, p.y};
    tapped_ = shown.step->Name;
    waited_ = 0;
    engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
    touching_ = true;
    return true;
}
