#include "platform/services/GameServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/base/Files.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace {

using engine::services::GameServer;
using Json = GameServer::Json;

// Logs a device in through the server's handler; returns the session ticket.
std::string Login(GameServer& server, const std::string& device) {
    const auto [status, body] = server.Handle("LoginWithAndroidDeviceID", "",
                                              Json{{"AndroidDeviceId", device}, {"CreateAccount", true}}.dump());
    EXPECT_EQ(status, 200) << body;
    return Json::parse(body)["data"].value("SessionTicket", "");
}

// A state nested past the saves' depth, or larger than a save may be, is damage like a torn one: kept aside
// unread, and the server goes on from its seed (a deep one crashed the writer at every start).
TEST(GameServer, AnUnreadableStateIsSetAsideLoggedAndTheServerStartsFromItsSeed) {
    const std::string deep =
        "{\"players\": {}, \"accounts\": {}, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string seed = R"({"players": [{"PlayFabId": "SEEDED", "DisplayName": "Seeded"}]})";
    for (const std::string& damage : {std::string("{\"players\": {"), std::string(), std::string("[]"),
                                      std::string("{\"players\": 3, \"accounts\": {}}"), deep, std::string("huge")}) {
        qmtest::TempDir dir;
        qmtest::LogCapture log;
        qmtest::QuietLog quiet;
        ASSERT_TRUE(engine::files::WriteAtomic(dir / "state.json", damage));
        // Past the size limit by one byte, without writing the bytes: the size alone refuses it.
        if (damage == "huge") std::filesystem::resize_file(dir / "state.json", (std::uintmax_t{64} << 20) + 1);
        const std::string label = damage.substr(0, 40);
        {
            GameServer server(dir / "state.json");
            EXPECT_TRUE(log.Contains("could not be read")) << label;
            EXPECT_TRUE(log.Contains("set aside as")) << label;
            std::string why;
            ASSERT_TRUE(engine::files::WriteAtomic(dir / "seed.json", seed));
            ASSERT_TRUE(server.SeedFile(dir / "seed.json", why)) << why;
            EXPECT_FALSE(Login(server, "d1").empty()) << "the new state serves";
            EXPECT_EQ(server.State()["players"].size(), 2u) << label;
        }
        int asides = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("state.json.corrupt-", 0) == 0) {
                ++asides;
                if (damage != "huge") {
                    EXPECT_EQ(engine::files::ReadAll(e.path().string()), damage) << "kept as it was";
                }
            }
        }
        EXPECT_EQ(asides, 1) << label;
        const Json state = Json::parse(*engine::files::ReadAll(dir / "state.json"));
        EXPECT_TRUE(state["players"].contains("SEEDED")) << label;
    }
}

// Temporaries of writes a kill cut short go at the next start; files of other names stay.
TEST(GameServer, AStartRemovesTheTemporariesKillsLeft) {
    qmtest::TempDir dir;
    for (const char* name : {"state.json.tmp123_0", "state.json.journal.tmp9_2", "other.json.tmp1_1", "keep.txt"})
        ASSERT_TRUE(engine::files::WriteAtomic(dir / name, "x"));
    GameServer server(dir / "state.json");
    EXPECT_FALSE(engine::files::Exists(dir / "state.json.tmp123_0"));
    EXPECT_FALSE(engine::files::Exists(dir / "state.json.journal.tmp9_2"));
    EXPECT_TRUE(engine::files::Exists(dir / "other.json.tmp1_1"));
    EXPECT_TRUE(engine::files::Exists(dir / "keep.txt"));
}

TEST(GameServer, ASessionActsForItsPlayerOnlyAndUnknownTicketsAreRefused) {
    qmtest::TempDir dir;
    GameServer server(dir / "state.json");
    const std::string mine = Login(server, "d1");
    Login(server, "d2");
    const struct {
        const char* op;
        std::string ticket;
        Json body;
        int status;
    } cases[] = {
        {"GetUserData", "", Json::object(), 401},
        {"GetUserData", "forged", Json::object(), 401},
        {"GetUserData", mine, Json::object(), 200},
        {"GetPlayerCombinedInfo", mine, {{"PlayFabId", "someone-else"}}, 403},
        {"UpdateUserData", mine, {{"Data", {{"a", 1}}}}, 400},  // values are text
        {"NoSuchOperation", mine, Json::object(), 400},
    };
    for (const auto& c : cases) EXPECT_EQ(server.Handle(c.op, c.ticket, c.body.dump()).first, c.status) << c.op;
    EXPECT_EQ(server.Handle("GetUserData", mine, "not json").first, 400);
    server.Flush();
    const std::string file = *engine::files::ReadAll(dir / "state.json");
    EXPECT_EQ(file.find(mine), std::string::npos) << "tickets are kept as digests";
    EXPECT_EQ(file.find("\"d1\""), std::string::npos);

    // Logins pile no sessions up: the latest few stay, the newest serves.
    std::string last;
    for (int i = 0; i < 8; ++i) last = Login(server, "d1");
    EXPECT_LE(server.State()["sessions"].size(), 6u);
    EXPECT_EQ(server.Handle("GetUserData", last, "{}").first, 200);
}

// The file is written behind the answers, but a second server on the same file (a second game host) never
// reads it before the first server's changes are in, and a server's end leaves them on disk.
TEST(GameServer, TwoServersOnOneFileSeeEachOthersChangesAtOnce) {
    qmtest::TempDir dir;
    auto a = std::make_unique<GameServer>(dir / "state.json");
    GameServer b(dir / "state.json");
    const auto write = [](GameServer& server, const std::string& ticket, const std::string& value) {
        return server.Handle("UpdateUserData", ticket, Json{{"Data", {{"k", value}}}}.dump()).first;
    };
    const auto read = [](GameServer& server, const std::string& ticket) {
        const Json body = Json::parse(server.Handle("GetUserData", ticket, "{}").second);
        return body["data"]["Data"]["k"].value("Value", "");
    };
    const std::string ta = Login(*a, "d1");
    const std::string tb = Login(b, "d1");
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(write(*a, ta, "a" + std::to_string(i)), 200);
        ASSERT_EQ(read(b, tb), "a" + std::to_string(i));
        ASSERT_EQ(write(b, tb, "b" + std::to_string(i)), 200);
        ASSERT_EQ(read(*a, ta), "b" + std::to_string(i));
    }
    ASSERT_EQ(write(*a, ta, "last"), 200);
    a.reset();
    const Json state = Json::parse(*engine::files::ReadAll(dir / "state.json"));
    EXPECT_EQ(state["players"].begin().value()["Data"]["k"]["Value"], "last");
}

// The child: writes user data as fast as it can until it is killed.
TEST(GameServerChild, WritesUntilKilled) {
    const char* file = std::getenv("QM_GAME_SERVER_CHILD");
    if (!file) GTEST_SKIP() << "run by GameServer.AKilledServerLeavesThePreviousOrTheNewStateWhole";
    GameServer server(file);
    const std::string ticket = Login(server, "writer");
    for (long i = 0;; ++i) {
        Json data = Json::object();
        for (int k = 0; k < 10; ++k) data["k" + std::to_string(k)] = std::to_string(i);
        server.Handle("UpdateUserData", ticket, Json{{"Data", data}}.dump());
    }
}

TEST(GameServer, AKilledServerLeavesThePreviousOrTheNewStateWhole) {
    qmtest::TempDir dir;
    const std::string file = dir / "state.json";
    std::mt19937 rng(50);
    for (int round = 0; round < 4; ++round) {
        ASSERT_GE(qmtest::KillTestChildAtRandom("GameServerChild.WritesUntilKilled", "QM_GAME_SERVER_CHILD", file, rng,
                                                nullptr, [&file] { return engine::files::Exists(file); }),
                  0);
        const auto text = engine::files::ReadAll(file);
        ASSERT_TRUE(text) << round;
        const Json state = Json::parse(*text, nullptr, false);
        ASSERT_FALSE(state.is_discarded()) << "round " << round << ": a torn state";
        ASSERT_EQ(state["players"].size(), 1u);
        // Every write sets all ten keys to one value: a whole state holds one value for all.
        const Json& data = state["players"].begin().value()["Data"];
        EXPECT_EQ(data.size(), 10u) << round << ": the child wrote before it was killed";
        std::set<std::string> values;
        for (const auto& [k, v] : data.items()) values.insert(v["Value"].get<std::string>());
        EXPECT_LE(values.size(), 1u) << round;
    }
}

}  // namespace

// A display name another player holds is refused with the name-conflict error and changes nothing; one's own
// name again and a free name are taken.
TEST(GameServer, ADisplayNameAnotherPlayerHoldsIsRefusedAsTaken) {
    qmtest::TempDir dir;
    GameServer server(dir / "state.json");
    server.Seed(Json::parse(R"({"players": [{"PlayFabId": "SEEDED", "DisplayName": "Ada Quill"}]})"));
    const std::string ticket = Login(server, "d1");
    struct Case {
        const char* name;
        int status;
        const char* error;  // the answer's error name; "" for a success
        const char* held;   // the player's display name afterwards
    };
    for (const Case& c : {Case{"Bram", 200, "", "Bram"}, Case{"Ada Quill", 400, "NameNotAvailable", "Bram"},
                          Case{"Bram", 200, "", "Bram"}, Case{"ab", 400, "InvalidParams", "Bram"}}) {
        const auto [status, body] =
            server.Handle("UpdateUserTitleDisplayName", ticket, Json{{"DisplayName", c.name}}.dump());
        EXPECT_EQ(status, c.status) << c.name << ": " << body;
        const Json answer = Json::parse(body);
        EXPECT_EQ(answer.value("error", ""), c.error) << c.name;
        if (*c.error) {
            EXPECT_EQ(answer.value("errorCode", 0), std::string(c.error) == "NameNotAvailable" ? 1058 : 1000);
        }
        std::string held;
        const Json state = server.State();
        for (const auto& [id, p] : state["players"].items())
            if (id != "SEEDED") held = p.value("DisplayName", "");
        EXPECT_EQ(held, c.held) << c.name;
    }
}
