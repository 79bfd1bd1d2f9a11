// The player-room menu opened from the house: the rating, one button per room drawn from the room states, the
// arrow over the first button of the hinted location, the message of a room still to come, and the room's
// bundle fetched through one download window before the room is entered.
#include <gtest/gtest.h>

#include "content/bundles/AssetBundlesManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/AssetsLoadingProgressView.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "town/map/MapPlayerRoomSector.h"
#include "town/rooms/PlayerRoomButton.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomMenuView.h"

namespace {

// Counts the room entries instead of leaving for the room scene.
class EnteringRoomButton : public PlayerRoomButton {
public:
    // Raised once per EnterRoom call, so a test can tell a launch that is still waiting (0) from
    // one that went through (1).
    int enters = 0;
    static void Describe(engine::Schema<EnteringRoomButton>& s) { s.Base<PlayerRoomButton>(); }

protected:
    void EnterRoom() override { ++enters; }
};
// BundleButton's template gives this same string as its component type; the two have to agree, or
// the template would not yield this class.
QM_COMPONENT(EnteringRoomButton, "EnteringRoomButton");

// A bundle that must be downloaded until the test says it arrived.
class RemoteStore : public qmtest::ManualAssetStore {
public:
    // Answers inside the call, without waiting for a frame: 4096 while the bundle is away, 0 once
    // arrived is set.
    void GetDownloadSizeAsync(const std::string&, std::function<void(std::int64_t)> onKnown) override {
        onKnown(arrived ? 0 : 4096);
    }
    // The download test sets this before it lets the pending operation succeed, so a size asked
    // again from then on is already 0.
    bool arrived = false;
};

class PlayerRoomMenuTest : public qmtest::LaunchWorld {
protected:
    PlayerRoomMenuTest() { UseRealWindows(); }
    // The store is set through a static call and would outlive the fixture, so it is taken out
    // again here and the bundle manager is reset; otherwise a later test could still meet this
    // RemoteStore.
    ~PlayerRoomMenuTest() override {
        engine::Addressables::SetStore(nullptr);
        AssetBundlesManager::ResetForTests();
    }
    // Collects the windows that are a T and are not Hidden. A window in Hiding still counts, which
    // is why the tests run 60 frames after Close before they open the menu again: with the old one
    // still there, OpenFromTheHouse would find two and return null.
    template <class T>
    static std::vector<T*> Open() {
        std::vector<T*> found;
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* t = dynamic_cast<T*>(w); t && w->State() != ViewController::WindowState::Hidden)
                found.push_back(t);
        return found;
    }
    // A button of the living room whose bundle is not on the device.
    EnteringRoomButton* BundleButton() {
        // The store has to be in place before the button is launched, since the tests read the
        // resulting operations from this very object.
        engine::Addressables::SetStore(store);
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": "Room", "components": [{"type": "EnteringRoomButton", "roomPath": "PlayerRooms.LivingRoom"}]})",
            "test");
        auto* button = engine::Resources::Instantiate(*tpl)->GetComponent<EnteringRoomButton>();
        // This button stands alone, outside any menu, so the fixture hands it its room, looked up
        // by the path that the template has just filled in.
        button->Init(PlayerRoomController::Instance()->GetRoom(button->roomPath));
        return button;
    }
    // Opens the menu through the hook the house uses. The result is null unless exactly one menu
    // is there after 30 frames, so the callers check it before going on.
    PlayerRoomMenuView* OpenFromTheHouse(const std::string& hint) {
        EXPECT_TRUE(MapPlayerRoomSector::openRoomMenu) << "the menu answers the house's tap";
        // EXPECT_TRUE only records the failure and carries on, and ASSERT_TRUE cannot be used in a
        // function that returns a value; this return keeps an unset hook from being called.
        if (!MapPlayerRoomSector::openRoomMenu) return nullptr;
        MapPlayerRoomSector::openRoomMenu(hint);
        Frames(30);
        const auto menus = Open<PlayerRoomMenuView>();
        return menus.size() == 1 ? menus.front() : nullptr;
    }

    // Shared with Addressables, so a test can still reach ops and arrived after the store has been
    // handed over.
    std::shared_ptr<RemoteStore> store = std::make_shared<RemoteStore>();
};

TEST_F(PlayerRoomMenuTest, TheButtonsFollowTheRoomsAndTheArrowStandsOverTheFirstHintedRoom) {
    PlayerController::Instance()->PlayerInfo()->SetRating(17);
    auto* menu = OpenFromTheHouse("Locations.PlayerHouse");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->hintedLocation, "Locations.PlayerHouse");
    EXPECT_EQ(menu->ratingLabel.Get(menu)->text(), "17");
    ASSERT_EQ(menu->buttons.size(), 3u);
    auto* living = menu->buttons[0].Get(menu);
    auto* coming = menu->buttons[2].Get(menu);
    ASSERT_TRUE(living && coming);
    ASSERT_TRUE(living->room);
    for (const auto& ref : menu->buttons) {
        auto* b = ref.Get(menu);
        // A button without a room counts as Disabled. The three checks below then work out as
        // follows: Locked shows the lock, the disabled sprite and the name; Disabled shows the
        // disabled sprite alone; Unlocked shows the name alone.
        const auto expected = b->room ? b->room->Data()->State() : PlayerRoomButton::State::Disabled;
        EXPECT_EQ(b->state, expected) << b->roomPath << ": the states were brought up to date first";
        EXPECT_EQ(b->lockSprite.Get(b)->gameObject()->activeSelf(), expected == PlayerRoomButton::State::Locked);
        EXPECT_EQ(b->disabledSprite.Get(b)->gameObject()->activeSelf(), expected != PlayerRoomButton::State::Unlocked);
        EXPECT_EQ(b->NameLabel.Get(b)->gameObject()->activeSelf(), expected != PlayerRoomButton::State::Disabled);
    }
    EXPECT_EQ(living->NameLabel.Get(living)->text(),
              LocalizationManager::GetLocalizedString("ID_Text_Locations.PlayerHouse"));
    EXPECT_FALSE(coming->room);

    // Both rooms belong to the house: the first gets the arrow, which bobs 25 below its height.
    EXPECT_EQ(menu->HintedButton(), living);
    auto* arrow = menu->hintArrow.Get(menu);
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->activeSelf());
    // With the button as its parent, the arrow's local y is its height over that button, which is
    // what the loop below samples.
    EXPECT_EQ(arrow->transform()->parent(), living->transform());
    // Both start beyond any height the arrow reaches, so the first sampled frame replaces them.
    float low = 1000, high = -1000;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        low = std::min(low, arrow->transform()->localPosition().y);
        high = std::max(high, arrow->transform()->localPosition().y);
    }
    // The position is read once per frame and may miss the exact turning points, hence the
    // tolerance of 1.
    EXPECT_NEAR(low, PlayerRoomMenuView::ArrowHeight - PlayerRoomMenuView::ArrowBob, 1.f);
    EXPECT_NEAR(high, PlayerRoomMenuView::ArrowHeight, 1.f);
    menu->Close();
    Frames(60);

    // No hint and a hint that matches no room must end alike: the menu opens, no button is hinted
    // and the arrow stays inactive.
    for (const char* hint : {"", "Locations.Nowhere"}) {
        menu = OpenFromTheHouse(hint);
        ASSERT_TRUE(menu) << hint;
        EXPECT_FALSE(menu->HintedButton()) << hint;
        EXPECT_FALSE(menu->hintArrow.Get(menu)->activeSelf()) << hint;
        menu->Close();
        Frames(60);
    }
}

TEST_F(PlayerRoomMenuTest, ShowingFadesTheWindowInAndScalesTheHouseInAndHidingReversesIt) {
    ASSERT_TRUE(MapPlayerRoomSector::openRoomMenu);
    MapPlayerRoomSector::openRoomMenu("");
    // One frame only, to catch the show animation near its start; OpenFromTheHouse runs 30 and
    // would be too late for the checks on alpha and scale.
    Frames(1);
    const auto menus = Open<PlayerRoomMenuView>();
    ASSERT_EQ(menus.size(), 1u);
    auto* menu = menus.front();
    auto* house = menu->house.Get(menu);
    ASSERT_TRUE(house);
    ASSERT_TRUE(menu->controls.Get(menu));
    auto* panel = menu->CachedPanel();
    ASSERT_TRUE(panel);
    const auto houseScale = [house] { return house->transform()->localScale().x; };
    EXPECT_LT(panel->alpha(), 0.5f) << "fading in from 0.01";
    EXPECT_GE(panel->alpha(), 0.01f);
    EXPECT_LT(houseScale(), 0.9f) << "the house scales in";
    EXPECT_FLOAT_EQ(menu->transform()->localScale().x, 1.f) << "only the house scales";
    Frames(60);
    EXPECT_EQ(menu->State(), ViewController::WindowState::Visible);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f);
    EXPECT_FLOAT_EQ(houseScale(), 1.f);
    // The window is destroyed once hidden: it is watched through references only.
    engine::Ref<PlayerRoomMenuView> watched(menu);
    engine::Ref<engine::ui::UIPanel> watchedPanel(panel);
    engine::Ref<engine::ui::UIWidget> watchedHouse(house);
    menu->Close();
    float lowest = 1, smallest = 1;
    // The reference is tested before State is asked, so a destroyed window ends the loop instead
    // of being read. The count of 60 bounds the loop should the hide never finish.
    for (int i = 0; i < 60 && watched && watched->State() == ViewController::WindowState::Hiding; ++i) {
        lowest = std::min(lowest, watchedPanel->alpha());
        smallest = std::min(smallest, watchedHouse->transform()->localScale().x);
        // The small allowance covers float rounding at the lower end of the fade.
        EXPECT_GE(watchedPanel->alpha(), 0.01f - 1e-6f);
        // The frame runs last in the body: it may destroy the window, and the loop condition has
        // to look at the reference again before anything else is read.
        Frames(1);
    }
    EXPECT_LT(lowest, 0.1f) << "faded out towards 0.01";
    EXPECT_LT(smallest, 0.9f) << "the house scaled out";
    EXPECT_FALSE(watched && watched->State() == ViewController::WindowState::Hiding) << "the hide completed";
}

TEST_F(PlayerRoomMenuTest, ARoomStillToComeShowsItsMessage) {
    auto* menu = OpenFromTheHouse("");
    ASSERT_TRUE(menu);
    auto* coming = menu->buttons[2].Get(menu);
    ASSERT_TRUE(coming);
    // The check compares with this count, so messages that are already open do not disturb it.
    const int before = MessageBox::ActiveMessages();
    coming->OnPress();
    Frames(30);
    EXPECT_EQ(MessageBox::ActiveMessages(), before + 1);
}

TEST_F(PlayerRoomMenuTest, AMissingRoomBundleIsDownloadedOnceAndTheRoomEnteredAFrameAfterIt) {
    auto* button = BundleButton();
    ASSERT_TRUE(button && button->room);
    button->LaunchRoom();
    Frames(30);
    // The first download is still pending here, because the store completes nothing until the test
    // tells it to. This launch must therefore add neither a window nor an operation.
    button->LaunchRoom();
    Frames(30);
    EXPECT_EQ(button->assetName, "PlayerHouse_scene");
    EXPECT_EQ(Open<AssetsLoadingProgressView>().size(), 1u) << "a second launch waits for the running download";
    ASSERT_EQ(store->ops.size(), 1u);
    EXPECT_EQ(button->enters, 0);
    store->arrived = true;
    // Completes the operation within this call, so the check that follows sees the state before
    // any frame has run.
    store->ops.back()->Succeed(nullptr, "");
    EXPECT_EQ(button->enters, 0) << "one frame later";
    Frames(3);
    EXPECT_EQ(button->enters, 1);
    EXPECT_FALSE(button->assetsLoadingProgressView);
}

TEST_F(PlayerRoomMenuTest, AFailedRoomDownloadKeepsThePlayerInTheMenu) {
    auto* button = BundleButton();
    ASSERT_TRUE(button && button->room);
    button->LaunchRoom();
    Frames(60);  // the load begins once the window is fully shown
    ASSERT_EQ(store->ops.size(), 1u);
    // Only the operation fails; arrived stays false, so the bundle still counts as missing.
    store->ops.back()->Fail({"offline", false});
    Frames(30);
    EXPECT_EQ(button->enters, 0);
    EXPECT_FALSE(button->assetsLoadingProgressView) << "the next press may try again";
    EXPECT_EQ(Open<AssetsLoadingProgressView>().size(), 1u) << "the download window shows the error";
}

}  // namespace
