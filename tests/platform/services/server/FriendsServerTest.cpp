/*
 * Drives the friend and invitation scripts through the server's request entry point, JSON text in
 * and out, then reads the server's state to see what was stored. LogInDevice makes the accounts
 * and returns the ticket that Script sends to say who is calling. TagsOf reads one side of a
 * friendship, so a check of both sides asks twice with the ids swapped. State lives in a temporary
 * state.json; tests that restart stop the server, build a new one over the same file and go on
 * using the tickets they already hold.
 */
#include "platform/services/server/Friends.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/GameServer.h"
#include "support/TestSupport.h"

namespace {

using engine::services::GameServer;
using Json = GameServer::Json;

// ticket says who is calling in later requests; id is the key of the account under "players" in
// the server's state. A field missing from the login data ends up as an empty string.
struct Player {
    std::string ticket;
    std::string id;
};

Player LogInDevice(GameServer& server, const std::string& device) {
    // A login has no session yet, hence the empty ticket. CreateAccount lets a device name not
    // seen before make a new account, so tests get separate players by using different names.
    const auto [status, body] = server.Handle("LoginWithAndroidDeviceID", "",
                                              Json{{"AndroidDeviceId", device}, {"CreateAccount", true}}.dump());
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. The
    // body is printed on failure.
    EXPECT_EQ(status, 200) << body;
    const Json data = Json::parse(body)["data"];
    return {data.value("SessionTicket", ""), data.value("PlayFabId", "")};
}

// The script's answer text; a script error answers "error: <message>".
std::string Script(GameServer& server, const Player& as, const std::string& name, const Json& parameter) {
    // The caller is known by the ticket alone; ids inside the parameter are data for the script
    // and may name somebody else.
    const auto [status, body] = server.Handle("ExecuteCloudScript", as.ticket,
                                              Json{{"FunctionName", name}, {"FunctionParameter", parameter}}.dump());
    // A script that fails still answers 200 and carries its message in data.Error, so this checks
    // the request and the next step checks the script.
    EXPECT_EQ(status, 200) << body;
    const Json data = Json::parse(body)["data"];
    if (data.contains("Error")) return "error: " + data["Error"].value("Message", "");
    // The result has to be a JSON string; a result of another type makes get throw. Scripts that
    // answer with a structure send it as text, which the tests parse again.
    return data.value("FunctionResult", Json("")).get<std::string>();
}

Json TagsOf(GameServer& server, const std::string& at, const std::string& other) {
    const Json friends = server.State()["players"][at].value("Friends", Json::object());
    // Null means there is no entry for the other player, while an empty array means an entry
    // without tags. The seeding test relies on the difference: P has [] for F1, a friend with
    // nothing pending.
    if (!friends.is_object() || !friends.contains(other)) return nullptr;
    return friends.at(other);
}

// SourceID is normally the caller as well, but nothing here ties it to the ticket that Script
// sends.
Json Pair(const Player& source, const Player& target) { return Json{{"SourceID", source.id}, {"TargetID", target.id}}; }

class FriendsServer : public ::testing::Test {
protected:
    qmtest::TempDir dir;
    // Declared after dir because its path comes from dir. Members are destroyed in reverse order,
    // so the server goes before its directory does.
    std::unique_ptr<GameServer> server = std::make_unique<GameServer>(dir / "state.json");
};

TEST_F(FriendsServer, AnInvitationIsTaggedOnBothSidesAndAnAcceptOrARemoveClearsBothAcrossARestart) {
    Player a = LogInDevice(*server, "device-a"), b = LogInDevice(*server, "device-b"),
           c = LogInDevice(*server, "device-c");
    EXPECT_EQ(Script(*server, a, "Invite", Pair(a, b)), "0");
    // One invitation writes two entries: the inviter holds "Invite" for the other player and the
    // invited side holds "Request" for the inviter.
    EXPECT_EQ(TagsOf(*server, a.id, b.id), Json::array({"Invite"}));
    EXPECT_EQ(TagsOf(*server, b.id, a.id), Json::array({"Request"}));
    EXPECT_EQ(Script(*server, a, "Invite", Pair(a, b)), "-4") << "no second invitation";

    // Only the invited side may answer; the inviter's own accept is refused.
    EXPECT_NE(Script(*server, a, "AcceptInvite", Pair(a, b)), "0");
    EXPECT_EQ(TagsOf(*server, a.id, b.id), Json::array({"Invite"}));

    // make_unique builds the new server before the assignment destroys the old one. Stopping first
    // keeps two active servers from sharing one state.json.
    server->Stop();
    server = std::make_unique<GameServer>(dir / "state.json");
    EXPECT_EQ(TagsOf(*server, b.id, a.id), Json::array({"Request"})) << "the invitation survives a restart";
    EXPECT_EQ(Script(*server, b, "AcceptInvite", Pair(b, a)), "0");
    // Accepting replaces "Invite" on one side and "Request" on the other with the same tag on
    // both.
    EXPECT_EQ(TagsOf(*server, a.id, b.id), Json::array({"Removable"}));
    EXPECT_EQ(TagsOf(*server, b.id, a.id), Json::array({"Removable"}));

    // A declined invitation and a removed friendship leave nothing on either side.
    EXPECT_EQ(Script(*server, c, "Invite", Pair(c, a)), "0");
    // Here a is the invited side, so it is the one to decline what c sent.
    EXPECT_EQ(Script(*server, a, "DeclineInvite", Pair(a, c)), "0");
    EXPECT_EQ(Script(*server, b, "RemoveFriend", Pair(b, a)), "0");
    server->Stop();
    server = std::make_unique<GameServer>(dir / "state.json");
    // Both directions of both pairs are read after the restart, so an entry left on one side, or
    // left in the file, would show.
    for (const auto& [at, other] : {std::pair{a.id, b.id}, {b.id, a.id}, {a.id, c.id}, {c.id, a.id}})
        EXPECT_TRUE(TagsOf(*server, at, other).is_null()) << at << " -> " << other;

    // GetFriendsList answers the session's own map.
    EXPECT_EQ(Script(*server, a, "AddFriendv2", Json{{"SourceID", ""}, {"TargetID", c.id}}),
              Json({{"FriendName", ""}, {"ErrorCode", "0"}}).dump());
    // The second add is refused because the friendship already stands. It also leaves SourceID
    // out, where the first sent it empty. ErrorCode is text, not a number.
    EXPECT_EQ(Json::parse(Script(*server, a, "AddFriendv2", Json{{"TargetID", c.id}}))["ErrorCode"], "-4");
    const auto [status, body] = server->Handle("GetFriendsList", c.ticket, "{}");
    const Json list = Json::parse(body)["data"]["Friends"];
    // Must stop the test on a wrong size, since indexing past the end of a const JSON array is
    // undefined. The add was made by a, yet it is c's list that is read, so it shows the add
    // reached the other side.
    ASSERT_EQ(list.size(), 1u) << body;
    EXPECT_EQ(list[0]["FriendPlayFabId"], a.id);
}

// The scripts act for the session's player: a forged SourceID changes nothing of another's friendships, and
// entries are written only under the caller's own keys, into a confirmed friend's data, naming an item.
TEST_F(FriendsServer, RequestScriptsActForTheSessionsPlayerOnly) {
    Player a = LogInDevice(*server, "device-a"), b = LogInDevice(*server, "device-b"),
           c = LogInDevice(*server, "device-c");
    // The pair names a as the source, but the ticket is c's, so the entry has to appear under c
    // and none under a.
    EXPECT_EQ(Script(*server, c, "Invite", Pair(a, b)), "0") << "invites as c, whatever SourceID says";
    EXPECT_TRUE(TagsOf(*server, a.id, b.id).is_null());
    EXPECT_EQ(TagsOf(*server, c.id, b.id), Json::array({"Invite"}));
    // Leaves b with one confirmed friend, a, and one pending, c. The cases below need both.
    ASSERT_EQ(Json::parse(Script(*server, a, "AddFriendv2", Json{{"TargetID", b.id}}))["ErrorCode"], "0");

    // An answer key is the prefix, the sender's own id and a number, joined by underscores.
    const std::string key = "answer_" + a.id + "_133485408000000000";
    // what labels a failure and also picks the caller in the loop; answer is the code the script
    // returns as text.
    struct Case {
        const char* what;
        Json parameter;
        std::string answer;
    };
    // Each refused row has one thing wrong, so its code tells which check answered: -7 for a key
    // that is not the caller's, -8 for data that names no item, -6 for a friend not yet confirmed.
    for (const Case& k : {
             Case{"a forged sender",
                  {{"TargetID", b.id}, {"Key", "answer_" + c.id + "_1"}, {"Data", "Items.X.Y"}},
                  "-7"},
             Case{"another prefix", {{"TargetID", b.id}, {"Key", "PushID"}, {"Data", "Items.X.Y"}}, "-7"},
             Case{"no item", {{"TargetID", b.id}, {"Key", key}, {"Data", "Coins"}}, "-8"},
             Case{
                 "a pending friend", {{"TargetID", b.id}, {"Key", "answer_" + c.id + "_1"}, {"Data", "Items.X"}}, "-6"},
             Case{"delivered", {{"TargetID", b.id}, {"Key", key}, {"Data", "Items.Others.Acorn"}}, "0"},
         }) {
        // The pending row is sent by c with c's own key. Changing its label without this line
        // would send it as a, and it would answer -7 like the forged row.
        const Player& as = std::string(k.what) == "a pending friend" ? c : a;
        EXPECT_EQ(Script(*server, as, "SendRequest", k.parameter), k.answer) << k.what;
    }
    Json data = server->State()["players"][b.id]["Data"];
    // One entry after five calls: the refused ones stored nothing.
    ASSERT_EQ(data.size(), 1u) << data.dump();
    EXPECT_EQ(data[key]["Value"], "Items.Others.Acorn");
    EXPECT_EQ(data[key]["Permission"], "Public");

    // c may not delete what a wrote; a may.
    EXPECT_EQ(Script(*server, c, "RemoveRequests", Json{{"TargetID", b.id}, {"Keys", {key}}}), "0");
    EXPECT_TRUE(server->State()["players"][b.id]["Data"].contains(key));
    EXPECT_EQ(Script(*server, a, "RemoveRequests", Json{{"TargetID", b.id}, {"Keys", {key}}}), "0");
    EXPECT_FALSE(server->State()["players"][b.id]["Data"].contains(key));
}

TEST_F(FriendsServer, SeededFriendsMirrorTheirTagsAndOnlyConfirmedOnesCount) {
    // A seeded friend is either a plain id, which gives no tags, or an object with its own tags. P
    // lists no friends itself; its side is filled in from the others, with F2's "Invite" turned
    // into "Request".
    server->Seed(Json::parse(R"({"players": [
        {"PlayFabId": "P", "DisplayName": "Pat", "Level": 3, "Statistics": {"Score": 5}},
        {"PlayFabId": "F1", "DisplayName": "Fay", "Level": 4, "Male": 0, "Friends": ["P"], "Statistics": {"Score": 9}},
        {"PlayFabId": "F2", "DisplayName": "Gus", "Level": 9, "Friends": [{"PlayFabId": "P", "Tags": ["Invite"]}],
         "Statistics": {"Score": 7}},
        {"PlayFabId": "F3", "DisplayName": "Hal", "Level": 2}]})"));
    EXPECT_EQ(TagsOf(*server, "P", "F1"), Json::array());
    EXPECT_EQ(TagsOf(*server, "P", "F2"), Json::array({"Request"}));
    const Json state = server->State();
    // F2 is still pending and is left out here, while FriendsList below returns both.
    EXPECT_EQ(engine::services::server::ConfirmedFriends(state["players"]["P"]), (std::set<std::string>{"F1"}));
    const Json list = engine::services::server::FriendsList(state, "P")["Friends"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["TitleDisplayName"], "Fay");
}

TEST_F(FriendsServer, PeopleForInviteAreNonFriendsNearestInLevel) {
    Player me = LogInDevice(*server, "device-me");
    Json players = Json::array();
    // Level 5 lies inside the range that gets chosen, so this player can be missing from the
    // answer only because it is a friend.
    players.push_back({{"PlayFabId", "FRIEND"}, {"Level", 5}, {"Friends", {me.id}}});
    // Levels run from 0 to 13 and the new account is at level 0. The ten nearest are levels 0 to
    // 9, which leaves out N10 to N13.
    for (int i = 0; i < 14; ++i) players.push_back({{"PlayFabId", "N" + std::to_string(i)}, {"Level", i}});
    server->Seed({{"players", players}});
    const Json people = Json::parse(Script(*server, me, "GetPeopleForInvite", nullptr));
    ASSERT_EQ(people.size(), 10u);
    for (const Json& p : people) {
        EXPECT_NE(p["ID"], "FRIEND");
        EXPECT_NE(p["ID"], me.id);
        EXPECT_LE(p["Level"].get<int>(), 9) << "nearest to level 0";
    }
}

// The demo world is merged once; a new account is welcomed by its players, an existing one is not.
TEST_F(FriendsServer, TheWorldIsMergedAtTheFirstStartAndWelcomesNewAccountsOnly) {
    // Logs in before the merge and fresh after it; that order is the whole difference between the
    // two accounts.
    Player before = LogInDevice(*server, "device-before");
    std::string why;
    ASSERT_TRUE(server->MergeWorldFile(qmtest::FixturePath("../../resources/LocalServices/world.json"), why)) << why;
    Player fresh = LogInDevice(*server, "device-fresh");
    const Json state = server->State();
    const Json& friends = state["players"][fresh.id]["Friends"];
    // Three friends of whom two are confirmed: one welcome is still an open invitation.
    EXPECT_EQ(friends.size(), 3u) << friends.dump();
    EXPECT_EQ(engine::services::server::ConfirmedFriends(state["players"][fresh.id]).size(), 2u);
    int gifts = 0, asks = 0;
    for (const auto& [key, v] : state["players"][fresh.id]["Data"].items()) {
        // rfind with position 0 matches only at the start of the key, and the bool adds 1 or 0.
        gifts += key.rfind("answer_", 0) == 0;
        asks += key.rfind("request_", 0) == 0;
    }
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(asks, 1);
    EXPECT_FALSE(state["players"][before.id].contains("Friends")) << "the account made before is left alone";

    // Merged once: a second merge after the players changed seeds nothing again.
    server->Stop();
    server = std::make_unique<GameServer>(dir / "state.json");
    // Removing a friend the world gave makes a repeated merge visible, since seeding again would
    // bring the entry back.
    EXPECT_EQ(Script(*server, fresh, "RemoveFriend", Json{{"TargetID", "D3M0F41E00000001"}}), "0");
    ASSERT_TRUE(server->MergeWorldFile(qmtest::FixturePath("../../resources/LocalServices/world.json"), why));
    EXPECT_TRUE(TagsOf(*server, fresh.id, "D3M0F41E00000001").is_null());
}

}  // namespace
