// The player's place on the room-rating board as the room HUD's photo asks for it, over the backend's local
// stand-in: 1-based from the board's rank, and the error callback without a login.
#include "social/TopListsController.h"

#include <gtest/gtest.h>

#include "online/PlayfabController.h"
#include "support/TestSupport.h"
#include "town/rooms/PlayerRoomHooks.h"

namespace toplists_test {

class TopListsControllerTest : public qmtest::AppTest {
protected:
    // The boards are static and outlive each test, so the constructor keeps a copy for the
    // destructor to put back.
    TopListsControllerTest() : saved_(PlayfabController::LocalLeaderboards) {}
    ~TopListsControllerTest() override {
        PlayfabController::LocalLeaderboards = saved_;
        // Disposes the controllers so the next test does not start with this one's login.
        LogicControllersList::DisposeAll();
    }
    void LogIn() {
        PlayfabController::Instance()->Login(false);
        // Waits at most 120 frames, so a login that never finishes fails the assertion below
        // instead of hanging.
        for (int i = 0; i < 120 && !PlayfabController::Instance()->Logged(); ++i) Frames(1);
        ASSERT_TRUE(PlayfabController::Instance()->Logged());
    }

private:
    decltype(PlayfabController::LocalLeaderboards) saved_;
};

TEST_F(TopListsControllerTest, TheRoomRatingPlaceIsOneBasedAndAFailureReachesTheErrorCallback) {
    int place = -1;
    std::string error;
    PlayerRoomHooks::getRoomRatingPosition([&](int p) { place = p; }, [&](const std::string& e) { error = e; });
    // No frame runs between the call and these checks, so without a login the error must arrive
    // before the call returns.
    EXPECT_EQ(place, -1);
    EXPECT_EQ(error, "not logged in");
    EXPECT_FALSE(PlayerRoomHooks::isLoggedIn());

    LogIn();
    EXPECT_TRUE(PlayerRoomHooks::isLoggedIn());
    const std::string me = PlayfabController::Instance()->PlayFabID();
    // Filled after the login because the player's ID is needed. The last number is the zero-based
    // rank, so the player's 1 becomes place 2.
    PlayfabController::LocalLeaderboards[TopListsController::RoomRatingStatistic] = {
        {"Ada", "ada", 50, 0}, {"Me", me, 30, 1}, {"Pip", "pip", 10, 2}};
    error.clear();
    TopListsController::Instance()->GetRoomRatingPosition([&](int p) { place = p; },
                                                          [&](const std::string& e) { error = e; });
    EXPECT_EQ(place, 2) << "the second on the board";
    EXPECT_EQ(error, "");
}

}  // namespace toplists_test
