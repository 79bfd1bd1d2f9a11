#pragma once
// Two overlays of a tool button for tools that run a while: a countdown badge that hides the count under
// it, and a cooldown overlay with its seconds.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

class HOHintVisualElementTimer : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> timerMount;
    engine::ui::ObjectRef<engine::ui::UILabel> timerLabel;
    engine::ui::ObjectRef<engine::ui::UIWidget> numHintCount;

    void TurnOnOff(bool active);
    // Seconds left, rounded up to whole seconds.
    void TimerOnTick(float curTime, float remainTime);

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        v("timerMount", timerMount)("timerLabel", timerLabel)("numHintCount", numHintCount);
    }

protected:
    void OnCreate() override;
};

class HintCooldownView : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIWidget> Widget;
    engine::ui::ObjectRef<engine::ui::UILabel> CooldownLabel;

    void SetActive(bool active);
    void UpdateCooldownTime(float time);

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        v("Widget", Widget)("CooldownLabel", CooldownLabel);
    }

protected:
    void Start() override;
};
