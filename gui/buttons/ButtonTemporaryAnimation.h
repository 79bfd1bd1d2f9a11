#pragma once
// Starts and stops a button's rubber pulse at random intervals (seconds of game time). With equal stop
// delays each start gives one pulse stage and a settle.
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/buttons/ButtonAnimation.h"

class ButtonTemporaryAnimation : public SceneBehaviourEx {
public:
    float startDelayFrom = 0, startDelayTo = 10;
    float stopDelayFrom = 0, stopDelayTo = 1;
    bool startOnEnable = true;
    engine::ui::ObjectRef<ButtonAnimation> buttonAnimation;
    bool animating = false;  // a start was scheduled

    void StartAnimation();
    void StopAnimation();

    static void Describe(engine::Schema<ButtonTemporaryAnimation>& s);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;

private:
    void ScheduleFirst();
    void ScheduleStart();
    bool started_ = false;
};
