#pragma once
// Scrolls the content of a clipping panel on the same object: drags move it (with momentum), release
// springs it back within the panel, and drag amounts and scroll bars tell where the view is.
#include <vector>

#include "platform/ui/UIFields.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIPanel;
class UIProgressBar;

class UIScrollView : public Behaviour {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    enum class DragEffect { None, Momentum, MomentumAndSpring };
    enum class ShowCondition { Always, OnlyIfNeeded, WhenDragging };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35;
    Vector2 customMovement{1, 0};
    // The corner of the content that ResetPosition aligns with the view.
    Pivot contentPivot = Pivot::TopLeft;
    ObjectRef<UIProgressBar> horizontalScrollBar;
    ObjectRef<UIProgressBar> verticalScrollBar;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;

    Event<> onDragStarted;
    // Raised whenever a press of the view ends.
    Event<> onDragFinished;
    Event<> onMomentumMove;
    Event<> onStoppedMoving;

    // Units per 1/60 s that the view keeps moving after a drag.
    Vector3 currentMomentum;

    static std::vector<UIScrollView*> list();

    UIPanel* panel() const;
    // The content's bounds in the view's local space (every active widget below it), measured on each call.
    Bounds bounds() const;
    // Nothing is cached, so there is nothing to forget; kept for callers that changed the content.
    void InvalidateBounds() {}
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;
    bool isDragging() const { return pressed_ && dragStarted_; }
    bool isPressed() const { return pressed_; }

    // Moves the content back inside the view (at once, or with a spring); true when it was outside.
    bool RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    void DisableSpring();
    // Shows the view's place on the scroll bars (without their change events); bounds are always fresh.
    void UpdateScrollbars(bool recalculateBounds = true);
    // Places the view at a share of the scrollable range: (0, 0) shows the content's top-left, (1, 1) its
    // bottom-right.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Shows the content from its `contentPivot` corner and stops any motion.
    void ResetPosition();
    // Follows the scroll bars' values.
    void UpdatePosition();
    // Moves the content by a local offset, or by a world-space one.
    void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 absolute);

    // Input, normally forwarded by UIDragScrollView: press, drag by `delta` virtual pixels, wheel.
    void Press(bool pressed);
    void Drag(Vector2 delta);
    void Scroll(float delta);
    // One step of momentum after release (the frame update uses the unscaled frame time).
    void Advance(float deltaTime);

    static void Describe(Schema<UIScrollView>& s) {
        s.Field("movement", &UIScrollView::movement)
            .Field("dragEffect", &UIScrollView::dragEffect)
            .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
            .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
            .Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
            .Field("momentumAmount", &UIScrollView::momentumAmount)
            .Field("customMovement", &UIScrollView::customMovement)
            .Field("contentPivot", &UIScrollView::contentPivot)
            .Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar)
            .Field("verticalScrollBar", &UIScrollView::verticalScrollBar)
            .Field("showScrollBars", &UIScrollView::showScrollBars);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    bool shouldMove() const;
    bool pressed_ = false;
    bool dragStarted_ = false;
    bool moving_ = false;
    bool ignoreCallbacks_ = false;
};

QM_ENUM_NAMES(UIScrollView::Movement, {UIScrollView::Movement::Horizontal, "Horizontal"},
              {UIScrollView::Movement::Vertical, "Vertical"}, {UIScrollView::Movement::Unrestricted, "Unrestricted"},
              {UIScrollView::Movement::Custom, "Custom"});
QM_ENUM_NAMES(UIScrollView::DragEffect, {UIScrollView::DragEffect::None, "None"},
              {UIScrollView::DragEffect::Momentum, "Momentum"},
              {UIScrollView::DragEffect::MomentumAndSpring, "MomentumAndSpring"});
QM_ENUM_NAMES(UIScrollView::ShowCondition, {UIScrollView::ShowCondition::Always, "Always"},
              {UIScrollView::ShowCondition::OnlyIfNeeded, "OnlyIfNeeded"},
              {UIScrollView::ShowCondition::WhenDragging, "WhenDragging"});

}  // namespace engine::ui
