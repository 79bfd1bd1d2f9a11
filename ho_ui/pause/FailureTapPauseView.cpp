/*
 * Counts down a fixed pause in a window and closes it when the time is up. The starter must hand
 * over the length before Init runs, as Init builds the timer from it; ticks then rewrite the
 * label, and destruction detaches the handlers.
 */
#include "FailureTapPauseView.h"

#include <cmath>

#include "core/timers/Timer.h"
#include "gui/common/MessageBoxViewController.h"
#include "platform/base/Strings.h"

QM_COMPONENT(FailureTapPauseView, "FailureTapPauseView");

void FailureTapPauseStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<FailureTapPauseView*>(window)) w->pauseSec = pauseSec_;
}

void FailureTapPauseView::Init() {
    QMViewController::Init();
    // Widened before the multiplication, so that a long pause cannot overflow int; 5 s gives 5000
    // ms.
    timer = std::make_shared<Timer>(TimerName, static_cast<std::int64_t>(pauseSec) * 1000);
    timer->SetTickInterval(1000);
    timer->SetDontSave(true);
    timer->OnTick.Add(this, &FailureTapPauseView::Timer_OnTick);
    timer->OnTimerFinished.Add(this, &FailureTapPauseView::Timer_OnTimerFinished);
    timer->Start();
    // Shows the full time at once instead of waiting a second for the first tick.
    Timer_OnTick(timer.get());
}

void FailureTapPauseView::Timer_OnTick(Timer* t) {
    auto* label = timerLabel.Get(this);
    if (!label || !t) return;
    // Halves go to the even neighbour.
    const auto seconds = static_cast<long long>(std::nearbyint(t->RemainingTimeSec()));
    label->SetText(
        engine::str::FormatIndexed(MessageBoxViewController::LocalizedText(TitleId), {std::to_string(seconds)}));
}

void FailureTapPauseView::Timer_OnTimerFinished(Timer*) { Close(); }

void FailureTapPauseView::OnDestroyed() {
    QMViewController::OnDestroyed();
    if (timer) {
        // Handlers go first, so that stopping the timer cannot call back into a view being
        // destroyed.
        timer->OnTick.Remove(this, &FailureTapPauseView::Timer_OnTick);
        timer->OnTimerFinished.Remove(this, &FailureTapPauseView::Timer_OnTimerFinished);
        timer->Stop(false);
    }
    timer.reset();
}

void FailureTapPauseView::Describe(engine::Schema<FailureTapPauseView>& s) {
    s.Base<QMViewController>().Field("timerLabel", &FailureTapPauseView::timerLabel);
}
