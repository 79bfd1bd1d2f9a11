/*
 * Notes the parent when a drag starts and compares it with the one after the drop to choose which
 * event to raise.
 */
#include "UIDragDropItemWithEvents.h"

void UIDragDropItemWithEvents::OnDragDropStart() {
    startParent = engine::Ref<engine::Transform>(transform()->parent());
    OnStartDragDroping.Raise();
    engine::ui::UIDragDropItem::OnDragDropStart();
}

void UIDragDropItemWithEvents::OnDragDropRelease(engine::GameObject* surface) {
    // The base class must handle the drop first, since the comparison needs the parent the item
    // ends up with.
    engine::ui::UIDragDropItem::OnDragDropRelease(surface);
    if (transform()->parent() != startParent.Get())
        OnReparentAfterDrag.Raise();
    else
        OnNotReparentAfterDrag.Raise();
}

// Runs on the copy but raises the event of the original, where listeners subscribed.
void UIDragDropItemWithEvents::OnClone(engine::GameObject* original) {
    if (auto* source = original ? original->GetComponent<UIDragDropItemWithEvents>() : nullptr)
        source->OnCloneItem.Raise(gameObject());
}

QM_COMPONENT(UIDragDropItemWithEvents, "UIDragDropItemWithEvents");

void UIDragDropItemWithEvents::Describe(engine::Schema<UIDragDropItemWithEvents>& s) {
    s.Base<engine::ui::UIDragDropItem>();
}
