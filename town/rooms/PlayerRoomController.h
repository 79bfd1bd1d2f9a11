#pragma once
// The player's house: rooms open one after another in tree order (at most one waits as Locked), slots are
// bought with coupons, and the decoration shown in each bought slot adds its points to the room's rating and
// the profile's. The controller changes the records of the static room and slot nodes.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "town/rooms/PlayerRoomModel.h"
#include "town/rooms/PlayerRoomSlotModel.h"

class PlayerInfoModel;

class PlayerRoomController : public LogicControllerSingleton<PlayerRoomController> {
public:
    using RoomPtr = std::shared_ptr<PlayerRoomModel>;
    using SlotPtr = std::shared_ptr<PlayerRoomSlotModel>;
    static inline const std::string RoomsRootNodePath = "PlayerRooms";
    static inline const std::string PlayerHouseLocationPath = "Locations.PlayerHouse";
    static inline const std::string RoomWayName = "Map_To_PlayerRoom";

    engine::Event<SlotPtr> OnSlotUnlocked;
    engine::Event<SlotPtr> OnSlotSetActiveItem;
    engine::Event<> OnRatingChanged;  // last, after OnSlotSetActiveItem

    PlayerRoomController() { Init(); }

    void Init();
    // The rooms in tree order; fetched once.
    const std::vector<RoomPtr>& GetAllRooms();
    // Lookups by dotted path; null when the path names no such node.
    RoomPtr GetRoom(const std::string& path) const;
    SlotPtr GetSlot(const std::string& path) const;
    std::shared_ptr<PlayerRoomItemModel> GetItem(const std::string& path) const;
    // Every slot below the room at any depth, in tree order.
    std::vector<SlotPtr> GetSlotsInRoom(const std::string& roomPath) const;
    // Null for no slot or a slot outside every room (logged once per slot).
    RoomPtr GetSlotRoom(const SlotPtr& slot);
    bool IsSlotInRoom(const SlotPtr& slot, const RoomPtr& room);
    bool IsSlotAvailable(const SlotPtr& slot);
    // The room of the profile's CurrentRoom, which is first set to the first room when empty.
    RoomPtr GetCurrentRoom();
    void UpdateRoomsState();
    void UnlockRoom(const RoomPtr& room);
    // False, changing nothing, when the coupons are short of the price.
    bool UnlockSlot(const SlotPtr& slot);
    void SetActiveItem(const SlotPtr& slot, const std::string& itemPath);
    void UpdateRoomRating(const RoomPtr& room);
    void UpdatePlayerRating();
    int GetMaxRoomRating(const RoomPtr& room) const { return room ? room->MaxRating : 0; }
    // Remembers the room and goes to the room scene; false when the scene manager cannot go.
    bool LaunchRoom(const RoomPtr& room);

protected:
    void InternalDispose() override;

private:
    static std::shared_ptr<PlayerInfoModel> Profile();
    void ReportOnce(const std::string& key, const std::string& message);

    std::vector<RoomPtr> rooms_;
    bool fetched_ = false;
    std::set<std::string> reported_;
};
