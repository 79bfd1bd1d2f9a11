#pragma once
// Two overlays of a tool button for tools that run a while: a countdown badge that hides the count under
// it, and a cooldown overlay with its seconds.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class HOHintVisualElementTimer : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> timerMount;
    engine::ui::ObjectRef<engine::ui::UILabel> timerLabel;
    engine::ui::ObjectRef<engine::ui::UIWidget> numHintCount;

    void TurnOnOff(bool active);
    // Seconds left, rounded up to whole seconds.
    void TimerOnTick(float curTime, float remainTime);

    static void Describe(engine::Schema<HOHintVisualElementTimer>& s);

protected:
    void OnCreate() override;
};

class HintCooldownView : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIWidget> Widget;
    engine::ui::ObjectRef<engine::ui::UILabel> CooldownLabel;

    void SetActive(bool active);
    void UpdateCooldownTime(float time);

    static void Describe(engine::Schema<HintCooldownView>& s);

protected:
    void Start() override;
};
