/*
 * Runs the clock, pause and teardown that plays share. RunTimer makes and starts the timer; its
 * ticks pass through OnChangeTime to the text event, and its end passes through
 * OnTimerFinishedFunction to the time-up event. Pause requests are counted in PauseSetCalling, so
 * overlapping ones freeze engine time and the clock once. Dispose ends the clock, the tools and
 * the additions, in that order.
 */
#include "BaseGame.h"

#include <algorithm>
#include <cstdio>

#include "GameAddition.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/timers/Timer.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintManager.h"
#include "platform/engine/scenes/Time.h"
#include "player/PlayerController.h"

BaseGame::BaseGame() : lastTimeScale(engine::Time::timeScale()) {
    InstancesManager::OnPause.Add(this, &BaseGame::OnPause);
}

BaseGame::~BaseGame() {
    // A play dropped without Dispose must not stay on the application's pause event or drive a timer.
    InstancesManager::OnPause.Remove(this, &BaseGame::OnPause);
    if (timer) timer->Dispose();
}

std::shared_ptr<Timer> BaseGame::GetTimer() const { return timer && !timer->IsDestroyed() ? timer : nullptr; }

std::shared_ptr<LocationModel> BaseGame::CurrentLocation() const {
    return UniversalController::IsExists() ? UniversalController::Instance()->CurrentLocationModel() : nullptr;
}

float BaseGame::TimeAmount() const {
    const auto location = CurrentLocation();
    return location ? location->GetTimeForCurrentLevel() : 0.f;
}

bool BaseGame::IsTimeRemaining() const {
    const bool endless = PlayerController::IsExists() && PlayerController::Instance()->Modifiers() &&
                         PlayerController::Instance()->Modifiers()->EndlessTime;
    return !endless && TimeAmount() > 0.f;
}

// ---- the game timer

void BaseGame::HookTimer() {
    // Needed for each newly made Timer, or the play would get neither its ticks nor its end.
    timer->OnTick.Add(this, &BaseGame::OnChangeTime);
    timer->OnTimerFinished.Add(this, &BaseGame::OnTimerFinishedFunction);
}

void BaseGame::RunTimer() {
    // A level of 300 seconds gets a timer of 300, an untimed one gets UntimedSeconds. A live timer
    // is kept and only started.
    if (!GetTimer()) CreateTimer(IsTimeRemaining() ? TimeAmount() : UntimedSeconds);
    timer->Start();
}

void BaseGame::CreateTimer(float seconds) {
    timer = std::make_shared<Timer>(GameTimerName, seconds);
    timer->SetTickInterval(1000);
    timer->SetDontSave(true);
    HookTimer();
}

void BaseGame::ReCreateTimer(float seconds) {
    // Tests the member, not GetTimer, so a timer that is already destroyed can still hand its
    // elapsed time to the new one.
    if (!timer) {
        CreateTimer(seconds);
        return;
    }
    timer = std::make_shared<Timer>(*timer, seconds);
    HookTimer();
}

void BaseGame::StopTimer() {
    if (GetTimer()) timer->Stop(false);
    timer.reset();
}

void BaseGame::PauseTimer() {
    if (GetTimer()) timer->Pause();
    // Raised even without a live timer, so listeners hear of each pause.
    OnPauseTimer.Raise(true);
}

void BaseGame::ResumeTimer() {
    if (GetTimer()) timer->UnPause();
    OnPauseTimer.Raise(false);
}

void BaseGame::AddTime(float seconds) {
    // A live timer (the time tool pressed before the time is up) keeps running with the seconds added: a
    // second "GameTimer" would be refused by the registry and the play would lose its clock.
    if (const auto live = GetTimer(); live && live->Started()) {
        // Extend takes milliseconds: 30.5 seconds become 30500.
        live->Extend(static_cast<std::int64_t>(seconds * 1000.f));
        return;
    }
    ReCreateTimer(seconds);
    timer->Start();
}

std::string BaseGame::TimeText(std::int64_t ms) {
    // 75500 ms gives 75 seconds, so "01:15"; 3661000 ms gives "61:01"; zero or less gives "00:00".
    const std::int64_t total = ms > 0 ? ms / 1000 : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(total / 60),
                  static_cast<long long>(total % 60));
    return buf;
}

void BaseGame::OnChangeTime(Timer* t) {
    if (!t) return;
    // A timed play counts down; an untimed one shows the time played, so 7195 of 7200 seconds left
    // reads "00:05".
    const std::int64_t shown = IsTimeRemaining() ? t->RemainingTimeMs() : t->DurationMs() - t->RemainingTimeMs();
    RaiseOnChangeTimerText(t, TimeText(shown));
}

void BaseGame::OnTimerFinishedFunction(Timer* t) {
    // The final text goes out before the time-up listeners run.
    OnChangeTime(t);
    RaiseOnTimerFinished();
    if (!IsTimeRemaining()) {
        ReCreateTimer(UntimedSeconds);
        timer->Start();
    }
}

// ---- pause

void BaseGame::PauseGame() {
    // Saved before the scale is set to 0. A second call without a resume would save that 0, which
    // is why OnPause calls this for the first request alone.
    lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.f);
    PauseTimer();
    RaiseOnGamePause(true);
}

void BaseGame::ResumeGame() {
    engine::Time::SetTimeScale(lastTimeScale);
    ResumeTimer();
    RaiseOnGamePause(false);
}

void BaseGame::OnPause(bool pause) {
    if (LevelsManager::IsLoading() || IsComplete()) return;
    if (pause) {
        // Only the number of entries matters. With the application and the pause window both
        // pausing there are two; the first resume leaves one and the play stays paused, the second
        // resumes it.
        PauseSetCalling.push_back(0);
        if (PauseSetCalling.size() == 1) PauseGame();
        return;
    }
    if (!PauseSetCalling.empty()) PauseSetCalling.pop_back();
    if (PauseSetCalling.empty()) ResumeGame();
}

// ---- end

void BaseGame::EndGame() { PauseTimer(); }

void BaseGame::Dispose() {
    InstancesManager::OnPause.Remove(this, &BaseGame::OnPause);
    StopTimer();
    // A tool still running ends with the play, while the play's objects are there to end it on.
    if (hintManager) hintManager->Dispose();
    // Taken out first: a second Dispose must not undo them again.
    const auto additions = std::move(GameAdditions);
    GameAdditions.clear();
    for (const auto& addition : additions)
        if (addition) addition->DestroyAddition();
}

void BaseGame::TakeAlong(ViewController* window) {
    if (window) ownWindows_.emplace_back(window);
}

void BaseGame::TakeDownWindows(std::vector<engine::Ref<ViewController>> roots) {
    // The play's own windows join the given roots, and the list is emptied so that a later call
    // does not take them again.
    for (auto& own : ownWindows_) roots.push_back(std::move(own));
    ownWindows_.clear();
    std::erase_if(roots, [](const engine::Ref<ViewController>& r) { return !r; });
    if (roots.empty()) return;
    const auto isRoot = [&roots](const ViewController* w) {
        return std::any_of(roots.begin(), roots.end(), [w](const auto& r) { return r.Get() == w; });
    };
    const auto under = [&isRoot](const ViewController* w) {
        // Climbs the parents, so a window nested several levels below a root is found too.
        for (ViewController* p = w->Parent.Get(); p; p = p->Parent.Get())
            if (isRoot(p)) return true;
        return false;
    };
    std::vector<engine::Ref<ViewController>> taken;
    if (auto* windows = InstancesManager::Container()->windowsManager.Get())
        for (auto* w : windows->GetAllWindows())
            if (w && !isRoot(w) && under(w)) taken.emplace_back(w);
    // Windows are gathered before any is destroyed, with the roots last. Each Ref is tested again
    // below, as destroying one window may end another.
    taken.insert(taken.end(), roots.begin(), roots.end());
    for (auto& ref : taken)
        if (auto* w = ref.Get()) w->DestroyWindow(false);
}

void BaseGame::ResetEvents() {
    OnChangeTimerText.Clear();
    OnTimerFinished.Clear();
    OnGamePause.Clear();
}
