/*
 * Runs a cycle of waiting, showing an arrow and waiting again, driven by a timer, a delayed call
 * and the global touch events. Init stores the target callback and starts the watch; when the
 * timer ends, the callback is asked for a target and the arrow opens. A touch breaks the cycle at
 * whatever stage it is in, and the lift of the last finger starts a fresh wait. The flag needSpy
 * remembers whether the watch was on, so that Pause can resume it.
 */
#include "InactivityArrowNotifier.h"

#include "core/startup/InputEvents.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/timers/Timer.h"
#include "gui/tutorial/TutorialArrow.h"
#include "ho/launch/UniversalController.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputManager.h"

QM_COMPONENT(InactivityArrowNotifier, "InactivityArrowNotifier");

namespace {
// A missing levels manager or current level counts as not a tutorial.
bool OnTutorialLevel() {
    auto* levels = InstancesManager::LevelsManager();
    const auto level = levels ? levels->CurLevel() : nullptr;
    return level && level->GetName().find("Tutorial") != std::string::npos;
}
}  // namespace

void InactivityArrowNotifier::Init(GetObject target) {
    getObject = std::move(target);
    const auto settings = UniversalController::IsExists() ? UniversalController::Instance()->HOSettings() : nullptr;
    // Without settings the wait is 13 s, not the 5 s the field starts with.
    timeDuration = settings ? settings->InactivityTimeBeforeHintArrow : 13.f;
    StartSpy();
}

void InactivityArrowNotifier::StartSpy() {
    // Returns before touching needSpy, so a notifier that has not been watching stays off when a
    // pause ends.
    if (OnTutorialLevel()) return;
    // Removing before adding keeps a single subscription when StartSpy is called repeatedly.
    InputEvents::OnTouchStarted.Remove(this, &InactivityArrowNotifier::OnTouch);
    InputEvents::OnTouchStarted.Add(this, &InactivityArrowNotifier::OnTouch);
    StopTimer();
    StartTimer();
    needSpy = true;
}

void InactivityArrowNotifier::StopSpy() {
    InputEvents::OnTouchStarted.Remove(this, &InactivityArrowNotifier::OnTouch);
    InputEvents::OnTouchEnded.Remove(this, &InactivityArrowNotifier::OnTouchEnded);
    CloseArrow();
    StopTimer();
    needSpy = false;
}

void InactivityArrowNotifier::Restart() {
    StopSpy();
    StartSpy();
}

void InactivityArrowNotifier::Pause(bool pause) {
    if (pause) {
        // StopSpy clears needSpy, so the old value is kept and put back. A second pause in a row
        // therefore still remembers that the watch was on, and a watch that was off stays off on
        // resume.
        const bool was = needSpy;
        StopSpy();
        needSpy = was;
    } else if (needSpy) {
        StartSpy();
    }
}

void InactivityArrowNotifier::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    InputEvents::OnTouchStarted.Remove(this, &InactivityArrowNotifier::OnTouch);
    InputEvents::OnTouchEnded.Remove(this, &InactivityArrowNotifier::OnTouchEnded);
    StopTimer();
    CloseArrow();
    // StopSpy leaves this delayed call running, as its callback does nothing without an arrow;
    // here it is cancelled along with the object.
    StopTween(tweenID, false);
}

// Replaces the timer without unsubscribing from the old one, so a wait in progress must be ended
// through StopTimer first.
void InactivityArrowNotifier::StartTimer() {
    timer = std::make_shared<Timer>(TimerName, timeDuration);
    timer->SetDontSave(true);
    timer->OnTimerFinished.Add(this, &InactivityArrowNotifier::ShowArrowForHint);
    timer->Start();
}

void InactivityArrowNotifier::StopTimer() {
    if (!timer) return;
    timer->OnTimerFinished.Remove(this, &InactivityArrowNotifier::ShowArrowForHint);
    timer->Stop(false);
    timer.reset();
}

void InactivityArrowNotifier::CloseArrow() {
    if (auto* window = arrow.Get()) window->Close();
    arrow.Reset();
}

void InactivityArrowNotifier::ShowArrowForHint(Timer*) {
    // The finished timer is done with; a new wait makes its own.
    if (timer) timer->OnTimerFinished.Remove(this, &InactivityArrowNotifier::ShowArrowForHint);
    timer.reset();
    auto* target = getObject ? getObject() : nullptr;
    // The owner may have nothing to point at now; the callback is asked again after another full
    // wait.
    if (!target) {
        StartTimer();
        return;
    }
    arrow = TutorialArrow::ShowObject(target, TutorialArrow::TypeOfDirection::ToRight, true, false, 1.4f, 1.f, 50.f);
    // The callback holds a reference it can test, as the notifier may be gone when the delay ends.
    engine::Ref<InactivityArrowNotifier> self(this);
    // A call left from an earlier arrow would close this one too soon.
    StopTween(tweenID, false);
    tweenID = engine::TweenEngine::delayedCall(gameObject(), ArrowSeconds, [self] {
                  auto* n = self.Get();
                  if (!n) return;
                  n->tweenID = -1;
                  // A touch or StopSpy has already closed the arrow; starting a timer here would
                  // add a wait they did not ask for.
                  if (!n->arrow) return;
                  n->CloseArrow();
                  n->StartTimer();
              }).uniqueId();
}

void InactivityArrowNotifier::OnTouch(int, engine::Vector2, engine::GameObject*) {
    CloseArrow();
    StopTimer();
    // A second finger brings a second touch start, hence the removal before adding.
    InputEvents::OnTouchEnded.Remove(this, &InactivityArrowNotifier::OnTouchEnded);
    InputEvents::OnTouchEnded.Add(this, &InactivityArrowNotifier::OnTouchEnded);
}

void InactivityArrowNotifier::OnTouchEnded(int, bool, engine::Vector2, engine::GameObject*) {
    auto* input = InstancesManager::InputManager();
    // Touches that end are not counted: another finger is still down when the count is not 0.
    if (input && input->GetTouchCount() > 0) return;
    InputEvents::OnTouchEnded.Remove(this, &InactivityArrowNotifier::OnTouchEnded);
    StartTimer();
}
