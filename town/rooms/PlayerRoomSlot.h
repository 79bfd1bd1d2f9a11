#pragma once
// A decoration slot of the room scene, bound by the room content's root to the slot node of its own object
// name. Its decoration objects (named after the decoration nodes) show the active choice alone. Its display
// state moves only forward: Hidden (a nested slot whose parent is not furnished yet), Locked (not bought, or
// bought and still showing its default: the HUD floats a button over it while it offers decorations),
// Unlocked (bought and furnished, no button). A tap on the button or on a decoration of a bought slot opens
// the unlock window or the decoration shop, one slot window at a time across all slots; the shop follows a
// purchase in the unlock window, and the HUD's coupons panel is shown meanwhile.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class PlayerRoomController;
class PlayerRoomSlotModel;
class ViewController;
namespace engine {
class Camera;
}
namespace PlayerRoom {
class PlayerRoom;
class PlayerRoomItem;
class PlayerRoomSlotButton;
class PlayerRoomView;
}  // namespace PlayerRoom

class PlayerRoomSlot : public SceneBehaviourEx {
public:
    enum class StateType { Hidden = 0, Locked = 1, Unlocked = 2 };

    // A slot window is being opened or is open; shared by every slot.
    static inline bool isSlotClicked = false;

    engine::ui::ObjectRef<engine::GameObject> SlotButtonLocator;  // where the button floats; this object if unset
    engine::ui::ObjectRef<engine::GameObject> WindowLocator;      // the shop's anchor; this object if unset

    // Binds the slot node: its decorations, its state and button, the active choice, and the events.
    void Init(PlayerRoom::PlayerRoom* room, std::shared_ptr<PlayerRoomSlotModel> slot);
    // The slot node; null until bound.
    const std::shared_ptr<PlayerRoomSlotModel>& Model() const { return model_; }
    std::shared_ptr<PlayerRoomSlotModel> model() const { return model_; }
    StateType State() const { return state_; }
    void SetState(StateType value);
    PlayerRoom::PlayerRoomSlotButton* SlotButton() const { return slotButton_.Get(); }
    // Shows the decoration named by the path's last segment alone (none for an empty path); the outline marks
    // it when asked.
    void ShowItem(const std::string& itemPath, bool showSelectionOutline);
    // The active decoration, without the outline.
    void UpdateActiveItem();
    void UpdateState();
    void UpdateView();
    void UpdateLockedView();
    void UpdateUnlockedView();
    // The tap of the button or of a decoration: opens the slot's window unless one is open or nothing is offered.
    void OnSlotClick();
    // The decoration object of that path's last segment; null when the slot has none.
    PlayerRoom::PlayerRoomItem* ItemObject(const std::string& itemPath) const;
    const std::vector<engine::Ref<PlayerRoom::PlayerRoomItem>>& Items() const { return items_; }
    // The window the last tap opened while it is open; null otherwise.
    ViewController* OpenWindow() const;
    // The shop's anchor projected to the screen by the camera of the slot's scene layer.
    engine::Vector3 ScreenPosition();
    // The part after the last "." (the whole path when it has none).
    static std::string GetNameFromPath(const std::string& path);

    static void Describe(engine::Schema<PlayerRoomSlot>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void InitItems();
    void ShowItemShopWindow();
    void ShowUnlockWindow();
    engine::Vector3 Project(engine::GameObject* anchor);
    PlayerRoom::PlayerRoomView* View() const;
    void Unsubscribe();

    std::shared_ptr<PlayerRoomSlotModel> model_;
    engine::Ref<PlayerRoom::PlayerRoom> room_;
    PlayerRoomController* controller_ = nullptr;
    std::vector<engine::Ref<PlayerRoom::PlayerRoomItem>> items_;
    std::map<std::string, engine::Ref<PlayerRoom::PlayerRoomItem>> itemsDict_;
    engine::Ref<PlayerRoom::PlayerRoomSlotButton> slotButton_;
    engine::Ref<engine::Camera> viewCamera_;
    engine::Ref<ViewController> window_;
    StateType state_ = StateType::Hidden;
    engine::Connection activeChanged_{}, roomUIShown_{}, buttonClick_{};
    std::vector<std::pair<engine::Ref<PlayerRoom::PlayerRoomItem>, engine::Connection>> itemClicks_;
};
