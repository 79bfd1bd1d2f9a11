/*
 * Shows the options hint after a quiet span and completes its stage at the next touch. Init
 * refuses players below the start level, otherwise creates an idle monitor and subscribes to its
 * event. OnIdle opens the quiet_ gate and calls Launch, which swaps the idle subscription for a
 * touch one; FinishTutorial then ends the stage. OnDestroyed releases whatever is still held at
 * that point.
 */
#include "OptionsTutorial.h"

#include "core/startup/IdleStateMonitor.h"
#include "core/startup/InputEvents.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerInfoModel.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(OptionsTutorial, "OptionsTutorial");

OptionsTutorial::OptionsTutorial() : TutorialTarget("OptionsTutorial") {}
// Defined here, where IdleStateMonitor is a complete type, so that the owned monitor can be
// deleted.
OptionsTutorial::~OptionsTutorial() = default;

int OptionsTutorial::PlayerLevel() {
    // A supplied playerLevel function takes precedence over the profile; with no game state or no
    // profile the level counts as 1.
    if (playerLevel) return playerLevel();
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto profile = state ? state->GetModel<PlayerInfoModel>(PlayerInfoModel::Path) : nullptr;
    return profile ? profile->Level() : 1;
}

bool OptionsTutorial::WindowBeyondTheInitialOnes() {
    if (windowOpen) return windowOpen();
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    return wm && wm->IsNonInitialWindowsExist();
}

bool OptionsTutorial::Init() {
    // Refusing here makes the base class destroy the step at Start, before any monitor or
    // subscription exists.
    if (PlayerLevel() < startLevel) return false;
    monitor_ = std::make_unique<IdleStateMonitor>(monitorId, delaySeconds);
    // The handler holds a Ref rather than a bare pointer, so a call after the step is gone does
    // nothing.
    idle_ = IdleStateMonitor::OnGameIsIdle.Add([self = engine::Ref<OptionsTutorial>(this)](const std::string& id) {
        if (auto* step = self.Get()) step->OnIdle(id);
    });
    return true;
}

bool OptionsTutorial::Waiting() const { return monitor_ && monitor_->IsWaiting(); }

// The event is shared by all monitors, so the id picks out this step's own.
void OptionsTutorial::OnIdle(const std::string& id) {
    // An idle spell with a window open is dropped: the monitor waits for the next quiet span after a touch.
    if (id != monitorId || WindowBeyondTheInitialOnes()) return;
    // Must be set before Launch, which returns at once while it is false.
    quiet_ = true;
    Launch(Tutorial());
}

void OptionsTutorial::Launch(const Stage& stage) {
    // The scene's executer launches the current stage at once: the hint still waits for its quiet span.
    if (!quiet_ || shown_) return;
    shown_ = true;
    // The hint is shown once, so later idle events are no longer wanted.
    IdleStateMonitor::OnGameIsIdle.Remove(idle_);
    TutorialTarget::Launch(stage);
    // Disposed after the raise that called us has finished with it.
    if (monitor_) monitor_->Dispose();
    monitor_.reset();
    InputEvents::OnTouchEnded.Add(this, &OptionsTutorial::FinishTutorial);
    waitingForTouch_ = true;
    engine::Debug::Log("Tutorial: " + Name + " launched");
}

void OptionsTutorial::FinishTutorial(int, bool, engine::Vector2, engine::GameObject*) {
    // Removed first so that a single touch finishes the stage; where it landed does not matter.
    InputEvents::OnTouchEnded.Remove(this, &OptionsTutorial::FinishTutorial);
    waitingForTouch_ = false;
    Finish(Tutorial());
    engine::Debug::Log("Tutorial: " + Name + " finished");
}

void OptionsTutorial::OnDestroyed() {
    IdleStateMonitor::OnGameIsIdle.Remove(idle_);
    // The touch handler is bound to this object and is attached only between Launch and
    // FinishTutorial, so it must be removed if the step goes in between.
    if (waitingForTouch_) InputEvents::OnTouchEnded.Remove(this, &OptionsTutorial::FinishTutorial);
    waitingForTouch_ = false;
    if (monitor_) monitor_->Dispose();
    monitor_.reset();
    TutorialTarget::OnDestroyed();
}

void OptionsTutorial::Describe(engine::Schema<OptionsTutorial>& s) { s.Base<TutorialTarget>(); }
