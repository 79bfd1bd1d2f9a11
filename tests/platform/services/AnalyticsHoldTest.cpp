// Analytics held for the player's consent keeps nothing, and takes what comes after the hold is lifted.
#include <gtest/gtest.h>

#include "platform/services/Analytics.h"

using engine::services::Analytics;

TEST(AnalyticsHold, NothingIsKeptWhileHeldAndEverythingAfter) {
    // The analytics state is static and shared by the whole process, so events sent earlier are
    // cleared before the hold begins.
    Analytics::ClearSent();
    Analytics::Hold(true);
    Analytics::NewDesignEvent("Before");
    Analytics::NewCustomEvent("BeforeCustom", {{"Level", 3.0}});
    Analytics::SetUserData("Level", "3");
    Analytics::SetUserName("Ann");
    Analytics::SetUserEmail("ann@example.test");
    EXPECT_TRUE(Analytics::SentNames().empty());
    EXPECT_TRUE(Analytics::UserData().empty());
    EXPECT_EQ(Analytics::UserName(), "");
    EXPECT_EQ(Analytics::UserEmail(), "");
    Analytics::Hold(false);
    Analytics::NewDesignEvent("After");
    Analytics::SetUserName("Ann");
    // The list must hold exactly "After": lifting the hold does not bring back events that arrived
    // during it, they were dropped rather than queued.
    EXPECT_EQ(Analytics::SentNames(), std::vector<std::string>{"After"});
    EXPECT_EQ(Analytics::UserName(), "Ann");
    Analytics::ClearSent();
}
