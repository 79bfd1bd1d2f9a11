/*
 * Passes press, drag and scroll events from one object on to a scroll view, which is looked up
 * afresh for each event and skipped while disabled.
 */
#include "platform/ui/input/UIDragScrollView.h"

#include "platform/ui/input/UICamera.h"
#include "platform/ui/panels/UIScrollView.h"

namespace engine::ui {

QM_COMPONENT(UIDragScrollView, "UIDragScrollView");

UIScrollView* UIDragScrollView::target() const {
    if (UIScrollView* sv = scrollView.Get(this)) return sv;
    // Searched on each call, so a list item moved under another view scrolls that one from its
    // next event on.
    return gameObject() ? gameObject()->GetComponentInParent<UIScrollView>() : nullptr;
}

void UIDragScrollView::OnPress(bool isPressed) {
    if (UIScrollView* sv = target(); sv && sv->enabled()) sv->Press(isPressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* sv = target(); sv && sv->enabled()) sv->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* sv = target(); sv && sv->enabled()) sv->Scroll(delta);
}

void UIDragScrollView::OnDisable() {
    // A list item switched off mid-drag must not leave its view held.
    auto* touch = UICamera::currentTouch();
    if (!touch || touch->pressed.Get() != gameObject()) return;
    // Unlike the handlers above, this does not ask whether the view is enabled: a disabled one
    // must be released too.
    if (UIScrollView* sv = target(); sv && sv->isPressed()) sv->Press(false);
}

}  // namespace engine::ui
