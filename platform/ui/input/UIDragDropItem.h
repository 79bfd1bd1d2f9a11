#pragma once
// An object the player can drag out of its place (or drag a copy of) and drop into a container; dropped
// elsewhere it goes back to where it was (a copy is removed). Grids and tables it leaves or joins are laid
// out again.
#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

// Where dropped items go: the target transform, or this object when not set.
class UIDragDropContainer : public Behaviour {
public:
    ObjectRef<Transform> reparentTarget;
    Transform* target() const {
        Transform* t = reparentTarget.Get(this);
        return t ? t : transform();
    }

    static void Describe(Schema<UIDragDropContainer>& s) {
        s.Field("reparentTarget", &UIDragDropContainer::reparentTarget);
    }
};

// Dragged items are held under the enabled root while they move.
class UIDragDropRoot : public Behaviour {
public:
    static Transform* root();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class UIDragDropItem : public Behaviour, public UIEventReceiver {
public:
    enum class Restriction { None, Horizontal, Vertical, PressAndHold };

    Restriction restriction = Restriction::None;
    // Drag a copy and leave this one where it is.
    bool cloneOnDrag = false;
    // Seconds a finger must rest before a press-and-hold item starts dragging.
    float pressAndHoldDelay = 1;
    bool interactable = true;

    bool isDragging() const { return dragging_; }
    // A copy made to be dragged, as opposed to the item it was copied from.
    bool isClone() const { return isClone_; }

    // Starts the drag: on this item, or on a new copy that the finger then moves.
    virtual void StartDragging();
    // Ends the drag over `surface` (may be null).
    void StopDragging(GameObject* surface);

    void OnPress(bool isPressed) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;

    static void Describe(Schema<UIDragDropItem>& s) {
        s.Field("restriction", &UIDragDropItem::restriction)
            .Field("cloneOnDrag", &UIDragDropItem::cloneOnDrag)
            .Field("pressAndHoldDelay", &UIDragDropItem::pressAndHoldDelay)
            .Field("interactable", &UIDragDropItem::interactable);
    }

protected:
    // Told on a copy made for dragging, with the object it was copied from.
    virtual void OnClone(GameObject* original) {}
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(Vector2 delta);
    virtual void OnDragDropRelease(GameObject* surface);
    virtual void OnDragDropEnd() {}

    Ref<Transform> parent_;  // where the item was when the drag began

private:
    void Relayout(Transform* t);
    bool dragging_ = false;
    bool isClone_ = false;
    float pressTime_ = 0;
};

QM_ENUM_NAMES(UIDragDropItem::Restriction, {UIDragDropItem::Restriction::None, "None"},
              {UIDragDropItem::Restriction::Horizontal, "Horizontal"},
              {UIDragDropItem::Restriction::Vertical, "Vertical"},
              {UIDragDropItem::Restriction::PressAndHold, "PressAndHold"});

}  // namespace engine::ui
