// Room states, slot purchase, decoration choice and ratings over three rooms added to the demo world.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "ho/LocationData.h"
#include "ho/LocationTestSupport.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/rooms/PlayerRoomController.h"

namespace {

using State = PlayerRoomData::StateType;

// Three small rooms with their slots and decorations replace the shipped house, and the tests
// check the controller's states, purchases, choices and ratings against them. The controller is
// created on the first call to Rooms(), and that call also sets the room states. A test can
// therefore change locations or attach listeners beforehand, and the constructor must not call
// Rooms() itself. Rooms open in the order they are added here: Hall, Study, Loft.
class PlayerRoomControllerTest : public qmtest::LocationWorld {
protected:
    PlayerRoomControllerTest() {
        PlayerController::Instance();
        GameController::Instance();
        // The models below are added to the tree of state_, so it must be a freshly initialised
        // state when the current one belongs to something else.
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        auto root = state_->StaticDataRoot();
        root->RemoveNode(PlayerRoomController::RoomsRootNodePath);  // the shipped house: these rooms instead
        // The first element spells out std::pair so that the element type can be deduced; the bare
        // braces after it could not give one.
        for (const auto& [name, points] : {std::pair{"Lamp", 5}, {"Rug", 7}, {"Vase", 11}, {"Clock", 13}}) {
            auto item = std::make_shared<PlayerRoomItemModel>(name);
            item->RatingPoints = points;
            root->AddNode("Items.RoomDecor", item);
        }
        Room("Hall", "Locations.Harbour");
        Room("Study", "Locations.Library");
        Room("Loft", "Locations.Attic");
        Slot("PlayerRooms.Hall", "Corner", {"Items.RoomDecor.Lamp", "Items.RoomDecor.Rug", "Items.RoomDecor.Vase"},
             true, 3);
        // This slot hangs under another slot and not directly under the room, so room lookups have
        // to work at any depth.
        Slot("PlayerRooms.Hall.Corner", "Shelf", {"Items.RoomDecor.Clock"}, false, 2);
        Slot("PlayerRooms.Hall", "Window", {"Items.RoomDecor.Vase"}, false, 1);
        // Placed outside the rooms on purpose, as the slot that belongs to none.
        Slot("Items.RoomDecor", "Stray", {"Items.RoomDecor.Vase"}, false, 1);
        // No location needs keys by default; a test that wants a room held back by keys adds them
        // itself.
        for (const char* name : {"Harbour", "Library", "Attic"}) Location(name)->LocationData()->ItemsNeeded.clear();
    }
    void Room(const std::string& name, const std::string& location) {
        auto room = std::make_shared<PlayerRoomModel>();
        room->SetName(name);
        // Only the location's path is stored, so a room can name a location that does not exist.
        room->Location = location;
        state_->StaticDataRoot()->AddNode(PlayerRoomController::RoomsRootNodePath, room);
    }
    void Slot(const std::string& under, const std::string& name, std::vector<std::string> items, bool firstActive,
              int price) {
        auto slot = std::make_shared<PlayerRoomSlotModel>();
        slot->SetName(name);
        slot->Items = std::move(items);
        slot->IsFirstItemActive = firstActive;
        slot->Price = price;
        state_->StaticDataRoot()->AddNode(under, slot);
    }
    // When this is the first use of Rooms() in a test, it also creates the controller and so sets
    // the states it then reads.
    std::vector<State> States() {
        std::vector<State> out;
        for (const auto& room : Rooms()->GetAllRooms()) out.push_back(room->Data()->State());
        return out;
    }
    static PlayerRoomController* Rooms() { return PlayerRoomController::Instance(); }
    static PlayerInfoModel& Profile() { return *PlayerController::Instance()->PlayerInfo(); }
};

TEST_F(PlayerRoomControllerTest, RoomsOpenInTreeOrderOneLockedAtATime) {
    // The records exist before Init, so each room's state change can be counted.
    int changes[3] = {};
    auto rooms = state_->GetAllModelsInGroup<PlayerRoomModel>(PlayerRoomController::RoomsRootNodePath);
    ASSERT_EQ(rooms.size(), 3u);
    // The index is captured by value, so each listener keeps counting for its own room after the
    // loop has moved on.
    for (int i = 0; i < 3; ++i) rooms[i]->Data()->OnStateChanged.Add([&changes, i] { ++changes[i]; });

    EXPECT_EQ(States(), (std::vector<State>{State::Unlocked, State::Locked, State::Disabled}));
    EXPECT_EQ(changes[0], 1);
    EXPECT_EQ(changes[1], 1);
    // No change is counted for the third room, because Disabled is the state its record starts in.
    EXPECT_EQ(changes[2], 0);

    // Running the update again must change nothing: the second room stays Locked and its count
    // stays at 1.
    Rooms()->UpdateRoomsState();
    EXPECT_EQ(States(), (std::vector<State>{State::Unlocked, State::Locked, State::Disabled}))
        << "a later room whose location needs no keys never opens by itself";
    EXPECT_EQ(changes[1], 1);

    // Unlocking the second room passes the single lock on to the third.
    Rooms()->UnlockRoom(rooms[1]);
    EXPECT_EQ(States(), (std::vector<State>{State::Unlocked, State::Unlocked, State::Locked}));
    EXPECT_EQ(changes[2], 1);
}

TEST_F(PlayerRoomControllerTest, AFirstRoomThatNeedsKeysOnlyLocks) {
    // The key is added before the first States() call, so the controller already sees it when it
    // sets the states.
    Location("Harbour")->LocationData()->ItemsNeeded.push_back(Candidate("Items.Keys.BrassKey"));
    EXPECT_EQ(States(), (std::vector<State>{State::Locked, State::Disabled, State::Disabled}));
}

TEST_F(PlayerRoomControllerTest, ARoomNamingNoLocationStaysDisabledAndStopsTheWalk) {
    qmtest::QuietLog quiet;
    state_->GetModel<PlayerRoomModel>("PlayerRooms.Hall")->Location = "Locations.Nowhere";
    EXPECT_EQ(States(), (std::vector<State>{State::Disabled, State::Disabled, State::Disabled}));
    Rooms()->UpdateRoomsState();
    // The walk has run twice, once on creation and once by the call above, yet the problem is
    // logged once.
    EXPECT_EQ(log_.Count("names no location"), 1);
}

TEST_F(PlayerRoomControllerTest, UnlockSlotChargesThePriceOrChangesNothing) {
    const auto slot = Rooms()->GetSlot("PlayerRooms.Hall.Corner");
    ASSERT_TRUE(slot);
    std::vector<std::string> seen;
    [[maybe_unused]] auto conn =
        GameController::Instance()->OnNotify.Add([&](const engine::serial::Any& source, GameEventType t) {
            if (t != GameEventType::PlayerRoomSlotWasOpened) return;
            const auto model = source.As<PlayerRoomSlotModel>();
            seen.push_back(model ? model->GetFullPath() : "?");
        });
    int unlocked = 0;
    Rooms()->OnSlotUnlocked.Add([&](const PlayerRoomController::SlotPtr&) { ++unlocked; });

    // One coupon short of the price of 3: the call returns false, and coupons, slot and events
    // stay untouched.
    Profile().SetCoupons(2);
    EXPECT_FALSE(Rooms()->UnlockSlot(slot));
    EXPECT_EQ(Profile().Coupons(), 2);
    EXPECT_FALSE(slot->Data()->IsUnlocked);
    EXPECT_TRUE(seen.empty());

    // Exactly the price is enough and leaves 0 coupons.
    Profile().SetCoupons(3);
    EXPECT_TRUE(Rooms()->UnlockSlot(slot));
    EXPECT_EQ(Profile().Coupons(), 0);
    EXPECT_TRUE(slot->Data()->IsUnlocked);
    EXPECT_EQ(seen, std::vector<std::string>{"PlayerRooms.Hall.Corner"});
    EXPECT_EQ(unlocked, 1);
}

TEST_F(PlayerRoomControllerTest, TheDefaultDecorationAndChoicesMakeTheRatingsInOrder) {
    const auto corner = Rooms()->GetSlot("PlayerRooms.Hall.Corner");
    const auto shelf = Rooms()->GetSlot("PlayerRooms.Hall.Corner.Shelf");
    ASSERT_TRUE(corner && shelf);
    EXPECT_EQ(corner->ActiveItemPath(), "Items.RoomDecor.Lamp");
    // One fewer than the three decorations listed for this slot, whose first one is active from
    // the start.
    EXPECT_EQ(corner->ItemsCount(), 2);
    EXPECT_EQ(shelf->ActiveItemPath(), "");
    EXPECT_EQ(Rooms()->GetSlotsInRoom("PlayerRooms.Hall").size(), 3u) << "the nested shelf counts";

    // The flags are set directly, without paying, because only unlocked slots count towards the
    // rating.
    corner->Data()->IsUnlocked = true;
    shelf->Data()->IsUnlocked = true;
    std::vector<std::string> order;
    Profile().OnRatingChanged.Add([&] { order.push_back("profile"); });
    Rooms()->OnSlotSetActiveItem.Add([&](const PlayerRoomController::SlotPtr&) { order.push_back("slot"); });
    Rooms()->OnRatingChanged.Add([&] { order.push_back("rating"); });

    // The window slot is not bought: its decoration adds nothing.
    Rooms()->SetActiveItem(shelf, "Items.RoomDecor.Clock");
    EXPECT_EQ(Rooms()->GetRoom("PlayerRooms.Hall")->Data()->Rating, 5 + 13);
    EXPECT_EQ(Profile().Rating(), 18);
    // The profile already holds the new rating when the slot and rating listeners run, so they can
    // read it.
    EXPECT_EQ(order, (std::vector<std::string>{"profile", "slot", "rating"}));

    Rooms()->SetActiveItem(corner, "Items.RoomDecor.Rug");
    EXPECT_EQ(corner->ActiveItemPath(), "Items.RoomDecor.Rug");
    // Rug replaces Lamp in the corner: 7 + 13 = 20.
    EXPECT_EQ(Profile().Rating(), 7 + 13);

    order.clear();
    Rooms()->SetActiveItem(corner, "Items.RoomDecor.Rug");
    // The rating stays at 20, so the profile raises no event, while the controller still raises
    // both of its own.
    EXPECT_EQ(order, (std::vector<std::string>{"slot", "rating"})) << "the same choice again";

    qmtest::QuietLog quiet;
    Rooms()->SetActiveItem(corner, "Items.RoomDecor.Missing");
    Rooms()->SetActiveItem(corner, "Items.RoomDecor.Missing");
    // An unknown decoration is worth 0 points, which leaves only the clock's 13. It is reported
    // once although it was chosen twice.
    EXPECT_EQ(Profile().Rating(), 13);
    EXPECT_EQ(log_.Count("no decoration Items.RoomDecor.Missing"), 1);
}

TEST_F(PlayerRoomControllerTest, SlotRoomsAndAvailability) {
    qmtest::QuietLog quiet;
    const auto hall = Rooms()->GetRoom("PlayerRooms.Hall");
    const auto study = Rooms()->GetRoom("PlayerRooms.Study");
    const auto shelf = Rooms()->GetSlot("PlayerRooms.Hall.Corner.Shelf");
    const auto stray = Rooms()->GetSlot("Items.RoomDecor.Stray");
    EXPECT_TRUE(Rooms()->IsSlotInRoom(shelf, hall));
    EXPECT_FALSE(Rooms()->IsSlotInRoom(shelf, study));
    EXPECT_TRUE(Rooms()->IsSlotAvailable(shelf));
    EXPECT_FALSE(Rooms()->GetSlotRoom(stray));
    EXPECT_FALSE(Rooms()->IsSlotAvailable(stray));
    // Both the room lookup and the availability check meet the stray slot, but only one message is
    // logged.
    EXPECT_EQ(log_.Count("lies outside every room"), 1);
    EXPECT_FALSE(Rooms()->GetRoom("PlayerRooms.Nowhere"));
    EXPECT_FALSE(Rooms()->GetItem("Items.RoomDecor.Nowhere"));
}

TEST_F(PlayerRoomControllerTest, CurrentRoomDefaultsToTheFirstAndLaunchStoresTheRoom) {
    // With no room stored, the lookup returns the first room in the tree and also writes its path
    // into the profile.
    Profile().SetCurrentRoom("");
    const auto first = Rooms()->GetCurrentRoom();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "Hall");
    EXPECT_EQ(Profile().CurrentRoom(), "PlayerRooms.Hall");
    Rooms()->LaunchRoom(Rooms()->GetRoom("PlayerRooms.Study"));
    EXPECT_EQ(Profile().CurrentRoom(), "PlayerRooms.Study");
    EXPECT_EQ(Rooms()->GetCurrentRoom()->Name(), "Study");
}

TEST_F(PlayerRoomControllerTest, RecordsSaveTheirMembersAndReadBothStateNames) {
    PlayerRoomData room;
    room.SetState(State::Locked);
    room.Rating = 9;
    const auto json = engine::serial::ToValue(room);
    // The state is written under both spellings, 1 for Locked, and either one alone is enough when
    // reading: 2 gives Unlocked.
    EXPECT_EQ(json["state"], 1);
    EXPECT_EQ(json["State"], 1);
    EXPECT_EQ(json["Rating"], 9);
    for (const char* text : {R"({"state": 2})", R"({"State": 2})"})
        EXPECT_EQ(engine::serial::FromJson<PlayerRoomData>(text)->State(), State::Unlocked) << text;

    PlayerRoomSlotData slot;
    slot.IsUnlocked = true;
    slot.ActiveItem = "Items.RoomDecor.Rug";
    const auto slotJson = engine::serial::ToValue(slot);
    EXPECT_EQ(slotJson["IsUnlocked"], true);
    EXPECT_EQ(slotJson["ActiveItem"], "Items.RoomDecor.Rug");
}

TEST_F(PlayerRoomControllerTest, DisposeForgetsListenersAndBuildsANewController) {
    int calls = 0;
    Rooms()->OnRatingChanged.Add([&] { ++calls; });
    Rooms()->Dispose();
    // Rooms() hands out a new controller here. Setting a decoration raises OnRatingChanged even
    // when nothing changes, so a listener that survived Dispose would be counted.
    Rooms()->SetActiveItem(Rooms()->GetSlot("PlayerRooms.Hall.Corner"), "Items.RoomDecor.Rug");
    EXPECT_EQ(calls, 0);
}

}  // namespace
