/*
 * Checks gift requests from their text form up to their delivery between players. A request is
 * stored as an entry in the receiver's data, with kind, sender and time in the key and the item's
 * path as the value, so the first test fixes the key format on which reading, sending and removing
 * depend. The others start an operation on the requests controller, pump frames until its callback
 * arrives, and compare the result with the server's records or the scripts sent. Cases without a
 * pump must complete within the call.
 */
#include <gtest/gtest.h>

#include "FriendsFixture.h"
#include "core/timers/TimeConverter.h"
#include "player/ItemModel.h"

namespace {

using friendstest::Json;
using GiftRequest = RequestsController::GiftRequest;

class RequestsControllerTest : public friendstest::FriendsFixture {
protected:
    RequestsController* Requests() { return Backend()->Requests(); }
    std::shared_ptr<ItemModel> Item() { return state_->GetModel<ItemModel>(DemoItem); }
    // Only the ID is filled in, which is enough to address a friend when sending.
    FriendsController::FriendPtr FriendWith(const std::string& id) {
        auto f = std::make_shared<FriendsController::Friend>();
        f->ID = id;
        return f;
    }
    // Success and error both end the wait, so a failed write does not hang here; it shows in the
    // test's later checks of the data.
    void WriteOwn(const PlayfabController::Entries& entries) {
        bool done = false;
        Backend()->SetUserData(
            entries, UserDataPermission::Public, [&](const UpdateUserDataResult&) { done = true; },
            [&](const PlayFabError*) { done = true; });
        Pump([&] { return done; });
    }
};

TEST_F(RequestsControllerTest, KeysCarryTheSenderAndTheUtcFileTime) {
    ASSERT_TRUE(Item()) << DemoItem;
    // The clock is set by hand so that the key is predictable. File time counts 100 ns steps from
    // 1601: 1704067200 + 11644473600 = 13348540800 seconds, times 10,000,000 gives the
    // 133485408000000000 in the key.
    static_cast<engine::ManualClock&>(app().clock())
        .SetUtcNowMs(TimeConverter::FromUnixSeconds(1704067200));  // 2024-01-01 00:00:00 UTC
    const GiftRequest ask("A1B2", Item(), false);
    EXPECT_EQ(ask.GetKey(), "request_A1B2_133485408000000000");
    EXPECT_EQ(ask.ItemPath, DemoItem);

    struct Case {
        const char* key;
        bool valid, answer;
        const char* from;
    };
    // The broken keys have an empty sender, a letter in the time, one underscore too many, and a
    // number too large for 64 bits. Such a record gives no sender and does not count as an answer,
    // even though its key starts with "answer_".
    for (const Case& c : {
             Case{"answer_A1B2_133485408000000000", true, true, "A1B2"},
             Case{"request_A1B2_133485408000000000", true, false, "A1B2"},
             Case{"answer__133485408000000000", false, false, ""},
             Case{"answer_A1B2_13348x", false, false, ""},
             Case{"answer_A_B_1", false, false, ""},
             Case{"answer_A1B2_99999999999999999999999", false, false, ""},
         }) {
        const auto r = GiftRequest::Read("ME", c.key, DemoItem);
        EXPECT_EQ(r->IsValid(), c.valid) << c.key;
        EXPECT_EQ(r->IsAnswer, c.answer) << c.key;
        EXPECT_EQ(r->FromID, c.from) << c.key;
        // A broken record must return its original key unchanged; one rebuilt from the parsed
        // parts would not match the stored entry, which could then not be deleted.
        EXPECT_EQ(r->GetKey(), c.key) << "deleted by the key it was read with";
    }
    const auto gift = GiftRequest::Read("ME", "answer_A1B2_133485408000000000", DemoItem);
    EXPECT_EQ(gift->CreationDate, TimeConverter::FromUnixSeconds(1704067200));
    EXPECT_EQ(gift->ToID, "ME");
    // The key is well formed here, but the path leads to no item, and that alone makes the record
    // invalid.
    EXPECT_FALSE(GiftRequest::Read("ME", "answer_A1B2_133485408000000000", "Items.None.Such")->IsValid());
}

TEST_F(RequestsControllerTest, ReadingReturnsValidEntriesAndDeletesTheBrokenOnesOfTheFeatureOnly) {
    // A friend: the gifts controller, which reads too after the login, drops entries of non-friends.
    LogInWith({{"A1B2", ""}});
    // One good entry, one with an unknown item, one without a sender, and one with neither prefix.
    // Only the middle two may be deleted: an unknown key belongs to something else and has to
    // survive.
    WriteOwn({{"answer_A1B2_133485408000000000", DemoItem},
              {"request_A1B2_133485408000000001", "Items.None.Such"},
              {"answer__133485408000000000", DemoItem},
              {"PushID", "token"}});
    std::optional<RequestsController::GiftRequestList> got;
    Requests()->GetRequests([&](bool ok, const auto& list) {
        EXPECT_TRUE(ok);
        got = list;
    });
    Pump([&] { return got.has_value(); });
    // The list arrives without waiting for the deletions, so these are given time to reach the
    // server before its data is read.
    Settle();
    ASSERT_EQ(got->size(), 1u) << DataOf(Backend()->PlayFabID()).dump();
    EXPECT_TRUE((*got)[0]->IsAnswer);
    EXPECT_EQ((*got)[0]->FromID, "A1B2");
    const Json data = DataOf(Backend()->PlayFabID());
    EXPECT_TRUE(data.contains("answer_A1B2_133485408000000000")) << data.dump();
    EXPECT_TRUE(data.contains("PushID")) << "not the feature's";
    EXPECT_FALSE(data.contains("request_A1B2_133485408000000001"));
    EXPECT_FALSE(data.contains("answer__133485408000000000"));

    // Disposing of the controllers ends the login. Nothing is pumped afterwards, so the refusal
    // with an empty list has to come inside the call.
    LogicControllersList::DisposeAll();
    bool failed = false;
    Requests()->GetRequests([&](bool ok, const auto& list) { failed = !ok && list.empty(); });
    EXPECT_TRUE(failed) << "not logged in: at once";
}

TEST_F(RequestsControllerTest, SendingToAListCompletesOnceWithThoseThatTookItUnderOneKey) {
    const std::string me = LogInWith({{"F1", ""}, {"F2", ""}, {"NF", "-"}});
    auto gift = std::make_shared<GiftRequest>(me, Item(), true);
    int calls = 0;
    std::vector<std::string> delivered;
    Requests()->Send({FriendWith("F1"), FriendWith("NF"), FriendWith("F2")}, gift,
                     [&](const auto& request, const RequestsController::FriendList& list) {
                         ++calls;
                         EXPECT_EQ(request, gift);
                         for (const auto& f : list) delivered.push_back(f->ID);
                     });
    Pump([&] { return calls > 0; });
    // Three sends were started for one callback; letting everything finish before counting would
    // reveal a second completion.
    Settle();
    EXPECT_EQ(calls, 1);
    // The deliveries may finish in any order, so the IDs are sorted before they are compared.
    std::sort(delivered.begin(), delivered.end());
    EXPECT_EQ(delivered, (std::vector<std::string>{"F1", "F2"})) << "a non-friend is refused by the server";
    // Both receivers hold the gift under the same key, since the key names the sender and the time
    // but not the receiver.
    for (const char* id : {"F1", "F2"}) EXPECT_EQ(DataOf(id)[gift->GetKey()]["Value"], DemoItem) << id;
    EXPECT_TRUE(gift->ToID.empty()) << "the caller's record is not changed";

    calls = 0;
    // The counter only rises if the callback receives an empty list, so the 1 below proves both
    // the call and its content.
    Requests()->Send(RequestsController::FriendList{}, gift,
                     [&](const auto&, const RequestsController::FriendList& list) { calls += list.empty(); });
    EXPECT_EQ(calls, 1) << "an empty list: at once";
}

TEST_F(RequestsControllerTest, RemovingFromAFriendGoesInBatchesOfTenASecondApartAndReportsAFailedBatch) {
    const std::string me = LogInWith({{"F1", ""}});
    std::vector<std::string> keys;
    for (int i = 0; i < 25; ++i) keys.push_back("request_" + me + "_" + std::to_string(1000 + i));
    std::optional<bool> result;
    // Filled from the pump's condition, which notes the time whenever another removal script has
    // appeared. A time is thus taken at the next poll and not at the sending itself, so the gaps
    // are checked against 0.95 to 1.5 seconds and not exactly one.
    std::vector<float> sentAt;
    Requests()->RemoveRequests("F1", keys, [&](bool ok) { result = ok; });
    Pump(
        [&] {
            while (sentAt.size() < Scripts("RemoveRequests").size()) sentAt.push_back(engine::Time::time());
            return result.has_value();
        },
        0.05f);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    const auto sent = Scripts("RemoveRequests");
    ASSERT_EQ(sent.size(), 3u);
    std::vector<std::size_t> sizes;
    for (const auto& s : sent) sizes.push_back(s["FunctionParameter"]["Keys"].size());
    // 25 keys make two full batches and a remainder of 5; the callback still comes once, after the
    // last batch.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5}));
    ASSERT_EQ(sentAt.size(), 3u);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(sentAt[i] - sentAt[i - 1], 0.95f) << i;
        EXPECT_LE(sentAt[i] - sentAt[i - 1], 1.5f) << i;
    }

    server->SetHooks([](auto& h) { h.scriptErrors.insert("RemoveRequests"); });
    // Without the reset the earlier result would satisfy the wait at once, and the failing call
    // would not be tested.
    result.reset();
    Requests()->RemoveRequests("F1", {keys[0]}, [&](bool ok) { result = ok; });
    Pump([&] { return result.has_value(); });
    EXPECT_FALSE(*result) << "a failed batch is reported";
}

TEST_F(RequestsControllerTest, TheGiftPayloadReadsPathAndFlag) {
    QuillmereGiftRequestData data(Item());
    data.IsAnswer = true;
    EXPECT_EQ(data.ToString(), DemoItem + ";True");
    EXPECT_TRUE(data.IsValid());
    // The copy keeps the type but not the flag: cloning an answer gives a payload that is not
    // marked as one.
    EXPECT_FALSE(dynamic_cast<QuillmereGiftRequestData&>(*data.Clone()).IsAnswer);
    struct Case {
        std::string text;
        bool ok, answer;
        std::string path;
    };
    // Blanks around the flag and its case do not matter, and "X" is accepted although it names no
    // item here, so reading checks the form only. A missing or unknown flag fails and leaves the
    // path empty, even though the object was built with an item.
    for (const Case& c : {Case{DemoItem + "; true ", true, true, DemoItem}, Case{"X;False", true, false, "X"},
                          Case{DemoItem, false, false, ""}, Case{"X;maybe", false, false, ""}}) {
        QuillmereGiftRequestData read(Item());
        EXPECT_EQ(read.InitFromData(c.text), c.ok) << c.text;
        EXPECT_EQ(read.IsAnswer, c.answer) << c.text;
        EXPECT_EQ(read.ItemPath(), c.path) << c.text;
    }
}

}  // namespace
