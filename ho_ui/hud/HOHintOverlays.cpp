#include "HOHintOverlays.h"

#include <cmath>
#include <string>

QM_COMPONENT(HOHintVisualElementTimer, "HOHintVisualElementTimer");
QM_COMPONENT(HintCooldownView, "HintCooldownView");

namespace {
std::string WholeSecondsUp(float seconds) { return std::to_string(static_cast<long long>(std::ceil(seconds))); }
}  // namespace

void HOHintVisualElementTimer::OnCreate() {
    SceneBehaviourEx::OnCreate();
    TurnOnOff(false);
}

void HOHintVisualElementTimer::TurnOnOff(bool active) {
    if (auto* count = numHintCount.Get(this)) count->SetAlpha(active ? 0.f : 1.f);
    if (auto* badge = timerMount.Get(this)) badge->gameObject()->SetActive(active);
}

void HOHintVisualElementTimer::TimerOnTick(float, float remainTime) {
    if (auto* label = timerLabel.Get(this)) label->SetText(WholeSecondsUp(remainTime));
}

void HintCooldownView::Start() {
    SceneBehaviourEx::Start();
    SetActive(false);
}

void HintCooldownView::SetActive(bool active) {
    if (auto* w = Widget.Get(this)) w->gameObject()->SetActive(active);
}

void HintCooldownView::UpdateCooldownTime(float time) {
    if (auto* label = CooldownLabel.Get(this)) label->SetText(WholeSecondsUp(time));
}

void HOHintVisualElementTimer::Describe(engine::Schema<HOHintVisualElementTimer>& s) {
    s.Field("timerMount", &HOHintVisualElementTimer::timerMount)
        .Field("timerLabel", &HOHintVisualElementTimer::timerLabel)
        .Field("numHintCount", &HOHintVisualElementTimer::numHintCount);
}

void HintCooldownView::Describe(engine::Schema<HintCooldownView>& s) {
    s.Field("Widget", &HintCooldownView::Widget).Field("CooldownLabel", &HintCooldownView::CooldownLabel);
}
