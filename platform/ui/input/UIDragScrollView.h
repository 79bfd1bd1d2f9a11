#pragma once
// Lets presses and drags on an object (a list item) scroll the scroll view above it.
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIScrollView;

class UIDragScrollView : public Behaviour, public UIEventReceiver {
public:
    // The view to scroll; the nearest one above when not set.
    ObjectRef<UIScrollView> scrollView;

    UIScrollView* target() const;

    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

    static void Describe(Schema<UIDragScrollView>& s) { s.Field("scrollView", &UIDragScrollView::scrollView); }

protected:
    void OnDisable() override;
};

}  // namespace engine::ui
