/*
 * Moves an item through a drag: the press stores its time, the drag start checks the restriction,
 * moves shift the item, and the drag end hands it to a container, puts it back or removes the
 * copy. UICamera supplies the events and the current touch. StartDragging and StopDragging guard
 * the dragging flag, while the virtual OnDragDrop methods do the work, so a subclass can change a
 * step without handling that flag.
 */
#include "platform/ui/input/UIDragDropItem.h"
#include "platform/base/NoDestructor.h"

#include <cmath>

#include "platform/ui/input/UICamera.h"
#include "platform/ui/input/UIDragScrollView.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/layout/UITable.h"
#include "platform/engine/scenes/Time.h"

namespace engine::ui {

QM_COMPONENT(UIDragDropContainer, "UIDragDropContainer");
QM_COMPONENT(UIDragDropRoot, "UIDragDropRoot");
QM_COMPONENT(UIDragDropItem, "UIDragDropItem");

namespace {
Ref<Transform>& DropRoot() {
    static NoDestructor<Ref<Transform>> root;
    return *root;
}
}  // namespace

Transform* UIDragDropRoot::root() { return DropRoot().Get(); }
void UIDragDropRoot::OnEnable() { DropRoot() = transform(); }
void UIDragDropRoot::OnDisable() {
    // Another root may have been enabled since; only the one still registered clears the entry.
    if (DropRoot().Get() == transform()) DropRoot().Reset();
}

void UIDragDropItem::OnPress(bool isPressed) {
    if (isPressed) pressTime_ = Time::unscaledTime();
}

void UIDragDropItem::OnDragStart() {
    if (!interactable || !enabled() || dragging_) return;
    const UICamera::Touch* touch = UICamera::currentTouch();
    // With the default delay of 1, a drag starting 0.4 seconds after the press is refused. The
    // drag start comes once per touch, so the finger must press again.
    if (restriction == Restriction::PressAndHold && Time::unscaledTime() - pressTime_ < pressAndHoldDelay) return;
    // The drag must run mainly along the allowed axis: a total of (10, 45) is refused for a
    // horizontal item, while equal amounts pass.
    if (touch && restriction == Restriction::Horizontal &&
        std::fabs(touch->totalDelta.x) < std::fabs(touch->totalDelta.y))
        return;
    if (touch && restriction == Restriction::Vertical &&
        std::fabs(touch->totalDelta.y) < std::fabs(touch->totalDelta.x))
        return;
    StartDragging();
}

void UIDragDropItem::StartDragging() {
    if (!interactable || dragging_) return;
    if (!cloneOnDrag) {
        dragging_ = true;
        OnDragDropStart();
        return;
    }
    GameObject* copy = GameObject::Instantiate(gameObject(), transform()->parent());
    if (!copy) return;
    copy->transform()->SetLocalPosition(transform()->localPosition());
    copy->transform()->SetLocalRotation(transform()->localRotation());
    copy->transform()->SetLocalScale(transform()->localScale());
    auto* item = copy->GetComponent<UIDragDropItem>();
    if (!item) return;
    // The copy must move itself when dragged later, not produce further copies.
    item->cloneOnDrag = false;
    item->isClone_ = true;
    item->OnClone(gameObject());
    // The dispatcher reads this again after the drag start, so the moves and the drag end reach
    // the copy instead of this item.
    if (UICamera::Touch* touch = UICamera::currentTouch()) touch->dragged = copy;
    item->dragging_ = true;
    item->OnDragDropStart();
}

void UIDragDropItem::OnDrag(Vector2 delta) {
    if (dragging_ && enabled()) OnDragDropMove(delta);
}

void UIDragDropItem::OnDragEnd() {
    // The touch still counts as pressed at this point, so this is the object under the finger.
    if (dragging_) StopDragging(UICamera::hoveredObject());
}

void UIDragDropItem::StopDragging(GameObject* surface) {
    if (!dragging_) return;
    // Cleared first, so a release handler that calls StopDragging again does nothing.
    dragging_ = false;
    OnDragDropRelease(surface);
}

void UIDragDropItem::OnDragDropStart() {
    // Remembered before the item moves to the root: the old parent is laid out without it, and a
    // failed drop returns it there.
    parent_ = transform()->parent();
    if (auto* dsv = GetComponent<UIDragScrollView>()) dsv->SetEnabled(false);
    if (Transform* root = UIDragDropRoot::root()) transform()->SetParent(root, true);
    Relayout(parent_.Get());
}

void UIDragDropItem::OnDragDropMove(Vector2 delta) {
    if (restriction == Restriction::Horizontal)
        delta.y = 0;
    else if (restriction == Restriction::Vertical)
        delta.x = 0;
    transform()->SetPosition(transform()->position() + Vector3{delta.x, delta.y, 0});
}

void UIDragDropItem::OnDragDropRelease(GameObject* surface) {
    // The surface may be a child of the container, such as another item lying in it.
    UIDragDropContainer* container = surface ? surface->GetComponentInParent<UIDragDropContainer>() : nullptr;
    if (auto* dsv = GetComponent<UIDragScrollView>()) dsv->SetEnabled(true);
    if (container) {
        transform()->SetParent(container->target(), true);
        Relayout(container->target());
    } else if (isClone_) {
        gameObject()->SetActive(false);  // leaves layouts now; the object goes at the end of the frame
        GameObject::Destroy(gameObject());
    } else {
        transform()->SetParent(parent_.Get(), true);
    }
    // The old parent is laid out after every outcome, whether the item left it or came back.
    Relayout(parent_.Get());
    OnDragDropEnd();
}

void UIDragDropItem::Relayout(Transform* t) {
    if (!t) return;
    if (auto* g = t->gameObject()->GetComponent<UIGrid>()) g->Reposition();
    if (auto* tb = t->gameObject()->GetComponent<UITable>()) tb->Reposition();
}

}  // namespace engine::ui
