#include "player/StartUpWindows.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/text/Extensions.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/UIEventListener.h"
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

void CongratulationViewController::SetLevel(int value) {
    level = value;
    if (auto* label = levelLabel.Get(this)) label->SetText(std::to_string(value));
}

QM_UI_COMPONENT(AvatarSelectorViewController, "AvatarSelectorViewController");
QM_UI_COMPONENT(CongratulationViewController, "CongratulationViewController");

// ---- the controller's start-up steps

namespace {
using Next = PlayerController::Next;

void RunNext(const Next& next) {
    if (next) next();
}

// Creates and shows the window; `closed` runs once when it closes. Null (logged) without its template.
ViewController* Open(const std::string& group, const std::string& name, std::function<void(ViewController*)> setup,
                     std::function<void()> closed) {
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>(group, name)) : nullptr;
    ViewController* view = ref ? ref->View() : nullptr;
    if (!view) {
        engine::Debug::LogError("The start-up window " + group + "/" + name +
                                " could not be opened; the chain goes on");
        return nullptr;
    }
    if (setup) setup(view);
    auto once = std::make_shared<bool>(false);
    view->OnWindowClosed.Add([once, closed](ViewController*) {
        if (*once) return;
        *once = true;
        if (closed) closed();
    });
    view->Show();
    return view;
}
}  // namespace

ViewController* PlayerController::ShowAvatarWindowIfNeeded(Next next) {
    if (IsAvatarWasChosen()) {
        RunNext(next);
        return nullptr;
    }
    auto* view = Open("Avatar", "AvatarSelectorWindow", nullptr, next);
    if (!view) RunNext(next);
    return view;
}

ViewController* PlayerController::ShowCongratulationWindowsIfNeeded(Next next) {
    const auto& passed = playerInfo->LevelsArePassed();
    const int from = (passed.empty() ? 1 : passed.back()) + 1;
    // A chain already open takes in every level reached meanwhile.
    if (congratulationChainOpen_ || from > playerInfo->Level()) {
        RunNext(next);
        return nullptr;
    }
    congratulationChainOpen_ = true;
    // One after another, lowest first; each close pays its level before the next opens.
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
                RunNext(next);
            }
        };
        auto* view = Open(
            "Congratulation", "CongratulationWindow",
            [this, level, closed](ViewController* v) {
                if (auto* c = dynamic_cast<CongratulationViewController*>(v)) c->SetLevel(level);
                v->OnWindowClosed.Add(this, &PlayerController::CongratulationViewController_OnWindowClosed);
                // Gone with its scene before it was closed: the levels left wait for the next chain.
                v->OnWindowDestroyed.Add([closed](ViewController*) {
                    if (!*closed && PlayerController::IsExists())
                        PlayerController::Instance()->congratulationChainOpen_ = false;
                });
            },
            step);
        if (!view) {
            // Without its window the level is still paid, and the chain goes on.
            ApplyLevelUpReward(level);
            step();
        }
        return view;
    };
    // The chain keeps itself alive through the close handlers' captures.
    auto keep = showLevel;
    return (*keep)(from);
}

ViewController* PlayerController::ShowDailyBonusIfNeeded(Next next) {
    if (!PlayerHooks::needToShowDailyBonus()) {
        RunNext(next);
        return nullptr;
    }
    if (PlayerHooks::clearDailyBonusFlag) PlayerHooks::clearDailyBonusFlag();
    auto* view = Open("Bonus", "DailyBonusWindow", nullptr, next);
    if (!view) RunNext(next);
    return view;
}

bool PlayerController::ProcessUpdateAvailableWindow() const {
    auto* settings = InstancesManager::Container() ? InstancesManager::Settings() : nullptr;
    return settings && settings->IsUpdateAvailable();
}

ViewController* PlayerController::ShowUpdateViewIfAvailable(Next next) {
    if (updateWindowWasShown || !Extensions::CheckInternet() || !ProcessUpdateAvailableWindow()) {
        RunNext(next);
        return nullptr;
    }
    updateWindowWasShown = true;
    auto* view = Open("UpdateAvailable", "UpdateAvailableWindow", nullptr, next);
    if (!view) RunNext(next);
    return view;
}
