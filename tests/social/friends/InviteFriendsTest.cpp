// The invite tab of the shipped window against a local game server: the reward steps granted on close, the
// bar, the saved list of people to invite, the paid refresh, the add-code lookups and the share.
#include "social/friends/InviteFriends.h"

#include <gtest/gtest.h>

#include "core/state/GenericDataStorageModel.h"
#include "platform/base/Strings.h"
#include "platform/services/NativePlugin.h"
#include "platform/services/server/Friends.h"
#include "player/drops/DropController.h"
#include "social/GiftsController.h"
#include "social/friends/AddCodeWindow.h"
#include "social/friends/FriendsWindowFixture.h"
#include "store/AdsSettingsModel.h"
#include "store/shop/BuyButton.h"

namespace {

using friendswindowtest::FriendsWindowFixture;
using Step = InviteRewards::Step;

// Tests the choice of steps alone, without window or server: a list of steps, a friends count and
// the record of what was granted go in, and the steps to pay come out.
TEST(InviteRewardsTest, EachStepIsTakenOnceWhenReachedAndARepeatedCountOnlyByItsFirstStep) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> friendsInTurn;               // one close of the window each
        std::vector<std::vector<int>> rewardsInTurn;  // the crystals granted at each
    };
    const std::vector<Step> demo{{3, 5}, {10, 20}};
    // With 5 crystals at 3 friends and 20 at 10, counts of 4, 4 and 10 pay 5, nothing and 20,
    // while 12 at once pays both. A count of -1 reaches no step. Where two steps share the count
    // 3, the first pays 5 and the second's 7 is not paid, not even at the next close.
    for (const Case& c : {
             Case{"growing", demo, {4, 4, 10}, {{5}, {}, {20}}},
             Case{"both at once", demo, {12}, {{5, 20}}},
             Case{"count unknown", demo, {-1, 2}, {{}, {}}},
             Case{"same count twice", {{3, 5}, {3, 7}}, {3, 3}, {{5}, {}}},
             Case{"no steps", {}, {50}, {{}}},
         }) {
        // Lives through all the closes of one case and is new for the next. TakeDue marks the paid
        // steps here by their friends count, which is why a repeated count pays once.
        engine::OrderedMap<int, bool> granted;
        for (std::size_t i = 0; i < c.friendsInTurn.size(); ++i) {
            std::vector<int> rewards;
            for (const auto& s : InviteRewards::TakeDue(c.steps, c.friendsInTurn[i], granted))
                rewards.push_back(s.reward);
            EXPECT_EQ(rewards, c.rewardsInTurn[i]) << c.name << " close " << i;
        }
    }
}

class InviteFriendsTest : public FriendsWindowFixture {
protected:
    // Crystals waiting in drop records (nearby drops of one item merge), and the origins they carry.
    int DroppedCrystals(std::vector<std::pair<ResourceAnalytics::ItemType, std::string>>* origins = nullptr) {
        int n = 0;
        // Sums the counts and not the records, since merged drops leave one record for several
        // grants.
        for (const auto& d : DropController::Instance()->DropItems())
            if (d->Name == PlayerController::CrystalsResource) {
                n += d->Count;
                if (origins) origins->emplace_back(d->ResourceOrigin, d->ResourceOriginID);
            }
        return n;
    }
    // The invite tab shown with the friends count known.
    InviteFriends* OpenInvite(FriendsView*& w) {
        // The window comes back through the reference parameter because the callers need it for
        // closing, while the return value is the tab.
        w = Open(1);
        auto* tab = InviteTab(w);
        // -1 means the count is still unknown; 0 is a valid answer and ends the wait too. A close
        // before this point would have no count to grant by.
        Pump([&] { return tab->FriendsNum != -1; });
        Settle();
        return tab;
    }
    // The path must exist and lead to an object with a label, as neither lookup is checked.
    std::string Label(engine::Component* owner, const std::string& path) {
        return owner->transform()->Find(path)->gameObject()->GetComponent<engine::ui::UILabel>()->text();
    }
    std::shared_ptr<GenericDataStorageModel> Storage() { return CurrentGameState::Instance()->GenericDataStorage(); }
};

TEST_F(InviteFriendsTest, ClosingGrantsTheReachedStepsOnceAndOnlyAfterTheTabWasShown) {
    // Four friends lie between the steps at 3 and 10, so exactly one step, worth 5 crystals, is
    // due.
    Start({{"F1", ""}, {"F2", ""}, {"F3", ""}, {"F4", ""}});
    // The friends tab alone counts the friends, but the tab's rewards were never attached.
    auto* w = Open(0);
    Loaded();
    // The count is known even without showing the invite tab, so the missing grant below comes
    // from the tab not having been shown and not from an unknown count.
    EXPECT_EQ(InviteTab(w)->FriendsNum, 4);
    CloseWindow(w);
    EXPECT_EQ(DroppedCrystals(), 0);
    EXPECT_EQ(Profile()->PrevFriendsNum(), 0);

    // The first close grants the step and the second must leave the total as it was, so both
    // rounds expect the same 5 crystals in one record.
    for (int close = 0; close < 2; ++close) {
        InviteFriends* tab = OpenInvite(w);
        EXPECT_EQ(tab->FriendsNum, 4);
        CloseWindow(w);
        std::vector<std::pair<ResourceAnalytics::ItemType, std::string>> origins;
        EXPECT_EQ(DroppedCrystals(&origins), 5) << "close " << close << ": a second close grants nothing";
        ASSERT_EQ(origins.size(), 1u);
        EXPECT_EQ(origins[0].first, ResourceAnalytics::ItemType::FB);
        EXPECT_EQ(origins[0].second, "Invite");
        // The profile remembers the paid step under its friends count, 3, which is what stops the
        // second grant.
        EXPECT_EQ(Profile()->FaceBookRewardItems.size(), 1u);
        EXPECT_TRUE(Profile()->FaceBookRewardItems.find(3) != Profile()->FaceBookRewardItems.end());
        // The close also saves the count of friends, which the bar uses as its lower limit at the
        // next opening.
        EXPECT_EQ(Profile()->PrevFriendsNum(), 4);
    }
}

TEST_F(InviteFriendsTest, TheBarNeverShowsFewerThanTheRewardedFriendsWhileCounting) {
    Start({{"F1", ""}});
    // More than the one real friend, so the bar must hold at 6 both while the count is out and
    // after it has come in as 1.
    Profile()->SetPrevFriendsNum(6);
    auto* w = Open(1);
    auto* tab = InviteTab(w);
    // The window's own fetch may answer within the frame that opened it on a loaded machine: when it has,
    // the bar is drawn again as it is while the count is still out.
    int fetched = tab->FriendsNum;
    // Brings a fast fetch back to the same starting point, so the checks below see the bar of an
    // unknown count on any machine.
    if (fetched != -1) {
        tab->FriendsNum = -1;
        tab->InitProgressBar(-1);
    }
    EXPECT_EQ(Label(tab, "Count"), "6");
    EXPECT_EQ(Label(tab, "Max"), "/10");
    EXPECT_EQ(Label(tab, "Step0/Friends"), "x3");
    EXPECT_EQ(Label(tab, "Step1/Friends"), "x10");
    EXPECT_EQ(Label(tab, "Step0/Reward"), "5");
    EXPECT_EQ(Label(tab, "Step1/Reward"), "20");
    // 6 friends of the 10 on the "Max" label fill 0.6 of the bar.
    EXPECT_FLOAT_EQ(tab->progressBar.Get(tab)->value(), 0.6f);
    if (fetched == -1) {
        Pump([&] { return tab->FriendsNum != -1; });
        fetched = tab->FriendsNum;
    } else {
        // Puts the real count back and draws the bar again, as the arriving answer would have
        // done.
        tab->FriendsNum = fetched;
        tab->InitProgressBar(fetched);
    }
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(Label(tab, "Count"), "6");
}

TEST_F(InviteFriendsTest, TheListIsKeptADayAndAnInvitedPersonLeavesItButKeepsItsRow) {
    // Both persons are seeded with "-", which makes them no friends of the player and so people
    // who can be invited.
    const std::string me = Start({{"P1", "-"}, {"P2", "-"}});
    FriendsView* w = nullptr;
    auto* tab = OpenInvite(w);
    EXPECT_EQ(Scripts("GetPeopleForInvite").size(), 1u);
    const auto rows = tab->Positions();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(tab->Saved()->Friends.size(), 2u);
    EXPECT_TRUE(Shown(tab, "Scroll/Grid/RefreshObject"));
    // The refresh object shares its parent with the rows and has to stay the last child, so that
    // it is laid out after them.
    EXPECT_EQ(tab->refreshObject.Get(tab)->transform()->GetSiblingIndex(),
              static_cast<int>(tab->table.Get(tab)->transform()->childCount()) - 1);

    // The id is copied before the click, to be compared with the saved list and the event
    // afterwards.
    const std::string invited = rows[0]->FriendData()->ID;
    rows[0]->OnInviteClick();
    Settle();
    EXPECT_TRUE(Shown(rows[0], "Sent"));
    EXPECT_FALSE(Shown(rows[0], "Invite"));
    // The invited person leaves the saved list at once, but the row stays with its "Sent" mark
    // until the tab is built again.
    EXPECT_EQ(tab->Saved()->Friends.size(), 1u);
    EXPECT_NE(tab->Saved()->Friends[0]->ID, invited);
    const auto events = FriendsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::map<std::string, std::string>{{"From", me}, {"To", invited}, {"Type", "Invited"}}));
    CloseWindow(w);

    struct Case {
        std::int64_t agoMs;  // the last fetch, before now
        std::size_t fetches;
    };
    // One minute short of the lifetime the saved list is used and nothing is fetched; one minute
    // past it the list is fetched once more.
    for (const Case& c :
         {Case{InviteFriends::ListLifetimeMs - 60'000, 0}, Case{InviteFriends::ListLifetimeMs + 60'000, 1}}) {
        // Changes the time in the stored object itself, so the next opening finds a list of the
        // wanted age without a real wait.
        auto saved = Storage()->GetData<InvitedFriendsData>(InvitedFriendsData::DataTypeName);
        ASSERT_TRUE(saved);
        saved->RefreshTime = engine::DateTime::NowMs() - c.agoMs;
        // Clears what the earlier opening asked, so the count below holds the requests of the
        // coming one.
        server->ClearRequests();
        tab = OpenInvite(w);
        EXPECT_EQ(Scripts("GetPeopleForInvite").size(), c.fetches) << c.agoMs;
        if (c.fetches == 0) {
            EXPECT_EQ(tab->Positions().size(), 1u) << "the saved list, less the invited";
        }
        CloseWindow(w);
    }
}

TEST_F(InviteFriendsTest, TheRefreshTakesACrystalAndNeverLeavesInputLocked) {
    Start({{"P1", "-"}});
    Profile()->SetCrystals(5);
    FriendsView* w = nullptr;
    auto* tab = OpenInvite(w);
    ASSERT_TRUE(tab->RefreshItem());
    EXPECT_EQ(tab->RefreshItem()->ItemName, InviteFriends::RefreshItemPath);
    ASSERT_TRUE(tab->RefreshItem()->Model) << "the demo data holds the item";
    struct Case {
        const char* name;
        bool fails;
        std::size_t rows;
    };
    int crystals = 5;
    // The answered refresh shows the one person again, and the failed one leaves the list empty.
    // In both cases input must be unlocked at the end.
    for (const Case& c : {Case{"answered", false, 1}, Case{"failed", true, 0}}) {
        server->SetHooks([fails = c.fails](auto& h) {
            if (fails) h.scriptErrors.insert("GetPeopleForInvite");
        });
        server->ClearRequests();
        tab->OnRefreshPlayerList(nullptr);
        // Checked before Settle, so the price is seen to go at the click and not with the answer:
        // 5 to 4 in the first round, 4 to 3 in the second.
        EXPECT_EQ(Profile()->Crystals(), --crystals) << c.name;
        EXPECT_TRUE(Busy()) << c.name;
        Settle();
        EXPECT_FALSE(Busy()) << c.name;
        EXPECT_EQ(Scripts("GetPeopleForInvite").size(), 1u) << c.name;
        EXPECT_EQ(tab->Positions().size(), c.rows) << c.name;
    }
    // The tab gone before the answer: input is unlocked all the same.
    server->SetHooks([](auto& h) { h.scriptErrors.clear(); });
    // A third refresh, still affordable with 3 crystals left, whose answer comes after its tab is
    // destroyed.
    tab->OnRefreshPlayerList(nullptr);
    EXPECT_TRUE(Busy());
    // From here on neither the tab nor the window may be touched. The answer still has to unlock
    // input, or the player could no longer press anything.
    w->DestroyWindow(true);
    app().Step();
    Settle();
    EXPECT_FALSE(Busy());
}

TEST_F(InviteFriendsTest, AnAddedCodeAsksItsOwnerAndTellsWhatCameOfIt) {
    // F1 is a friend already and N1 is not, so their codes lead to different messages.
    const std::string me = Start({{"F1", ""}, {"N1", "-"}});
    struct Case {
        const char* name;
        std::string code;
        std::string box;    // the message's text id
        bool event;         // "AddByCode" sent
        bool friendsAfter;  // N1 is a friend on the server afterwards
    };
    for (const Case& c : {Case{"nobody's", "NOSUCHCD", "ID_Text_InviteCode_Error", false, false},
                          Case{"a friend's", engine::services::server::InviteCodeOf("F1"),
                               "ID_Text_FriendsWindow_FriendAlreadyAdded", false, false},
                          Case{"a new one's", engine::services::server::InviteCodeOf("N1"),
                               "ID_Text_FriendsWindow_Added", true, true}}) {
        SCOPED_TRACE(c.name);
        engine::services::Analytics::ClearSent();
        FriendsView* w = nullptr;
        auto* tab = OpenInvite(w);
        ASSERT_TRUE(Pump([&] { return tab->FriendsNum >= 0; }));
        // Read anew in each round: it is 1 in all three, and only N1's code raises it to 2.
        const int count = tab->FriendsNum;
        tab->OnAddCode();
        app().Step();
        auto* add = tab->AddCodeWindow();
        ASSERT_TRUE(add);
        EXPECT_TRUE(add->Input.Get(add)->selectAllTextOnFocus);
        add->Input.Get(add)->SetValue(c.code);
        // The tab drops its pointer to the code window within this call, so the window is not used
        // after it. Input stays locked while the code is looked up.
        add->OnOkClick();
        EXPECT_FALSE(tab->AddCodeWindow()) << "the window let go";
        EXPECT_TRUE(Busy());
        // Waits for the box with this case's own text, so the box of another outcome would not end
        // the wait.
        ASSERT_TRUE(Pump([&] { return Boxes(c.box) == 1; }));
        Settle();
        EXPECT_FALSE(Busy());
        const auto events = FriendsEvents();
        EXPECT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event && !events.empty()) {
            EXPECT_EQ(events[0],
                      (std::map<std::string, std::string>{{"From", me}, {"To", "N1"}, {"Type", "AddByCode"}}));
        }
        // An entry for N1 is not enough, as an invitation leaves one too; a friend has an entry
        // without "Invite" or "Request" in it.
        EXPECT_EQ(!TagsOf(me, "N1").is_null() && !Pending(TagsOf(me, "N1")), c.friendsAfter);
        EXPECT_EQ(tab->FriendsNum, count + (c.friendsAfter ? 1 : 0)) << "the close's grant counts the new friend";
        // Every answer's box can be closed by the player.
        int boxes = 0, closed = 0;
        for (auto* v : wm->GetAllWindows("Common_MessageBox", true))
            if (auto* box = dynamic_cast<MessageBoxViewController*>(v)) {
                ++boxes;
                auto* close = box->ButtonClose.Get(box);
                EXPECT_TRUE(close && close->gameObject()->activeInHierarchy()) << "a close button";
                auto connection = box->OnWindowClosed.Add([&](ViewController*) { ++closed; });
                box->OnButtonCloseClicked();
                // Waits until as many boxes have closed as were opened so far, so this box is
                // finished, and its handler has run, before the local counters go out of scope.
                Pump([&] { return closed == boxes; }, 1.f / 60.f);
                (void)connection;
            }
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(closed, boxes) << "the box closed";
        for (auto* v : wm->GetAllWindows()) v->DestroyWindow(true);
        app().Step();
    }
}

TEST_F(InviteFriendsTest, TheShareSendsTheProductNameAndTheLinkAndCodeFilledOnce) {
    const std::string me = Start({});
    const auto ads = AdsSettingsModel::Get();
    ASSERT_TRUE(ads);
    // The link carries a "{1}" of its own, the same mark the share text uses for the code. It is
    // there to catch a second filling of text that was already put in.
    ads->CrossPlatformLink = "https://quillmere.invalid/get?ref={1}";
    // Forgets earlier calls to the platform, so a "ShareText" found below comes from this test.
    engine::services::JavaBridge::Reset();
    FriendsView* w = nullptr;
    auto* tab = OpenInvite(w);
    // The player's own code arrives some time after the tab is shown, and sharing needs it.
    ASSERT_TRUE(Pump([&] { return !tab->InviteCode().empty(); }));
    EXPECT_EQ(tab->InviteCode(), engine::services::server::InviteCodeOf(me));
    EXPECT_EQ(Label(tab, "Code"), tab->InviteCode());
    EXPECT_FALSE(tab->code.Get(tab)->supportEncoding()) << "a code is shown as text";
    tab->OnSendCode();
    std::vector<engine::services::JavaValue> args;
    for (const auto& call : engine::services::JavaBridge::Calls())
        if (call.method == "ShareText") args = call.arguments;
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(args[0]), settings->productName);
    // The code is filled in first and the link second, so the link's own "{1}" stays as it is. The
    // other way round the code would end up inside the link as well.
    const std::string expected = engine::str::ReplaceAll(
        engine::str::ReplaceAll(LocalizationManager::GetLocalizedString(InviteFriends::ShareTextId), "{1}",
                                tab->InviteCode()),
        "{0}", ads->CrossPlatformLink);
    EXPECT_EQ(std::get<std::string>(args[1]), expected);
}

TEST_F(InviteFriendsTest, AMisshapenSavedListOrStepListIsLoggedAndNoGrantIsLost) {
    Start({{"F1", ""}, {"F2", ""}, {"F3", ""}, {"P1", "-"}});
    // Stores an object of another type under the saved list's name, so reading it as a list has to
    // fail cleanly.
    Storage()->Set(InvitedFriendsData::DataTypeName, engine::serial::Any(std::make_shared<GiftsData>()));
    Profile()->Settings()->SetFaceBookRewardItems({{1, 2}, {3, 5}, {10, 20}});  // more steps than labels
    // Capturing starts before the window opens, since both messages are written while the tab is
    // being set up.
    qmtest::LogCapture log;
    FriendsView* w = nullptr;
    auto* tab = OpenInvite(w);
    EXPECT_TRUE(log.Contains("\"InvitedFriendsData\" has another shape"));
    EXPECT_TRUE(log.Contains("3 steps for 2 labels"));
    // A list that cannot be read counts as no list: it is fetched once, and the next line shows
    // that one of the right type has replaced it.
    EXPECT_EQ(Scripts("GetPeopleForInvite").size(), 1u);
    EXPECT_TRUE(Storage()->GetData<InvitedFriendsData>(InvitedFriendsData::DataTypeName));
    EXPECT_EQ(tab->FriendsNum, 3);
    CloseWindow(w);
    // Three friends reach the steps at 1 and 3, which pay 2 and 5 crystals, but not the one at 10.
    // The step without a label does not stop the others from being paid and recorded.
    EXPECT_EQ(DroppedCrystals(), 2 + 5);
    EXPECT_EQ(Profile()->FaceBookRewardItems.size(), 2u);
}

}  // namespace
