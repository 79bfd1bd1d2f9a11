/*
 * Cycles a button's pulse through delayed calls: ScheduleStart waits a random time and runs
 * StartAnimation, which waits again and runs StopAnimation, which goes back to ScheduleStart. The
 * cycle is entered through ScheduleFirst, from Start or a later OnEnable. It ends when
 * StartAnimation finds no button.
 */
#include "gui/buttons/ButtonTemporaryAnimation.h"

#include "core/text/Randomizer.h"
#include "platform/engine/scenes/DelayedCalls.h"

void ButtonTemporaryAnimation::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (!buttonAnimation.Get(this)) buttonAnimation.Set(GetComponent<ButtonAnimation>());
    if (!buttonAnimation.Get(this)) SetEnabled(false);
}

// The first enable comes before the object can host the delayed call: the start schedules it then.
void ButtonTemporaryAnimation::OnEnable() {
    if (startOnEnable && started_) ScheduleFirst();
}

void ButtonTemporaryAnimation::Start() {
    started_ = true;
    ScheduleFirst();
}

void ButtonTemporaryAnimation::ScheduleFirst() {
    // Nothing in this class clears the flag, so enabling the object again cannot start a second
    // cycle beside the first.
    if (animating || !buttonAnimation.Get(this)) return;
    animating = true;
    ScheduleStart();
}

void ButtonTemporaryAnimation::ScheduleStart() {
    engine::DelayedCalls::Invoke(this, "StartAnimation", Randomizer::GetRandValue(startDelayFrom, startDelayTo),
                                 [this] { StartAnimation(); });
}

void ButtonTemporaryAnimation::StartAnimation() {
    auto* button = buttonAnimation.Get(this);
    if (!button) return;
    button->StartRubber();
    if (stopDelayFrom == stopDelayTo) {
        // Set after StartRubber and read when its 0.2 s first stage ends, so the button stretches
        // once and settles over 0.5 s without a StopAnimation call.
        button->shouldStop = true;
        ScheduleStart();
        return;
    }
    engine::DelayedCalls::Invoke(this, "StopAnimation", Randomizer::GetRandValue(stopDelayFrom, stopDelayTo),
                                 [this] { StopAnimation(); });
}

void ButtonTemporaryAnimation::StopAnimation() {
    // Unforced, so a hovered button keeps pulsing; the next start is scheduled either way.
    if (auto* button = buttonAnimation.Get(this)) button->StopRubber(false);
    ScheduleStart();
}

QM_COMPONENT(ButtonTemporaryAnimation, "ButtonTemporaryAnimation");

void ButtonTemporaryAnimation::Describe(engine::Schema<ButtonTemporaryAnimation>& s) {
    s.Field("startDelayFrom", &ButtonTemporaryAnimation::startDelayFrom)
        .Field("startDelayTo", &ButtonTemporaryAnimation::startDelayTo)
        .Field("stopDelayFrom", &ButtonTemporaryAnimation::stopDelayFrom)
        .Field("stopDelayTo", &ButtonTemporaryAnimation::stopDelayTo)
        .Field("startOnEnable", &ButtonTemporaryAnimation::startOnEnable)
        .Field("buttonAnimation", &ButtonTemporaryAnimation::buttonAnimation);
}
