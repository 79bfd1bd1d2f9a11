/*
 * Drives the backend facade through whole exchanges with the local game server, checking what was
 * sent, what reached the callbacks and what was logged. Tests usually log in, call the facade and
 * then step frames with Pump or Settle, since answers are delivered only while frames run. Settle
 * spends no game time, so tests that wait for a further batch pump with a step of 0.25 s. Server
 * hooks replace answers with error codes or raw text, and calls made before the login show the
 * failures that need no request at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "online/SocialManager.h"
#include "platform/base/Files.h"
#include "player/PlayerHooks.h"

namespace {

using backendtest::BackendFixture;
using Json = engine::services::GameServer::Json;

// Numbering from 100 keeps the keys equally long, so they also sort in numeric order: Numbered(25)
// runs from key100 to key124, with values 0 to 24.
PlayfabController::Entries Numbered(int n) {
    PlayfabController::Entries out;
    for (int i = 0; i < n; ++i) out.emplace_back("key" + std::to_string(100 + i), std::to_string(i));
    return out;
}

// Gives the key names of a write request; at() throws when the request has no Data, which fails
// the test.
std::set<std::string> Keys(const Json& request) {
    std::set<std::string> out;
    for (const auto& [k, v] : request.at("Data").items()) out.insert(k);
    return out;
}

class Facade : public BackendFixture {};

// ---- the login

TEST_F(Facade, LoginMakesTheDeviceAccountReadsProfileAndAccountAndSetsTheIdWithoutAChangeEvent) {
    int changes = 0;
    auto c = PlayfabController::OnPlayFabIDChanged.Add([&](const std::string&) { ++changes; });
    ASSERT_TRUE(LogIn());
    EXPECT_TRUE(Backend()->Logged());
    EXPECT_FALSE(Backend()->PlayFabID().empty());
    EXPECT_EQ(changes, 0) << "the device's own account brings no change event";
    EXPECT_TRUE(log_.Contains("Playfab OnLoginSuccessCallback"));

    const auto login = Bodies("LoginWithAndroidDeviceID");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0]["AndroidDevice"], "Headless");
    EXPECT_EQ(login[0]["AndroidDeviceId"], "headless-device");
    EXPECT_EQ(login[0]["CreateAccount"], true);
    EXPECT_EQ(login[0]["OS"], "Android OS 13 / API-33");
    const auto info = Bodies("GetPlayerCombinedInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0]["PlayFabId"], Backend()->PlayFabID());
    EXPECT_EQ(info[0]["InfoRequestParameters"], (Json{{"GetPlayerProfile", true}, {"GetUserAccountInfo", true}}));
    ASSERT_TRUE(Backend()->AccountInfo().has_value());
    EXPECT_EQ(Backend()->AccountInfo()->PlayFabId, Backend()->PlayFabID());

    // The device id is the account's credential: not in the log, not in the server's file.
    for (const auto& m : log_.Messages()) EXPECT_EQ(m.find("headless-device"), std::string::npos) << m;
    // Flushed first, so that the file read below holds the state this login produced.
    server->Flush();
    EXPECT_EQ(engine::files::ReadAll(dir / "state.json")->find("headless-device"), std::string::npos);

    // The next start is the same account.
    const std::string id = Backend()->PlayFabID();
    // Dropping the facade loses its login, and LogIn then makes a new one against the same server.
    // A single player in the server's state shows that the device id found the existing account
    // instead of creating a second.
    LogicControllersList::DisposeAll();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Backend()->PlayFabID(), id);
    EXPECT_EQ(server->State()["players"].size(), 1u);
    PlayfabController::OnPlayFabIDChanged.Remove(c);
}

TEST_F(Facade, OfflineLoginFailsInTheSameFrameAndTheMonitorLogsInWithinTenSecondsOfTheNetworkComingBack) {
    app().device().internetReachable = false;
    std::vector<bool> results;
    auto c = PlayfabController::OnPlayFabLoggedIn.Add([&](bool ok) { results.push_back(ok); });
    Backend()->Login(true);
    // No frame has been stepped since Login, so the failure was raised inside the call.
    EXPECT_EQ(results, std::vector<bool>{false}) << "at once, ending the start-up's wait";
    for (int i = 0; i < 80; ++i) app().Step(0.25f);  // 20 s offline
    EXPECT_EQ(Count("LoginWithAndroidDeviceID"), 0);

    app().device().internetReachable = true;
    const float back = engine::Time::time();
    // The login is timed when the client sends it: how long it then takes to reach the server is wall time,
    // in which a loaded machine would step more frames.
    auto sent = [&] {
        // The client may not exist yet, hence the null check. A request counts as sent while it is
        // pending in the client, even if the server has not recorded it.
        return Count("LoginWithAndroidDeviceID") > 0 || (Backend()->Client() && Backend()->Client()->Pending() > 0);
    };
    ASSERT_TRUE(Pump(sent, 0.25f));
    // Ten seconds plus one frame of 0.25 s, because time is seen to pass only in whole frames.
    EXPECT_LE(engine::Time::time() - back, 10.25f);
    ASSERT_TRUE(Pump([&] { return Count("LoginWithAndroidDeviceID") > 0; }));
    ASSERT_TRUE(Pump([&] { return results.size() == 2; }));
    // Twenty seconds offline add no further failures: the first false stands alone until the login
    // succeeds.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Backend()->Logged());
    PlayfabController::OnPlayFabLoggedIn.Remove(c);
}

TEST_F(Facade, ARefusedOrEmptyLoginFailsOnceWithTheReportAndIsNotRetried) {
    struct Case {
        const char* name;
        std::function<void(engine::services::GameServer::TestHooks&)> hook;
        const char* logged;
    };
    // The failures come at successive stages: the login is refused, it is accepted without a
    // usable result, or it succeeds and the account info is then refused. The last one too must
    // leave the facade not logged in.
    for (const Case& c : {
             Case{"refused", [](auto& h) { h.failLogin = true; }, "PlayFab login failed:The login was refused"},
             Case{"no result",
                  [](auto& h) { h.rawAnswers["LoginWithAndroidDeviceID"] = R"({"code":200,"status":"OK","data":{}})"; },
                  "PlayFab login failed:LoginResult is null"},
             Case{"info refused", [](auto& h) { h.errorCodes["GetPlayerCombinedInfo"] = 1014; },
                  "PlayFab login failed:"},
         }) {
        LogicControllersList::DisposeAll();
        // Each case's hook changes only its own field, so the fields are put back to their
        // defaults first; otherwise failLogin from the first case could decide the later ones.
        server->SetHooks([](auto& h) { h = {}; });
        server->SetHooks(c.hook);
        server->ClearRequests();
        log_.Clear();
        EXPECT_FALSE(LogIn()) << c.name;
        EXPECT_FALSE(Backend()->Logged()) << c.name;
        EXPECT_TRUE(log_.Contains(c.logged)) << c.name;
        // 60 frames of 0.5 s make 30 s of game time, three times the span within which an offline
        // login is tried again.
        for (int i = 0; i < 60; ++i) app().Step(0.5f);
        EXPECT_EQ(Count("LoginWithAndroidDeviceID"), 1) << c.name << ": no retry";
    }
}

TEST_F(Facade, SettingTheIdRaisesOnlyForAnotherId) {
    std::vector<std::string> raised;
    auto c = PlayfabController::OnPlayFabIDChanged.Add([&](const std::string& id) { raised.push_back(id); });
    Backend()->SetPlayFabID("A");
    log_.Clear();
    // The first SetPlayFabID goes from the empty id to "A"; whether that raises the event is not
    // the point here, so anything it recorded is dropped.
    raised.clear();
    Backend()->SetPlayFabID("A");
    EXPECT_TRUE(raised.empty());
    Backend()->SetPlayFabID("B");
    EXPECT_EQ(raised, std::vector<std::string>{"B"});
    EXPECT_EQ(log_.Count("PlayFabID changed: A->B"), 1);
    PlayfabController::OnPlayFabIDChanged.Remove(c);
}

TEST_F(Facade, DisposalLeavesANewNotLoggedInFacadeWithEmptyEvents) {
    ASSERT_TRUE(LogIn());
    PlayfabController::OnPlayFabLoggedIn.Add([](bool) {});
    PlayfabController::OnGameCenterAccountLinked.Add([](bool) {});
    LogicControllersList::DisposeAll();
    // This check has to come before the next Backend() call, which makes a new facade.
    EXPECT_FALSE(PlayfabController::IsExists());
    EXPECT_EQ(PlayfabController::OnPlayFabLoggedIn.Count(), 0u);
    EXPECT_EQ(PlayfabController::OnGameCenterAccountLinked.Count(), 0u);
    EXPECT_FALSE(Backend()->Logged());
    EXPECT_TRUE(Backend()->PlayFabID().empty());
}

// ---- user data

TEST_F(Facade, UserDataGoesInBatchesOfTenEachASecondAfterThePreviousSuccess) {
    ASSERT_TRUE(LogIn());
    // 25 ends in a part batch, 10 fills one batch exactly and must not be followed by an empty
    // one, and 11 leaves a single entry over.
    for (const int n : {25, 10, 11}) {
        server->ClearRequests();
        int successes = 0, errors = 0;
        Backend()->SetUserData(
            Numbered(n), UserDataPermission::Private, [&](const UpdateUserDataResult&) { ++successes; },
            [&](const PlayFabError*) { ++errors; });
        std::vector<std::size_t> sizes;
        std::multiset<std::string> seen;
        // Rounds up: 25 gives 34 / 10 = 3, 10 gives 19 / 10 = 1 and 11 gives 20 / 10 = 2.
        const std::size_t batches = static_cast<std::size_t>((n + 9) / 10);
        while (sizes.size() < batches) {
            // Waits for one request more than has been looked at, so back() below is the batch
            // that has just arrived.
            ASSERT_TRUE(Pump([&] { return Count("UpdateUserData") > static_cast<int>(sizes.size()); }, 0.25f)) << n;
            const auto body = Bodies("UpdateUserData").back();
            sizes.push_back(body["Data"].size());
            for (const auto& k : Keys(body)) seen.insert(k);
            EXPECT_EQ(body["Permission"], "Private");
            // No batch follows the last one, so there is no pause to check; its answer is
            // delivered by the Settle after the loop.
            if (sizes.size() == batches) break;
            // The answer arrives; the next batch waits a second of game time after it.
            Settle();
            const int sent = Count("UpdateUserData");
            // Three frames of 0.25 s make 0.75 s, still short of the second. The Settle calls
            // around them step frames of zero length and so add nothing.
            for (int i = 0; i < 3; ++i) app().Step(0.25f);
            Settle();
            EXPECT_EQ(Count("UpdateUserData"), sent) << n << ": not before a second has passed";
        }
        Settle();
        // Success is reported once for the whole call, after the last batch, not once per batch.
        EXPECT_EQ(successes, 1) << n;
        EXPECT_EQ(errors, 0) << n;
        // The multiset counts repeats and the set below does not, so both sizes are needed: a key
        // sent twice in place of a lost one would give 25 here but 24 there.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << "every entry once";
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), static_cast<std::size_t>(n));
        const std::vector<std::size_t> expected = n == 25   ? std::vector<std::size_t>{10, 10, 5}
                                                  : n == 10 ? std::vector<std::size_t>{10}
                                                            : std::vector<std::size_t>{10, 1};
        EXPECT_EQ(sizes, expected) << n;
    }
}

TEST_F(Facade, ThePlayerCardGoesAsTenKeysThenTheLastThree) {
    ASSERT_TRUE(LogIn());
    const PlayfabController::Entries card = {{"Level", "3"},
                                             {"LifeTime", "2"},
                                             {"Retention", "1.0000"},
                                             {"QuestsDoneMean", "0.5000"},
                                             {"MeanPurchase", "0.0000"},
                                             {"AverageSessionLength", "3.2500"},
                                             {"MeanSessionsPerDay", "1.0000"},
                                             {"RewardedVideo", "0"},
                                             {"InterstitialAds", "0"},
                                             {"Revenue", "0.0000"},
                                             {"FBLogin", "False"},
                                             {"Crystals", "25"},
                                             {"Coins", "500"}};
    bool done = false;
    Backend()->SetUserData(
        card, UserDataPermission::Private, [&](const UpdateUserDataResult&) { done = true; }, nullptr);
    // Two batches are needed, so game time has to pass; with frames of zero length the second
    // would not be sent.
    ASSERT_TRUE(Pump([&] { return done; }, 0.25f));
    const auto bodies = Bodies("UpdateUserData");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["Data"].size(), 10u);
    // The batches follow the order of the entries as given. Sorted by name, the last three would
    // have been Retention, Revenue and RewardedVideo.
    EXPECT_EQ(Keys(bodies[1]), (std::set<std::string>{"FBLogin", "Crystals", "Coins"}));
    const auto stored = server->State()["players"][Backend()->PlayFabID()]["Data"];
    EXPECT_EQ(stored["Coins"]["Value"], "500");
    EXPECT_EQ(stored["Coins"]["Permission"], "Private");
}

TEST_F(Facade, AFailingBatchEndsTheQueueWithOneErrorAndEmptyOrUnloggedCallsSendNothing) {
    ASSERT_TRUE(LogIn());
    int successes = 0;
    std::vector<int> codes;
    Backend()->SetUserData(
        Numbered(25), UserDataPermission::Private, [&](const UpdateUserDataResult&) { ++successes; },
        [&](const PlayFabError* e) { codes.push_back(e ? e->code : -1); });
    // The first batch goes out without any game time passing, so frames of zero length are enough.
    ASSERT_TRUE(Pump([&] { return Count("UpdateUserData") == 1; }));
    Settle();
    // Set after the first batch has succeeded and before the pause is over, so it is the second
    // batch that fails.
    server->SetHooks([](auto& h) { h.errorCodes["UpdateUserData"] = 1238; });
    ASSERT_TRUE(Pump([&] { return !codes.empty(); }, 0.25f));
    // 20 frames make 5 s, ample time for a third batch if the queue were still alive.
    for (int i = 0; i < 20; ++i) app().Step(0.25f);
    Settle();
    EXPECT_EQ(codes, std::vector<int>{1238});
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Count("UpdateUserData"), 2) << "batch 3 is never sent";

    server->ClearRequests();
    std::vector<const PlayFabError*> errors;
    // With no keys there is nothing to send, and the error callback runs inside the call with a
    // null error. Handlers therefore have to check the pointer before reading a code from it.
    Backend()->RemoveUserData({}, nullptr, [&](const PlayFabError* e) { errors.push_back(e); });
    EXPECT_EQ(errors, std::vector<const PlayFabError*>{nullptr});
    // The next Backend() call makes a facade that is not logged in, and its write fails in the
    // same way: at once and with null.
    LogicControllersList::DisposeAll();
    Backend()->SetUserData(Numbered(3), UserDataPermission::Private, nullptr,
                           [&](const PlayFabError* e) { errors.push_back(e); });
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors.back(), nullptr);
    Settle();
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(Facade, RemovalTakesTheKeysAwayInBatches) {
    ASSERT_TRUE(LogIn());
    bool written = false, removed = false;
    Backend()->SetUserData(
        Numbered(12), UserDataPermission::Public, [&](const auto&) { written = true; }, nullptr);
    ASSERT_TRUE(Pump([&] { return written; }, 0.25f));
    std::vector<std::string> keys;
    for (const auto& [k, v] : Numbered(11)) keys.push_back(k);
    // The 12 entries were written through the same operation, so those requests are cleared before
    // the removals are counted.
    server->ClearRequests();
    Backend()->RemoveUserData(
        keys, [&](const auto&) { removed = true; }, nullptr);
    ASSERT_TRUE(Pump([&] { return removed; }, 0.25f));
    const auto bodies = Bodies("UpdateUserData");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["KeysToRemove"].size(), 10u);
    EXPECT_FALSE(bodies[0].contains("Permission"));
    // Twelve keys were written, key100 to key111, and eleven removed, key100 to key110, in batches
    // of ten and one. Only key111 is left.
    EXPECT_EQ(server->State()["players"][Backend()->PlayFabID()]["Data"].size(), 1u);
}

// ---- other players

TEST_F(Facade, PushIdsOfThreePlayersOneWithoutComeInOneCompletion) {
    server->Seed(Json::parse(*engine::files::ReadAll(qmtest::FixturePath("backend/seed.json"))));
    server->Seed({{"players", {{{"PlayFabId", "C3"}, {"DisplayName", "Cora"}}}}});
    std::vector<std::map<std::string, std::string>> answers;
    const auto collect = [&](const std::map<std::string, std::string>& m) { answers.push_back(m); };

    Backend()->GetUsersPushID({"5EED0000000000A1", "C3"}, collect);
    // The completion still runs once, with an empty map, so a caller need not treat the failed
    // reads specially.
    ASSERT_EQ(answers.size(), 1u) << "not logged in: every read fails at once";
    EXPECT_TRUE(answers[0].empty());

    ASSERT_TRUE(LogIn());
    Settle();  // the gifts cache reads the player's own data after the login
    // A baseline, because the same operation also serves the player's own data; the check at the
    // end subtracts it.
    const int ownReads = Count("GetUserData");
    answers.clear();
    Backend()->GetUsersPushID({}, collect);
    ASSERT_EQ(answers.size(), 1u) << "an empty list completes at once";
    EXPECT_TRUE(answers[0].empty());

    answers.clear();
    Backend()->GetUsersPushID({"5EED0000000000A1", "C3", "5EED0000000000B2"}, collect);
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    // Lets a second completion show itself, should there be one, before the answers are counted.
    Settle();
    ASSERT_EQ(answers.size(), 1u);
    // C3 has no push id and is simply absent from the map, instead of appearing with an empty
    // value.
    EXPECT_EQ(answers[0], (std::map<std::string, std::string>{{"5EED0000000000A1", "push-ada-0001"},
                                                              {"5EED0000000000B2", "push-bram-0002"}}));
    EXPECT_EQ(Count("GetUserData") - ownReads, 3);
}

TEST_F(Facade, TheServerActsForTheSessionsPlayerOnlyAndKeepsPrivateDataPrivate) {
    server->Seed({{"players",
                   {{{"PlayFabId", "OTHER"},
                     {"Data",
                      {{"PushID", {{"Value", "p"}, {"Permission", "Public"}}},
                       {"Coins", {{"Value", "9"}, {"Permission", "Private"}}}}}}}}});
    ASSERT_TRUE(LogIn());
    std::map<std::string, UserDataRecord> seen;
    // The empty key list asks for everything the caller may see. Of OTHER's two entries only the
    // public PushID comes back; Coins is left out without an error.
    Backend()->GetUserData(
        "OTHER", {}, [&](const std::string&, const GetUserDataResult& r) { seen = r.Data; }, nullptr);
    Settle();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.count("PushID"));

    // Another player's id where only the caller's may stand.
    int code = 0;
    // The id is written straight into the login object while the session still belongs to the
    // player who logged in. The request then names someone else, and the server answers with 1012.
    Backend()->GetPlayfabLogin()->playFabID = "OTHER";
    Backend()->GetPlayfabLogin()->GetPlayerInfo(nullptr, [&](const PlayFabError* e) { code = e ? e->code : -1; });
    Settle();
    EXPECT_EQ(code, 1012);
}

// ---- statistics, time, device link

TEST_F(Facade, StatisticsGoThroughUpdateLeaderboardWithThePlayStreamFlag) {
    Backend()->SetUserStatistic({{"Level", 3}});
    Settle();
    EXPECT_TRUE(server->Requests().empty()) << "not logged in: nothing";
    ASSERT_TRUE(LogIn());
    Backend()->SetUserStatistic({{"Level", 3}, {"Coins", 70}});
    Settle();
    const auto calls = Bodies("ExecuteCloudScript");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["FunctionName"], "UpdateLeaderboard");
    EXPECT_EQ(calls[0]["GeneratePlayStreamEvent"], true);
    EXPECT_EQ(calls[0]["FunctionParameter"],
              Json::parse(R"([{"StatisticName":"Level","Value":3},{"StatisticName":"Coins","Value":70}])"));
    // Shows that the script ran for the caller and stored the value, beyond the request merely
    // having arrived.
    EXPECT_EQ(server->State()["players"][Backend()->PlayFabID()]["Statistics"]["Coins"], 70);

    // Here the request is answered but the script itself fails. The call takes no callback, so the
    // log line is the only sign of it.
    server->SetHooks([](auto& h) { h.scriptErrors.insert("UpdateLeaderboard"); });
    Backend()->SetUserStatistic({{"Level", 4}});
    Settle();
    EXPECT_TRUE(log_.Contains("UpdateLeaderboard failed:"));
}

TEST_F(Facade, TimeAnswersTheServerClockOrFailsWhenNotLoggedIn) {
    int fails = 0;
    std::int64_t when = 0;
    // Runs before the login: the failure callback is called inside the call, and fails stays at 1
    // through the successful read below.
    Backend()->GetTime([&](std::int64_t t) { when = t; }, [&] { ++fails; });
    EXPECT_EQ(fails, 1) << "a caller never waits for ever";
    ASSERT_TRUE(LogIn());
    Backend()->GetTime([&](std::int64_t t) { when = t; }, [&] { ++fails; });
    Settle();
    EXPECT_EQ(fails, 1);
    // The value is in seconds since the Unix epoch. Server and test share one machine clock, so a
    // minute is a generous margin.
    EXPECT_NEAR(static_cast<double>(when), static_cast<double>(std::time(nullptr)), 60.0);
}

TEST_F(Facade, LinkingTheDeviceCountsAlreadyClaimedAsDoneAndLogsOtherErrors) {
    ASSERT_TRUE(LogIn());
    // 0 stands for no injected error. 1118 still runs the completion, while 1014 only leaves a log
    // line, so a caller that waits on this completion hears nothing.
    for (const auto& [code, completes] : std::vector<std::pair<int, bool>>{{0, true}, {1118, true}, {1014, false}}) {
        // The init-capture makes an ordinary copy of `code`, since C++ before C++20 does not let a
        // lambda capture a structured binding directly.
        server->SetHooks([code = code](auto& h) {
            h.errorCodes.clear();
            if (code) h.errorCodes["LinkAndroidDeviceID"] = code;
        });
        log_.Clear();
        bool done = false;
        Backend()->GetPlayfabLogin()->LinkDeviceID([&] { done = true; });
        Settle();
        EXPECT_EQ(done, completes) << code;
        EXPECT_EQ(log_.Contains("Failed to link Device:"), !completes) << code;
    }
}

// ---- answers the game cannot read

TEST_F(Facade, UnreadableAnswersEndInTheErrorCallbackWithOneLogLineNamingTheOperation) {
    ASSERT_TRUE(LogIn());
    Settle();  // the gifts cache's own read after the login
    // The answers go wrong at different depths: some are not the expected JSON object at all, one
    // has no data, and the last two carry a Data, or a record inside it, of the wrong shape.
    for (const char* answer : {"not json at all", "", "[1,2]", R"({"code":200,"status":"OK"})",
                               R"({"code":200,"status":"OK","data":{"Data":5}})",
                               R"({"code":200,"status":"OK","data":{"Data":{"PushID":{"NoValue":1}}}})"}) {
        server->SetHooks([answer](auto& h) { h.rawAnswers["GetUserData"] = answer; });
        log_.Clear();
        int successes = 0, errors = 0;
        Backend()->GetUserData(
            Backend()->PlayFabID(), {"PushID"}, [&](const auto&, const auto&) { ++successes; },
            [&](const PlayFabError* e) { errors += e != nullptr; });
        Settle();
        EXPECT_EQ(successes, 0) << answer;
        // Only non-null errors are counted, so an unreadable answer has to bring an error object,
        // unlike a call made before the login.
        EXPECT_EQ(errors, 1) << answer;
        EXPECT_EQ(log_.Count("Backend GetUserData:"), 1) << answer;
    }
}

// ---- the social manager's inert behaviour

TEST(SocialManagerInert, AnswersAtOnceThatThereIsNothing) {
    SocialManager social;
    EXPECT_TRUE(social.Init());
    EXPECT_TRUE(social.Init());
    EXPECT_FALSE(social.Initialized());
    EXPECT_FALSE(social.CanInvite());
    EXPECT_EQ(social.GetFriendFromAll("any"), nullptr);

    SocialManager::Friend f(true);
    bool called = false;
    f.GetImage([&](SocialManager::Friend* who) { called = who == &f; });
    EXPECT_TRUE(called) << "before GetImage returns";
    // The clone keeps the flag that was given to the constructor.
    EXPECT_TRUE(f.Clone()->IsInvitable());
    SocialManager::Friend::DeveloperAccountId = "dev-1";
    f.ID = "dev-1";
    EXPECT_TRUE(f.IsDeveloper());
    // With no developer account set nobody counts as the developer, whatever the friend's id. The
    // field is static, so clearing it also keeps "dev-1" out of later tests.
    SocialManager::Friend::DeveloperAccountId.clear();
    EXPECT_FALSE(f.IsDeveloper());

    SocialManagerLogin login(nullptr);
    EXPECT_EQ(login.LinkedFacebookID(), "");
    // The account info is present but its parts are empty; the lookup has to pass over a missing
    // part instead of reading through it.
    login.accountInfo = UserAccountInfo{};
    EXPECT_EQ(login.LinkedFacebookID(), "") << "account info without social info";
    EXPECT_FALSE(login.IsFacebookLinked());
}

}  // namespace

namespace {

class ServerCode : public backendtest::BackendFixture {};

TEST_F(ServerCode, TheThreeFormsAnswerTextOrJsonAndCarryAScriptsOwnError) {
    // Echoes the caller's id and the parameter, so the answer shows both who the server took the
    // caller to be and what it received. The registration is static and is not tied to this test's
    // server object.
    engine::services::GameServer::RegisterScript(
        "EchoForTest", [](engine::services::GameServer::CallContext& call, const Json& parameter) -> Json {
            return Json{{"caller", call.playFabId}, {"got", parameter}};
        });
    std::vector<const PlayFabError*> refused;
    Backend()->ExecuteFunction("EchoForTest", 1, nullptr, [&](const PlayFabError* e) { refused.push_back(e); });
    EXPECT_EQ(refused, std::vector<const PlayFabError*>{nullptr}) << "not logged in";
    ASSERT_TRUE(LogIn());

    std::string text;
    Backend()->ExecuteEntityCloudScript(
        "EchoForTest", "x", [&](const auto& r) { text = r.FunctionResult; }, nullptr);
    Json value;
    Backend()->ExecuteFunction(
        "EchoForTest", Json{{"n", 2}}, [&](const auto& r) { value = r.Result; }, nullptr);
    Settle();
    // The same script result comes in two shapes: this form needs a parse by the caller, while
    // ExecuteFunction has already done it.
    EXPECT_EQ(Json::parse(text)["got"], "x") << "scripts answer text holding JSON";
    EXPECT_EQ(value["got"]["n"], 2) << "functions answer parsed JSON";
    EXPECT_EQ(value["caller"], Backend()->PlayFabID());
    EXPECT_EQ(Bodies("ExecuteFunction").at(0)["Entity"]["Id"], Backend()->EntityId());

    server->SetHooks([](auto& h) { h.scriptErrors.insert("EchoForTest"); });
    std::optional<engine::services::ScriptError> error;
    // A script's own error arrives in the success callback, inside the result, because the request
    // itself was answered. Callers have to look at Error there; the error callback is left null
    // here.
    Backend()->ExecuteFunction(
        "EchoForTest", 1, [&](const auto& r) { error = r.Error; }, nullptr);
    Settle();
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->Message.empty());
    EXPECT_FALSE(error->StackTrace.empty());

    // This time the request is refused before any result exists, so the error callback gets the
    // code instead.
    server->SetHooks([](auto& h) { h.errorCodes["ExecuteFunction"] = 1014; });
    int code = 0;
    Backend()->ExecuteFunction("EchoForTest", 1, nullptr, [&](const PlayFabError* e) { code = e ? e->code : -1; });
    Settle();
    EXPECT_EQ(code, 1014);
}

}  // namespace

namespace {

class PlayerRecords : public backendtest::BackendFixture {};

TEST_F(PlayerRecords, OneFramesKeysAndStatisticsGoAsOneQueueEachTheCardPrivateThePushIdPublic) {
    ASSERT_TRUE(LogIn());
    server->ClearRequests();
    // Thirteen keys, card0 to card12. Setting card0 again below replaces its value rather than
    // adding an entry, so the private queue stays at thirteen and splits into ten and three.
    for (int i = 0; i < 13; ++i) PlayerHooks::setUserData("card" + std::to_string(i), std::to_string(i), true);
    PlayerHooks::setUserData("card0", "last", true);  // the frame's last value wins
    PlayerHooks::setUserData("PushID", "push-1", true);
    for (const char* s : {"Level", "Experience", "Energy", "Crystals", "RoomRating", "Rating", "Coins"})
        PlayerHooks::setUserStatistic(s, 1);
    // No frame has been stepped since the setters ran, so the values must still be held back.
    EXPECT_TRUE(server->Requests().empty()) << "nothing before the frame ends";
    // Three writes are due: two private batches and one public. The second private batch waits on
    // game time, hence the 0.25 s frames.
    ASSERT_TRUE(Pump([&] { return Count("UpdateUserData") == 3; }, 0.25f));
    Settle();
    // The two queues run side by side: their first requests may arrive in either order.
    std::vector<Json> privateWrites, publicWrites;
    // A request carries one permission for all its keys, which is why the push id cannot share a
    // batch with the card.
    for (const auto& w : Bodies("UpdateUserData"))
        (w["Permission"] == "Public" ? publicWrites : privateWrites).push_back(w);
    ASSERT_EQ(privateWrites.size(), 2u);
    EXPECT_EQ(privateWrites[0]["Data"].size(), 10u);
    EXPECT_EQ(privateWrites[0]["Data"]["card0"], "last");
    EXPECT_EQ(privateWrites[1]["Data"].size(), 3u);
    ASSERT_EQ(publicWrites.size(), 1u);
    EXPECT_EQ(publicWrites[0]["Data"], (Json{{"PushID", "push-1"}}));
    const auto scripts = Bodies("ExecuteCloudScript");
    ASSERT_EQ(scripts.size(), 1u);
    // The seven statistics travel in a single script call, not in one call each.
    EXPECT_EQ(scripts[0]["FunctionParameter"].size(), 7u);
}

}  // namespace

namespace {

class Boards : public backendtest::BackendFixture {};

TEST_F(Boards, TheServersBoardsRankEveryPlayersStatisticAndStandTheCallerOnThem) {
    // The ranking is P2 with 900, P3 with 500, P1 with 300. The player who logs in below has no
    // value on this board.
    server->Seed({{"players",
                   {{{"PlayFabId", "P1"}, {"DisplayName", "One"}, {"Statistics", {{"Park_Leaderboard", 300}}}},
                    {{"PlayFabId", "P2"}, {"DisplayName", "Two"}, {"Statistics", {{"Park_Leaderboard", 900}}}},
                    {{"PlayFabId", "P3"}, {"DisplayName", "Three"}, {"Statistics", {{"Park_Leaderboard", 500}}}}}}});
    ASSERT_TRUE(LogIn());
    std::vector<PlayfabController::LeaderboardEntry> around, friends;
    Backend()->GetLeaderboardAroundPlayer(
        "Park_Leaderboard", 3, [&](const auto& l) { around = l; }, nullptr);
    Backend()->GetFriendLeaderboard(
        "Park_Leaderboard", [&](const auto& l) { friends = l; }, nullptr);
    std::string top;
    Backend()->ExecuteCloudScript(
        "GetTopListForLocation", "Park", [&](const std::string& t) { top = t; }, nullptr);
    Settle();
    // The window of three ends with the caller and so holds P3, P1 and the caller, leaving out P2
    // at the top.
    ASSERT_EQ(around.size(), 3u);
    EXPECT_EQ(around.back().PlayFabId, Backend()->PlayFabID()) << "the caller without a value stands last";
    EXPECT_EQ(around.front().PlayFabId, "P3");
    ASSERT_EQ(friends.size(), 0u) << "no friends and no value of its own";
    const Json list = Json::parse(top);
    // The caller has no value and is not listed here, unlike in the window around it. Positions
    // count from 0.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["PlayFabId"], "P2");
    EXPECT_EQ(list[0]["Position"], 0);
}

}  // namespace
