// A room button of the player-room menu: a locked room whose location needs keys opens the house unlock window;
// closing it without the keys starts nothing, handing them in unlocks the room with a 1 s fade and then enters
// it, and presses during the fade do nothing.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "core/timers/BaseGameController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationData.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/ItemModel.h"
#include "town/map/UnlockPlayerHouseWindowViewController.h"
#include "town/rooms/PlayerRoomButton.h"
#include "town/rooms/PlayerRoomController.h"

namespace {

// Counts the room entries instead of loading the room scene.
class RecordingRoomButton : public PlayerRoomButton {
public:
    int launches = 0;
    // The base method is not called, so the active scene stays as it is and the test can tell when
    // and how often a room would have been entered.
    void LaunchRoom() override { ++launches; }
    // Naming the base brings in its described fields, which lets the template below fill
    // disabledSprite and lockSprite on this type.
    static void Describe(engine::Schema<RecordingRoomButton>& s) { s.Base<PlayerRoomButton>(); }
};
QM_COMPONENT(RecordingRoomButton, "RecordingRoomButton");

constexpr const char* kKey = "Items.Keys.BrassKey";

// The room states are worked out once in the constructor. Tests then adjust the bedroom's keys or
// state and only afterwards make a button, since Init binds the button to the room as it stands.
class PlayerRoomButtonTest : public qmtest::LaunchWorld {
protected:
    PlayerRoomButtonTest() {
        UseRealWindows();
        bedroom = state_->GetModel<PlayerRoomModel>("PlayerRooms.Bedroom");
        PlayerRoomController::Instance()->UpdateRoomsState();
    }
    RecordingRoomButton* MakeButton() {
        // The two sprite fields refer to the child objects by name, so "Off" and "Lock" must match
        // the children, and the type must match the registered component name.
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": "Room", "components": [{"type": "RecordingRoomButton", "disabledSprite": "Off",
                "lockSprite": "Lock"}], "children": [
                {"name": "Off", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "badge"}]},
                {"name": "Lock", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "badge"}]}]})",
            "test");
        auto* button = engine::Resources::Instantiate(*tpl)->GetComponent<RecordingRoomButton>();
        button->Init(bedroom);
        return button;
    }
    // Hidden windows are skipped because a closed one may still be listed. Null means that no
    // unlock window is open.
    static ViewController* OpenUnlockWindow() {
        auto* windows = InstancesManager::WindowsManager();
        // Without a windows manager the loop runs over an empty vector, so the result is simply
        // null.
        for (auto* w : windows ? windows->GetAllWindows() : std::vector<ViewController*>{})
            if (dynamic_cast<UnlockPlayerHouseWindowViewController*>(w) &&
                w->State() != ViewController::WindowState::Hidden)
                return w;
        return nullptr;
    }

    std::shared_ptr<PlayerRoomModel> bedroom;
};

TEST_F(PlayerRoomButtonTest, HandingTheKeysInUnlocksTheRoomWithAFadeAndPressesMeanwhileDoNothing) {
    ASSERT_TRUE(bedroom);
    auto data = bedroom->LocationModel()->LocationData();
    // Set before the button is made: one brass key is all that the location asks for.
    data->ItemsNeeded = {std::make_shared<InventoryModel::Item>(kKey, 1)};
    auto* button = MakeButton();
    ASSERT_EQ(button->state, PlayerRoomButton::State::Locked);

    button->OnPress();
    Frames(30);
    auto* window = dynamic_cast<UnlockPlayerHouseWindowViewController*>(OpenUnlockWindow());
    ASSERT_TRUE(window);
    window->Close();
    Frames(60);
    EXPECT_EQ(bedroom->Data()->State(), PlayerRoomData::StateType::Locked) << "closed without the keys";
    EXPECT_EQ(button->launches, 0);

    // The key goes into the inventory only now, so the first window had nothing to hand in and the
    // second one has.
    PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(kKey), 1, false);
    button->OnPress();
    Frames(30);
    window = dynamic_cast<UnlockPlayerHouseWindowViewController*>(OpenUnlockWindow());
    ASSERT_TRUE(window);
    window->OnBuyAllClick();
    // The routine starts once the window has closed (after its hide animation).
    for (int i = 0; i < 120 && bedroom->Data()->State() != PlayerRoomData::StateType::Unlocked; ++i) Frames(1);
    EXPECT_EQ(bedroom->Data()->State(), PlayerRoomData::StateType::Unlocked);
    EXPECT_EQ(button->state, PlayerRoomButton::State::Disabled) << "the unlock plays";
    button->OnPress();
    Frames(10);
    EXPECT_FALSE(OpenUnlockWindow()) << "a press during the unlock opens nothing";
    EXPECT_EQ(button->launches, 0) << "the room is entered after the fade";
    // With the 10 frames above this makes 65 frames, about 1.08 s, just past the 1 s fade; at 10
    // frames the room must not have been entered yet.
    Frames(55);
    EXPECT_EQ(button->launches, 1);
    EXPECT_NEAR(button->lockSprite.Get(button)->alpha(), 0.f, 0.01f);
}

TEST_F(PlayerRoomButtonTest, ALockedRoomWithoutKeysUnlocksAtOnce) {
    ASSERT_TRUE(bedroom);
    bedroom->LocationModel()->LocationData()->ItemsNeeded.clear();
    // The keys are cleared after the constructor has already worked out the states, so the lock is
    // set by hand to start from a known state.
    bedroom->Data()->SetState(PlayerRoomData::StateType::Locked);
    auto* button = MakeButton();
    button->OnPress();
    Frames(2);
    EXPECT_FALSE(OpenUnlockWindow());
    EXPECT_EQ(bedroom->Data()->State(), PlayerRoomData::StateType::Unlocked);
    // 72 frames in all, 1.2 s, cover the fade that also plays when no keys are needed.
    Frames(70);
    EXPECT_EQ(button->launches, 1);
}

}  // namespace
