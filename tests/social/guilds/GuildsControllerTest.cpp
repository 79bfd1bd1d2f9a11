// The guilds controller against the local game server: the current guild, leadership, events after their
// callbacks, invitation batches, the answers it refuses, and the saved messages with their unseen flag.
#include <gtest/gtest.h>

#include "goals/tournaments/QuestSetController.h"
#include "online/friends/FriendsFixture.h"
#include "platform/engine/scenes/Time.h"
#include "player/PlayerInfoModel.h"
#include "social/guilds/GuildsController.h"

namespace {

using Json = engine::services::GameServer::Json;

// Drives GuildsController against the local game server and checks what callers, listeners, the
// server and the save see. A test calls the controller, Settle lets the answers arrive, and the
// shared events list then shows in which order callbacks and the change signal ran. Hooks replace
// the server's answers with errors or raw text where a test needs a bad reply. Setup ends by
// clearing the recorded requests, so later counts hold only what the test itself sent. The last
// fixture checks a guild's age in days under a clock set by hand.
class GuildsControllerTest : public friendstest::FriendsFixture {
protected:
    // The id is read after the login has settled. Subscribing after that keeps anything raised by
    // the login out of events.
    GuildsControllerTest() {
        EXPECT_TRUE(LogIn());
        Settle();
        me = Backend()->PlayFabID();
        guilds = GuildsController::Instance();
        changed = guilds->OnGuildInfoChanged.Add([this] { events.push_back("changed"); });
        server->ClearRequests();
    }
    // MessageKinds is static, so a kind registered by one test would otherwise still be known in
    // the next.
    ~GuildsControllerTest() override { GuildsController::MessageKinds.clear(); }

    // Another player and, unless `guild` is empty, a guild they found.
    void SeedOther(const std::string& id, const std::string& guild = "", Json settings = nullptr) {
        Json seed{{"players", Json::array({{{"PlayFabId", id}, {"DisplayName", "Name of " + id}}})}};
        if (!guild.empty()) seed["guilds"] = Json::array({{{"GroupName", guild}, {"Members", Json::array({id})}}});
        // A null settings value is left out of the seed altogether, so only tests that pass
        // settings send any.
        if (!settings.is_null()) seed["guildSettings"] = settings;
        server->Seed(seed);
    }
    // Filters the recorded ExecuteFunction bodies by function name, so a test can count the calls
    // and read their parameters.
    std::vector<Json> Functions(const std::string& name) {
        std::vector<Json> out;
        for (const auto& b : Bodies("ExecuteFunction"))
            if (b.value("FunctionName", "") == name) out.push_back(b);
        return out;
    }
    // An entity-script answer of the server's envelope with this result.
    void AnswerScriptWith(const Json& result) {
        const Json body{{"code", 200}, {"status", "OK"}, {"data", {{"FunctionName", "x"}, {"FunctionResult", result}}}};
        // The answer is keyed to entity scripts, the route that the guild list and tournament
        // place take. GetMyGuild goes through ExecuteFunction and needs its own raw answer.
        server->SetHooks([&](auto& h) { h.rawAnswers["ExecuteEntityCloudScript"] = body.dump(); });
    }
    // A message with nothing but a date, which is all the ordering tests look at.
    std::shared_ptr<GuildMessage> Dated(std::int64_t ms) {
        auto m = std::make_shared<GuildMessage>();
        m->SetDateMs(ms);
        return m;
    }
    // The saved player model, read to show that the unseen flag reaches it and not just the
    // controller.
    std::shared_ptr<PlayerInfoModel> Profile() {
        return CurrentGameState::Instance()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
    }
    // Returns the failure text, or "none" if the failure callback did not run. Settle has to come
    // before the return because the callbacks write to the local failure by reference.
    std::string Create(const std::string& name) {
        std::string failure = "none";
        guilds->CreateGuild(
            name, "{}", [&](auto) { events.push_back("created"); }, [&](const std::string& why) { failure = why; });
        Settle();
        return failure;
    }

    // Counts error entries since the log was last cleared; each comparison adds 0 or 1.
    int Errors() const {
        int n = 0;
        for (const auto& e : log_.Entries()) n += e.type == engine::LogType::Error;
        return n;
    }

    std::string me;
    GuildsController* guilds = nullptr;
    // Callbacks and the change signal write into this one list, so its order is the order in which
    // they ran.
    std::vector<std::string> events;
    engine::Connection changed{};
};

// pt and ja are real language codes and still give English, so the fallback is not just for
// malformed input.
TEST(GuildsLanguageTest, LanguageCodesMapToEnglishNamesAndUnknownOnesToEnglish) {
    for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{{"zh", "Chinese"},
                                                                                     {"en", "English"},
                                                                                     {"de", "German"},
                                                                                     {"pt", "English"},
                                                                                     {"ja", "English"},
                                                                                     {"", "English"}})
        EXPECT_EQ(GuildsController::LanguageName(code), name) << code;
}

TEST_F(GuildsControllerTest, WithoutAGuildTheNamesAreEmptyAndAnEmptyAnswerDropsAStaleGuild) {
    EXPECT_EQ(guilds->CurrentGuildName(), "");
    EXPECT_EQ(guilds->CurrentGuildID(), "");
    // The stale guild and the leader flag are set by hand, so the empty answer has to clear both.
    guilds->CurrentGuildData = std::make_shared<GuildData>();
    guilds->CurrentGuildData->GroupName = "Stale";
    guilds->IsLeader = true;
    // Starting from "none" tells an empty guild name apart from a callback that never ran.
    std::string got = "none";
    guilds->GetMyGuild([&](const std::string& name) { got = name; }, [&](const std::string& e) { got = "error " + e; });
    Settle();
    EXPECT_EQ(got, "");
    EXPECT_EQ(guilds->CurrentGuildData, nullptr);
    EXPECT_FALSE(guilds->IsLeader);
    EXPECT_TRUE(events.empty()) << "a fetch raises nothing";
}

TEST_F(GuildsControllerTest, AFailedFetchIsAnErrorAndKeepsTheGuild) {
    ASSERT_EQ(Create("Keepers"), "none");
    // The error is set up after Create has settled, so there is a guild to keep when the fetch
    // fails.
    server->SetHooks([](auto& h) { h.scriptErrors.insert("GetMyGuildAzure"); });
    std::string got = "none";
    guilds->GetMyGuild([&](const std::string& name) { got = "guild " + name; },
                       [&](const std::string& e) { got = "error"; });
    Settle();
    EXPECT_EQ(got, "error");
    EXPECT_EQ(guilds->CurrentGuildName(), "Keepers");
}

TEST_F(GuildsControllerTest, GetOrJoinWithoutAGuildZeroesAndSendsThePointsAndStillCountsAsInited) {
    std::string got = "none";
    guilds->GetOrJoinGuild([&](const std::string& name) { got = name; }, nullptr);
    Settle();
    EXPECT_EQ(got, "");
    EXPECT_TRUE(guilds->Inited);
    // Unlike GetMyGuild, this call raises the change signal, even when no guild was found.
    EXPECT_EQ(events, std::vector<std::string>{"changed"});
    EXPECT_EQ(QuestSetController::Instance()->Points(), 0);
    // One rating update with the value 0 must go out, matching the points zeroed locally.
    const auto sent = Functions("UpdateGuildRatingAzure");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["FunctionParameter"], 0);
    // The function's parameter is the language name. at(0) throws when no such request was sent,
    // which also fails the test.
    EXPECT_EQ(Functions("GetOrJoinMyGuildAzure").at(0)["FunctionParameter"], GuildsController::GetLanguage());
}

TEST_F(GuildsControllerTest, CreateJoinAndLeaveRaiseAfterTheirCallbackAndEditRaisesNothing) {
    ASSERT_EQ(Create("Founders"), "none");
    // The caller's callback runs before the signal, so listeners act after the caller has handled
    // the new guild.
    EXPECT_EQ((std::vector<std::string>{"created", "changed"}), events);
    EXPECT_EQ(guilds->CurrentGuildName(), "Founders");
    EXPECT_FALSE(guilds->CurrentGuildID().empty());
    events.clear();

    guilds->EditGuild(
        "Founders Two", "{\"Background\": 2}", [&](auto g) { events.push_back("edited " + g->Emblem); }, nullptr);
    Settle();
    // No "changed" follows an edit. Code that shows the name or emblem has to take the new values
    // from this callback.
    EXPECT_EQ(events, std::vector<std::string>{"edited {\"Background\": 2}"});
    EXPECT_EQ(guilds->CurrentGuildName(), "Founders Two");
    events.clear();

    guilds->LeaveGuild([&] { events.push_back("left"); }, nullptr);
    Settle();
    EXPECT_EQ((std::vector<std::string>{"left", "changed"}), events);
    EXPECT_EQ(guilds->CurrentGuildData, nullptr);
    // The server removes a guild once nobody is left in it.
    EXPECT_TRUE(server->State()["guilds"].empty()) << "its last member left";
    events.clear();

    SeedOther("P2", "Lanterns");
    guilds->JoinGuild(
        "Lanterns", [&](auto g) { events.push_back("joined " + g->GroupName); }, nullptr);
    Settle();
    EXPECT_EQ((std::vector<std::string>{"joined Lanterns", "changed"}), events);
}

TEST_F(GuildsControllerTest, ThePlayerLeadsExactlyWhenFirstOfTheMembers) {
    ASSERT_EQ(Create("Mine"), "none");
    // The flag is checked after a fresh fetch, here and after the join below. Both callbacks may
    // be null.
    guilds->GetMyGuild(nullptr, nullptr);
    Settle();
    EXPECT_TRUE(guilds->IsLeader);

    SeedOther("P2", "Theirs");
    // The player is still in "Mine" at this point, so joining also moves them out of their own
    // guild.
    guilds->JoinGuild("Theirs", nullptr, nullptr);
    Settle();
    guilds->GetMyGuild(nullptr, nullptr);
    Settle();
    ASSERT_EQ(guilds->CurrentGuildName(), "Theirs");
    // P2 founded the guild and stays at index 0. The player is the second member and so does not
    // lead.
    ASSERT_EQ(guilds->CurrentGuildData->Members.size(), 2u);
    EXPECT_EQ(guilds->CurrentGuildData->Members[0].Id, "P2");
    EXPECT_FALSE(guilds->IsLeader);
}

TEST_F(GuildsControllerTest, ARefusedJoinAnswersNullAndChangesNothing) {
    // P2 already fills the single place, so the join below has to be refused.
    SeedOther("P2", "Full", Json{{"MemberLimit", 1}});
    ASSERT_EQ(Create("Before"), "none");
    events.clear();
    bool answered = false;
    // Starts as a real object, so a null afterwards can only have come from the callback.
    std::shared_ptr<GuildData> got = std::make_shared<GuildData>();
    guilds->JoinGuild(
        "Full", [&](auto g) { answered = true, got = g; }, nullptr);
    Settle();
    // A refusal arrives through the success callback with a null guild, so callers must test the
    // pointer before using it.
    EXPECT_TRUE(answered);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(guilds->CurrentGuildName(), "Before");
    EXPECT_TRUE(events.empty());
}

TEST_F(GuildsControllerTest, FriendsAreInvitedInBatchesOfTenEachAfterThePreviousSucceeded) {
    ASSERT_EQ(Create("Hosts"), "none");
    std::vector<std::shared_ptr<FriendRecord>> all;
    Json players = Json::array();
    // Makes friends F0 to F24, all known to the server, so no batch taken from this list is
    // refused for an unknown player.
    for (int i = 0; i < 25; ++i) {
        auto f = std::make_shared<FriendRecord>();
        f->ID = "F" + std::to_string(i);
        all.push_back(f);
        players.push_back({{"PlayFabId", f->ID}, {"DisplayName", "Friend " + f->ID}});
    }
    server->Seed({{"players", players}});
    struct Case {
        std::size_t friends;
        std::vector<std::size_t> batches;
    };
    // Batches are filled to ten and the rest goes last: 11 friends give 10 and 1, and 25 give 10,
    // 10 and 5. An empty list sends no request.
    for (const Case& c : {Case{0, {}}, Case{10, {10}}, Case{11, {10, 1}}, Case{25, {10, 10, 5}}}) {
        server->ClearRequests();
        int successes = 0, failures = 0;
        guilds->InviteFriendsToGuild(
            {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.friends)}, [&] { ++successes; },
            [&] { ++failures; });
        // Checked before Settle, because an empty list must succeed inside the call itself.
        if (c.friends == 0) {
            EXPECT_EQ(successes, 1) << "at once";
        }
        Settle();
        std::vector<std::size_t> sizes;
        for (const auto& b : Functions("InviteFriendsToGuildAzure")) {
            sizes.push_back(b["FunctionParameter"]["FriendIDs"].size());
            EXPECT_EQ(b["FunctionParameter"]["GuildName"], "Hosts");
        }
        EXPECT_EQ(sizes, c.batches) << c.friends;
        // Success is reported once, after the last batch, and not once per batch.
        EXPECT_EQ(successes, 1) << c.friends;
        EXPECT_EQ(failures, 0) << c.friends;
    }
    // F24 is invited only in the case of 25, so exactly one message is expected.
    EXPECT_EQ(server->State()["guildMessages"]["F24"].size(), 1u) << "the invitation waits for the friend";

    // A second batch the server refuses (a player it does not know) ends the invitation once.
    server->ClearRequests();
    auto stranger = std::make_shared<FriendRecord>();
    stranger->ID = "Nobody";
    // The list is F0 to F9, then Nobody, then F10 to F14. Those 16 entries make a first batch of
    // ten known friends and a second of six that starts with the stranger.
    std::vector<std::shared_ptr<FriendRecord>> some(all.begin(), all.begin() + 10);
    some.push_back(stranger);
    some.insert(some.end(), all.begin() + 10, all.begin() + 15);
    int successes = 0, failures = 0;
    guilds->InviteFriendsToGuild(
        some, [&] { ++successes; }, [&] { ++failures; });
    Settle();
    EXPECT_EQ(Functions("InviteFriendsToGuildAzure").size(), 2u);
    // The first ten went through before the refusal, yet the caller hears only the failure. A
    // failure therefore does not mean that nobody was invited.
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(GuildsControllerTest, GuildAnswersThatAreNoGuildEndInTheErrorCallbackAndKeepTheGuild) {
    ASSERT_EQ(Create("Steady"), "none");
    struct Case {
        const char* name;
        Json result;
    };
    for (const Case& c :
         {Case{"a text", "guild"}, Case{"an array", Json::array({1})},
          Case{"no members", {{"GroupName", "Empty"}, {"Members", Json::array()}}},
          Case{"a mistyped date", {{"GroupName", "D"}, {"Created", "yesterday"}}},
          Case{"a mistyped rating", {{"GroupName", "R"}, {"Rating", "high"}, {"Members", {{{"Id", "x"}}}}}}}) {
        // The envelope itself reports success and only the result inside it is wrong, so the error
        // has to come from reading the result.
        const Json body{{"code", 200},
                        {"status", "OK"},
                        {"data", {{"FunctionName", "GetMyGuildAzure"}, {"FunctionResult", c.result}}}};
        server->SetHooks([&](auto& h) { h.rawAnswers["ExecuteFunction"] = body.dump(); });
        // Cleared for each case, so that Errors() below counts exactly one logged error per bad
        // answer.
        log_.Clear();
        std::string got = "none";
        guilds->GetMyGuild([&](const std::string& n) { got = "guild " + n; },
                           [&](const std::string&) { got = "error"; });
        Settle();
        EXPECT_EQ(got, "error") << c.name;
        EXPECT_EQ(guilds->CurrentGuildName(), "Steady") << c.name;
        EXPECT_EQ(Errors(), 1) << c.name;
    }
}

TEST_F(GuildsControllerTest, ListsMustBeTextAndPlacesMustBeNumbers) {
    // The list is expected as JSON text inside a string. A plain array is refused even though it
    // is valid JSON.
    AnswerScriptWith(Json::array());
    std::string error;
    bool received = false;
    guilds->GetGuildsList(
        0, [&](const auto&) { received = true; }, [&](const std::string& e) { error = e; });
    Settle();
    EXPECT_FALSE(received);
    EXPECT_NE(error.find("no JSON text"), std::string::npos) << error;

    struct Case {
        Json answer;
        int place;  // -100: onFail
    };
    // A place may come as a number or as text that is a number throughout, so "3x" fails and is
    // not read as 3. The answer -1 is passed on as a place and does not count as a failure.
    for (const Case& c : {Case{"3", 3}, Case{3, 3}, Case{"x", -100}, Case{"3x", -100}, Case{"-1", -1}}) {
        AnswerScriptWith(c.answer);
        // -200 would remain if neither callback ran, which sets that apart from onFail's -100.
        int got = -200;
        guilds->GetMyPlaceInLastTournament([&](int p) { got = p; }, [&] { got = -100; });
        Settle();
        EXPECT_EQ(got, c.place) << c.answer.dump();
    }
}

TEST_F(GuildsControllerTest, TheServersListsPageThroughGuildsByRating) {
    Json players = Json::array(), list = Json::array();
    for (int i = 0; i < 25; ++i) {
        const std::string id = "R" + std::to_string(i);
        players.push_back({{"PlayFabId", id}, {"DisplayName", id}});
        // Guild i has one member with i * 10 points, so its rating is i * 10 and Guild 24 leads
        // with 240.
        list.push_back({{"GroupName", "Guild " + std::to_string(i)}, {"Members", {{{"Id", id}, {"Points", i * 10}}}}});
    }
    // With ten to a page, the 25 guilds fill pages of 10, 10 and 5 at starts 0, 10 and 20.
    server->Seed({{"players", players}, {"guilds", list}, {"guildSettings", {{"PageSize", 10}}}});
    // The three requests may be answered in any order: each page goes to its own slot.
    std::vector<std::vector<std::shared_ptr<GuildData>>> pages(3);
    int answered = 0;
    for (int start : {0, 10, 20})
        guilds->GetGuildRating(
            start,
            [&, start](const auto& page) {
                pages[static_cast<std::size_t>(start / 10)] = page;
                ++answered;
            },
            nullptr);
    Settle();
    ASSERT_EQ(answered, 3);
    EXPECT_EQ(pages[0].size(), 10u);
    EXPECT_EQ(pages[2].size(), 5u);
    EXPECT_EQ(pages[0][0]->GroupName, "Guild 24");
    EXPECT_EQ(pages[0][0]->Rating, 240);
    // The fifth and last entry of the third page is the guild with the lowest rating, 0.
    EXPECT_EQ(pages[2][4]->GroupName, "Guild 0");
}

TEST_F(GuildsControllerTest, MessagesAreStoredNewestFirstAfterThoseOfTheSameDate) {
    // Added out of order, the dates end up as 9, 7, 5. The next 7 goes behind the first one, at
    // index 2.
    for (std::int64_t d : {5, 9, 7}) guilds->AddMessage(Dated(d), false);
    auto second7 = Dated(7);
    guilds->AddMessage(second7, true);
    std::vector<std::int64_t> dates;
    for (const auto& m : guilds->GuildMessages()) dates.push_back(m->DateMs());
    EXPECT_EQ(dates, (std::vector<std::int64_t>{9, 7, 7, 5}));
    // Compares the pointers, since the dates alone could not tell the two messages of 7 apart.
    EXPECT_EQ(guilds->GuildMessages()[2], second7);
    // Read from the storage directly, past the controller, to show where the list is kept.
    const auto stored = CurrentGameState::Instance()->GenericDataStorage()->GetData<GuildMessageList>("GuildMessages");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->size(), 4u) << "the list lives in the save";
}

TEST_F(GuildsControllerTest, TheUnseenFlagRaisesOnlyOnChangeAndWithoutPopupLeavesIt) {
    std::vector<bool> raised;
    [[maybe_unused]] auto c = guilds->OnMessagesStatusChange.Add([&](bool v) { raised.push_back(v); });
    // With true as the second argument the message is stored but the unseen flag is left as it
    // was.
    guilds->AddMessage(Dated(1), true);
    EXPECT_FALSE(guilds->HasUnseenMessages());
    EXPECT_TRUE(raised.empty());
    guilds->SetHasUnseenMessages(true);
    // Setting the same value again raises nothing, so one entry is expected after two calls.
    guilds->SetHasUnseenMessages(true);
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(Profile()->HasUnseenMessages());
    // Reading the messages marks them as seen. The first call raises false, and the second finds
    // the flag already down.
    guilds->GetMessages();
    guilds->GetMessages();
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(GuildsControllerTest, ReadingTheMessagesKeepsTheTenNewest) {
    // Dates 1 to 12 go in and the ten newest, 12 down to 3, are returned. The messages dated 1 and
    // 2 are dropped.
    for (int d = 1; d <= 12; ++d) guilds->AddMessage(Dated(d), false);
    const auto read = guilds->GetMessages();
    ASSERT_EQ(read.size(), 10u);
    EXPECT_EQ(read.front()->DateMs(), 12);
    EXPECT_EQ(read.back()->DateMs(), 3);
    EXPECT_EQ(guilds->GuildMessages().size(), 10u) << "the two oldest leave the save";
    EXPECT_FALSE(guilds->HasUnseenMessages());
}

TEST_F(GuildsControllerTest, CheckingMessagesStoresTheKnownKindsAndSkipsOthers) {
    // Kinds are looked up by the server's MessageType, and each entry builds a message from its
    // JSON text.
    GuildsController::MessageKinds["InviteGuildMessage"] = [](const std::string& json) {
        auto m = engine::serial::FromJson<GuildMessage>(json);
        return std::shared_ptr<GuildMessage>(m);
    };
    ASSERT_EQ(Create("Senders"), "none");
    SeedOther("P2");
    guilds->KickMember(GuildMember{"P2", 0, "", ""}, nullptr, nullptr);  // refused: P2 is no member
    std::vector<std::shared_ptr<FriendRecord>> two{std::make_shared<FriendRecord>()};
    two[0]->ID = me;  // invitations are not sent to oneself
    guilds->InviteFriends(
        two, [] {}, nullptr);
    Settle();
    // Messages for the player as the server keeps them: one known kind, one not yet known.
    server->Seed({{"players", Json::array()}});
    // Only the second entry has a registered kind, so the message dated 8 is stored and the one
    // dated 4 is skipped.
    const Json box = Json::array(
        {{{"MessageType", "KickGuildMessage"}, {"GuildMessageString", "{\"date\": 4}"}},
         {{"MessageType", "InviteGuildMessage"}, {"GuildMessageString", "{\"date\": 8, \"GuildName\": \"X\"}"}}});
    const Json body{
        {"code", 200}, {"status", "OK"}, {"data", {{"FunctionName", "CheckMessagesAzure"}, {"FunctionResult", box}}}};
    server->SetHooks([&](auto& h) { h.rawAnswers["ExecuteFunction"] = body.dump(); });
    // Neither the starting 99 nor the 0 for a null list can be mistaken for the single message
    // expected.
    std::size_t got = 99;
    guilds->CheckMessages([&](const GuildMessageList* l) { got = l ? l->size() : 0; }, nullptr);
    Settle();
    EXPECT_EQ(got, 1u);
    ASSERT_EQ(guilds->GuildMessages().size(), 1u);
    EXPECT_EQ(guilds->GuildMessages()[0]->DateMs(), 8);
    // Messages that arrive through a check put the unseen flag up.
    EXPECT_TRUE(guilds->HasUnseenMessages());
}

TEST_F(GuildsControllerTest, WithoutALoginCheckingMessagesFailsAtOnce) {
    PlayfabController::Instance()->Dispose();
    std::string failure;
    guilds->CheckMessages(nullptr, [&](const std::string& why) { failure = why; });
    // There is no Settle before this: without a login the failure callback runs inside the call.
    EXPECT_EQ(failure, "Not logged");
}

}  // namespace

namespace {

// Needs no server or login, because DaysExist works from the creation date and the app's clock.
class GuildDataTest : public qmtest::AppTest {};

TEST_F(GuildDataTest, DaysExistRoundsToTheNearestWholeDayWithHalvesToEven) {
    const std::int64_t now = 638400000000000;  // milliseconds since year 1
    // The clock is fixed so that each age is exact to the millisecond; with a running clock the
    // half days would not be exact halves.
    static_cast<engine::ManualClock&>(app().clock()).SetUtcNowMs(now);
    constexpr std::int64_t day = 86'400'000;
    struct Case {
        double days;
        const char* shown;
    };
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4.
    // Rounding halves up would give 1 and 3 for the first and third.
    for (const Case& c : {Case{0, "0"}, Case{0.4, "0"}, Case{0.5, "0"}, Case{1.5, "2"}, Case{2.5, "2"}, Case{2.6, "3"},
                          Case{3.5, "4"}, Case{400, "400"}}) {
        GuildData g;
        // For 2.5 days the creation date lies 216,000,000 ms before now.
        g.Created = now - static_cast<std::int64_t>(c.days * day);
        EXPECT_EQ(g.DaysExist(), c.shown) << c.days;
    }
}

}  // namespace
