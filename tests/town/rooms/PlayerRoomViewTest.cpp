// The room HUD and its coupons panel: the padded coupon balance, the rating label that follows a choice at once,
// the two panels opened once however often asked, and the photo button with the room-rating place it asks for.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/MakePhotoController.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomHooks.h"
#include "town/rooms/hud/PlayerRoomResourcesView.h"
#include "town/rooms/hud/PlayerRoomView.h"

namespace room_view_test {

using PlayerRoom::PlayerRoomResourcesView;
using PlayerRoom::PlayerRoomView;

class PlayerRoomViewTest : public qmtest::LocationWorld {
protected:
    // The hooks are copied before the body runs, so the destructor can put back what was there
    // before the test. LeaderboardPosition is static too, and -1 marks it as untouched.
    PlayerRoomViewTest()
        : loggedIn_(PlayerRoomHooks::isLoggedIn),
          place_(PlayerRoomHooks::getRoomRatingPosition),
          screenshots_(ScreenshotMaker::developerSwitch) {
        PlayerController::Instance();
        GameController::Instance();
        PlayerRoomView::LeaderboardPosition = -1;
    }
    // The photo test leaves a lambda in getRoomRatingPosition that refers to a counter local to
    // its loop. Putting the old hooks back keeps any later call from reaching that dead variable.
    ~PlayerRoomViewTest() override {
        PlayerRoomHooks::isLoggedIn = loggedIn_;
        PlayerRoomHooks::getRoomRatingPosition = place_;
        ScreenshotMaker::developerSwitch = screenshots_;
    }
    PlayerInfoModel& Profile() { return *PlayerController::Instance()->PlayerInfo(); }
    // Creates the HUD through its starter, shows it and lets three frames pass. The result is null
    // if no window came back or it is not a PlayerRoomView, so the callers assert on it.
    PlayerRoomView* OpenHud() {
        auto ref = InstancesManager::WindowsManager()->CreateWindow(
            nullptr, std::make_shared<PlayerRoom::PlayerRoomViewStarter>());
        auto* hud = ref ? dynamic_cast<PlayerRoomView*>(ref->View()) : nullptr;
        if (hud) hud->Show();
        Frames(3);
        return hud;
    }
    // Skips windows that are Hiding as well as Hidden, so a closed panel stops counting while it
    // still fades.
    template <class T>
    static std::vector<T*> Open() {
        std::vector<T*> found;
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* t = dynamic_cast<T*>(w); t && w->State() != ViewController::WindowState::Hidden &&
                                               w->State() != ViewController::WindowState::Hiding)
                found.push_back(t);
        return found;
    }

private:
    decltype(PlayerRoomHooks::isLoggedIn) loggedIn_;
    decltype(PlayerRoomHooks::getRoomRatingPosition) place_;
    decltype(ScreenshotMaker::developerSwitch) screenshots_;
};

TEST_F(PlayerRoomViewTest, TheCouponBalanceIsPaddedToFiveCharactersAndFollowsTheProfile) {
    // Spaces fill the text on the left up to a width of five: 12 has two digits and gets three
    // spaces. 123456 is already wider and stays whole, so no digit is ever cut.
    for (const auto& [coupons, text] :
         {std::pair{12, "   12"}, {0, "    0"}, {12345, "12345"}, {123456, "123456"}, {7, "    7"}})
        EXPECT_EQ(PlayerRoomResourcesView::CouponsText(coupons), text) << coupons;
    auto* hud = OpenHud();
    ASSERT_TRUE(hud);
    // Set before the panel opens, which tests the first text; the second change, made while it is
    // open, tests that the label follows.
    Profile().SetCoupons(12);
    hud->ShowResourcesPanel();
    Frames(40);
    const auto panels = Open<PlayerRoomResourcesView>();
    ASSERT_EQ(panels.size(), 1u);
    auto* label = panels.front()->couponsLabel.Get(panels.front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "   12");
    Profile().SetCoupons(0);
    // No frame runs between the change and this check, so the label has to be updated within
    // SetCoupons itself.
    EXPECT_EQ(label->text(), "    0") << "a change shows at once";
    EXPECT_FLOAT_EQ(panels.front()->resourcesPanel.Get(panels.front())->alpha(), 1.f) << "faded in";
}

TEST_F(PlayerRoomViewTest, AChoiceInTheShopUpdatesTheRatingLabelAtOnce) {
    auto* hud = OpenHud();
    ASSERT_TRUE(hud);
    auto* rooms = PlayerRoomController::Instance();
    const auto shelf = rooms->GetSlot("PlayerRooms.LivingRoom.Shelf");
    shelf->Data()->IsUnlocked = true;
    rooms->SetActiveItem(shelf, "Items.PlayerRoom.WallClock");  // six points
    // The first check ties the label to the profile, the second to the expected value. Alone, the
    // first would also pass if both had stayed at 0.
    EXPECT_EQ(hud->ratingLabel.Get(hud)->text(), std::to_string(Profile().Rating()));
    EXPECT_EQ(hud->ratingLabel.Get(hud)->text(), "6");
}

TEST_F(PlayerRoomViewTest, ThePanelsOpenOnceHoweverOftenAskedAndCloseTogether) {
    auto* hud = OpenHud();
    ASSERT_TRUE(hud);
    for (int i = 0; i < 3; ++i) hud->ShowResourcesPanel();
    Frames(40);
    EXPECT_EQ(Open<PlayerRoomResourcesView>().size(), 1u);
    ASSERT_TRUE(hud->resourcesView) << "the coin and crystal pad";
    const auto* pad = hud->resourcesView.Get();
    int pads = 0;
    // The pad is matched by the name in its TypeInfo, and windows without one are passed over.
    // Unlike Open, this count includes a window that is Hiding, so it would also catch a pad being
    // replaced.
    for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
        if (w->TypeInfo && pad->TypeInfo && w->TypeInfo->GetName() == pad->TypeInfo->GetName() &&
            w->State() != ViewController::WindowState::Hidden)
            ++pads;
    EXPECT_EQ(pads, 1);
    hud->HideResourcesPanel();
    // The second call finds the panels already closing and must do no harm; the reopening below
    // shows that nothing was left stuck.
    hud->HideResourcesPanel();
    Frames(40);
    EXPECT_TRUE(Open<PlayerRoomResourcesView>().empty());
    EXPECT_FALSE(hud->resourcesView);
    hud->ShowResourcesPanel();
    Frames(40);
    EXPECT_EQ(Open<PlayerRoomResourcesView>().size(), 1u) << "asked again after closing: a new one";
}

TEST_F(PlayerRoomViewTest, ThePhotoAsksTheRoomRatingPlaceWhenLoggedInAndDoesNothingWithoutScreenshots) {
    struct Case {
        const char* label;
        bool screenshots, logged;
        int answer;  // the place answered; -1: the request fails
        int asks;
        int position;  // LeaderboardPosition after the click; -1: untouched
        bool photo;
    };
    for (const Case& c :
         {Case{"screenshots off", false, true, 3, 0, -1, false}, Case{"not logged in", true, false, 3, 0, -1, true},
          Case{"logged in", true, true, 3, 1, 3, true}, Case{"no entry on the board", true, true, 0, 1, 0, true},
          Case{"the request fails", true, true, -1, 1, 0, true}}) {
        // Static, so the 3 from the logged-in round would otherwise carry over into the next.
        PlayerRoomView::LeaderboardPosition = -1;
        // The value is copied into the lambda, as the hook outlives this round's case.
        ScreenshotMaker::developerSwitch = [on = c.screenshots] { return on; };
        PlayerRoomHooks::isLoggedIn = [on = c.logged] { return on; };
        int asks = 0;
        // Answers within the call, so the results can be checked straight after the click. A
        // negative answer takes the error path; 0 is a valid reply meaning no entry, and both
        // leave the position at 0.
        PlayerRoomHooks::getRoomRatingPosition = [&asks, answer = c.answer](auto onPlace, auto onError) {
            ++asks;
            if (answer >= 0)
                onPlace(answer);
            else
                onError("offline");
        };
        auto* hud = OpenHud();
        ASSERT_TRUE(hud) << c.label;
        auto* button = hud->photoButton.Get(hud);
        ASSERT_TRUE(button) << c.label;
        EXPECT_EQ(button->activeSelf(), c.screenshots) << c.label;
        // Called directly, even when the button is hidden. With screenshots off the handler itself
        // must therefore refuse, asking for no place and starting no photo although the player is
        // logged in.
        hud->MakePhotoClick();
        EXPECT_EQ(asks, c.asks) << c.label;
        EXPECT_EQ(PlayerRoomView::LeaderboardPosition, c.position) << c.label;
        auto* photo = hud->gameObject()->GetComponent<MakePhotoController>();
        ASSERT_TRUE(photo) << c.label;
        EXPECT_EQ(photo->makingPhoto, c.photo) << c.label;
        // Each round opens its own HUD, so this one is removed and given time to go before the
        // next case.
        engine::GameObject::Destroy(hud->gameObject());
        Frames(60);
    }
}

}  // namespace room_view_test
