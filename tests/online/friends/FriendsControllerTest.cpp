/*
 * Drives the friends controller against the test server and checks both what the callbacks deliver
 * and what the server has recorded. A test usually logs in with LogInWith, which seeds other
 * players and their tags toward the player, then starts an operation and pumps frames until its
 * callback has set a local variable. Hooks on the server replace an answer or make a script fail
 * where seeded data cannot produce the case. Checks made without pumping require the callback to
 * come within the call itself.
 */
#include <gtest/gtest.h>

#include "FriendsFixture.h"
#include "content/localization/LocalizationManager.h"

namespace {

using friendstest::Json;
using Friend = FriendsController::Friend;
using FriendList = FriendsController::FriendList;

class FriendsControllerTest : public friendstest::FriendsFixture {
protected:
    // Asked from the backend on every use and not stored, because a test may dispose of the
    // controllers and log in again, after which an old pointer would be stale.
    FriendsController* Friends() { return Backend()->Friends(); }
    // GetFriends to the end: the list, or nullopt on error (with `error` set).
    std::optional<FriendList> FetchFriends(bool* gotNullError = nullptr) {
        // Either callback ends the wait. The optional stays empty after an error, so an empty
        // friend list and a failed request remain distinct, and gotNullError tells an error
        // without details from one the service described.
        std::optional<FriendList> list;
        bool failed = false;
        Friends()->GetFriends(
            false, [&](const FriendList& l) { list = l; },
            [&](const PlayFabError* e) {
                failed = true;
                if (gotNullError) *gotNullError = e == nullptr;
            });
        Pump([&] { return list || failed; });
        return list;
    }
    FriendsController::FriendPtr Find(const FriendList& list, const std::string& id) {
        for (const auto& f : list)
            if (f->ID == id) return f;
        return nullptr;
    }
};

TEST_F(FriendsControllerTest, TutorialModeGivesTheTutorialFriendEvenOfflineAndNotLoggedInGivesANullError) {
    bool nullError = false;
    EXPECT_FALSE(FetchFriends(&nullError));
    EXPECT_TRUE(nullError) << "not logged in: onError(null)";

    Friends()->SetTutorialMode(true);
    const auto list = FetchFriends();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->DisplayName, LocalizationManager::GetLocalizedString("ID_Text_TutorialFriendName"));
    EXPECT_TRUE((*list)[0]->IsFriend());
    // The tutorial friend is made locally: after both fetches no list request has reached the
    // server.
    EXPECT_EQ(Count("GetFriendsList"), 0);
}

TEST_F(FriendsControllerTest, TheListCarriesTagsAndNamesFallBackToTheSocialNameThenTheId) {
    // The tags are those in the other player's record: "" makes a plain friend, "Invite" someone
    // who has invited the player, and "-" seeds no friendship at all. F3 is therefore missing and
    // the list has two entries.
    const std::string me = LogInWith({{"F1", ""}, {"F2", "Invite"}, {"F3", "-"}});
    const auto list = FetchFriends();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(Find(*list, "F1")->DisplayName, "Name of F1");
    EXPECT_TRUE(Find(*list, "F1")->IsFriend());
    EXPECT_TRUE(Find(*list, "F2")->IsRequested()) << "F2 invited the player";

    // A raw answer gives shapes the seeding does not: S1 has an empty title name but a social one,
    // S2 has neither, and the bare 7 is not an object. The names shown become "Social" and "S2",
    // and the 7 must not spoil the other entries.
    server->SetHooks([](auto& h) {
        h.rawAnswers["GetFriendsList"] = R"({"code":200,"status":"OK","data":{"Friends":[
            {"FriendPlayFabId":"S1","TitleDisplayName":"","FacebookInfo":{"FacebookId":"fb1","FullName":"Social"}},
            {"FriendPlayFabId":"S2","TitleDisplayName":""}, 7]}})";
    });
    const auto raw = FetchFriends();
    ASSERT_TRUE(raw);
    ASSERT_EQ(raw->size(), 2u) << "an entry of the wrong kind is skipped";
    EXPECT_EQ((*raw)[0]->NameToShow(), "Social");
    EXPECT_EQ((*raw)[0]->FBID, "fb1");
    EXPECT_EQ((*raw)[1]->NameToShow(), "S2");
}

TEST_F(FriendsControllerTest, LevelsCompleteOnceAndAFailedLevelKeepsTheOldOne) {
    LogInWith({{"F1", ""}, {"F2", ""}});
    int calls = 0;
    // An empty list and a friend without an ID both leave nothing to request, so both calls must
    // complete before returning; nothing is pumped before the count of 2 is checked.
    Friends()->GetFriendsLevels(
        {}, [&](const FriendList&) { ++calls; }, nullptr);
    auto noId = std::make_shared<Friend>();
    Friends()->GetFriendsLevels(
        {noId}, [&](const FriendList&) { ++calls; }, nullptr);
    EXPECT_EQ(calls, 2) << "nothing to ask: at once";

    auto f1 = std::make_shared<Friend>(), f2 = std::make_shared<Friend>();
    f1->ID = "F1";
    f2->ID = "F2";
    f2->Level = 3;
    calls = 0;
    // The entry without an ID is passed over and does not hold up the others: F1 still gets the
    // level 7 it was seeded with.
    Friends()->GetFriendsLevels(
        {f1, noId}, [&](const FriendList&) { ++calls; }, nullptr);
    Pump([&] { return calls > 0; });
    EXPECT_EQ(f1->Level, 7);

    // From here every level script fails. The operation must still complete, leaving f2 at 3 and
    // f1 at the 7 it received before.
    server->SetHooks([](auto& h) { h.scriptErrors.insert("GetPlayerLevel"); });
    calls = 0;
    Friends()->GetFriendsLevels(
        {f2, f1}, [&](const FriendList&) { ++calls; }, nullptr);
    Pump([&] { return calls > 0; });
    // Two requests were started, so the remaining answers are let in before counting; a completion
    // per friend would otherwise go unseen.
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f2->Level, 3) << "kept";
    EXPECT_EQ(f1->Level, 7);
}

TEST_F(FriendsControllerTest, AddFriendReadsTheCodeAndAnUnreadableAnswerGivesTheRawText) {
    LogInWith({{"F9", "-"}});
    struct Answer {
        bool done = false, ok = false;
        std::string text;
    };
    // Turns the asynchronous call into a plain result by pumping until the callback has filled the
    // answer.
    auto add = [&](const std::string& id) {
        Answer a;
        Friends()->AddFriend(id, [&](bool ok, const std::string& text) { a = {true, ok, text}; });
        Pump([&] { return a.done; });
        return a;
    };
    Answer first = add("F9");
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.text, "Name of F9");
    // The first call made F9 a friend, so the same call now meets an existing friendship; the code
    // of the refusal arrives as the text.
    Answer again = add("F9");
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.text, "-4");
    EXPECT_FALSE(add("").ok);

    server->SetHooks([](auto& h) {
        h.rawAnswers["ExecuteCloudScript"] =
            R"({"code":200,"status":"OK","data":{"FunctionName":"AddFriendv2","FunctionResult":"no json"}})";
    });
    // Cleared so that the message searched for below can only come from this call.
    log_.Clear();
    Answer bad = add("F9");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.text, "no json");
    EXPECT_TRUE(log_.Contains("Fialed to deserialize AddFriend result:no json, "));
}

TEST_F(FriendsControllerTest, ARequestCanBeAcceptedOrDeclinedAnInvitationOnlyRemoved) {
    // Tags are seen from the other side: a player tagged "Invite" appears here as a request that
    // can be answered, while "Request" on I1 means that the player invited I1 and can only
    // withdraw.
    const std::string me = LogInWith({{"R1", "Invite"}, {"R2", "Invite"}, {"I1", "Request"}});
    const auto list = FetchFriends();
    ASSERT_TRUE(list);
    // Takes the operation as a pointer to member, so accepting, declining and removing share one
    // wait. The result is -1 while pending, then 0 or 1.
    auto run = [&](auto op, const FriendsController::FriendPtr& f) {
        int result = -1;
        (Friends()->*op)(f, [&](bool ok) { result = ok; });
        Pump([&] { return result >= 0; });
        return result == 1;
    };
    // The count is compared after the two refusals to show that they were decided locally, without
    // a script call.
    const int before = Count("ExecuteCloudScript");
    EXPECT_FALSE(run(&FriendsController::AcceptInvite, Find(*list, "I1")));
    EXPECT_FALSE(run(&FriendsController::DeclineInvite, Find(*list, "I1")));
    EXPECT_EQ(Count("ExecuteCloudScript"), before) << "refused at once";

    EXPECT_TRUE(run(&FriendsController::AcceptInvite, Find(*list, "R1")));
    EXPECT_TRUE(run(&FriendsController::DeclineInvite, Find(*list, "R2")));
    EXPECT_TRUE(run(&FriendsController::RemoveFriend, Find(*list, "I1")));
    const Json state = server->State();
    // Only the accepted friendship is left, and it is stored on both sides with the same tag; the
    // declined R2 and the withdrawn I1 are gone from the player's record.
    EXPECT_EQ(state["players"][me]["Friends"], (Json{{"R1", {"Removable"}}}));
    EXPECT_EQ(state["players"]["R1"]["Friends"], (Json{{me, {"Removable"}}}));
    EXPECT_TRUE(state["players"]["I1"]["Friends"].empty());
    // One call only, aimed at I1: declining R2 also ended a relation but did not go through this
    // script.
    const auto sent = Scripts("RemoveFriend");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["FunctionParameter"], (Json{{"SourceID", me}, {"TargetID", "I1"}}));
}

TEST_F(FriendsControllerTest, InviteCodesRoundTripUpperCasedAndTheOwnCodeIsAskedForOnce) {
    const std::string me = LogInWith({});
    struct Answer {
        bool done = false, ok = false;
        std::string text;
    };
    auto code = [&] {
        Answer a;
        Friends()->GetInviteCode([&](bool ok, const std::string& t) { a = {true, ok, t}; });
        Pump([&] { return a.done; });
        return a;
    };
    auto owner = [&](const std::string& c) {
        Answer a;
        Friends()->GetPlayerFromInviteCode(c, [&](bool ok, const std::string& t) { a = {true, ok, t}; });
        Pump([&] { return a.done; });
        return a;
    };
    const Answer mine = code();
    ASSERT_TRUE(mine.ok);
    ASSERT_FALSE(mine.text.empty());
    bool atOnce = false;
    // Nothing is pumped after this call, so the flag can only be set if the stored code is handed
    // over before it returns.
    Friends()->GetInviteCode([&](bool ok, const std::string& t) { atOnce = ok && t == mine.text; });
    EXPECT_TRUE(atOnce) << "served from the field, in the call";

    std::string lower = mine.text;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Answer found = owner(lower);
    EXPECT_TRUE(found.ok);
    EXPECT_EQ(found.text, me);
    // A code nobody owns is answered with "0", while a service that gives no answer leaves the
    // text empty, as checked below; callers can tell the two apart.
    const Answer unknown = owner("ab12");
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.text, "0");

    // A service that cannot be reached: nothing received.
    FriendsController::InvitesURL = "http://127.0.0.1:1/i/";
    // The controllers are rebuilt and the player logs in again so that the lookup runs in a new
    // controller, created after the address was changed.
    LogicControllersList::DisposeAll();
    ASSERT_TRUE(LogIn());
    const Answer none = owner("AB12");
    // The address is static and would carry over into later tests, so it is cleared as soon as the
    // answer is in.
    FriendsController::InvitesURL.clear();
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.text, "");
}

TEST_F(FriendsControllerTest, PeopleForInviteAnsweredEmptyCompletesWithAnEmptyList) {
    LogInWith({});
    server->SetHooks([](auto& h) {
        h.rawAnswers["ExecuteCloudScript"] =
            R"({"code":200,"status":"OK","data":{"FunctionName":"GetPeopleForInvite","FunctionResult":""}})";
    });
    std::optional<FriendList> list;
    // An empty result text must count as "nobody to invite" and not as an error. No error callback
    // is given, so a failure would show as a list that was never set.
    Friends()->GetPeopleForInvite([&](const FriendList& l) { list = l; }, nullptr);
    Pump([&] { return list.has_value(); });
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

}  // namespace
