/*
 * Walks the player's house as a state machine: house, menu, room, locked slot, unlock window,
 * shop, exit and town again. A step puts the finger down on one Tick and lifts it on a later one,
 * and the next state is entered when the expected screen shows or the finger is lifted. ChooseSlot
 * fixes the slot, its path, its price and the decoration once, and the later states check their
 * progress against these. Several steps call the object's own handler when touches bring no
 * result, and a step that cannot go on ends the run through Fail.
 */
#include "PlayerRoomAutoplay.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/SceneLayer.h"
#include "town/map/MapPlayerRoomSector.h"
#include "town/rooms/ItemShopView.h"
#include "town/rooms/PlayerRoomButton.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomMenuView.h"
#include "town/rooms/PlayerRoomSlot.h"
#include "town/rooms/UnlockSlotView.h"
#include "town/rooms/hud/PlayerRoomView.h"
#include "town/rooms/scene/PlayerRoom.h"
#include "town/rooms/scene/PlayerRoomSlotButton.h"

using PlayerRoom::ItemShopView;
using PlayerRoom::UnlockSlotView;

namespace {
constexpr int kRoomSettleFrames = 90;         // the town's start-up windows come and go first
constexpr int kTapGraceFrames = 60;           // a slot the finger did not reach is tapped through its handler
constexpr int kGiveUpFrames = 1200;           // twenty seconds without the expected screen
constexpr int kLookFrames = 30;               // a look at the room and at the choice before the next tap
const std::string kRoomLevel = "PlayerRoom";  // the level name, without its folder

// The screen point of a scene object through its scene layer's camera.
bool RoomScenePoint(SceneBehaviourEx& behaviour, engine::Vector2& at) {
    // The point goes through the camera of the object's own scene layer, as the house is a scene
    // object and not an interface one. On false, at is left as it was.
    auto* layer = behaviour.GetSceneLayer();
    auto* cam = layer ? layer->GetMainCamera() : nullptr;
    if (!cam) return false;
    const auto p = cam->WorldToScreenPoint(behaviour.transform()->position());
    at = {p.x, p.y};
    return true;
}

// The menu's button of the room, when the menu is fully shown.
PlayerRoomButton* RoomMenuButton(const std::string& roomPath) {
    auto* menu = autoplay::VisibleWindow<PlayerRoomMenuView>();
    if (!menu) return nullptr;
    for (const auto& ref : menu->buttons)
        if (auto* b = ref.Get(menu); b && b->roomPath == roomPath) return b;
    return nullptr;
}
}  // namespace

void PlayerRoomAutoplay::Fail(const std::string& why) {
    // Lifts the finger before ending, so that no touch stays down after the run. Done() is true
    // after a failure too; the error in the log tells the two endings apart.
    engine::Debug::LogError("Autoplay: " + why);
    finger_.Release();
    state_ = State::Done;
}

PlayerRoomSlot* PlayerRoomAutoplay::ChooseSlot(std::string& decoration) const {
    auto* room = PlayerRoom::PlayerRoom::Inst();
    const auto& info = PlayerController::Instance()->PlayerInfo();
    if (!room || !info) return nullptr;
    auto* rooms = PlayerRoomController::Instance();
    for (const auto& ref : room->Slots()) {
        auto* slot = ref.Get();
        // A slot without its floating button is passed by, since that button is what TapSlot
        // touches.
        if (!slot || !slot->SlotButton()) continue;
        const auto model = slot->Model();
        const auto data = model ? model->Data() : nullptr;
        if (!data || data->IsUnlocked || model->Price > info->Coupons()) continue;
        const auto& items = model->Items;
        // When the first item is already active the search starts at index 1: WaitPlaced compares
        // the active item with the chosen one, and a decoration already in place would count as
        // placed without any choice.
        for (std::size_t i = model->IsFirstItemActive ? 1 : 0; i < items.size(); ++i)
            if (const auto item = rooms->GetItem(items[i]); item && item->IsAviable()) {
                // The decoration is written together with the slot returned, so the caller's
                // string is untouched when the result is null.
                decoration = items[i];
                return slot;
            }
    }
    return nullptr;
}

// Called every Tick until it returns true. Touches go down on frames 1, 21 and 41, the slot's
// handler is called on frame 60, and after frame 1200 the run fails.
template <class W>
bool PlayerRoomAutoplay::TapSlot() {
    if (autoplay::OnScreenWindow<W>()) {
        finger_.Release();
        return true;
    }
    auto* slot = slot_.Get();
    if (!slot) {
        Fail("the slot " + slotPath_ + " left the room");
        return false;
    }
    // The Tick that lifts the finger does nothing else and does not advance frames_, so the touch
    // and its lift stay on separate frames.
    if (finger_.Release()) return false;
    ++frames_;
    if (frames_ == kTapGraceFrames) {
        engine::Debug::LogWarning("Autoplay: the touch did not reach the slot " + slotPath_ + "; tapped directly");
        slot->OnSlotClick();
    } else if (frames_ < kTapGraceFrames && frames_ % 20 == 1) {
        auto* button = slot->SlotButton();
        engine::Vector2 at;
        if (!button || !autoplay::InterfacePoint(button->gameObject(), at)) {
            // Setting 59 makes the next Tick count 60, the frame of the direct tap.
            frames_ = kTapGraceFrames - 1;  // nothing to touch: straight to the handler
            return false;
        }
        finger_.Press(at);
    } else if (frames_ > kGiveUpFrames) {
        Fail("no window opened for the slot " + slotPath_);
    }
    return false;
}

// Needs one call per Tick: the first puts the finger down and gives false, the next lifts it and
// gives true. A false may also mean that Fail has set Done, so callers change the state on true
// alone.
bool PlayerRoomAutoplay::Press(engine::GameObject* target) {
    if (finger_.Release()) return true;
    engine::Vector2 at;
    if (!autoplay::InterfacePoint(target, at)) {
        Fail("no interface camera to press with");
        return false;
    }
    finger_.Press(at);
    return false;
}

void PlayerRoomAutoplay::Tick() {
    switch (state_) {
        case State::WaitTown: {
            // The counter stands last in the condition, so it grows only in the town with no
            // avatar question open. Ninety such Ticks pass and the ninety-first goes on.
            if (!autoplay::InTown() || autoplay::ChooseAvatarWhenAsked() || ++frames_ <= kRoomSettleFrames) break;
            if (!MapPlayerRoomSector::Inst()) return Fail("the town has no house");
            state_ = State::TapHouse;
            frames_ = 0;
            break;
        }
        case State::TapHouse: {
            if (auto* menu = autoplay::VisibleWindow<PlayerRoomMenuView>()) {
                finger_.Release();
                engine::Debug::Log("Autoplay: menu of the house with " + std::to_string(menu->buttons.size()) +
                                   " rooms");
                state_ = State::PressRoom;
                frames_ = 0;
                break;
            }
            if (finger_.Release()) break;
            auto* house = MapPlayerRoomSector::Inst();
            if (!house) return Fail("the house left the town");
            ++frames_;
            engine::Vector2 at;
            if (frames_ == kTapGraceFrames) {
                engine::Debug::LogWarning("Autoplay: the touch did not reach the house; tapped directly");
                house->OnUp(nullptr);
            } else if (frames_ < kTapGraceFrames && frames_ % 20 == 1 && RoomScenePoint(*house, at)) {
                finger_.Press(at);
            } else if (frames_ > kGiveUpFrames) {
                Fail("the house's menu did not open");
            }
            break;
        }
        case State::PressRoom: {
            const auto room = PlayerRoomController::Instance()->GetCurrentRoom();
            auto* button = room ? RoomMenuButton(room->GetFullPath()) : nullptr;
            // The arrival is tested before the button, because the menu goes away with the town
            // and a missing button would otherwise read as still waiting.
            if (autoplay::InLevel(kRoomLevel) || !autoplay::InTown()) {
                finger_.Release();
                engine::Debug::Log("Autoplay: entered the room " + (room ? room->Name() : std::string("?")));
                state_ = State::WaitRoom;
                frames_ = 0;
                break;
            }
            if (++frames_ > kGiveUpFrames) return Fail("the room could not be entered from the menu");
            // Presses fall on frames 1 and 31 through the touch feed and, past frame 60, on 61, 91
            // and so on through the button's own handler; the frames between lift the finger.
            if (!button || frames_ % 30 != 1) {
                finger_.Release();
                break;
            }
            if (frames_ > kTapGraceFrames) {
                engine::Debug::LogWarning("Autoplay: the touch did not reach the room's button; pressed directly");
                button->OnPress();
            } else {
                Press(button->gameObject());
            }
            break;
        }
        case State::WaitRoom: {
            if (!autoplay::InLevel(kRoomLevel)) {
                if (++frames_ > kGiveUpFrames) Fail("the room scene did not load");
                break;
            }
            auto* room = PlayerRoom::PlayerRoom::Inst();
            if (!room || !room->View()) {
                if (++frames_ > kGiveUpFrames) Fail("the room's content did not load");
                break;
            }
            if (seenFrames_++ == 0)
                engine::Debug::Log("Autoplay: in the room with " + std::to_string(room->View()->slotButtons.size()) +
                                   " slot buttons");
            // A player looks at the room before the first tap (and a screenshot can show it).
            if (seenFrames_ < kLookFrames) break;
            auto* slot = ChooseSlot(decoration_);
            if (!slot) return Fail("no locked slot the coupons buy offers a free or bought decoration");
            slot_ = slot;
            // Path and price are kept apart from the Ref so that later messages can name them even
            // when the slot has left the room.
            slotPath_ = slot->Model()->GetFullPath();
            price_ = slot->model()->Price;
            state_ = State::TapLocked;
            frames_ = 0;
            break;
        }
        case State::TapLocked:
            if (TapSlot<UnlockSlotView>()) {
                state_ = State::PressUnlock;
                frames_ = 0;
            }
            break;
        case State::PressUnlock: {
            auto* window = autoplay::VisibleWindow<UnlockSlotView>();
            if (!window) {
                if (++frames_ > kGiveUpFrames) Fail("the unlock window did not show");
                break;
            }
            // The state changes on the lift, because that is what completes the press.
            if (Press(window->unlockButton.Get(window))) state_ = State::WaitUnlocked;
            break;
        }
        case State::WaitUnlocked: {
            auto* slot = slot_.Get();
            const auto model = slot ? slot->model() : nullptr;
            // The unlocked flag alone is not enough: the unlock window must be off the screen too
            // before the shop is looked for.
            if (model && model->Data()->IsUnlocked && !autoplay::OnScreenWindow<UnlockSlotView>()) {
                engine::Debug::Log("Autoplay: unlocked slot " + model->Name() + " for " + std::to_string(price_) +
                                   " coupons");
                // The shop follows the purchase by itself.
                state_ = State::ChooseItem;
                frames_ = 0;
            } else if (++frames_ > kGiveUpFrames) {
                Fail("the slot " + slotPath_ + " did not unlock");
            }
            break;
        }
        case State::ChooseItem: {
            auto* shop = autoplay::VisibleWindow<ItemShopView>();
            if (!shop) {
                if (++frames_ > kGiveUpFrames) Fail("the shop did not show");
                break;
            }
            PlayerRoom::ItemShopItem* wanted = nullptr;
            for (const auto& entry : shop->items)
                if (auto* e = entry.Get(); e && e->Model() && e->Model()->GetFullPath() == decoration_) wanted = e;
            if (!wanted) return Fail("the shop does not offer " + decoration_);
            if (shop->SelectedItem() == wanted) {
                state_ = State::PressSelect;
                seenFrames_ = 0;
                break;
            }
            // The entry's tap, as the strip's collider hands it on.
            if (Press(wanted->gameObject()) && shop->SelectedItem() != wanted) wanted->OnClick();
            break;
        }
        case State::PressSelect: {
            auto* shop = autoplay::VisibleWindow<ItemShopView>();
            if (!shop) return Fail("the shop closed before the choice");
            if (++seenFrames_ < kLookFrames) break;
            if (Press(shop->SelectButton.Get(shop))) {
                state_ = State::WaitPlaced;
                frames_ = 0;
            }
            break;
        }
        case State::WaitPlaced: {
            auto* slot = slot_.Get();
            const auto model = slot ? slot->model() : nullptr;
            // Both signs are needed: the slot shows the chosen decoration and the shop has gone,
            // so the exit is not covered.
            if (model && model->ActiveItemPath() == decoration_ && !autoplay::OnScreenWindow<ItemShopView>()) {
                // The log names the part after the last dot: "Rooms.Hall.Lamp" gives "Lamp".
                // Without a dot, npos + 1 wraps to 0 and the whole path is printed.
                const auto dot = decoration_.rfind('.');
                engine::Debug::Log("Autoplay: placed " + decoration_.substr(dot + 1) + " in " + model->Name());
                state_ = State::PressExit;
                frames_ = 0;
            } else if (++frames_ > kGiveUpFrames) {
                Fail(decoration_ + " was not placed in " + slotPath_);
            }
            break;
        }
        case State::PressExit: {
            auto* room = PlayerRoom::PlayerRoom::Inst();
            auto* hud = room ? room->View() : nullptr;
            if (!hud) return Fail("the room has no interface to leave by");
            // The room interface fades back in after the shop; a second of it is what a player sees.
            if (++frames_ < kTapGraceFrames) break;
            if (Press(hud->exitButton.Get(hud))) {
                state_ = State::WaitTownAgain;
                frames_ = 0;
            }
            break;
        }
        case State::WaitTownAgain: {
            if (autoplay::InTown()) {
                engine::Debug::Log("Autoplay: left the room");
                state_ = State::Done;
                break;
            }
            ++frames_;
            auto* room = PlayerRoom::PlayerRoom::Inst();
            // The direct exit is tried once, on frame 60, and only while the room is still loaded,
            // so a scene change already under way is not disturbed.
            if (frames_ == kTapGraceFrames && autoplay::InLevel(kRoomLevel) && room && room->View()) {
                engine::Debug::LogWarning("Autoplay: the touch did not reach the exit; pressed directly");
                room->View()->Exit();
            } else if (frames_ > kGiveUpFrames) {
                Fail("the room did not lead back to the town");
            }
            break;
        }
        case State::Done:
            break;
    }
}
