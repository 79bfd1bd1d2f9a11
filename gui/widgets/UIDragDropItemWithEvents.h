#pragma once
// The toolkit's drag-and-drop item with events that tell whether a drop moved the item to another parent
// and which copy was made of it for dragging.
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/input/UIDragDropItem.h"

class UIDragDropItemWithEvents : public engine::ui::UIDragDropItem {
public:
    static void Describe(engine::Schema<UIDragDropItemWithEvents>& s);
    engine::Event<> OnStartDragDroping;
    engine::Event<> OnReparentAfterDrag;
    engine::Event<> OnNotReparentAfterDrag;
    engine::Event<engine::GameObject*> OnCloneItem;  // the copy's object
    engine::Ref<engine::Transform> startParent;      // the parent when the drag began

    UIDragDropItemWithEvents() {
        pressAndHoldDelay = 1;
        interactable = true;
    }

protected:
    void OnDragDropStart() override;
    void OnDragDropRelease(engine::GameObject* surface) override;
    void OnClone(engine::GameObject* original) override;
};
