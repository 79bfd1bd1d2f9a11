#include "core/startup/IdleStateMonitor.h"

#include "core/startup/InputEvents.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"

IdleStateMonitor::IdleStateMonitor(std::string id, float delay) : id_(std::move(id)), delay_(delay) {
    if (!engine::Application::isPlaying()) return;
    InputEvents::OnTouchStarted.Add(this, &IdleStateMonitor::OnTouchStarted);
    InputEvents::OnTouchEnded.Add(this, &IdleStateMonitor::OnTouchEnded);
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
    InputEvents::OnTouchStarted.Remove(this, &IdleStateMonitor::OnTouchStarted);
    InputEvents::OnTouchEnded.Remove(this, &IdleStateMonitor::OnTouchEnded);
    LevelsManager::OnLevelEnding.Remove(this, &IdleStateMonitor::StopMonitor);
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(this, &IdleStateMonitor::StartMonitor);
    subscribed_ = false;
}

void IdleStateMonitor::OnTouchStarted(int, engine::Vector2, engine::GameObject*) { StopMonitor(); }

void IdleStateMonitor::OnTouchEnded(int, bool, engine::Vector2, engine::GameObject*) { StartMonitor(); }

engine::Routine IdleStateMonitor::Wait() {
    co_await engine::WaitSeconds{delay_};
    monitor_ = {};
    const std::string id = id_;  // a listener may dispose this monitor
    OnGameIsIdle.Raise(id);
}
