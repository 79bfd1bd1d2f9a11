// The friends tab of the shipped window against a local game server: which persons get rows and in what order,
// when levels are fetched, and what accept, remove and decline ask and show.
#include "social/friends/FriendsList.h"

#include <gtest/gtest.h>

#include "social/friends/FriendsWindowFixture.h"

namespace {

using friendswindowtest::FriendsWindowFixture;

class FriendsListTest : public FriendsWindowFixture {};

// Makes n pairs of id and tag. Numbers below ten get a nought in front, so Numbered("F", 20, "")
// runs from F00 to F19 and text order equals number order.
std::vector<std::pair<std::string, std::string>> Numbered(const std::string& prefix, int n, const std::string& tag) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(prefix + (i < 10 ? "0" : "") + std::to_string(i), tag);
    return out;
}

TEST_F(FriendsListTest, InvitationsComeFirstAndLevelsAreFetchedForTwelveRowsThenForScrolledRowsWithoutOne) {
    // Seeds 22 persons: 20 friends, one who invited the player and one the player invited. That
    // gives 21 rows, as M1 gets none, and a friends count of 20, as W1 is not a friend yet.
    auto others = Numbered("F", 20, "");
    others.emplace_back("W1", "Invite");   // invited the player: a waiting row
    others.emplace_back("M1", "Request");  // the player invited them: no row here
    Start(others);
    auto* w = Open();
    ASSERT_TRUE(w);
    auto* tab = FriendsTab(w);
    Loaded();
    const auto ids = Ids(tab->Positions());
    ASSERT_EQ(ids.size(), 21u);
    EXPECT_EQ(ids.front(), "W1");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "M1"), 0);
    EXPECT_EQ(InviteTab(w)->FriendsNum, 20);
    // The first fetch stops at twelve rows, which are W1 and the first eleven friends. Rows 12 to
    // 20 stay without a level until they are scrolled into view.
    EXPECT_EQ(Scripts("GetPlayerLevel").size(), 12u);
    const auto rows = tab->Positions();
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->LevelWasSet(), i < 12) << ids[i];
    EXPECT_TRUE(Shown(rows[0], "Level")) << "a known level shows";
    // Display names are players' own text: a colour code in one stays text.
    EXPECT_FALSE(rows[0]->nameLabel.Get(rows[0])->supportEncoding());

    // A drag that ends starts the 2 s wait; another drag cancels it; only rows in view without a level ask.
    auto* scroll = tab->scrollView.Get(tab);
    ASSERT_TRUE(scroll);
    scroll->SetDragAmount(0, 1, false);
    app().Step();
    // Noted before the drag events, while the view is at the end of the list: these are exactly
    // the persons the delayed fetch must ask for.
    std::vector<std::string> missing;
    for (auto* r : rows)
        if (r->IsVisible() && !r->LevelWasSet()) missing.push_back(r->FriendData()->ID);
    ASSERT_FALSE(missing.empty()) << "the list's end is in view";
    server->ClearRequests();
    // The scroll view's events are called directly in place of a real drag. Start after finish
    // must drop the pending wait, and the second finish begins a new one.
    scroll->onDragFinished();
    EXPECT_TRUE(tab->LevelUpdatePending());
    scroll->onDragStarted();
    EXPECT_FALSE(tab->LevelUpdatePending());
    scroll->onDragFinished();
    // Nineteen steps of 0.1 s make 1.9 s, just short of the wait; three more make 2.2 s and pass
    // it.
    for (int i = 0; i < 19; ++i) app().Step(0.1f);
    EXPECT_EQ(Scripts("GetPlayerLevel").size(), 0u) << "before 2 s";
    for (int i = 0; i < 3; ++i) app().Step(0.1f);
    Settle();
    std::vector<std::string> asked;
    // A parameter that did not arrive as a JSON string is compared by its dumped text, so reading
    // it cannot throw.
    for (const auto& b : Scripts("GetPlayerLevel"))
        asked.push_back(b["FunctionParameter"].is_string() ? b["FunctionParameter"].get<std::string>()
                                                           : b["FunctionParameter"].dump());
    // Equal sizes together with the search below show that no one was left out and no one else was
    // asked for.
    EXPECT_EQ(asked.size(), missing.size());
    for (const auto& id : missing) EXPECT_TRUE(std::find(asked.begin(), asked.end(), id) != asked.end()) << id;
}

TEST_F(FriendsListTest, OnlyTheOwnInvitationsShowNoRowsAndANoughtCount) {
    Start({{"M1", "Request"}, {"M2", "Request"}});
    auto* w = Open();
    auto* tab = FriendsTab(w);
    Loaded();
    EXPECT_TRUE(tab->Positions().empty());
    // A finished count of 0, which differs from the -1 of a count not known yet.
    EXPECT_EQ(InviteTab(w)->FriendsNum, 0);
    EXPECT_FALSE(Shown(tab, "Loading"));
    EXPECT_FALSE(Shown(tab, "WakeAll")) << "no townsfolk generator hook: hidden";
}

TEST_F(FriendsListTest, AnAcceptShowsItsMarkAtOnceAndMakesAFriendOnlyWhenTheBackendAccepted) {
    const std::string me = Start({{"W1", "Invite"}, {"W2", "Invite"}});
    auto* w = Open();
    auto* tab = FriendsTab(w);
    Loaded();
    // The invite tab's count, which the close's grant uses, follows every accepted person.
    int count = InviteTab(w)->FriendsNum;
    ASSERT_EQ(count, 0);
    // W1 is accepted and W2 refused. The refusal comes last because the script error it inserts is
    // not erased within this test.
    for (const auto& [id, refused] : {std::pair<std::string, bool>{"W1", false}, {"W2", true}}) {
        SCOPED_TRACE(id);
        // The flag is captured under an initialiser because a structured binding cannot be
        // captured by name in C++17. It also gives the hook its own copy.
        server->SetHooks([refused = refused](auto& h) {
            if (refused) h.scriptErrors.insert("AcceptInvite");
        });
        // Events of the round before are dropped, so the count of one below belongs to this accept
        // alone.
        engine::services::Analytics::ClearSent();
        WaitingFriendPosition* row = nullptr;
        for (auto* r : tab->Positions())
            if (r->FriendData()->ID == id) row = dynamic_cast<WaitingFriendPosition*>(r);
        ASSERT_TRUE(row);
        EXPECT_TRUE(Shown(row, "Accept"));
        row->OnAcceptClick();
        // These checks come before Settle, so they see the row while the answer is still out: the
        // mark is already shown, the button is gone and input is locked.
        EXPECT_TRUE(Shown(row, "Accepted"));
        EXPECT_FALSE(Shown(row, "Accept"));
        EXPECT_TRUE(Busy());
        Settle();
        EXPECT_FALSE(Busy());
        EXPECT_EQ(row->FriendData()->IsFriend(), !refused);
        // A refusal brings the accept button back; after a success it stays hidden.
        EXPECT_EQ(Shown(row, "Accept"), refused);
        EXPECT_EQ(Boxes("ID_Text_FriendsWindow_AddError"), refused ? 1 : 0);
        // The running count goes from 0 to 1 with W1 and stays 1 with W2. The += inside the macro
        // is fine because EXPECT_EQ evaluates its arguments once.
        EXPECT_EQ(InviteTab(w)->FriendsNum, count += refused ? 0 : 1);
        const auto events = FriendsEvents();
        if (refused) {
            EXPECT_TRUE(events.empty());
            // After a refusal the server still holds the invitation, and no event may claim
            // otherwise.
            EXPECT_TRUE(Pending(TagsOf(me, id)));
        } else {
            ASSERT_EQ(events.size(), 1u);
            // The event keeps the direction of the invitation: from the person who sent it to the
            // player who accepted.
            EXPECT_EQ(events[0], (std::map<std::string, std::string>{{"From", id}, {"To", me}, {"Type", "Accept"}}));
            EXPECT_FALSE(Pending(TagsOf(me, id))) << TagsOf(me, id);
        }
    }
}

TEST_F(FriendsListTest, RemoveAndDeclineTakeTheRowOutOnlyWhenDone) {
    // One person for each way out: R1 is a friend removed, W2 invited the player, M3 was invited
    // by the player, and R4 is a friend whose removal the server refuses.
    const std::string me = Start({{"R1", ""}, {"W2", "Invite"}, {"M3", "Request"}, {"R4", ""}});
    auto* w = Open();
    auto* tab = FriendsTab(w);
    Loaded();
    struct Case {
        std::string id;
        bool refused;
        std::string type;  // the event sent; "" none
    };
    for (const Case& c :
         {Case{"R1", false, "Removed"}, Case{"W2", false, ""}, Case{"M3", false, "Declined"}, Case{"R4", true, ""}}) {
        SCOPED_TRACE(c.id);
        const int count = InviteTab(w)->FriendsNum;
        // Declining and removing are both expected to leave the server through the same script,
        // yet only R4 makes it fail, and R4 stands last because the error is not erased here.
        server->SetHooks([refused = c.refused](auto& h) {
            if (refused) h.scriptErrors.insert("RemoveFriend");
        });
        engine::services::Analytics::ClearSent();
        FriendPosition* row = nullptr;
        for (auto* r : tab->Positions())
            if (r->FriendData()->ID == c.id) row = r;
        if (c.id == "M3") {
            // The player's own invitation has no row in this tab; the profile window declines it through one.
            ASSERT_EQ(row, nullptr);
            // Copies the tab's own waiting-row template under its grid, so the row has its labels
            // and buttons wired as real rows have.
            auto* proto = tab->waitingFriendTemplate.Get(tab);
            row = engine::GameObject::Instantiate(proto->gameObject(), tab->grid.Get(tab)->transform())
                      ->GetComponent<FriendPosition>();
            // The row is tied to the tab and gets the very person object from the tab's list, so
            // the decline can take that entry out and the count below can look for it.
            row->SetList(tab);
            for (const auto& f : *tab->Friends())
                if (f->ID == c.id) row->Init(f);
        }
        ASSERT_TRUE(row);
        // A successful removal destroys the row, so the raw pointer must not be used after Settle.
        // The Ref turns false then, and the person is copied out beforehand for the same reason.
        engine::Ref<FriendPosition> ref(row);
        const auto person = row->FriendData();
        // W2 and M3 go through the waiting row's decline, R1 and R4 through the plain removal.
        if (auto* waiting = dynamic_cast<WaitingFriendPosition*>(row))
            waiting->ConfirmDecline();
        else
            row->OnRemoveClick();
        EXPECT_TRUE(Busy());
        Settle();
        EXPECT_FALSE(Busy());
        EXPECT_EQ(static_cast<bool>(ref), c.refused);
        const auto& list = *tab->Friends();
        EXPECT_EQ(std::count(list.begin(), list.end(), person), c.refused ? 1 : 0);
        const auto events = FriendsEvents();
        if (c.type.empty()) {
            EXPECT_TRUE(events.empty());
        } else {
            ASSERT_EQ(events.size(), 1u);
            // R1 sends "Removed" from the player to the friend, M3 sends "Declined" from the
            // invited person to the player. W2's decline and R4's failed removal send nothing.
            EXPECT_EQ(events[0].at("Type"), c.type);
            EXPECT_EQ(events[0].at("From"), c.type == "Removed" ? me : c.id);
            EXPECT_EQ(events[0].at("To"), c.type == "Removed" ? c.id : me);
        }
        // No entry at all may be left on the server for a person taken out, while R4's must still
        // be there.
        EXPECT_EQ(TagsOf(me, c.id).is_null(), !c.refused);
        // Only losing a friend lowers the count: R1 takes it from 2 to 1, and the two declines and
        // the refused removal leave it at 1.
        EXPECT_EQ(InviteTab(w)->FriendsNum, count - (c.type == "Removed" ? 1 : 0)) << "the count follows a removal";
        // The decline should already have destroyed this hand-made row. If the expectation above
        // failed, it is removed here so that it does not stay in the grid for the next case.
        if (c.id == "M3" && ref) engine::GameObject::DestroyImmediate(ref->gameObject());
    }
}

TEST_F(FriendsListTest, TheWakeAllButtonWaitsADayAfterTheLastWakeAll) {
    Start({{"F1", ""}});
    // Read once, so both ages below are counted back from the same moment.
    const std::int64_t now = engine::DateTime::UtcNowMs();
    int woken = 0;
    // This hook reports completion inside the call itself, so input is expected to be unlocked as
    // soon as WakeUpAll returns.
    FriendsList::wakeUpAllFriendCitizens = [&](std::function<void()> done) {
        ++woken;
        done();
    };
    // One minute on either side of the period: the button is hidden just before it has passed and
    // shown just after. The margin keeps the test's own running time from tipping the result.
    for (const auto& [agoMs, shown] : {std::pair<std::int64_t, bool>{FriendsList::WakeUpAllPeriodMs - 60'000, false},
                                       {FriendsList::WakeUpAllPeriodMs + 60'000, true}}) {
        // Captures by value, because the hook is static and is called after this statement, from
        // within the window.
        FriendsList::lastWakeUpAll = [now, ago = agoMs] { return now - ago; };
        auto* w = Open();
        Loaded();
        EXPECT_EQ(Shown(FriendsTab(w), "WakeAll"), shown) << agoMs;
        if (shown) {
            engine::Ref<FriendsView> ref(w);
            FriendsTab(w)->WakeUpAll();
            EXPECT_EQ(woken, 1);
            EXPECT_FALSE(Busy());
            // The window goes away by itself after the wake-all. It may be destroyed or only made
            // inactive, so both end the wait; the Ref keeps the check from touching a destroyed
            // view.
            EXPECT_TRUE(Pump([&] { return !ref || !ref->gameObject()->activeInHierarchy(); }, 1.f / 60.f));
            EXPECT_EQ(Boxes("ID_Text_FriendPushSent_WakeUpAllMessage"), 1);
        }
        for (auto* v : wm->GetAllWindows()) v->DestroyWindow(true);
        app().Step();
    }
    // Both hooks are static and one refers to a local of this test, so they must be cleared before
    // it returns.
    FriendsList::wakeUpAllFriendCitizens = nullptr;
    FriendsList::lastWakeUpAll = nullptr;
}

}  // namespace
