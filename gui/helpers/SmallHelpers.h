#pragma once
// Small helpers of widgets: a triple-click trigger, a visibility trigger, focus helpers of input fields,
// an optimisation switch and a per-frame panel refresh.
#include <deque>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UISprite.h"

// Three releases of which the second and third come within 1 s of the first (toolkit real time).
class UIEventTriggerAdvanced : public engine::Behaviour, public engine::ui::UIEventReceiver {
public:
    engine::Event<> onTripleClick;
    int maxClickHistory = 3;               // not used
    float clickDelay = 1;                  // not used
    std::deque<float> previousClickTimes;  // newest first

    void OnPress(bool isPressed) override;

    static void Describe(engine::Schema<UIEventTriggerAdvanced>& s);
};

// Raises OnVisible(trigger, true) when a camera starts seeing its object's renderer, (trigger, false) when
// none sees it any more.
class VisibilityTrigger : public SceneBehaviourEx {
public:
    engine::Event<VisibilityTrigger*, bool> OnVisible;

protected:
    void OnCreate() override;
    void OnBecameVisible() override { OnVisible.Raise(this, true); }
    void OnBecameInvisible() override { OnVisible.Raise(this, false); }
};

// Shows FocusedSpriteName while the input field has focus, and the sprite it had before otherwise.
class UIInputSpriteChanger : public engine::Behaviour, public engine::ui::UIEventReceiver {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> Sprite;
    std::string FocusedSpriteName;
    std::string defaultSpriteName;

    void OnSelect(bool selected) override;

    static void Describe(engine::Schema<UIInputSpriteChanger>& s);
};

// FocusObject is active exactly while the input field has focus.
class UIInputFocusActivator : public engine::Behaviour, public engine::ui::UIEventReceiver {
public:
    engine::ui::ObjectRef<engine::GameObject> FocusObject;

    void OnSelect(bool selected) override;

    static void Describe(engine::Schema<UIInputFocusActivator>& s);
};

// Deactivates its object on devices that need the optimisation (none do).
class OptimizedDeactivator : public engine::Behaviour {
protected:
    void Awake() override;
};

// Redraws the panel at or above its object every frame.
class UIBlur : public SceneBehaviourEx {
protected:
    void Update() override;
};
