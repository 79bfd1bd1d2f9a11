#pragma once
// A decoration slot in the room scene: the slot node it shows, one child object per decoration (named after the
// decoration node) of which only the active one is shown, and the anchor of the decoration shop. A tap opens
// the unlock window while the slot is locked, the shop once unlocked; one window at a time, and nothing for a
// slot that offers no decoration.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class PlayerRoomSlotModel;
class ViewController;

class PlayerRoomSlot : public SceneBehaviourEx {
public:
    std::string slotPath;                             // dotted path of the slot node
    engine::ui::ObjectRef<engine::GameObject> items;  // parent of the decorations' objects; this object if unset
    engine::ui::ObjectRef<engine::GameObject> windowLocator;  // the shop's anchor; this object if unset

    // The slot node; null (logged once) when slotPath names none.
    std::shared_ptr<PlayerRoomSlotModel> model();
    // Shows the decoration's object alone (none for an empty path); the outline marks it when asked.
    void ShowItem(const std::string& itemPath, bool showSelectionOutline);
    // The active decoration, without the outline.
    void UpdateActiveItem();
    // The object shown for a decoration path; null when the slot has none of that name.
    engine::GameObject* ItemObject(const std::string& itemPath) const;
    // The tap: the window it opened, or null (a window already open, no decoration on offer, no slot node).
    ViewController* OnClick();
    // The anchor projected to the screen by the camera of the slot's scene layer.
    engine::Vector3 ScreenPosition();

    static void Describe(engine::Schema<PlayerRoomSlot>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<PlayerRoomSlotModel> model_;
    bool reported_ = false;
    engine::Ref<ViewController> window_;
    engine::Connection tap_{}, activeChanged_{}, unlocked_{};
};
