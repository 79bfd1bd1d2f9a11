#pragma once
// A value from 0 to 1 shown by a foreground widget: a filled sprite's fill amount, or the drawn share of any
// other widget. With `numberOfSteps` above 1 the value snaps to that many evenly spaced steps.
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIWidget;

class UIProgressBar : public Behaviour, public UIEventReceiver {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // The bar whose onChange is running, else null.
    static inline UIProgressBar* current = nullptr;

    ObjectRef<UIWidget> foregroundWidget;
    ObjectRef<UIWidget> backgroundWidget;
    ObjectRef<Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    // Raised after the value changed (and the foreground shows it).
    Event<> onChange;
    // Raised when a drag of the bar ends.
    Event<> onDragFinished;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    // Clamps and snaps `v`; when the result differs, stores it, shows it and (with `notify`) raises onChange.
    void Set(float v, bool notify = true);
    // The value `v` would become (clamped, snapped to the steps).
    float Snap(float v) const;

    float alpha() const;
    void SetAlpha(float a);
    bool isHorizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }
    // Shows the value on the foreground and the thumb.
    virtual void ForceUpdate();

    static void Describe(Schema<UIProgressBar>& s) {
        s.RoundsNumbers()
            .Field("value", &UIProgressBar::value_)
            .Field("foreground", &UIProgressBar::foregroundWidget)
            .Field("background", &UIProgressBar::backgroundWidget)
            .Field("thumb", &UIProgressBar::thumb)
            .Field("fillDirection", &UIProgressBar::fillDirection)
            .Field("numberOfSteps", &UIProgressBar::numberOfSteps)
            .AfterRead(&UIProgressBar::AfterConfigure);
    }
    void AfterConfigure() { value_ = Snap(value_); }

protected:
    void Start() override { ForceUpdate(); }
    // Where the thumb sits for a value: along the background (or foreground) widget.
    void PlaceThumb(float v);

    float value_ = 1;
};

QM_ENUM_NAMES(UIProgressBar::FillDirection, {UIProgressBar::FillDirection::LeftToRight, "LeftToRight"},
              {UIProgressBar::FillDirection::RightToLeft, "RightToLeft"},
              {UIProgressBar::FillDirection::BottomToTop, "BottomToTop"},
              {UIProgressBar::FillDirection::TopToBottom, "TopToBottom"});

}  // namespace engine::ui
