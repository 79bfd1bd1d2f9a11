/*
 * Moves a panel's content in response to drags, the wheel and scroll bars, and keeps it within the
 * panel's clip region. Press opens and closes a gesture, Drag moves the content and builds up
 * currentMomentum, and after release LateUpdate feeds Advance, which spends that momentum until it
 * fades. At an edge RestrictWithinBounds either jumps back or hands over to a SpringPanel, which
 * then reports the stop itself. Scroll bars work both ways: movement updates them through
 * UpdateScrollbars, and their change events come back through UpdatePosition, with
 * ignoreCallbacks_ breaking the loop.
 */
#include "platform/ui/panels/UIScrollView.h"
#include "platform/base/NoDestructor.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/panels/SpringPanel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIScrollBar.h"
#include "platform/engine/scenes/Time.h"

namespace engine::ui {

QM_COMPONENT(UIScrollView, "UIScrollView");

namespace {
std::vector<Ref<UIScrollView>>& Views() {
    static NoDestructor<std::vector<Ref<UIScrollView>>> views;
    return *views;
}
constexpr float kMomentumStrength = 9;
constexpr float kSpringStrength = 13;
}  // namespace

// Builds a new vector on each call, so views that wake or go away during a walk do not alter the
// vector being walked. Its pointers are plain, so do not keep them beyond the life of the views.
std::vector<UIScrollView*> UIScrollView::list() {
    auto& all = Views();
    std::erase_if(all, [](const Ref<UIScrollView>& r) { return !r; });
    std::vector<UIScrollView*> out;
    for (auto& r : all) out.push_back(r.Get());
    return out;
}

void UIScrollView::Awake() { Views().push_back(this); }

void UIScrollView::OnDestroy() {
    std::erase_if(Views(), [this](const Ref<UIScrollView>& r) { return !r || r.Get() == this; });
}

void UIScrollView::Start() {
    // The handler stays on the bar, which may outlive this view, so it holds a Ref and tests it
    // before use.
    Ref<UIScrollView> self(this);
    for (UIProgressBar* bar : {horizontalScrollBar.Get(this), verticalScrollBar.Get(this)}) {
        if (!bar) continue;
        bar->onChange.Add([self] {
            if (self && !self->ignoreCallbacks_) self->UpdatePosition();
        });
    }
    UpdateScrollbars(true);
}

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

Bounds UIScrollView::bounds() const { return uimath::CalculateRelativeWidgetBounds(transform(), transform()); }

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
}

bool UIScrollView::shouldMoveHorizontally() const {
    const UIPanel* p = panel();
    if (!p) return false;
    float size = bounds().size().x;
    // Both soft edges count as lost space. Content 290 wide in a panel 300 wide with softness 10
    // measures 290 + 20 - 300 = 10 too much, so it may scroll. The half unit below absorbs
    // rounding.
    if (p->clipping == UIPanel::Clipping::SoftClip) size += p->clipSoftness.x * 2;
    return size - p->width() >= 0.5f;
}

bool UIScrollView::shouldMoveVertically() const {
    const UIPanel* p = panel();
    if (!p) return false;
    float size = bounds().size().y;
    if (p->clipping == UIPanel::Clipping::SoftClip) size += p->clipSoftness.y * 2;
    return size - p->height() >= 0.5f;
}

// Without disableDragIfFits the view accepts input even when everything shows. With it, one axis
// must both be allowed by the movement mode and have content that overflows.
bool UIScrollView::shouldMove() const {
    if (!disableDragIfFits) return true;
    return (canMoveHorizontally() && shouldMoveHorizontally()) || (canMoveVertically() && shouldMoveVertically());
}

void UIScrollView::MoveRelative(Vector3 relative) {
    UIPanel* p = panel();
    if (!p) return;
    p->MoveContent(relative);
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 absolute) {
    // The offset is converted into the parent's space, because the view's own localPosition is
    // expressed there.
    MoveRelative(uimath::WorldToLocalDelta(transform()->parent(), absolute));
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    if (!p) return false;
    const Bounds b = bounds();
    Vector3 c = p->CalculateConstrainOffset(b.min().xy(), b.max().xy());
    // Dropping an axis before the size test means that an overrun on an axis the caller excluded
    // neither moves the content nor makes the result true.
    if (!horizontal) c.x = 0;
    if (!vertical) c.y = 0;
    // Compares the squared length, so offsets up to about 0.32 units count as inside: 0.3 gives
    // 0.09 and is ignored, 0.4 gives 0.16 and is corrected.
    if (c.x * c.x + c.y * c.y <= 0.1f) return false;
    // The spring or the jump takes over on the constrained axes: momentum there stops.
    if (std::fabs(c.x) > 0.01f) currentMomentum.x = 0;
    if (std::fabs(c.y) > 0.01f) currentMomentum.y = 0;
    // DragEffect::Momentum has no spring, so it takes the jump below even when `instant` is false.
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        Vector3 pos = transform()->localPosition() + c;
        // A whole-number target lets the content come to rest on whole units.
        pos.x = static_cast<float>(mathf::RoundToInt(pos.x));
        pos.y = static_cast<float>(mathf::RoundToInt(pos.y));
        if (auto* sp = SpringPanel::Begin(gameObject(), pos, kSpringStrength)) {
            Ref<UIScrollView> self(this);
            sp->onFinished = [self] {
                if (self) self->onStoppedMoving.Raise();
            };
        }
    } else {
        MoveRelative(c);
    }
    // True means that a correction was needed. With a spring it has only begun, and
    // onStoppedMoving follows when it finishes.
    return true;
}

void UIScrollView::UpdateScrollbars(bool) {
    UIPanel* p = panel();
    if (!p) return;
    const Bounds b = bounds();
    const Vector4 clip = p->finalClipRegion();
    const Vector2 soft = p->clipping == UIPanel::Clipping::SoftClip ? p->clipSoftness : Vector2{};
    const float hx = std::max(0.f, clip.z * 0.5f - soft.x), hy = std::max(0.f, clip.w * 0.5f - soft.y);
    // Value: how far the view has travelled through the scrollable range; size: the share that shows.
    auto place = [this](UIProgressBar* bar, float contentMin, float contentMax, float viewMin, float viewMax,
                        bool fromTop) {
        if (!bar) return;
        const float content = contentMax - contentMin, view = viewMax - viewMin;
        float value = 0, size = 1;
        // Content that fits keeps value 0 and size 1, which also keeps the divisions below away
        // from a zero range.
        if (content > view && content > 0) {
            // Vertical bars count from the top. Content from -800 to 200 seen through -500 to -100
            // gives (200 + 100) / (1000 - 400) = 0.5, with a size of 400 / 1000 = 0.4.
            value = fromTop ? (contentMax - viewMax) / (content - view) : (viewMin - contentMin) / (content - view);
            size = view / content;
        }
        // If setting the size or value raises the bar's onChange, this flag stops the handler
        // added in Start from moving the content in the middle of an update.
        ignoreCallbacks_ = true;
        if (auto* sb = dynamic_cast<UIScrollBar*>(bar)) sb->SetBarSize(size);
        bar->Set(value, false);
        ignoreCallbacks_ = false;
    };
    place(horizontalScrollBar.Get(this), b.min().x, b.max().x, clip.x - hx, clip.x + hx, false);
    place(verticalScrollBar.Get(this), b.min().y, b.max().y, clip.y - hy, clip.y + hy, true);
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    UIPanel* p = panel();
    if (!p) return;
    // A running spring would go on pulling towards its old target and undo the placement.
    DisableSpring();
    const Bounds b = bounds();
    if (b.size().x == 0 && b.size().y == 0) return;
    const Vector4 clip = p->finalClipRegion();
    const Vector2 soft = p->clipping == UIPanel::Clipping::SoftClip ? p->clipSoftness : Vector2{};
    const float hx = clip.z * 0.5f - soft.x, hy = clip.w * 0.5f - soft.y;
    // These are the limits for the view's centre, not its edges. Content from 0 to 1000 with a
    // half view of 200 gives 200 to 800, so x = 0.25 puts the centre at 350. With the clip centre
    // at 200 the content then moves by 200 - 350 = -150.
    const float left = b.min().x + hx, right = b.max().x - hx;
    const float bottom = b.min().y + hy, top = b.max().y - hy;
    // y runs from top to bottom, so 0 shows the top although local y grows upwards.
    const float ox = mathf::Lerp(left, right, x), oy = mathf::Lerp(top, bottom, y);
    Vector3 delta;
    if (canMoveHorizontally()) delta.x = clip.x - ox;
    if (canMoveVertically()) delta.y = clip.y - oy;
    p->MoveContent(delta);
    if (updateScrollbars) UpdateScrollbars(false);
}

void UIScrollView::ResetPosition() {
    currentMomentum = {};
    const Vector2 pv = PivotOffset(contentPivot);
    // The pivot offset measures y from the bottom and drag amounts measure it from the top, hence
    // the flip. SetDragAmount also stops a running spring.
    SetDragAmount(pv.x, 1 - pv.y, false);
    UpdateScrollbars(true);
}

void UIScrollView::UpdatePosition() {
    UIProgressBar* h = horizontalScrollBar.Get(this);
    UIProgressBar* v = verticalScrollBar.Get(this);
    // A missing bar counts as 0, the left or top end. The bars are not written back, since their
    // values are the source here.
    SetDragAmount(h ? h->value() : 0, v ? v->value() : 0, false);
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        if (!enabled() || !gameObject()->activeInHierarchy()) return;
        pressed_ = true;
        dragStarted_ = false;
        currentMomentum = {};
        DisableSpring();
        return;
    }
    // A release without an accepted press, such as one made while the view was disabled, raises no
    // events.
    if (!pressed_) return;
    pressed_ = false;
    dragStarted_ = false;
    UIPanel* p = panel();
    bool springing = false;
    if (restrictWithinPanel && p && p->clipping != UIPanel::Clipping::None)
        springing = RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically()) &&
                    dragEffect == DragEffect::MomentumAndSpring;
    onDragFinished.Raise();
    // Exactly one route reports the stop: this line when the view is already at rest, the spring's
    // onFinished, or Advance once the momentum has faded. Momentum is read after onDragFinished,
    // so a handler may still change it.
    if (!springing && currentMomentum.Magnitude() < 0.0001f) onStoppedMoving.Raise();
    moving_ = !springing && currentMomentum.Magnitude() >= 0.0001f;
}

void UIScrollView::Drag(Vector2 delta) {
    if (!pressed_ || !enabled() || !shouldMove()) return;
    UIPanel* p = panel();
    if (!p) return;
    // A press alone is not a drag: onDragStarted waits for the first movement that gets past the
    // checks above.
    if (!dragStarted_) {
        dragStarted_ = true;
        onDragStarted.Raise();
    }
    Vector3 off = uimath::WorldToLocalDelta(transform()->parent(), Vector3{delta.x, delta.y, 0});
    switch (movement) {
        case Movement::Horizontal:
            off.y = 0;
            break;
        case Movement::Vertical:
            off.x = 0;
            break;
        case Movement::Unrestricted:
            break;
        case Movement::Custom:
            off.x *= customMovement.x;
            off.y *= customMovement.y;
            break;
    }
    off.z = 0;
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        // Past the edge the content follows the finger at half speed.
        const Bounds b = bounds();
        // Measured before the move, so the step that first crosses the edge still runs at full
        // speed and the next one is halved.
        const Vector3 c = p->CalculateConstrainOffset(b.min().xy(), b.max().xy());
        if (c.x != 0) off.x *= 0.5f;
        if (c.y != 0) off.y *= 0.5f;
    }
    // Keeps a third of the old momentum, so recent movement dominates. With momentumAmount 35, two
    // steps of 10 give 3.5 and then 3.5 * 0.33 + 3.5 = 4.655.
    if (dragEffect != DragEffect::None) currentMomentum = currentMomentum * 0.33f + off * (0.01f * momentumAmount);
    MoveRelative(off);
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring && p->clipping != UIPanel::Clipping::None)
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
}

void UIScrollView::Scroll(float delta) {
    if (!enabled() || !shouldMove() || delta == 0) return;
    DisableSpring();
    // With the default factor of 0.25 a delta of 1 adds 2.5 of momentum. When both axes can move,
    // the wheel drives the vertical one.
    const float kick = delta * scrollWheelFactor * 10;
    if (canMoveVertically())
        currentMomentum.y -= kick;
    else if (canMoveHorizontally())
        currentMomentum.x += kick;
    moving_ = true;
}

void UIScrollView::LateUpdate() { Advance(Time::unscaledDeltaTime()); }

void UIScrollView::Advance(float deltaTime) {
    if (pressed_) {
        // The returned offset is dropped on purpose: Drag does the moving during a press, and this
        // only lets momentum fade, so holding still before release gives a weaker throw.
        uimath::SpringDampen(currentMomentum, kMomentumStrength, deltaTime);  // a held finger slows the view
        return;
    }
    if (!moving_) return;
    if (dragEffect != DragEffect::None && currentMomentum.Magnitude() >= 0.0001f) {
        const Vector3 off = uimath::SpringDampen(currentMomentum, kMomentumStrength, deltaTime);
        MoveRelative(off);
        UIPanel* p = panel();
        if (restrictWithinPanel && p && p->clipping != UIPanel::Clipping::None)
            RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
        onMomentumMove.Raise();
        // Tested again because both the damping and RestrictWithinBounds can bring the momentum
        // down. Once it is spent, the code below ends the motion in the same step.
        if (currentMomentum.Magnitude() >= 0.0001f) return;
    }
    currentMomentum = {};
    moving_ = false;
    auto* sp = GetComponent<SpringPanel>();
    // An enabled spring is still moving the content and raises the event itself when it finishes.
    if (!sp || !sp->enabled()) onStoppedMoving.Raise();
}

}  // namespace engine::ui
