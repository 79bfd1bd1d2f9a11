/*
 * Drives the house's progress by rewriting the records attached to static room and slot nodes. The
 * opening of rooms is a single forward walk, UpdateRoomsState, that runs at construction and again
 * after a room is unlocked, and stops at the first room still waiting. Ratings flow upward: a
 * slot's decoration changes its room's sum, and the profile's total is added up from the stored
 * room sums, so the room must be recalculated first. Events are raised after the records have
 * changed, so listeners read the new state.
 */
#include "town/rooms/PlayerRoomController.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "ho/LocationData.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

using StateType = PlayerRoomData::StateType;

void PlayerRoomController::Init() {
    GetAllRooms();
    UpdateRoomsState();
}

// The list counts as fetched only once a game state exists, so a call made too early returns an
// empty list and a later one tries again.
const std::vector<PlayerRoomController::RoomPtr>& PlayerRoomController::GetAllRooms() {
    if (!fetched_ && CurrentGameState::IsExist()) {
        rooms_ = CurrentGameState::Instance()->GetAllModelsInGroup<PlayerRoomModel>(RoomsRootNodePath);
        fetched_ = true;
    }
    return rooms_;
}

PlayerRoomController::RoomPtr PlayerRoomController::GetRoom(const std::string& path) const {
    return CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<PlayerRoomModel>(path) : nullptr;
}

PlayerRoomController::SlotPtr PlayerRoomController::GetSlot(const std::string& path) const {
    return CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<PlayerRoomSlotModel>(path) : nullptr;
}

std::shared_ptr<PlayerRoomItemModel> PlayerRoomController::GetItem(const std::string& path) const {
    if (path.empty() || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<PlayerRoomItemModel>(path);
}

std::vector<PlayerRoomController::SlotPtr> PlayerRoomController::GetSlotsInRoom(const std::string& roomPath) const {
    if (!CurrentGameState::IsExist()) return {};
    return CurrentGameState::Instance()->GetAllModelsInGroup<PlayerRoomSlotModel>(roomPath);
}

PlayerRoomController::RoomPtr PlayerRoomController::GetSlotRoom(const SlotPtr& slot) {
    if (!slot) return nullptr;
    auto room = slot->GetRoom();
    if (!room)
        ReportOnce("slot:" + slot->GetFullPath(),
                   "PlayerRoomController: the slot " + slot->GetFullPath() + " lies outside every room");
    return room;
}

bool PlayerRoomController::IsSlotInRoom(const SlotPtr& slot, const RoomPtr& room) {
    if (!slot || !room) return false;
    const auto own = GetSlotRoom(slot);
    return own && own.get() == room.get();
}

// A room that is still Locked already makes its slots available; just a Disabled room, a missing
// record or a slot outside the rooms gives false. Whether the slot was bought plays no part.
bool PlayerRoomController::IsSlotAvailable(const SlotPtr& slot) {
    const auto room = GetSlotRoom(slot);
    const auto data = room ? room->Data() : nullptr;
    return data && data->State() != StateType::Disabled;
}

// This getter can write: an empty CurrentRoom is filled in the profile with the first room's path.
// A stored path that names no room gives null, without falling back to the first room.
PlayerRoomController::RoomPtr PlayerRoomController::GetCurrentRoom() {
    const auto profile = Profile();
    if (!profile) return nullptr;
    if (profile->CurrentRoom().empty()) {
        const auto& rooms = GetAllRooms();
        if (rooms.empty()) return nullptr;
        profile->SetCurrentRoom(rooms.front()->GetFullPath());
    }
    return GetRoom(profile->CurrentRoom());
}

// Each pass moves past Unlocked rooms, gives a Disabled one its state and ends at the first Locked
// one. With three fresh rooms and no key items needed by the first, it sets Unlocked, then Locked,
// and leaves the third Disabled.
void PlayerRoomController::UpdateRoomsState() {
    const auto& rooms = GetAllRooms();
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto& room = rooms[i];
        const auto data = room->Data();
        if (!data) return;
        if (data->State() == StateType::Disabled) {
            const auto location = room->LocationModel();
            if (!location) {
                // A later room must not open past one that cannot be reached: the walk stops here.
                ReportOnce("room:" + room->GetFullPath(), "PlayerRoomController: the room " + room->GetFullPath() +
                                                              " names no location \"" + room->Location +
                                                              "\" and stays disabled");
                return;
            }
            const auto record = location->LocationData();
            const bool needsKeys = record && !record->ItemsNeeded.empty();
            // Only the first room can open by itself. A later room waits as Locked even when its
            // location needs no items, so that UnlockRoom opens it explicitly.
            data->SetState(i == 0 && !needsKeys ? StateType::Unlocked : StateType::Locked);
        }
        // Going on here would let several rooms wait as Locked at once.
        if (data->State() == StateType::Locked) return;
    }
}

void PlayerRoomController::UnlockRoom(const RoomPtr& room) {
    if (!room) return;
    if (const auto data = room->Data()) data->SetState(StateType::Unlocked);
    // The walk can now get past this room and turn the next Disabled one into Locked.
    UpdateRoomsState();
}

// A balance equal to the price is enough: 50 coupons buy a slot costing 50 and leave 0. Coupons
// and record are both changed before the game and the listeners are told, so a handler sees the
// slot as bought.
bool PlayerRoomController::UnlockSlot(const SlotPtr& slot) {
    const auto profile = Profile();
    const auto data = slot ? slot->Data() : nullptr;
    if (!profile || !data || profile->Coupons() < slot->Price) return false;
    profile->SetCoupons(profile->Coupons() - slot->Price);
    data->IsUnlocked = true;
    GameController::Instance()->Notify(engine::serial::Any(slot), GameEventType::PlayerRoomSlotWasOpened);
    OnSlotUnlocked.Raise(slot);
    return true;
}

// The choice is stored before the sums are taken, and the room's sum before the player's, which
// reads it. A slot outside every room still keeps its choice and raises both events; no room's
// rating changes then.
void PlayerRoomController::SetActiveItem(const SlotPtr& slot, const std::string& itemPath) {
    const auto data = slot ? slot->Data() : nullptr;
    if (!data) return;
    const auto room = GetSlotRoom(slot);
    data->ActiveItem = itemPath;
    UpdateRoomRating(room);
    UpdatePlayerRating();
    OnSlotSetActiveItem.Raise(slot);
    OnRatingChanged.Raise();
}

// The sum is rebuilt from zero, not adjusted, so replacing a decoration leaves none of the old
// points behind. Bought slots showing items of 30 and 20 points give 50; a slot not bought or
// without a choice adds nothing.
void PlayerRoomController::UpdateRoomRating(const RoomPtr& room) {
    const auto record = room ? room->Data() : nullptr;
    if (!record) return;
    int sum = 0;
    for (const auto& slot : GetSlotsInRoom(room->GetFullPath())) {
        const auto data = slot->Data();
        if (!data || !data->IsUnlocked) continue;
        const std::string path = slot->ActiveItemPath();
        if (path.empty()) continue;
        if (const auto item = GetItem(path))
            sum += item->RatingPoints;
        else
            ReportOnce("item:" + path, "PlayerRoomController: no decoration " + path + "; it adds no points");
    }
    record->Rating = sum;
}

// Adds the ratings as stored in the room records and does not recalculate them.
void PlayerRoomController::UpdatePlayerRating() {
    int sum = 0;
    for (const auto& room : GetAllRooms())
        if (const auto data = room->Data()) sum += data->Rating;
    if (const auto profile = Profile()) profile->SetRating(sum);
}

bool PlayerRoomController::LaunchRoom(const RoomPtr& room) {
    const auto profile = Profile();
    if (!room || !profile) return false;
    // Stored before the scene change so that GetCurrentRoom finds the room afterwards; it stays
    // stored even when the way cannot be taken and false is returned.
    profile->SetCurrentRoom(room->GetFullPath());
    auto* levels = InstancesManager::LevelsManager();
    return levels && levels->GoByWay(RoomWayName);
}

void PlayerRoomController::InternalDispose() {
    OnSlotUnlocked.Clear();
    OnSlotSetActiveItem.Clear();
    OnRatingChanged.Clear();
    DropInstance();
}

std::shared_ptr<PlayerInfoModel> PlayerRoomController::Profile() { return PlayerController::Instance()->PlayerInfo(); }

// Insertion succeeds just the first time for a key. The callers' prefixes (slot, room, item) keep
// reports of different kinds about the same path apart.
void PlayerRoomController::ReportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second) engine::Debug::LogError(message);
}
