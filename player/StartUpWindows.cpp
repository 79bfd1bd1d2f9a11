#include "player/StartUpWindows.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/text/Extensions.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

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
    if (!DailyBonusWindowStarter::canOpen()) return nullptr;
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
    const int to = playerInfo->Level();
    // A chain already open takes in every level reached meanwhile.
    if (congratulationChainOpen_ || from > to) {
        if (next) next();
        return nullptr;
    }
    congratulationChainOpen_ = true;
    // Every window is made now, lowest level first, so the caller gets the one that closes last; each is shown
    // when the one before has closed and paid its level. A level without its window is paid in its turn.
    struct Chain {
        std::vector<std::pair<int, engine::Ref<CongratulationViewController>>> pending;
        std::size_t current = 0;
        bool closed = false;  // the current window has closed
        Next next;
    };
    auto chain = std::make_shared<Chain>();
    chain->next = std::move(next);
    ViewController* last = nullptr;
    for (int level = from; level <= to; ++level) {
        auto* view = CongratulationViewController::CreateWindow(level);
        chain->pending.emplace_back(level, engine::Ref<CongratulationViewController>(view));
        if (view) last = view;
    }
    std::weak_ptr<Chain> weak = chain;
    auto showCurrent = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakShow = showCurrent;
    *showCurrent = [this, weak, weakShow] {
        auto c = weak.lock();
        auto showCurrent = weakShow.lock();
        if (!c || !showCurrent) return;
        for (; c->current < c->pending.size(); ++c->current) {
            auto& [level, ref] = c->pending[c->current];
            auto* view = ref.Get();
            if (!view) {
                // Without its window the level is still paid, and the chain goes on.
                ApplyLevelUpReward(level);
                continue;
            }
            c->closed = false;
            view->OnWindowClosed.Add(this, &PlayerController::CongratulationViewController_OnWindowClosed);
            RunOnClose(view, [c, showCurrent] {
                c->closed = true;
                ++c->current;
                (*showCurrent)();
            });
            // Gone with its scene before it was closed: the levels left wait for the next chain.
            view->OnWindowDestroyed.Add([weak = std::weak_ptr<Chain>(c)](ViewController*) {
                auto alive = weak.lock();
                if (alive && !alive->closed && PlayerController::IsExists())
                    PlayerController::Instance()->congratulationChainOpen_ = false;
            });
            view->Show();
            return;
        }
        congratulationChainOpen_ = false;
        auto done = std::move(c->next);
        // Levels reached while the chain was open get a chain of their own before the caller goes on.
        if (playerInfo->Level() > c->pending.back().first)
            StartCongratulationChain(std::move(done));
        else if (done)
            done();
    };
    // The chain keeps itself alive through the close handler's captures.
    (*showCurrent)();
    return last;
}
