// The room content over the shipped living room: slots bound by object name with their display states and
// floating buttons, the decorations shown and tapped, the one-window-at-a-time rule across slots, the shop
// that follows a purchase, what a damaged content logs, and the loader's asset per room.
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/rooms/ItemShopView.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomSlot.h"
#include "town/rooms/UnlockSlotView.h"
#include "town/rooms/hud/PlayerRoomResourcesView.h"
#include "town/rooms/hud/PlayerRoomView.h"
#include "town/rooms/scene/PlayerRoom.h"
#include "town/rooms/scene/PlayerRoomItem.h"
#include "town/rooms/scene/PlayerRoomLoader.h"
#include "town/rooms/scene/PlayerRoomSlotButton.h"

namespace room_scene_test {

using PlayerRoom::ItemShopView;
using PlayerRoom::UnlockSlotView;
using SlotState = PlayerRoomSlot::StateType;

// Declarators are initialised from left to right, so each path can build on the one before.
// kCushion becomes PlayerRooms.LivingRoom.Corner.Cushion, which places the cushion under the
// corner. kDecor is only a prefix and needs a decoration's name after it.
const std::string kRoom = "PlayerRooms.LivingRoom", kCorner = kRoom + ".Corner", kCushion = kCorner + ".Cushion",
                  kShelf = kRoom + ".Shelf", kDecor = "Items.PlayerRoom.";

// A slot object named `name` with one decoration object per name.
std::string SlotJson(const std::string& name, const std::vector<std::string>& items) {
    // The comma goes in front of every entry but the first, which keeps the array valid JSON. The
    // decorations start inactive, so one that is active later was switched on by its slot.
    std::string children;
    for (const auto& item : items)
        children +=
            std::string(children.empty() ? "" : ",") + R"({"name": ")" + item +
            R"(", "active": false, "components": [{"type": "InputSink"}, {"type": "PlayerRoom.PlayerRoomItem"}]})";
    // The slot finds the place of its floating button by the name At, and the decorations lie
    // under Items. An empty list gives an empty Items node, which the Attic case relies on.
    return R"({"name": ")" + name + R"(", "components": [{"type": "PlayerRoomSlot", "SlotButtonLocator": "At"}],
              "children": [{"name": "At", "position": [0, 30, 0]}, {"name": "Items", "children": [)" +
           children + "]}]}";
}

// ReadingLamp is in both lists: a decoration's name is unique only within its slot.
const std::vector<std::string> kCornerItems{"Armchair", "WovenRug", "ReadingLamp"},
    kShelfItems{"Bookshelf", "ReadingLamp", "PottedFern", "WallClock"};

class PlayerRoomSceneTest : public qmtest::LocationWorld {
protected:
    // The click flag is static and stays set when a test ends with a slot window open, as the one
    // about another slot's tap does. Without the reset, the next test's taps would open nothing.
    PlayerRoomSceneTest() {
        PlayerController::Instance();
        GameController::Instance();
        InstancesManager::LocalizationInit();
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        PlayerRoomSlot::isSlotClicked = false;
    }
    PlayerInfoModel& Profile() { return *PlayerController::Instance()->PlayerInfo(); }
    // Hands out the shared record, not the scene object. Tests change it before Load when they
    // want the slot to start from the new values.
    std::shared_ptr<PlayerRoomSlotModel> Slot(const std::string& path) {
        return PlayerRoomController::Instance()->GetSlot(path);
    }
    // The room content: the living room's three slots side by side unless told otherwise.
    PlayerRoom::PlayerRoom* Load(const std::string& path = kRoom, std::vector<std::string> slots = {}) {
        // An empty list stands for the default three slots, so a room with no slots at all cannot
        // be asked for here.
        if (slots.empty())
            slots = {SlotJson("Corner", kCornerItems), SlotJson("Cushion", {"SilkCushion"}),
                     SlotJson("Shelf", kShelfItems)};
        std::string children;
        for (const auto& s : slots) children += std::string(children.empty() ? "" : ",") + s;
        const auto tpl = engine::Resources::ParseTemplate(R"({"name": "LivingRoom_scene", "components": [
            {"type": "PlayerRoom.PlayerRoom", "Path": ")" + path +
                                                              R"("}], "children": [)" + children + "]}",
                                                          "room-test");
        auto* root = engine::Resources::Instantiate(*tpl);
        // The content gets three frames to set itself up before a test looks at its slots and HUD.
        Frames(3);
        return root ? root->GetComponent<PlayerRoom::PlayerRoom>() : nullptr;
    }
    PlayerRoomSlot* SceneSlot(PlayerRoom::PlayerRoom* room, const std::string& name) { return room->FindSlot(name); }
    // Joins the names of the active decorations with spaces. One shown gives "WovenRug", none
    // gives an empty string, and two would give "Armchair WovenRug", so comparing with a single
    // name also proves that nothing else is showing.
    static std::string Shown(PlayerRoomSlot* slot) {
        std::string out;
        for (const auto& item : slot->Items())
            if (item->gameObject()->activeSelf()) out += (out.empty() ? "" : " ") + item->Name();
        return out;
    }
    // Windows that are Hiding are left out as well, so a window counts as gone from the moment its
    // hide begins.
    template <class T>
    static std::vector<T*> Open() {
        std::vector<T*> found;
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* t = dynamic_cast<T*>(w); t && w->State() != ViewController::WindowState::Hidden &&
                                               w->State() != ViewController::WindowState::Hiding)
                found.push_back(t);
        return found;
    }
    // Closing takes time: callers run 60 frames afterwards before they read the click flag or take
    // the room down.
    static void Close(ViewController* w) { w->Close(); }
};

TEST_F(PlayerRoomSceneTest, SlotsTakeTheirStateAndButtonFromTheirRecords) {
    // Each case sets the corner's record before the room loads; the cushion is nested in the corner.
    struct Case {
        const char* label;
        bool cornerBought;
        const char* cornerChoice;
        SlotState corner, cushion;
        const char* cornerShows;
    };
    // Buying alone does not unlock the corner: with an empty ActiveItem it falls back to the
    // armchair and stays Locked. Only a choice beyond the default makes it Unlocked, and only then
    // does the nested cushion turn from Hidden to Locked.
    for (const Case& c :
         {Case{"fresh", false, "", SlotState::Locked, SlotState::Hidden, "Armchair"},
          Case{"bought, still the default", true, "", SlotState::Locked, SlotState::Hidden, "Armchair"},
          Case{"bought and furnished", true, "WovenRug", SlotState::Unlocked, SlotState::Locked, "WovenRug"}}) {
        // The record outlives the room destroyed at the end of a round, so both fields are written
        // anew in every round.
        auto data = Slot(kCorner)->Data();
        data->IsUnlocked = c.cornerBought;
        // An empty choice has to stay an empty string; adding the prefix regardless would store a
        // path that names no decoration.
        data->ActiveItem = *c.cornerChoice ? kDecor + c.cornerChoice : "";
        auto* room = Load();
        ASSERT_TRUE(room) << c.label;
        ASSERT_TRUE(room->View()) << c.label << ": the HUD came with the content";
        auto* corner = SceneSlot(room, "Corner");
        auto* cushion = SceneSlot(room, "Cushion");
        EXPECT_EQ(corner->State(), c.corner) << c.label;
        EXPECT_EQ(cushion->State(), c.cushion) << c.label;
        EXPECT_EQ(corner->SlotButton() != nullptr, c.corner == SlotState::Locked) << c.label;
        EXPECT_EQ(cushion->SlotButton() != nullptr, c.cushion == SlotState::Locked) << c.label;
        EXPECT_EQ(Shown(corner), c.cornerShows) << c.label;
        // The sum is 2 in all three cases: the shelf and the corner in the first two, the shelf
        // and the cushion in the third.
        EXPECT_EQ(room->View()->slotButtons.size(),
                  1u + (c.corner == SlotState::Locked) + (c.cushion == SlotState::Locked))
            << c.label << ": the shelf's, and one per locked slot";
        // The HUD is an object of its own and does not go with the content. It is destroyed first
        // because it is reached through the room.
        engine::GameObject::Destroy(room->View()->gameObject());
        engine::GameObject::Destroy(room->gameObject());
        Frames(2);
    }
}

TEST_F(PlayerRoomSceneTest, ABoughtSlotStillShowingItsDefaultOpensTheShopNotTheUnlockWindow) {
    // The slot is bought but has no choice stored, so it still shows the armchair and keeps its
    // floating button. The tap has to skip the purchase that was already made.
    Slot(kCorner)->Data()->IsUnlocked = true;
    auto* room = Load();
    auto* corner = SceneSlot(room, "Corner");
    ASSERT_TRUE(corner->SlotButton());
    corner->SlotButton()->OnClickHandler();
    Frames(3);
    EXPECT_EQ(Open<ItemShopView>().size(), 1u);
    EXPECT_TRUE(Open<UnlockSlotView>().empty());
}

TEST_F(PlayerRoomSceneTest, ANestedSlotGetsItsButtonWhenItsParentIsFurnishedAndTheInterfaceShowsAgain) {
    auto* room = Load();
    auto* corner = SceneSlot(room, "Corner");
    auto* cushion = SceneSlot(room, "Cushion");
    ASSERT_EQ(cushion->State(), SlotState::Hidden);
    Slot(kCorner)->Data()->IsUnlocked = true;
    // The choice swaps the visible decoration straight away but leaves the states alone: the
    // corner keeps its button and the cushion stays Hidden until ShowRoomUI.
    PlayerRoomController::Instance()->SetActiveItem(Slot(kCorner), kDecor + "WovenRug");
    EXPECT_EQ(cushion->State(), SlotState::Hidden) << "not before the interface is shown again";
    EXPECT_TRUE(corner->SlotButton());
    EXPECT_EQ(Shown(corner), "WovenRug") << "the choice shows at once";
    // Showing the interface is the step that works the states out again, for the corner and for
    // the slot nested in it.
    room->View()->ShowRoomUI();
    EXPECT_EQ(corner->State(), SlotState::Unlocked);
    EXPECT_FALSE(corner->SlotButton());
    EXPECT_EQ(cushion->State(), SlotState::Locked);
    EXPECT_TRUE(cushion->SlotButton());
    Frames(2);
    // The total is the same as before the change, since the corner's button went and the cushion's
    // came.
    EXPECT_EQ(room->View()->slotButtons.size(), 2u) << "the shelf's and the cushion's";
}

TEST_F(PlayerRoomSceneTest, ASlotOfferingNothingBeyondItsDefaultNeverGetsAButtonAndIgnoresTaps) {
    // The offer is cut down in the shared model before the room loads, leaving the default as the
    // only decoration.
    Slot(kCorner)->Items = {kDecor + "Armchair"};
    auto* room = Load();
    auto* corner = SceneSlot(room, "Corner");
    EXPECT_EQ(corner->State(), SlotState::Locked);
    EXPECT_FALSE(corner->SlotButton());
    corner->OnSlotClick();
    Frames(3);
    // The flag must stay clear after a tap that opens nothing, because with no window to close,
    // nothing would clear it and the other slots would be blocked.
    EXPECT_FALSE(PlayerRoomSlot::isSlotClicked);
    EXPECT_TRUE(Open<UnlockSlotView>().empty());
}

TEST_F(PlayerRoomSceneTest, ADecorationTapOpensTheShopOnlyOnABoughtSlot) {
    for (const bool bought : {false, true}) {
        Slot(kShelf)->Data()->IsUnlocked = bought;
        // The choice is the same in both rounds, so only IsUnlocked can account for the different
        // outcome.
        Slot(kShelf)->Data()->ActiveItem = kDecor + "PottedFern";
        auto* room = Load();
        auto* shelf = SceneSlot(room, "Shelf");
        EXPECT_EQ(Shown(shelf), "PottedFern") << bought;
        // The tap goes to the decoration itself, not to the floating button, which is why the
        // unbought slot opens no unlock window either.
        shelf->ItemObject(kDecor + "PottedFern")->OnUp(nullptr);
        Frames(3);
        EXPECT_EQ(Open<ItemShopView>().size(), bought ? 1u : 0u) << bought;
        EXPECT_TRUE(Open<UnlockSlotView>().empty()) << bought;
        // Open returns a vector of its own, so closing a window does not disturb the loop. In the
        // unbought round the loop has nothing to do.
        for (auto* w : Open<ItemShopView>()) Close(w);
        Frames(60);
        engine::GameObject::Destroy(room->View()->gameObject());
        engine::GameObject::Destroy(room->gameObject());
        Frames(2);
    }
}

TEST_F(PlayerRoomSceneTest, ShowItemNamesTheLastSegmentOrTheWholePath) {
    auto* shelf = SceneSlot(Load(), "Shelf");
    // The cases run on one slot and build on each other: the clock gives way to the bookshelf, and
    // the empty path clears the shelf. The unknown name must then leave it empty.
    for (const auto& [path, shown] : {std::pair{"Items.PlayerRoom.WallClock", "WallClock"},
                                      {"Bookshelf", "Bookshelf"},
                                      {"", ""},
                                      {"Items.PlayerRoom.Nope", ""}}) {
        // For a path without a dot, rfind returns npos, and npos + 1 wraps to 0, so substr yields
        // the whole string. "Items.PlayerRoom.WallClock" is cut after its second dot.
        EXPECT_EQ(PlayerRoomSlot::GetNameFromPath(path), std::string(path).substr(std::string(path).rfind('.') + 1))
            << path;
        shelf->ShowItem(path, false);
        EXPECT_EQ(Shown(shelf), shown) << path;
    }
}

TEST_F(PlayerRoomSceneTest, WhileASlotWindowIsOpenAnotherSlotOpensNothing) {
    Profile().SetCoupons(0);
    auto* room = Load();
    auto* shelf = SceneSlot(room, "Shelf");
    auto* corner = SceneSlot(room, "Corner");
    shelf->SlotButton()->OnClickHandler();
    Frames(3);
    ASSERT_EQ(Open<UnlockSlotView>().size(), 1u);
    EXPECT_EQ(Open<PlayerRoom::PlayerRoomResourcesView>().size(), 1u) << "the coupons panel comes with it";
    // The corner's button still exists and takes the click; it is the flag set by the shelf that
    // keeps a second window from opening.
    corner->SlotButton()->OnClickHandler();
    Frames(3);
    EXPECT_EQ(Open<UnlockSlotView>().size(), 1u) << "the corner's tap opened nothing";
    Close(Open<UnlockSlotView>().front());
    Frames(60);
    // Closing without a purchase releases the flag, as no shop follows. The same button that did
    // nothing above works again below.
    EXPECT_FALSE(PlayerRoomSlot::isSlotClicked);
    EXPECT_TRUE(Open<PlayerRoom::PlayerRoomResourcesView>().empty()) << "closed unbought: the panel goes";
    corner->SlotButton()->OnClickHandler();
    Frames(3);
    EXPECT_EQ(Open<UnlockSlotView>().size(), 1u) << "now the corner may open its own";
}

TEST_F(PlayerRoomSceneTest, BuyingInTheUnlockWindowOpensTheShopAfterItClosesAndHoldsOtherSlotsMeanwhile) {
    // Enough coupons for the purchase to succeed, which the assertion on OnBuyButtonClick depends
    // on.
    Profile().SetCoupons(3);
    auto* room = Load();
    auto* shelf = SceneSlot(room, "Shelf");
    auto* corner = SceneSlot(room, "Corner");
    shelf->SlotButton()->OnClickHandler();
    Frames(3);
    auto unlock = Open<UnlockSlotView>();
    ASSERT_EQ(unlock.size(), 1u);
    ASSERT_TRUE(unlock.front()->OnBuyButtonClick());
    // Checked before any frame runs: the flag must not drop between the purchase and the shop, or
    // the corner's tap on the next line could slip in.
    EXPECT_TRUE(PlayerRoomSlot::isSlotClicked) << "the shop follows: the flag stays set";
    corner->SlotButton()->OnClickHandler();  // during the unlock window's hide
    // Long enough for the unlock window to finish hiding and for the shop to open after it.
    Frames(60);
    const auto shops = Open<ItemShopView>();
    ASSERT_EQ(shops.size(), 1u);
    // The shop belongs to the shelf, so the corner's tap neither replaced the slot nor took its
    // place.
    EXPECT_EQ(shops.front()->slotModel, Slot(kShelf));
    EXPECT_TRUE(Open<UnlockSlotView>().empty()) << "the corner's tap opened nothing";
    corner->SlotButton()->OnClickHandler();  // while the shop is open
    Frames(3);
    EXPECT_TRUE(Open<UnlockSlotView>().empty()) << "the flag is set while the shop is open";
    EXPECT_EQ(Open<PlayerRoom::PlayerRoomResourcesView>().size(), 1u) << "opened once";
    Close(shops.front());
    Frames(60);
    // The flag is held from the first tap through both windows and is released only once the shop
    // has closed.
    EXPECT_FALSE(PlayerRoomSlot::isSlotClicked);
    EXPECT_TRUE(Open<PlayerRoom::PlayerRoomResourcesView>().empty());
}

TEST_F(PlayerRoomSceneTest, WhatTheContentLacksIsLoggedByNameAndTheRestWorks) {
    // The messages are provoked on purpose; they are still recorded in log_, where the checks look
    // for them.
    qmtest::QuietLog quiet;
    struct Case {
        const char* label;
        std::vector<std::string> slots;
        const char* logged;
    };
    const auto shelf = SlotJson("Shelf", kShelfItems);
    const auto corner = SlotJson("Corner", kCornerItems);
    // The first two cases leave out an object the records know, a slot and then a decoration. The
    // third adds an object that no record knows.
    for (const Case& c : {
             Case{"no cushion object", {corner, shelf}, "Slot Cushion is not found in scene"},
             Case{"a shelf without its clock",
                  {corner, SlotJson("Shelf", {"Bookshelf", "ReadingLamp", "PottedFern"})},
                  "Item WallClock is not found in scene"},
             Case{"an object of no node", {corner, shelf, SlotJson("Attic", {})}, "Attic"},
         }) {
        // Cleared in each round, so a message from an earlier case cannot satisfy this one.
        log_.Clear();
        auto* room = Load(kRoom, c.slots);
        ASSERT_TRUE(room) << c.label;
        EXPECT_TRUE(log_.Contains(c.logged)) << c.label;
        EXPECT_TRUE(SceneSlot(room, "Shelf")->SlotButton()) << c.label << ": the shelf still works";
        engine::GameObject::Destroy(room->View()->gameObject());
        engine::GameObject::Destroy(room->gameObject());
        Frames(2);
    }
    log_.Clear();
    // The opposite fault: the scene is complete, but the record offers a decoration that does not
    // exist. It comes after the loop because the change stays in the shared model and would add
    // its message to every round.
    Slot(kShelf)->Items.push_back(kDecor + "Nope");
    Load();
    EXPECT_TRUE(log_.Contains(kDecor + "Nope does not exist"));
}

TEST_F(PlayerRoomSceneTest, ContentOfAnotherRoomIsLoggedWithBothNames) {
    qmtest::QuietLog quiet;
    // The profile says living room while the content below names the bedroom, so the two disagree
    // from the start.
    Profile().SetCurrentRoom(kRoom);
    auto* room = Load("PlayerRooms.Bedroom", {SlotJson("Floor", {"WovenRug"})});
    ASSERT_TRUE(room);
    EXPECT_TRUE(log_.Contains("PlayerRoom: the content of PlayerRooms.Bedroom was loaded for the room " + kRoom));
    EXPECT_TRUE(room->FindSlot("Floor")->SlotButton()) << "its own slots still work";
}

TEST_F(PlayerRoomSceneTest, TheLoaderAsksForTheCurrentRoomsOwnContent) {
    auto* obj = engine::GameObject::Create("Loader");
    // The object is made inactive before the loader is added, as the test asks only for the name
    // and wants no room loaded.
    obj->SetActive(false);
    auto* loader = obj->AddComponent<PlayerRoomLoader>();
    for (const char* room : {"LivingRoom", "Bedroom"}) {
        Profile().SetCurrentRoom("PlayerRooms." + std::string(room));
        // PlayerRooms.LivingRoom gives LivingRoom_scene. The same loader is asked in both rounds,
        // so a name kept from the first would fail in the second.
        EXPECT_EQ(loader->GetAssetName(), std::string(room) + "_scene");
    }
}

}  // namespace room_scene_test
