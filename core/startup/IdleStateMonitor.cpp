/*
 * Runs a single wait routine, cancelled by a touch or a level's end and begun afresh by a touch's
 * end or a level being shown. A wait that runs out raises OnGameIsIdle once and does not restart
 * by itself.
 */
#include "core/startup/IdleStateMonitor.h"

#include <utility>

#include "core/startup/InputEvents.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"

IdleStateMonitor::IdleStateMonitor(std::string id, float delay) : id_(std::move(id)), delay_(delay) {
    if (!engine::Application::isPlaying()) return;
    // The listeners capture this weak pointer instead of the monitor, so one called after
    // destruction does nothing.
    const std::weak_ptr<IdleStateMonitor*> self = alive_;
    const auto stop = [self] {
        if (const auto p = self.lock()) (*p)->StopMonitor();
    };
    const auto start = [self] {
        if (const auto p = self.lock()) (*p)->StartMonitor();
    };
    touchStarted_ = InputEvents::OnTouchStarted.Add([stop](int, engine::Vector2, engine::GameObject*) { stop(); });
    touchEnded_ = InputEvents::OnTouchEnded.Add([start](int, bool, engine::Vector2, engine::GameObject*) { start(); });
    levelEnding_ = LevelsManager::OnLevelEnding.Add([stop] { stop(); });
    levelShown_ = LevelsManager::OnLevelLoadedAndFadeWasHidden.Add([start] { start(); });
    StartMonitor();
}

IdleStateMonitor::~IdleStateMonitor() {
    Dispose();
    alive_.reset();
}

void IdleStateMonitor::StartMonitor() {
    // Cancelling first restarts the count: with a delay of 30, a call after 20 seconds means 30
    // more, not 10.
    StopMonitor();
    monitor_ = InstancesManager::ExecuteRoutine(Wait());
}

void IdleStateMonitor::StopMonitor() {
    if (!monitor_) return;
    InstancesManager::CancelRoutine(monitor_);
    monitor_ = {};
}

void IdleStateMonitor::Dispose() {
    StopMonitor();
    InputEvents::OnTouchStarted.Remove(std::exchange(touchStarted_, {}));
    InputEvents::OnTouchEnded.Remove(std::exchange(touchEnded_, {}));
    LevelsManager::OnLevelEnding.Remove(std::exchange(levelEnding_, {}));
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(std::exchange(levelShown_, {}));
}

engine::Routine IdleStateMonitor::Wait() {
    co_await engine::WaitSeconds{delay_};
    // Cleared before the raise, so that a listener calling StopMonitor or Dispose does not cancel
    // the routine it is running in.
    monitor_ = {};
    const std::string id = id_;  // a listener may dispose this monitor
    OnGameIsIdle.Raise(id);
}
