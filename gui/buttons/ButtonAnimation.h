#pragma once
// The feel of the game's buttons: a press squeezes the button and plays the tap sound a frame later, the
// release springs it past its size and settles it back, a disabled button turns grey and stops taking
// touches, and an endless rubber-like pulse can run on it. While the button scales, its box collider is
// resized against the scale so that the touch area keeps its size.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/Easing.h"
#include "platform/ui/widgets/UIBasicSprite.h"
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"

class ButtonAnimation : public SceneBehaviourEx, public engine::ui::UIEventReceiver {
public:
    static constexpr float PressScale = 0.9f, PressSeconds = 0.1f;
    static constexpr float SpringScale = 1.15f, SpringSeconds = 0.15f;
    static constexpr float SettleSeconds = 0.25f;

    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color disabledLabelColor{0.5f, 0.5f, 0.5f, 1};
    bool applyColorToLabel = true;
    bool sendEventsWhileDisabled = false;
    engine::ui::ObjectRef<engine::ui::UIBasicSprite> externalSprite;
    engine::ui::ObjectRef<engine::ui::UILabel> externalLabel;
    std::string clickSoundGroup = "Sounds";
    std::string clickSoundName = "tap";
    bool hovered = false;
    bool isEnabled = true;
    bool pressed = false;
    bool downAnimating = false;
    bool upAnimating = false;
    bool animating = false;
    int curTweenID = -1;
    engine::Color normalColor = engine::Color::White();
    engine::Color normalLabelColor = engine::Color::White();
    engine::Color normalShadowColor = engine::Color::White();
    engine::Color normalOutlineColor = engine::Color::White();
    engine::Vector3 orgSize{1, 1, 1};
    bool shouldStop = false;
    engine::Ref<engine::BoxCollider> cachedCollider;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);

    void OnPress(bool isPressed) override;
    void StartPulsAnimation() { StartRubber(); }
    // Forced: at once; else at the end of the pulse's first stage.
    void StopPulseAnimation(bool forceStop);
    void StartRubber();
    void StopRubber(bool forceStop);

    static void Describe(engine::Schema<ButtonAnimation>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Scale(engine::Vector3 to, float time, engine::EaseType ease, float overshoot, void (ButtonAnimation::*next)());
    void CancelCurrent();
    void OnSqueezed();
    void OnSprung();
    void Settle();
    void OnFirstStartStage();
    void ContinueRubber();
    void OnFirstStage();
    void CompensateCollider();
    engine::Connection update_{};
};
