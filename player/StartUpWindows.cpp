#include "player/StartUpWindows.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/text/Extensions.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

// ---- windows

void AvatarSelectorViewController::Init() {
    QMViewController::Init();
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<AvatarSelectorViewController> self(this);
    auto hook = [&](engine::GameObject* button, int avatar) {
        if (!button) return;
        engine::ui::UIEventListener::Get(button)->onClick.Add([self, avatar](engine::GameObject*) {
            if (auto* w = self.Get()) w->ChooseAvatar(avatar);
        });
    };
    hook(femaleButton.Get(this), static_cast<int>(PlayerInfoModel::AvatarType::Female));
    hook(maleButton.Get(this), static_cast<int>(PlayerInfoModel::AvatarType::Male));
}

void AvatarSelectorViewController::ChooseAvatar(int avatar) {
    if (avatar != static_cast<int>(PlayerInfoModel::AvatarType::Female) &&
        avatar != static_cast<int>(PlayerInfoModel::AvatarType::Male)) {
        engine::Debug::LogError("No avatar kind " + std::to_string(avatar));
        return;
    }
    if (PlayerController::IsExists())
        PlayerController::Instance()->PlayerInfo()->SetAvatar(static_cast<PlayerInfoModel::AvatarType>(avatar));
    Close();
}

QM_COMPONENT(AvatarSelectorViewController, "AvatarSelectorViewController");

// ---- the controller's start-up steps

namespace {
// Creates and shows the starter's window; null (logged) without its template.
ViewController* Open(std::shared_ptr<IWindowStarter> starter) {
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    const std::string key = starter->GetGroup() + "/" + starter->GetName();
    auto ref = wm ? wm->CreateWindow(std::move(starter)) : nullptr;
    ViewController* view = ref ? ref->View() : nullptr;
    if (!view) {
        engine::Debug::LogError("The window " + key + " could not be opened; the chain goes on");
        return nullptr;
    }
    view->Show();
    return view;
}
}  // namespace

void PlayerController::RunOnClose(ViewController* window, Next next) {
    if (!next) return;
    if (!window) {
        next();
        return;
    }
    auto once = std::make_shared<bool>(false);
    window->OnWindowClosed.Add([once, next](ViewController*) {
        if (*once) return;
        *once = true;
        next();
    });
}

ViewController* PlayerController::ShowAvatarWindowIfNeeded(Next next) {
    return ProcessWindow<ViewController>([this] { return ProcessAvatarWindow(); }, std::move(next));
}

ViewController* PlayerController::ShowCongratulationWindowsIfNeeded(Next next) {
    // The chain runs `next` itself once its last window has closed.
    return StartCongratulationChain(std::move(next));
}

ViewController* PlayerController::ShowDailyBonusIfNeeded(Next next) {
    return ProcessWindow<ViewController>([this] { return ProcessDailyBonusWindow(); }, std::move(next));
}

ViewController* PlayerController::ShowUpdateViewIfAvailable(Next next) {
    return ProcessWindow<ViewController>([this] { return ProcessUpdateAvailableWindow(); }, std::move(next));
}

ViewController* PlayerController::ProcessAvatarWindow() {
    if (IsAvatarWasChosen()) return nullptr;
    return Open(std::make_shared<AvatarSelectorWindowStarter>(playerInfo));
}

ViewController* PlayerController::ProcessDailyBonusWindow() {
    if (!PlayerHooks::needToShowDailyBonus()) return nullptr;
    if (PlayerHooks::clearDailyBonusFlag) PlayerHooks::clearDailyBonusFlag();
    return Open(std::make_shared<DailyBonusWindowStarter>(true));
}

bool PlayerController::IsUpdateAvailable() const {
    auto* settings = InstancesManager::Container() ? InstancesManager::Settings() : nullptr;
    return settings && settings->IsUpdateAvailable();
}

ViewController* PlayerController::ProcessUpdateAvailableWindow() {
    if (updateWindowWasShown || !Extensions::CheckInternet() || !IsUpdateAvailable()) return nullptr;
    updateWindowWasShown = true;
    return Open(std::make_shared<UpdateAvailableStarter>());
}

ViewController* PlayerController::ProcessRateMeWindow() {
    if (PlayerHooks::wasRated() || playerInfo->Level() < PlayerHooks::rateMeStartLevel()) return nullptr;
    return Open(std::make_shared<RateMeStarter>());
}

ViewController* PlayerController::ProcessCongratulationsWindow() { return StartCongratulationChain(nullptr); }

ViewController* PlayerController::StartCongratulationChain(Next next) {
    const auto& passed = playerInfo->LevelsArePassed();
    const int from = (passed.empty() ? 1 : passed.back()) + 1;
    // A chain already open takes in every level reached meanwhile.
    if (congratulationChainOpen_ || from > playerInfo->Level()) {
        if (next) next();
        return nullptr;
    }
    congratulationChainOpen_ = true;
    // One after another, lowest first; each close pays its level before the next opens. The window
    // manager hands out a hidden window of a kind again, so each is made when its turn comes.
    auto showLevel = std::make_shared<std::function<ViewController*(int)>>();
    std::weak_ptr<std::function<ViewController*(int)>> weak = showLevel;
    *showLevel = [this, next, weak](int level) -> ViewController* {
        auto self = weak.lock();
        auto closed = std::make_shared<bool>(false);
        auto step = [this, level, next, self, closed] {
            *closed = true;
            if (level < playerInfo->Level() && self) {
                (*self)(level + 1);
            } else {
                congratulationChainOpen_ = false;
                if (next) next();
            }
        };
        auto* view = CongratulationViewController::CreateWindow(level);
        if (!view) {
            // Without its window the level is still paid, and the chain goes on.
            ApplyLevelUpReward(level);
            step();
            return nullptr;
        }
        view->OnWindowClosed.Add(this, &PlayerController::CongratulationViewController_OnWindowClosed);
        RunOnClose(view, step);
        // Gone with its scene before it was closed: the levels left wait for the next chain.
        view->OnWindowDestroyed.Add([closed](ViewController*) {
            if (!*closed && PlayerController::IsExists())
                PlayerController::Instance()->congratulationChainOpen_ = false;
        });
        view->Show();
        return view;
    };
    // The chain keeps itself alive through the close handlers' captures.
    auto keep = showLevel;
    return (*keep)(from);
}
