#include "MiniGame.h"

#include <memory>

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
    TakeDownPlayWindows();
}

// The in-game panel, the play's own windows and the windows opened under them (the score pad, the tool pads,
// the wrong-tap pause) are the play's: they go with it, whether the play ends by its own way out or is dropped.
void MiniGame::TakeDownPlayWindows() {
    auto* panel = MainPanelViewController.Get();
    MainPanelViewController = nullptr;
    // Nothing else would lift the pause window's block once the play is gone.
    if (blockWindow) UnblockScene();
    TakeDownWindows({engine::Ref<ViewController>(panel), blockWindow});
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
    TakeDownPlayWindows();
    blockWindow.Reset();
}
