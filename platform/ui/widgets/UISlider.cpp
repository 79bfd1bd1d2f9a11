/*
 * Changes the bar's value by the share of its length that a drag covers. Start also hooks up the
 * foreground and thumb objects, so that their presses and drags reach the same handlers. A press
 * opens a drag, the first move picks up from the current value, and the release raises
 * onDragFinished.
 */
#include "platform/ui/widgets/UISlider.h"

#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIWidget.h"

namespace engine::ui {

QM_COMPONENT(UISlider, "UISlider");

void UISlider::Start() {
    UIProgressBar::Start();
    // Presses and drags on the foreground and the thumb move the slider too.
    if (UIWidget* fg = foregroundWidget.Get(this); fg && fg->gameObject() != gameObject()) Forward(fg->gameObject());
    if (Transform* t = thumb.Get(this); t && t->gameObject() != gameObject()) Forward(t->gameObject());
}

void UISlider::Forward(GameObject* from) {
    auto* l = UIEventListener::Get(from);
    // The listeners sit on other objects and may outlive the slider, so they hold a Ref and test
    // it before each use.
    Ref<UISlider> self(this);
    l->onPress.Add([self](GameObject*, bool pressed) {
        if (self) self->OnPress(pressed);
    });
    l->onDrag.Add([self](GameObject*, Vector2 d) {
        if (self) self->OnDrag(d);
    });
}

float UISlider::Length() const {
    UIWidget* w = backgroundWidget.Get(this);
    if (!w) w = foregroundWidget.Get(this);
    if (!w) w = gameObject()->GetComponent<UIWidget>();
    if (!w) return 0;
    const Corners c = w->worldCorners();
    return isHorizontal() ? Vector3::Distance(c[0], c[3]) : Vector3::Distance(c[0], c[1]);
}

void UISlider::OnPress(bool isPressed) {
    if (!enabled()) return;
    if (isPressed) {
        dragging_ = true;
        dragMoved_ = false;
        return;
    }
    if (dragging_) {
        dragging_ = false;
        onDragFinished.Raise();
    }
}

void UISlider::OnDrag(Vector2 delta) {
    if (!enabled()) return;
    const float length = Length();
    if (length <= 0) return;
    // A drag of 30 along a bar 200 long adds 0.15.
    float share = (isHorizontal() ? delta.x : delta.y) / length;
    if (isInverted()) share = -share;
    // Without steps the value follows the finger; with steps it keeps the unsnapped position between moves.
    dragPosition_ = (dragging_ && dragMoved_ ? dragPosition_ : value()) + share;
    dragMoved_ = true;
    // Clamping the kept position lets a drag back from an end take effect at once.
    dragPosition_ = mathf::Clamp01(dragPosition_);
    // With five steps from 0, two moves of 0.1 add up to 0.2, which snaps to 0.25.
    Set(dragPosition_, true);
}

}  // namespace engine::ui
