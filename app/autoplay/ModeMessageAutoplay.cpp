#include "ModeMessageAutoplay.h"

#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "scene/SceneLayersManager.h"

namespace {

// A message window that is shown or on its way in or out; null when none is.
TutorialMessageWindow* OnScreen() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!windows) return nullptr;
    for (auto* w : windows->GetAllWindows()) {
        auto* message = dynamic_cast<TutorialMessageWindow*>(w);
        if (!message || !message->gameObject()->activeInHierarchy()) continue;
        const auto s = message->State();
        if (s == ViewController::WindowState::Showing || s == ViewController::WindowState::Visible ||
            s == ViewController::WindowState::Hiding)
            return message;
    }
    return nullptr;
}

}  // namespace

bool ModeMessageAutoplay::Tick() {
    if (touching_) {
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
        touching_ = false;
        return true;
    }
    auto* message = OnScreen();
    if (!message) {
        if (pressed_) engine::Debug::Log("Autoplay: closed the mode message");
        pressed_ = false;
        return false;
    }
    if (message->State() != ViewController::WindowState::Visible) return true;
    // A press that did not close it is tried again after a second.
    if (pressed_ && ++waited_ < 60) return true;
    auto* button = message->closeButton.Get(message);
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    if (!button || !cam) {
        engine::Debug::LogWarning("Autoplay: the message has no button to press; closed directly");
        message->Close();
        pressed_ = true;
        waited_ = 0;
        return true;
    }
    const auto p = cam->WorldToScreenPoint(button->transform()->position());
    last_ = {p.x, p.y};
    engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
    touching_ = true;
    pressed_ = true;
    waited_ = 0;
    return true;
}
