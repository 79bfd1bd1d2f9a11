/*
 * Checks how friends are fetched and cached, how an update sorts gifts and asks, and how the
 * history of asked players is stored. Two tests log in and go through the fixture's server,
 * stepping time by hand and pumping until a callback arrives. The other two work directly on
 * records and JSON text. The server tests first step past the login's own friend fetch, so that
 * later requests and seeded entries belong to the test alone.
 */
#include "social/GiftsController.h"

#include <gtest/gtest.h>

#include "core/state/GenericDataStorageModel.h"
#include "core/timers/TimeConverter.h"
#include "online/friends/FriendsFixture.h"

namespace {

using friendstest::Json;
using FriendList = GiftsController::FriendList;
using GiftRequest = RequestsController::GiftRequest;

class GiftsControllerTest : public friendstest::FriendsFixture {
protected:
    GiftsController* Gifts() { return GiftsController::Instance(); }
    // Builds the sender and time part of an entry key, so "answer_" and "F1" give "answer_F1_"
    // followed by the current file time plus n. Different values of n keep keys made at the same
    // moment apart.
    std::string FileTimeKey(const std::string& prefix, const std::string& from, int n) {
        return prefix + from + "_" + std::to_string(TimeConverter::ToFileTimeUtc(engine::DateTime::UtcNowMs()) + n);
    }
    void WriteOwn(const PlayfabController::Entries& entries) {
        bool done = false;
        // Both callbacks end the wait, so a failed write does not hang here; it shows only in the
        // caller's later checks. The callbacks refer to a local, so the wait must come before the
        // return.
        Backend()->SetUserData(
            entries, UserDataPermission::Public, [&](const UpdateUserDataResult&) { done = true; },
            [&](const PlayFabError*) { done = true; });
        Pump([&] { return done; });
    }
    void Update() {
        bool done = false;
        // Subscribed before the update starts, so a completion raised during the call itself is
        // not missed.
        auto c = Gifts()->OnUpdateGiftsCacheComplete.Add([&] { done = true; });
        Gifts()->UpdateGiftsCache();
        Pump([&] { return done; });
        // The handler refers to the local flag, so it must be gone before this method returns.
        Gifts()->OnUpdateGiftsCacheComplete.Remove(c);
        Settle();
    }
    void Seconds(int n) {
        // Advances in one-second steps, not in a single jump of n seconds.
        for (int i = 0; i < n; ++i) app().Step(1.f);
    }
};

TEST_F(GiftsControllerTest, FriendsAreFetchedOnceForCallersThatMeetAndServedFromTheCacheForAMinute) {
    LogInWith({{"F1", ""}, {"F2", ""}});
    Gifts();
    Settle();
    // Friends stay cached for a minute. Without this wait the first call could be answered from
    // the login's fetch, and the count below would be 0 instead of 1.
    Seconds(61);  // past the login's own fetch
    const int before = Count("GetFriendsList");
    std::vector<FriendList> got;
    Gifts()->GetFriends(
        false, [&](const FriendList& l) { got.push_back(l); }, nullptr);
    // Made before anything is pumped, so this call meets the first one in flight and must join it.
    Gifts()->GetFriends(
        false, [&](const FriendList& l) { got.push_back(l); }, nullptr);
    EXPECT_TRUE(Gifts()->GettingFriends());
    Pump([&] { return got.size() == 2; });
    EXPECT_EQ(Count("GetFriendsList") - before, 1);
    ASSERT_EQ(got[0].size(), 2u);
    // The list holds shared pointers, so equality here means the same object and not just equal
    // contents.
    EXPECT_EQ(got[0][0], got[1][0]) << "the same records";

    struct Step {
        int seconds;
        int fetches;
    };
    // The counts run on from the baseline. After 30 s the list is still fresh and the total stays
    // 1; 31 s more makes 61, so a second fetch brings it to 2.
    for (const Step& s : {Step{30, 1}, Step{31, 2}}) {
        Seconds(s.seconds);
        bool answered = false;
        Gifts()->GetFriends(
            false, [&](const FriendList&) { answered = true; }, nullptr);
        Pump([&] { return answered; });
        EXPECT_EQ(Count("GetFriendsList") - before, s.fetches) << "after " << s.seconds << " s more";
    }

    // A failed fetch reaches every waiting failure handler and keeps the cached friends.
    Seconds(61);
    // The preceding 61 seconds made the cached list stale, so the next calls must go to the server
    // and meet this error.
    server->SetHooks([](auto& h) { h.errorCodes["GetFriendsList"] = 1000; });
    int fails = 0;
    const auto cached = Gifts()->Friends();
    // Counts only calls that carry an error, so the wait for 2 ends once both handlers have
    // received one.
    Gifts()->GetFriends(false, nullptr, [&](const PlayFabError* e) { fails += e != nullptr; });
    Gifts()->GetFriends(false, nullptr, [&](const PlayFabError* e) { fails += e != nullptr; });
    Pump([&] { return fails == 2; });
    EXPECT_EQ(Gifts()->Friends(), cached);
    EXPECT_FALSE(Gifts()->GettingFriends());
}

// The update itself, on records: what is kept, what is deleted, how the asks thin and when the badges light.
TEST_F(GiftsControllerTest, AnUpdateKeepsFriendsEntriesThinsAsksByTheirSendersAndLightsTheBadgesOnMore) {
    auto person = [](const std::string& id) {
        auto f = std::make_shared<GiftsController::Friend>();
        f->ID = id;
        return f;
    };
    auto entry = [&](const std::string& key) { return GiftRequest::Read("ME", key, DemoItem); };
    const FriendList friends{person("A"), person("B")};
    GiftsData asks;
    // The test keeps its own pointer to the record: the update thins FriendIDs in place, and the
    // list stays readable after the record leaves the store.
    auto ask = std::make_shared<GiftsData::GiftsDataRequest>();
    ask->FriendIDs = {"A", "B"};
    ask->ItemPath = DemoItem;
    asks.GiftsDataRequests.push_back(ask);

    FriendRequestGiftsData cache;
    const auto giftA = entry("answer_A_1"), fromStranger = entry("answer_C_2"), askB = entry("request_B_3");
    // With friends A and B, C's entry is the one returned for removal. A's answer strikes A from
    // the ask, while B's entry is a request and so leaves B waiting.
    auto removed = GiftsController::ApplyUpdate(friends, {giftA, fromStranger, askB}, cache, &asks);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], fromStranger) << "nothing is taken from a non-friend";
    EXPECT_EQ(cache.GiftRequests, (RequestsController::GiftRequestList{giftA, askB}));
    EXPECT_EQ(ask->FriendIDs, std::vector<std::string>{"B"});
    EXPECT_TRUE(cache.ShowGiftRequestAlert && cache.ShowMyGiftRequestAlert);

    // A's gift still untaken at the next update leaves B's ask alone.
    cache.ShowGiftRequestAlert = cache.ShowMyGiftRequestAlert = false;
    GiftsController::ApplyUpdate(friends, {giftA, askB}, cache, &asks);
    ASSERT_EQ(asks.GiftsDataRequests.size(), 1u);
    EXPECT_EQ(ask->FriendIDs, std::vector<std::string>{"B"});
    EXPECT_FALSE(cache.ShowGiftAlert()) << "as many as cached: no badge";
    // B's gift ends the ask.
    GiftsController::ApplyUpdate(friends, {giftA, askB, entry("answer_B_4")}, cache, &asks);
    EXPECT_TRUE(asks.GiftsDataRequests.empty());

    struct Case {
        std::size_t cached, read;
        bool lit;
    };
    // Only growth lights the badges: 3 cached and 4 read does, while 4 and 4, or 4 and 2, do not.
    for (const Case& c : {Case{3, 4, true}, Case{4, 4, false}, Case{4, 2, false}}) {
        FriendRequestGiftsData counted;
        // The repeated key does no harm, because only the number of cached entries matters here.
        for (std::size_t i = 0; i < c.cached; ++i) counted.GiftRequests.push_back(entry("request_A_9"));
        RequestsController::GiftRequestList read;
        for (std::size_t i = 0; i < c.read; ++i) read.push_back(entry("request_B_" + std::to_string(i)));
        // The asks may be null; entries and badges are still updated.
        GiftsController::ApplyUpdate(friends, read, counted, nullptr);
        EXPECT_EQ(counted.ShowGiftRequestAlert, c.lit) << c.cached << " cached, " << c.read << " read";
        EXPECT_EQ(counted.ShowMyGiftRequestAlert, c.lit) << c.cached << " cached, " << c.read << " read";
    }
}

TEST_F(GiftsControllerTest, TheHistoryKeepsAskedPlayersOnceAndDropsItsOlderFormWithALogLine) {
    RequestsHistory history;
    history.AddUser("A");
    history.AddUser("A");
    history.AddUser("B");
    ASSERT_EQ(history.History().size(), 2u);
    // Exact equality holds only while the clock stands still between AddUser and this line.
    EXPECT_EQ(history.GetHistory("B")->RequestTime, engine::DateTime::NowMs());
    EXPECT_EQ(history.GetHistory("C"), nullptr);
    const std::string text = engine::serial::ToJson(history);
    // The stored RequestTime does not match this search, since "Requests" needs an s after
    // "Request".
    EXPECT_EQ(text.find("Requests"), std::string::npos) << text;
    const auto back = engine::serial::FromJson<RequestsHistory>(text);
    ASSERT_EQ(back->History().size(), 2u);
    EXPECT_EQ(back->History()[1]->UserID, "B");

    // Empties the log so the line found below must come from this read.
    log_.Clear();
    const auto older = engine::serial::FromJson<RequestsHistory>(
        R"({"Requests": [{"ItemName": "Items.Others.Acorn", "Time": 5}, {"ItemName": "X", "Time": 6}]})");
    EXPECT_TRUE(older->History().empty());
    EXPECT_TRUE(log_.Contains("GiftsRequestsHistory: 2 requests of an older form are dropped"));
    // Once read, the older form is not written again.
    EXPECT_EQ(engine::serial::ToJson(*older).find("Requests"), std::string::npos);
}

TEST_F(GiftsControllerTest, TheLoginsUpdateCachesFriendsGiftsDeletesStrangersAndAFailedReadKeepsTheCache) {
    const std::string me = LogInWith({{"F1", ""}});
    Seconds(61);  // past the login's own fetch, which ended before the seed
    // The offsets 0, 1 and 2 keep the three keys distinct. NF is not in the friend list given at
    // login, so its gift counts as a stranger's.
    const std::string fromFriend = FileTimeKey("answer_", "F1", 0), askOfFriend = FileTimeKey("request_", "F1", 1),
                      fromStranger = FileTimeKey("answer_", "NF", 2);
    WriteOwn({{fromFriend, DemoItem}, {askOfFriend, DemoItem}, {fromStranger, DemoItem}});
    Update();
    const auto data = Gifts()->GetFriendRequestGiftsData();
    ASSERT_TRUE(data);
    // The controller and the storage share one record, so changes made by an update are seen
    // through both.
    EXPECT_EQ(state_->GenericDataStorage()->GetData<FriendRequestGiftsData>("FriendRequestGiftsData"), data);
    ASSERT_EQ(data->GiftRequests.size(), 2u);
    EXPECT_TRUE(data->ShowGiftAlert());
    // Reads the server's copy, which shows the deletion reached the backend and not only the
    // cache.
    const Json stored = DataOf(me);
    EXPECT_TRUE(stored.contains(fromFriend));
    EXPECT_FALSE(stored.contains(fromStranger)) << "deleted from the player's data";

    // A copy of the list, so a change made by the failed update would show. The completion event
    // must fire on failure too, or Update would not see its flag set.
    const auto before = data->GiftRequests;
    server->SetHooks([](auto& h) { h.errorCodes["GetUserData"] = 1000; });
    Update();
    EXPECT_EQ(Gifts()->GetFriendRequestGiftsData()->GiftRequests, before);
}

}  // namespace
