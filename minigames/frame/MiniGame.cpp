#include "MiniGame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "MiniGameControllerFactory.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSettingsModel.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/pause/FailureTapPauseView.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "scene/BlockSceneCollider.h"

namespace {

const HOSettingsModel* HOSettings() {
    return UniversalController::IsExists() ? UniversalController::Instance()->HOSettings().get() : nullptr;
}

}  // namespace

MiniGame::~MiniGame() {
    if (endCallId_ >= 0) engine::TweenEngine::cancel(endCallId_);
    // A play dropped without its end still takes its windows along.
    TakeDownWindows();
}

// The in-game panel, the play's own windows and the windows opened under them (the score pad, the tool pads,
// the wrong-tap pause) are the play's: they go with it, whether the play ends by its own way out or is dropped.
// The windows manager keeps windows across plays, so a window left here would be drawn and updated in every
// later frame.
void MiniGame::TakeDownWindows() {
    std::vector<engine::Ref<ViewController>> roots = std::move(ownWindows_);
    ownWindows_.clear();
    roots.emplace_back(MainPanelViewController.Get());
    MainPanelViewController = nullptr;
    // Nothing else would lift the pause window's block once the play is gone.
    if (blockWindow) UnblockScene();
    roots.emplace_back(blockWindow.Get());
    std::erase_if(roots, [](const engine::Ref<ViewController>& r) { return !r; });
    if (roots.empty()) return;
    const auto isRoot = [&roots](const ViewController* w) {
        return std::any_of(roots.begin(), roots.end(), [w](const auto& r) { return r.Get() == w; });
    };
    const auto under = [&isRoot](ViewController* w) {
        for (ViewController* p = w ? w->Parent.Get() : nullptr; p; p = p->Parent.Get())
            if (isRoot(p)) return true;
        return false;
    };
    auto* windows = InstancesManager::Container()->windowsManager.Get();
    std::vector<engine::Ref<ViewController>> taken;
    if (windows)
        for (auto* w : windows->GetAllWindows())
            if (!isRoot(w) && under(w)) taken.emplace_back(w);
    taken.insert(taken.end(), roots.begin(), roots.end());
    for (auto& ref : taken)
        if (auto* w = ref.Get()) w->DestroyWindow(false);
}

void MiniGame::TakeAlong(ViewController* window) {
    if (window) ownWindows_.emplace_back(window);
}

std::string MiniGame::Name() const { return MiniGameControllerFactory::Name(MiniGameType()); }

const char* MiniGame::StateName(MiniGameState s) {
    switch (s) {
        case MiniGameState::Init:
            return "Init";
        case MiniGameState::Active:
            return "Active";
        case MiniGameState::GameWin:
            return "GameWin";
        case MiniGameState::GameFail:
            return "GameFail";
    }
    return "?";
}

void MiniGame::Start() {
    state = MiniGameState::Active;
    if (auto* windows = InstancesManager::WindowsManager()) windows->CaptureInitialWindowsCount();
    if (AutoRunTimer) RunTimer();
}

void MiniGame::GameWin(float showWindowDelay) { End(MiniGameState::GameWin, showWindowDelay); }

void MiniGame::GameFail(float showWindowDelay) { End(MiniGameState::GameFail, showWindowDelay); }

// A play ends once: a second end (a win after a failure, a failure while the won play closes) would
// close the scene twice or pay for a lost play.
void MiniGame::End(MiniGameState to, float delay) {
    if (state != MiniGameState::Active) {
        engine::Debug::LogWarning(Name() + ": " + StateName(to) + " in state " + StateName(state) + " is ignored");
        return;
    }
    state = to;
    const Link self(this);
    const bool won = to == MiniGameState::GameWin;
    endCallId_ = engine::TweenEngine::delayedCall(delay, [self, won] {
                     auto* game = static_cast<MiniGame*>(self.Get());
                     if (!game) return;
                     game->endCallId_ = -1;
                     game->PauseTimer();
                     if (!UniversalController::IsExists()) return;
                     if (won)
                         UniversalController::Instance()->CloseGameFromWin();
                     else
                         UniversalController::Instance()->CloseGameFromFail();
                 }).uniqueId();
}

int MiniGame::FailureTapCounterMax() const {
    const auto* settings = HOSettings();
    return settings ? settings->FailureTapCounterValue : 10;
}

void MiniGame::IncreaseFailCounter() {
    ++failureTapCounter;
    if (failureTapCounter < FailureTapCounterMax()) return;
    failureTapCounter = 0;
    ShowFailurePauseWindow();
}

void MiniGame::ShowFailurePauseWindow() {
    BlockScene();
    const auto* settings = HOSettings();
    const int seconds = settings ? settings->FailureTapCounterPauseSec : 3;
    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<FailureTapPauseStarter>(seconds)) : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        // Without the window nothing would ever lift the block.
        engine::Debug::LogError(Name() + ": the wrong-tap pause window could not be opened; the scene stays open");
        UnblockScene();
        return;
    }
    if (auto* old = blockWindow.Get()) old->OnHideWindow.Remove(blockHidden_);
    blockWindow = window;
    blockHidden_ = window->OnHideWindow.Add([self = Link(this)](ViewController* w) {
        if (auto* game = static_cast<MiniGame*>(self.Get())) game->OnHideBlockWindow(w);
    });
    window->Show();
}

void MiniGame::OnHideBlockWindow(ViewController*) { UnblockScene(); }

void MiniGame::BlockScene() { BlockSceneCollider::SetActive(true); }

void MiniGame::UnblockScene() { BlockSceneCollider::SetActive(false); }

void MiniGame::InternalPauseGame() {
    engine::Time::SetTimeScale(0.f);
    PauseTimer();
}

void MiniGame::InternalUnPauseGame() {
    engine::Time::SetTimeScale(1.f);
    ResumeTimer();
}

void MiniGame::Dispose() {
    BaseGame::Dispose();
    ResetEvents();
    StopTimer();
    if (endCallId_ >= 0) engine::TweenEngine::cancel(endCallId_);
    endCallId_ = -1;
    if (auto* window = blockWindow.Get()) window->OnHideWindow.Remove(blockHidden_);
    TakeDownWindows();
    blockWindow.Reset();
}
