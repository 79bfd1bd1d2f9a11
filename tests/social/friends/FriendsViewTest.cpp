// The friends window's tabs: what selecting a tab does and refuses, and where the gifts tab's inner tab goes.
#include "social/friends/FriendsView.h"

#include <gtest/gtest.h>

#include "social/GiftsController.h"
#include "social/friends/FriendsWindowFixture.h"
#include "social/gifts/Gifts.h"

namespace {

using friendswindowtest::FriendsWindowFixture;

class FriendsViewTest : public FriendsWindowFixture {
protected:
    // Index into the window's own lists: tab 0 is the friends tab and tab 2 carries the Gifts
    // component. The numbers match those passed to Open and SelectTab.
    static engine::GameObject* Tab(FriendsView* w, int n) { return w->tabs[static_cast<std::size_t>(n)].Get(w); }
    static engine::GameObject* Button(FriendsView* w, int n) {
        return w->tabButtons[static_cast<std::size_t>(n)].Get(w);
    }
    static std::vector<bool> ActiveTabs(FriendsView* w) {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(Tab(w, i)->activeSelf());
        return out;
    }
};

TEST_F(FriendsViewTest, ATabButtonShowsItsTabButNotTheShownOneAgainNorAnyWhileTheFriendsLoad) {
    Start({{"F1", ""}});
    auto* w = Open(0);
    ASSERT_TRUE(w);
    Loaded();
    EXPECT_EQ(ActiveTabs(w), (std::vector<bool>{true, false, false}));
    const int fetches = Count("GetFriendsList");
    auto* friendsTab = FriendsTab(w);
    const auto rows = friendsTab->Positions();

    w->ApplyTab(Button(w, 0));
    // Compares the row pointers, so a list rebuilt with the same persons would fail.
    EXPECT_EQ(friendsTab->Positions(), rows) << "the shown tab is not built again";

    // Set by hand to imitate a fetch under way. It has to be put back before the next click, which
    // would be ignored as well.
    FriendsList::IsLoading = true;
    w->ApplyTab(Button(w, 1));
    EXPECT_EQ(w->CurrentTab(), 0) << "ignored while the friends load";
    FriendsList::IsLoading = false;

    w->ApplyTab(Button(w, 1));
    EXPECT_EQ(w->CurrentTab(), 1);
    EXPECT_EQ(ActiveTabs(w), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(friendsTab->Positions().empty()) << "a left tab lets its rows go";
    EXPECT_FALSE(friendsTab->Friends());

    // A window shown again starts on its start tab, even the one it left on.
    w->SelectTab(0);
    Loaded();
    w->Show();
    app().Step();
    Loaded();
    EXPECT_EQ(ActiveTabs(w), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(friendsTab->Positions().size(), 1u);
    EXPECT_GE(Count("GetFriendsList"), fetches);
}

TEST_F(FriendsViewTest, TheInnerTabReachesTheGiftsTabAtItsFirstSelectionOnly) {
    Start({});
    // Starting on tab 2 hands inner tab 1 over at once and resets the window's value to 0.
    // Starting on tab 0 keeps the 1 until tab 2 is first selected.
    for (const int start : {2, 0}) {
        auto* w = Open(start, 1);
        Loaded();
        auto* gifts = Tab(w, 2)->GetComponent<Gifts>();
        ASSERT_TRUE(gifts);
        EXPECT_EQ(gifts->LastInnerTab(), start == 2 ? 1 : 0) << start;
        EXPECT_EQ(w->InnerTab, start == 2 ? 0 : 1) << "kept until the gifts tab is shown";
        w->SelectTab(2);
        EXPECT_EQ(gifts->LastInnerTab(), 1);
        EXPECT_EQ(w->InnerTab, 0);
        // Puts the gifts tab back to inner tab 0 by hand, so a second handing over would be seen
        // as a 1 when the tab is selected again.
        gifts->Init(0);
        w->SelectTab(0);
        Loaded();
        w->SelectTab(2);
        EXPECT_EQ(gifts->LastInnerTab(), 0) << "not handed on twice";
        for (auto* v : wm->GetAllWindows()) v->DestroyWindow(true);
        app().Step();
    }
}

TEST_F(FriendsViewTest, TheGiftsBadgeFollowsTheCache) {
    Start({});
    // A reference into the controller's cache: the flags set below are the ones the window reads,
    // and they are set before it opens.
    const auto& data = GiftsController::Instance()->GetFriendRequestGiftsData();
    ASSERT_TRUE(data);
    // Neither flag hides the badge, and either one alone is enough to show it.
    for (const auto& [request, mine] : {std::pair<bool, bool>{false, false}, {true, false}, {false, true}}) {
        data->ShowGiftRequestAlert = request;
        data->ShowMyGiftRequestAlert = mine;
        auto* w = Open(0);
        EXPECT_EQ(w->giftsAlert.Get(w)->activeSelf(), request || mine);
        for (auto* v : wm->GetAllWindows()) v->DestroyWindow(true);
        app().Step();
    }
}

}  // namespace
