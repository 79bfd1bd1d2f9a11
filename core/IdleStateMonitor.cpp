/*
 * Raises OnGameIsIdle with the monitor's id once a full delay has passed undisturbed. A touch or a
 * level change cancels the countdown, and the end of either starts it again from zero. After one
 * raise nothing counts until the next such event.
 */
#include "IdleStateMonitor.h"

#include "InstancesManager.h"
#include "LevelsManager.h"
#include "InputEvents.h"

IdleStateMonitor::IdleStateMonitor(std::string id, float delay) : id_(std::move(id)), delay_(delay) {
    // Outside play nothing is subscribed, so Dispose has no handlers to remove.
    if (!engine::Application::isPlaying()) return;
    InputEvents::OnTouchStarted.Add(this, &IdleStateMonitor::StopMonitor);
    InputEvents::OnTouchEnded.Add(this, &IdleStateMonitor::StartMonitor);
    LevelsManager::OnLevelEnding.Add(this, &IdleStateMonitor::StopMonitor);
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Add(this, &IdleStateMonitor::StartMonitor);
    subscribed_ = true;
    StartMonitor();
}

IdleStateMonitor::~IdleStateMonitor() { Dispose(); }

void IdleStateMonitor::StartMonitor() {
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
    if (!subscribed_) return;
    InputEvents::OnTouchStarted.Remove(this, &IdleStateMonitor::StopMonitor);
    InputEvents::OnTouchEnded.Remove(this, &IdleStateMonitor::StartMonitor);
    LevelsManager::OnLevelEnding.Remove(this, &IdleStateMonitor::StopMonitor);
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(this, &IdleStateMonitor::StartMonitor);
    subscribed_ = false;
}

engine::Routine IdleStateMonitor::Wait() {
    co_await engine::WaitSeconds{delay_};
    // Cleared before the event: a listener that calls StopMonitor or Dispose then finds no handle
    // and does not cancel the routine it is running in.
    monitor_ = {};
    const std::string id = id_;  // a listener may dispose this monitor
    OnGameIsIdle.Raise(id);
}
