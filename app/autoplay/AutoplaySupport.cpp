#include "AutoplaySupport.h"

#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "player/PlayerInfoModel.h"
#include "player/StartUpWindows.h"
#include "scene/SceneLayersManager.h"

namespace autoplay {

std::vector<ViewController*> AllWindows() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    return windows ? windows->GetAllWindows() : std::vector<ViewController*>{};
}

bool InLevel(const std::string& name) {
    auto* levels = InstancesManager::LevelsManager();
    const auto level = levels ? levels->CurLevel() : nullptr;
    return level && !LevelsManager::IsLoading() && level->GetName() == name;
}

bool InTown() { return InLevel(UniversalController::MapLevel); }

bool ChooseAvatarWhenAsked() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!windows) return false;
    for (auto* w : windows->GetAllWindows())
        if (auto* selector = dynamic_cast<AvatarSelectorViewController*>(w)) {
            if (selector->State() != ViewController::WindowState::Visible) return true;
            engine::Debug::Log("Autoplay: avatar chosen");
            selector->ChooseAvatar(static_cast<int>(PlayerInfoModel::AvatarType::Female));
            return true;
        }
    return false;
}

void StartLocation(const std::string& name, bool checkBundle, int seed, std::function<void(bool)> started) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto location = state ? state->GetModel<LocationModel>(name) : nullptr;
    if (!location) {
        engine::Debug::LogError("Autoplay: no location " + name);
        started(false);
        return;
    }
    UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
    auto start = [name, location, seed, started](bool cached) {
        const auto profile = location->Profile();
        const int cost = UniversalController::GetLocationEnergyCost(location);
        if (!cached || !profile || profile->Energy() < cost) {
            engine::Debug::LogError("Autoplay: " + name + (cached ? " needs more energy" : " is not downloaded"));
            started(false);
            return;
        }
        profile->SetEnergy(profile->Energy() - cost);
        // However long the start-up and the town took, the play draws from here on the same.
        if (seed) Randomizer::InitState(seed);
        started(UniversalController::Instance()->LaunchScene(false));
    };
    if (!checkBundle) {
        start(true);
        return;
    }
    AssetBundlesManager::Instance().IsCached(location->AssetName(),
                                             [start](const std::string&, bool cached) { start(cached); });
}

CompleteWindowWatch::CompleteWindowWatch() : previous_(LaunchHooks::createCompleteWindow) {
    LaunchHooks::createCompleteWindow = [window = window_, make = previous_](const HOCompleteWindowData& data) {
        ViewController* opened = make ? make(data) : nullptr;
        *window = opened;
        return opened;
    };
}

CompleteWindowWatch::~CompleteWindowWatch() { LaunchHooks::createCompleteWindow = previous_; }

ViewController* CompleteWindowWatch::Visible() const {
    auto* w = window_->Get();
    return w && w->State() == ViewController::WindowState::Visible ? w : nullptr;
}

bool InterfacePoint(engine::GameObject* obj, engine::Vector2& at) {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    if (!obj || !cam) return false;
    const auto p = cam->WorldToScreenPoint(obj->transform()->position());
    at = {p.x, p.y};
    return true;
}

bool CloseTutorialMessage(Finger& finger) {
    auto* window = TutorialMessage::Current();
    if (!window || window->State() != ViewController::WindowState::Visible) return false;
    engine::Vector2 at;
    if (!InterfacePoint(window->closeButton.Get(window), at)) return false;
    finger.Press(at);
    engine::Debug::Log("Autoplay: closed the tutorial message " + window->StringID());
    return true;
}

void Finger::Press(engine::Vector2 at) {
    at_ = at;
    engine::Input::InjectTouch(0, at_, engine::TouchPhase::Began);
    down_ = true;
}

bool Finger::Release() {
    if (!down_) return false;
    engine::Input::InjectTouch(0, at_, engine::TouchPhase::Ended);
    down_ = false;
    return true;
}

}  // namespace autoplay
