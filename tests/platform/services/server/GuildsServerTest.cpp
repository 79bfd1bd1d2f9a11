/*
 * Runs the guild functions as three logged-in players, a lead, a member and an outsider, and
 * checks who may do what and what the server keeps. Function picks the request by the function's
 * name and turns a script error into an object that Refused recognises. Effects are mostly checked
 * through GuildOf, which reads a guild from the server's state and not from the function's answer.
 * Most tests first create "Keel" and have the member join, since the checks depend on those roles.
 */
#include "platform/services/server/guilds/Guilds.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/GameServer.h"
#include "support/TestSupport.h"

namespace {

using engine::services::GameServer;
using Json = GameServer::Json;

// ticket says who is calling; id is what guild member lists and message boxes store.
struct GuildPlayer {
    std::string ticket;
    std::string id;
};

// Creates the account on the first login of a device name, so the fixture's three names give three
// players.
GuildPlayer LogInGuildPlayer(GameServer& server, const std::string& device) {
    const auto [status, body] = server.Handle("LoginWithAndroidDeviceID", "",
                                              Json{{"AndroidDeviceId", device}, {"CreateAccount", true}}.dump());
    EXPECT_EQ(status, 200) << body;
    const Json data = Json::parse(body)["data"];
    return {data.value("SessionTicket", ""), data.value("PlayFabId", "")};
}

// The function's result; a script error answers {"error": message}.
Json Function(GameServer& server, const GuildPlayer& as, const std::string& name, const Json& parameter = nullptr) {
    // Names ending in "Azure" go through ExecuteFunction, which also carries the caller's entity;
    // the others go through ExecuteEntityCloudScript. A new function has to follow this naming to
    // reach the right operation.
    const std::string operation = name.ends_with("Azure") ? "ExecuteFunction" : "ExecuteEntityCloudScript";
    Json request{{"FunctionName", name}, {"FunctionParameter", parameter}};
    if (operation == "ExecuteFunction") request["Entity"] = {{"Id", as.id}, {"Type", "title_player_account"}};
    const auto [status, body] = server.Handle(operation, as.ticket, request.dump());
    EXPECT_EQ(status, 200) << body;
    const Json data = Json::parse(body)["data"];
    if (data.contains("Error")) return Json{{"error", data["Error"].value("Message", "")}};
    // A missing result becomes JSON null. A join to a full guild answers null as well, so null is
    // not a refusal.
    return data.value("FunctionResult", Json());
}

// Only an object with "error" counts; null and false are ordinary answers.
bool Refused(const Json& answer) { return answer.is_object() && answer.contains("error"); }

// PlayfabID matches none of the fixture's players, so a founder can only have come from the
// caller's ticket. The same shape serves for edits.
Json Create(const std::string& name) {
    return {{"GroupName", name}, {"Emblem", "{}"}, {"PlayfabID", "someone else"}, {"Language", "English"}};
}

class GuildsServer : public ::testing::Test {
protected:
    qmtest::TempDir dir;
    std::unique_ptr<GameServer> server = std::make_unique<GameServer>(dir / "state.json");
    // Declared after server because the logins run through it while the fixture is being built.
    GuildPlayer lead = LogInGuildPlayer(*server, "lead"), member = LogInGuildPlayer(*server, "member"),
                outsider = LogInGuildPlayer(*server, "outsider");

    Json GuildOf(const std::string& name) {
        // items() refers to the object it walks, so the state is kept in a local for the length of
        // the loop. The guild is returned as a copy and does not follow later changes; no match
        // gives null.
        const Json state = server->State();
        for (const auto& [id, g] : state["guilds"].items())
            if (g.value("GroupName", "") == name) return g;
        return nullptr;
    }
};

TEST_F(GuildsServer, OnlyTheLeaderEditsAndKicksAndOnlyMembersInvite) {
    ASSERT_FALSE(Refused(Function(*server, lead, "CreateGuildAzure", Create("Keel"))));
    ASSERT_FALSE(Refused(Function(*server, member, "JoinGuildAzure", "Keel")));
    // The kicked player is named by id and entity id, which are the same here; the caller comes
    // from the ticket.
    const Json kickLead{{"Id", lead.id}, {"Points", 0}, {"Name", ""}, {"EntityId", lead.id}};
    const Json kickMember{{"Id", member.id}, {"Points", 0}, {"Name", ""}, {"EntityId", member.id}};
    const Json invite{{"GuildName", "Keel"}, {"FriendIDs", Json::array({outsider.id})}};
    struct Case {
        const char* name;
        const GuildPlayer* as;
        const char* function;
        Json parameter;
        bool refused;
    };
    // The refused rows come first and none of them may change the guild. The leader's edit keeps
    // the name "Keel", so the lookup after it still finds the guild.
    for (const Case& c : {
             Case{"a member edits", &member, "EditGuildAzure", Create("Mutiny"), true},
             Case{"an outsider edits", &outsider, "EditGuildAzure", Create("Mutiny"), true},
             Case{"a member kicks the leader", &member, "KickMemberAzure", kickLead, true},
             Case{"an outsider kicks", &outsider, "KickMemberAzure", kickMember, true},
             Case{"an outsider invites", &outsider, "InviteFriendsToGuildAzure", invite, true},
             Case{"the leader kicks itself", &lead, "KickMemberAzure", kickLead, true},
             Case{"a member invites", &member, "InviteFriendsToGuildAzure", invite, false},
             Case{"the leader edits", &lead, "EditGuildAzure", Create("Keel"), false},
         }) {
        EXPECT_EQ(Refused(Function(*server, *c.as, c.function, c.parameter)), c.refused) << c.name;
        // Checked after every row. If an edit had renamed the guild, the lookup would give null,
        // whose member list has size 0.
        EXPECT_EQ(GuildOf("Keel")["Members"].size(), 2u) << c.name;
    }
    // One message although two invitations were tried: the outsider's refused one left nothing.
    EXPECT_EQ(server->State()["guildMessages"][outsider.id].size(), 1u);
    // The same kick that was refused from the outsider works from the leader.
    EXPECT_FALSE(Refused(Function(*server, lead, "KickMemberAzure", kickMember)));
    EXPECT_EQ(GuildOf("Keel")["Members"].size(), 1u);
    // Reading the messages also removes them, so the answer is kept in a variable for the checks
    // and the second call comes back empty.
    const Json told = Function(*server, member, "CheckMessagesAzure");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0]["MessageType"], "KickGuildMessage");
    EXPECT_TRUE(Function(*server, member, "CheckMessagesAzure").empty()) << "delivered once";
}

TEST_F(GuildsServer, LeaveAndCreateActForTheCallerWhateverIdTheyCarry) {
    ASSERT_FALSE(Refused(Function(*server, lead, "CreateGuildAzure", Create("Keel"))));
    ASSERT_FALSE(Refused(Function(*server, member, "JoinGuildAzure", "Keel")));
    // The outsider asks to leave for the leader: it has no guild, so nothing moves.
    EXPECT_TRUE(Refused(Function(*server, outsider, "LeaveGuildAzure", lead.id)));
    EXPECT_EQ(GuildOf("Keel")["Members"].size(), 2u);
    // A creation names another founder: the caller founds it.
    const Json made = Function(*server, outsider, "CreateGuildAzure", Create("Raft"));
    ASSERT_FALSE(Refused(made));
    // The founder is the first member, and it is the caller in spite of the PlayfabID sent.
    EXPECT_EQ(made["Members"][0]["Id"], outsider.id);
    EXPECT_TRUE(Refused(Function(*server, member, "CreateGuildAzure", Create("Raft")))) << "the name is taken";
    // True means the name is free, so a taken name answers false.
    EXPECT_EQ(Function(*server, member, "CheckGuildNameAzure", "Raft"), false);
    EXPECT_EQ(Function(*server, member, "CheckGuildNameAzure", "Skiff"), true);
    // The leader leaves: the member leads now.
    EXPECT_FALSE(Refused(Function(*server, lead, "LeaveGuildAzure", member.id)));
    EXPECT_EQ(GuildOf("Keel")["Members"][0]["Id"], member.id);
}

TEST_F(GuildsServer, PointsAreBoundedAndMakeTheRating) {
    ASSERT_FALSE(Refused(Function(*server, lead, "CreateGuildAzure", Create("Keel"))));
    ASSERT_FALSE(Refused(Function(*server, member, "JoinGuildAzure", "Keel")));
    struct Case {
        Json points;
        int kept;
    };
    // A report replaces the points and does not add to them: after 40, -5 gives 0 and not 35. The
    // number 2 to the power 40 is cut to 100000. The text "9" is no number and leaves the previous
    // row's 100000, so the order of these two rows matters.
    for (const Case& c : {Case{40, 40}, Case{-5, 0}, Case{Json(std::int64_t{1} << 40), 100000}, Case{"9", 100000}}) {
        Function(*server, lead, "UpdateGuildRatingAzure", c.points);
        EXPECT_EQ(GuildOf("Keel")["Members"][0]["Points"], c.kept) << c.points.dump();
    }
    Function(*server, member, "UpdateGuildRatingAzure", 7);
    // The rating is the sum over the members: 100000 from the leader and 7 from the member.
    EXPECT_EQ(GuildOf("Keel")["Rating"], 100007);
}

TEST_F(GuildsServer, NamesAreCheckedAndAFullGuildAnswersANullJoin) {
    // An empty name, one of 41 characters and one with a control character.
    for (const std::string& bad : {std::string(), std::string(41, 'x'), std::string("tab\there")})
        EXPECT_TRUE(Refused(Function(*server, lead, "CreateGuildAzure", Create(bad)))) << bad;
    // With a limit of 1 the founder alone fills the guild. The setting has to be in place before
    // the join.
    server->Seed({{"guildSettings", {{"MemberLimit", 1}}}});
    ASSERT_FALSE(Refused(Function(*server, lead, "CreateGuildAzure", Create("Solo"))));
    EXPECT_TRUE(Function(*server, member, "JoinGuildAzure", "Solo").is_null());
    // A full guild answers null, while a guild that does not exist is an error.
    EXPECT_TRUE(Refused(Function(*server, member, "JoinGuildAzure", "Nowhere")));
}

TEST_F(GuildsServer, SeededGuildsAndTheLastTournamentsPlaces) {
    // The guild's member refers to a player seeded in the same call. The emblem is given as an
    // object but the tournament dates as JSON text, the form title data has here.
    server->Seed({{"players", Json::array({{{"PlayFabId", "S1"}, {"DisplayName", "Seeded"}}})},
                  {"guilds", Json::array({{{"GroupName", "Seeded Guild"},
                                           {"Emblem", {{"Background", 3}}},
                                           {"Members", Json::array({{{"Id", "S1"}, {"Points", 12}}})}}})},
                  {"titleData", {{"TournamentDates", Json::array({{{"Start", 1}, {"End", 2}}}).dump()}}}});
    const Json g = GuildOf("Seeded Guild");
    // Rating and member name are not in the seed: 12 comes from the one member's points and
    // "Seeded" from the player's display name.
    EXPECT_EQ(g["Rating"], 12);
    EXPECT_EQ(g["Members"][0]["Name"], "Seeded");
    // The seeded object is stored as JSON text, so it must be parsed before a field can be read.
    EXPECT_EQ(Json::parse(g["Emblem"].get<std::string>())["Background"], 3);
    // Places are text and start at "1"; a guild without a place gets "-1".
    EXPECT_EQ(Function(*server, lead, "GetPlaceInLastTournament", "Seeded Guild"), "1");
    EXPECT_EQ(Function(*server, lead, "GetPlaceInLastTournament", "Unknown"), "-1");
    const Json page = Json::parse(Function(*server, lead, "GetGuildsList", {{"StartPosition", 0}}).get<std::string>());
    ASSERT_EQ(page.size(), 1u);
    // Stopped first, because the new server is built before the old one is destroyed and both use
    // the same file.
    server->Stop();
    server = std::make_unique<GameServer>(dir / "state.json");
    EXPECT_EQ(GuildOf("Seeded Guild")["Members"].size(), 1u) << "guilds are the server's state";
}

}  // namespace
