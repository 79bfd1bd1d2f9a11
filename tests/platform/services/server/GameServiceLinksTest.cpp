// The game server's Game Center links: one id per account and one account per id, forced links that move
// the id, logins by the id, the device link that follows an account switch, and what survives a restart.
#include "platform/services/server/GameServiceLinks.h"

#include <gtest/gtest.h>

#include "platform/services/GameServer.h"
#include "platform/services/GameService.h"
#include "support/TestSupport.h"

namespace {

using engine::services::GameServer;
using Json = GameServer::Json;

// On success data is the answer's "data" part; on an error it is the whole answer, so its other
// fields stay readable.
struct Answered {
    int code = 0;  // 0: success; else the service's error code
    Json data;
};

// Given to the server and used by Proved, so both sides sign with the same key unless a test
// passes another.
const std::string kKey = "test-signing-key";

// A request with the game service's proof that `id` signed in.
Json Proved(Json body, const std::string& id, const std::string& key = kKey) {
    // The salt and timestamp travel in the body and must equal the ones signed below, or the
    // signature would not match.
    body["Salt"] = "5a17";
    body["Timestamp"] = "1800000000";
    // The signed id is passed apart from the body, so a test can attach a proof made for a
    // different id.
    body["Signature"] = engine::services::GameService::Sign(key, id, "5a17", "1800000000");
    return body;
}

Answered Call(GameServer& server, const std::string& operation, const std::string& ticket, const Json& body) {
    const auto [status, text] = server.Handle(operation, ticket, body.dump());
    const Json j = Json::parse(text);
    if (status == 200) return {0, j.value("data", Json::object())};
    // An error answer without a code becomes -1, which cannot be taken for success.
    return {j.value("errorCode", -1), j};
}

struct Session {
    std::string id, ticket;
};

// Returns whichever account the device is linked to at the time, which need not be the one it
// first created.
Session DeviceLogin(GameServer& server, const std::string& device) {
    const auto a = Call(server, "LoginWithAndroidDeviceID", "", {{"AndroidDeviceId", device}, {"CreateAccount", true}});
    EXPECT_EQ(a.code, 0);
    return {a.data.value("PlayFabId", ""), a.data.value("SessionTicket", "")};
}

std::string LinkedId(GameServer& server, const Session& s) {
    const auto a =
        Call(server, "GetPlayerCombinedInfo", s.ticket, {{"InfoRequestParameters", {{"GetUserAccountInfo", true}}}});
    const Json info = a.data["InfoResultPayload"]["AccountInfo"];
    // An empty string stands for an account with no link.
    return info.contains("GameCenterInfo") ? info["GameCenterInfo"].value("GameCenterId", "") : std::string();
}

TEST(GameServiceLinks, AForcedLinkMovesTheIdAndItsLoginsAndTheDeviceFollow) {
    qmtest::TempDir dir;
    qmtest::QuietLog quiet;
    // Declared outside the block because b's id is compared again after the first server is gone.
    Session a, b;
    {
        // The block destroys this server before the second one opens the same file.
        GameServer server(dir / "state.json");
        server.SetGameServiceKey(kKey);
        a = DeviceLogin(server, "dev-A");
        b = DeviceLogin(server, "dev-B");
        // Signs the very id it links, so a refusal comes from the linking rules and not from the
        // proof.
        const auto link = [&](const Session& s, const std::string& id, bool force) {
            return Call(server, "LinkGameCenterAccount", s.ticket,
                        Proved({{"GameCenterId", id}, {"ForceLink", force}}, id))
                .code;
        };
        EXPECT_EQ(link(a, "G:1", false), 0);
        EXPECT_EQ(link(a, "G:1", false), 0) << "linking the account's own id again";
        EXPECT_EQ(link(b, "G:1", false), 1012) << "another account's id";
        EXPECT_EQ(link(a, "G:2", false), 1011) << "a second id for one account";
        EXPECT_EQ(link(a, "", false), 1000);
        EXPECT_EQ(LinkedId(server, a), "G:1");
        EXPECT_EQ(LinkedId(server, b), "");

        // Force moves the id instead of sharing it: b gains G:1 and a is left with no link.
        EXPECT_EQ(link(b, "G:1", true), 0);
        EXPECT_EQ(LinkedId(server, b), "G:1");
        EXPECT_EQ(LinkedId(server, a), "");
        EXPECT_EQ(engine::services::server::GameCenterOwner(server.State(), "G:1"), b.id);

        // Only with the service's proof of that very id under the server's key.
        for (const Json& forged : {Json{{"PlayerId", "G:1"}}, Proved({{"PlayerId", "G:1"}}, "G:2"),
                                   Proved({{"PlayerId", "G:1"}}, "G:1", "another-key")})
            EXPECT_EQ(Call(server, "LoginWithGameCenter", "", forged).code, 1000) << forged.dump();
        // A valid ticket and ForceLink do not replace the proof.
        EXPECT_EQ(Call(server, "LinkGameCenterAccount", a.ticket, {{"GameCenterId", "G:1"}, {"ForceLink", true}}).code,
                  1000);
        const auto login =
            Call(server, "LoginWithGameCenter", "", Proved({{"PlayerId", "G:1"}, {"CreateAccount", false}}, "G:1"));
        // The steps below use this login's ticket, so the test stops here if it failed.
        ASSERT_EQ(login.code, 0);
        EXPECT_EQ(login.data.value("PlayFabId", ""), b.id);
        // The proof is good but no account holds the id, hence 1014 and not 1000.
        EXPECT_EQ(Call(server, "LoginWithGameCenter", "", Proved({{"PlayerId", "G:none"}}, "G:none")).code, 1014);
        EXPECT_EQ(Call(server, "LoginWithGameCenter", "", {{"PlayerId", ""}}).code, 1000);

        // A's device switches to the owner of G:1 and moves itself there.
        const std::string switched = login.data.value("SessionTicket", "");
        // The ticket belongs to b's account while dev-A still leads to a, so the link has to be
        // forced.
        EXPECT_EQ(
            Call(server, "LinkAndroidDeviceID", switched, {{"AndroidDeviceId", "dev-A"}, {"ForceLink", true}}).code, 0);
        EXPECT_EQ(DeviceLogin(server, "dev-A").id, b.id);
        // Writes the state out before the server goes, for the second server to read.
        server.Flush();
    }
    // Kept across a restart; an unlink frees the id for another account.
    GameServer server(dir / "state.json");
    // The key is set on the new server too, before it has to check a signature.
    server.SetGameServiceKey(kKey);
    const Session again = DeviceLogin(server, "dev-B");
    EXPECT_EQ(again.id, b.id);
    EXPECT_EQ(LinkedId(server, again), "G:1");
    // The first unlink works and the second finds nothing, answering 1014 just as a login by the
    // freed id does.
    EXPECT_EQ(Call(server, "UnlinkGameCenterAccount", again.ticket, Json::object()).code, 0);
    EXPECT_EQ(Call(server, "UnlinkGameCenterAccount", again.ticket, Json::object()).code, 1014);
    EXPECT_EQ(Call(server, "LoginWithGameCenter", "", Proved({{"PlayerId", "G:1"}}, "G:1")).code, 1014);
    const Session other = DeviceLogin(server, "dev-C");
    // Works without force because the id is free; while b held it, the same request would get
    // 1012.
    EXPECT_EQ(Call(server, "LinkGameCenterAccount", other.ticket, Proved({{"GameCenterId", "G:1"}}, "G:1")).code, 0);
}

}  // namespace
