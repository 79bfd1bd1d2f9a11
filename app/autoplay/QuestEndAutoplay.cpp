#include "QuestEndAutoplay.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "quests/ui/QuestEndViewController.h"
#include "scene/SceneLayersManager.h"

namespace {

QuestEndViewController* OnScreen() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!windows) return nullptr;
    for (auto* w : windows->GetAllWindows()) {
        auto* end = dynamic_cast<QuestEndViewController*>(w);
        if (!end) continue;
        const auto s = end->State();
        if (s == ViewController::WindowState::Showing || s == ViewController::WindowState::Visible ||
            s == ViewController::WindowState::Hiding)
            return end;
    }
    return nullptr;
}

}  // namespace

bool QuestEndAutoplay::Tick() {
    if (touching_) {
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
        touching_ = false;
        return true;
    }
    auto* end = OnScreen();
    if (!end) {
        if (pressed_) engine::Debug::Log("Autoplay: closed QuestEndWindow of " + quest_);
        pressed_ = false;
        return false;
    }
    if (end->State() != ViewController::WindowState::Visible) return true;
    quest_ = end->QuestData ? end->QuestData->Name : std::string("?");
    auto* button = end->closeButton.Get(end);
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    // A press that did not close it within a second: closed directly.
    if ((pressed_ && ++waited_ >= 60) || !button || !cam) {
        end->Close();
        pressed_ = true;
        waited_ = 0;
        return true;
    }
    if (pressed_) return true;
    const auto p = cam->WorldToScreenPoint(button->transform()->position());
    last_ = {p.x, p.y};
    engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
    touching_ = true;
    pressed_ = true;
    waited_ = 0;
    return true;
}
