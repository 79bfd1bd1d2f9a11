// The game server over loopback HTTP, as the game's client meets it: its limits, its timeouts and a change
// it could not keep.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/BackendClient.h"
#include "platform/services/GameServer.h"
#include "support/TestSupport.h"

namespace {

using engine::services::BackendClient;
using engine::services::BackendError;
using engine::services::GameServer;
using Json = GameServer::Json;

// One call through the game's client, waited for; the data on success, else the error.
struct Outcome {
    std::optional<Json> data;
    std::optional<BackendError> error;
};

Outcome Call(BackendClient& client, const std::string& operation, Json request) {
    Outcome out;
    client.Call(
        operation, std::move(request), [&](const Json& d) { out.data = d; },
        [&](const BackendError& e) { out.error = e; });
    while (client.Pending() > 0) {
        engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(50));
        client.Update();
    }
    return out;
}

struct LoopbackServer {
    qmtest::TempDir dir;
    qmtest::QuietLog quiet;
    GameServer server{dir / "state.json"};
    std::optional<BackendClient> client;
    LoopbackServer() {
        EXPECT_TRUE(server.Start()) << server.Error();
        client.emplace(server.BaseUrl(), "");
        const Outcome login =
            Call(*client, "LoginWithAndroidDeviceID", {{"AndroidDeviceId", "loop"}, {"CreateAccount", true}});
        EXPECT_TRUE(login.data) << (login.error ? login.error->Report() : "");
        if (login.data) client->SetSessionTicket(login.data->value("SessionTicket", ""));
    }
    Json Data() {
        const Outcome out = Call(*client, "GetUserData", Json::object());
        return out.data ? (*out.data)["Data"] : Json();
    }
};

TEST(GameServerLoopback, ABodyPastTheLimitIsAnswered413Unread) {
    LoopbackServer s;
    httplib::Client http("127.0.0.1", s.server.Port());
    const std::string big(GameServer::kMaxBodyBytes + 1, ' ');
    const auto res = http.Post("/Client/UpdateUserData", big, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    EXPECT_EQ(Json::parse(res->body, nullptr, false).value("errorCode", 0), 1000) << res->body;
    // A body at the limit is read.
    const auto ok = http.Post("/Ping", std::string(GameServer::kMaxBodyBytes, ' '), "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
}

// A value or a player's data past its limit is refused whole with the backend's error, and nothing of the
// request is kept; what fits still goes in.
TEST(GameServerLoopback, AValueOrAnAccountsDataPastItsLimitIsRefusedAndKeepsNothing) {
    LoopbackServer s;
    // With a three-letter key, a value as long as a value may be.
    const std::string longest(GameServer::kMaxValueBytes - 3, 'v');
    const Outcome tooLong = Call(*s.client, "UpdateUserData", {{"Data", {{"a", "small"}, {"b00", longest + "v"}}}});
    ASSERT_TRUE(tooLong.error);
    EXPECT_EQ(tooLong.error->code, 1000);
    EXPECT_EQ(tooLong.error->httpCode, 400);
    EXPECT_TRUE(s.Data().empty()) << "the small value of the refused request is not kept";
    ASSERT_TRUE(Call(*s.client, "UpdateUserData", {{"Data", {{"b00", longest}}}}).data);

    // Distinct keys of a long value each, until the account is full: the first refusal comes at the limit.
    std::size_t kept = 1;
    std::optional<BackendError> refused;
    for (int i = 10; i < 50 && !refused; ++i) {
        const Outcome out = Call(*s.client, "UpdateUserData", {{"Data", {{"k" + std::to_string(i), longest}}}});
        if (out.error)
            refused = out.error;
        else
            ++kept;
    }
    ASSERT_TRUE(refused) << "an account's data has a limit";
    EXPECT_EQ(refused->code, 1000);
    EXPECT_EQ(kept, GameServer::kMaxPlayerDataBytes / GameServer::kMaxValueBytes);
    EXPECT_EQ(s.Data().size(), kept);
    // Removing makes room again.
    EXPECT_TRUE(Call(*s.client, "UpdateUserData", {{"KeysToRemove", {"k10"}}, {"Data", {{"z", longest}}}}).data);
}

// Connections that send half a request and wait hold no worker the ping needs, and are closed by the
// server's read timeout.
TEST(GameServerLoopback, APingIsAnsweredWhileFortyHalfOpenConnectionsWait) {
    LoopbackServer s;
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(s.server.Port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        const std::string half = "POST /Ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";
        ASSERT_EQ(::send(fd, half.data(), half.size(), MSG_NOSIGNAL), static_cast<ssize_t>(half.size()));
        slow.push_back(fd);
    }
    httplib::Client http("127.0.0.1", s.server.Port());
    http.set_connection_timeout(std::chrono::seconds(5));
    http.set_read_timeout(std::chrono::seconds(30));
    const auto start = std::chrono::steady_clock::now();
    const auto res = http.Post("/Ping", "{}", "application/json");
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Before the fix the ping waited for the slow connections (19 s). Answered before the server's 2 s read
    // timeout closes any of them, it did not wait for them; a quiet machine answers in milliseconds, a loaded
    // sanitizer run in about a second.
    EXPECT_LT(took, std::chrono::seconds(2));
    // Each slow connection is closed by the server (end of stream), well before this bound.
    for (const int fd : slow) {
        pollfd p{fd, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 20000), 1) << "the server closes a silent connection";
        char buf[512];
        while (::recv(fd, buf, sizeof buf, 0) > 0) {
        }
        ::close(fd);
    }
}

// A change the server cannot keep is answered with an error the client's error path takes, never success.
TEST(GameServerLoopback, AChangeThatCannotBeWrittenAnswersAnError) {
    LoopbackServer s;
    qmtest::LogCapture log;
    ASSERT_TRUE(Call(*s.client, "UpdateUserData", {{"Data", {{"a", "1"}}}}).data);
    s.server.Flush();
    // The journal's place taken by a folder: no line can be appended.
    std::filesystem::remove(s.dir / "state.json.journal");
    std::filesystem::create_directory(s.dir / "state.json.journal");
    const Outcome out = Call(*s.client, "UpdateUserData", {{"Data", {{"a", "2"}}}});
    ASSERT_TRUE(out.error) << "answered success";
    EXPECT_EQ(out.error->code, 1014);
    EXPECT_TRUE(log.Contains("could not be written")) << "and logged";
    // Reads still answer.
    EXPECT_TRUE(Call(*s.client, "GetUserData", Json::object()).data);
    std::filesystem::remove(s.dir / "state.json.journal");
}

}  // namespace
