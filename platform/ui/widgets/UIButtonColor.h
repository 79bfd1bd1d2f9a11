#pragma once
// Tints a target widget by interaction state (normal, hover, pressed, disabled), fading between the
// colours over `duration` seconds of unscaled time.
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIWidget;

class UIButtonColor : public Behaviour, public UIEventReceiver {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    // The object whose widget is tinted; this object when not set.
    ObjectRef<GameObject> tweenTarget;
    Color hover{225 / 255.f, 200 / 255.f, 150 / 255.f, 1};
    Color pressed{183 / 255.f, 163 / 255.f, 123 / 255.f, 1};
    Color disabledColor{128 / 255.f, 128 / 255.f, 128 / 255.f, 1};
    float duration = 0.2f;
    // Dragging any finger over the target shows the pressed colour, not only the one that pressed it.
    bool dragHighlight = false;

    State state() const { return state_; }
    void SetState(State s, bool instant);
    // The colour of the normal state: the target widget's colour when first needed, unless set.
    Color defaultColor();
    void SetDefaultColor(Color c);
    // Takes the target widget's current colour as the normal one.
    void CacheDefaultColor();
    // Puts the normal colour back on the target and forgets it.
    void ResetDefaultColor();
    // The colour that belongs to a state.
    Color StateColor(State s);
    // Starts (or, with `instant`, finishes) the fade to the current state's colour.
    void UpdateColor(bool instant);
    bool isAnimating() const { return fading_; }
    GameObject* target() const;
    UIWidget* targetWidget() const;

    virtual bool isEnabled() const { return enabled(); }
    virtual void SetIsEnabled(bool value) { SetEnabled(value); }

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnDragOver(GameObject* dragged) override;
    void OnDragOut(GameObject* dragged) override;

    static void Describe(Schema<UIButtonColor>& s) {
        s.Field("tweenTarget", &UIButtonColor::tweenTarget)
            .Field("hover", &UIButtonColor::hover)
            .Field("pressed", &UIButtonColor::pressed)
            .Field("disabledColor", &UIButtonColor::disabledColor)
            .Field("duration", &UIButtonColor::duration)
            .Field("dragHighlight", &UIButtonColor::dragHighlight)
            .Property("defaultColor", &UIButtonColor::StoredDefaultColor, &UIButtonColor::SetDefaultColor)
            .Field("hasDefaultColor", &UIButtonColor::hasDefault_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies a state change to the target; subclasses add their own (sprites).
    virtual void OnStateChanged(bool instant) { UpdateColor(instant); }

private:
    // A template's default colour counts as set (SetDefaultColor), unless it also says otherwise.
    Color StoredDefaultColor() const { return defaultColor_; }

    State state_ = State::Normal;
    Color defaultColor_ = Color::White();
    bool hasDefault_ = false;
    bool fading_ = false;
    float fadeTime_ = 0;
    Color fadeFrom_, fadeTo_;
};

QM_ENUM_NAMES(UIButtonColor::State, {UIButtonColor::State::Normal, "Normal"}, {UIButtonColor::State::Hover, "Hover"},
              {UIButtonColor::State::Pressed, "Pressed"}, {UIButtonColor::State::Disabled, "Disabled"});

}  // namespace engine::ui
