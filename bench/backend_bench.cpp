// Logins to the local game server over loopback, each as the game makes it: the device login, then the
// player's 13-key card in its two writes (10 keys, then 3). Beside them, in the same run, the same three
// bodies posted to the server's /Ping, which does nothing. Each runs 100 times. Target: BM_LoginWithCard/1
// at most 2x BM_BarePosts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/BackendClient.h"
#include "platform/services/GameServer.h"

namespace {

using Json = nlohmann::json;
constexpr int kLogins = 100;

// The card as the player controller writes it.
const Json kCardFirst = {{"Level", "3"},
                         {"LifeTime", "2"},
                         {"Retention", "1.0000"},
                         {"QuestsDoneMean", "0.5000"},
                         {"MeanPurchase", "0.0000"},
                         {"AverageSessionLength", "3.2500"},
                         {"MeanSessionsPerDay", "1.0000"},
                         {"RewardedVideo", "0"},
                         {"InterstitialAds", "0"},
                         {"Revenue", "0.0000"}};
const Json kCardLast = {{"FBLogin", "False"}, {"Crystals", "25"}, {"Coins", "500"}};

Json LoginBody(int device) {
    return {{"TitleId", ""},
            {"AndroidDevice", "Bench model"},
            {"AndroidDeviceId", "bench-device-" + std::to_string(device)},
            {"CreateAccount", true},
            {"OS", "Linux"}};
}
Json CardBody(const Json& keys) { return {{"Data", keys}, {"Permission", "Private"}}; }

// A server over a temporary state file of its own, for one benchmark.
struct Server {
    std::filesystem::path root;
    std::unique_ptr<engine::services::GameServer> server;
    Server() {
        static int n = 0;
        engine::Debug::SetConsoleEcho(false, false);
        root = std::filesystem::temp_directory_path() /
               ("qm-backend-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(root);
        server = std::make_unique<engine::services::GameServer>((root / "state.json").string());
        if (!server->Start()) std::abort();
    }
    ~Server() {
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // The state the run left, once the writer has caught up.
    double StateBytes() const {
        server->Flush();
        return static_cast<double>(std::filesystem::file_size(root / "state.json"));
    }
};

void Settle(engine::services::BackendClient& client) {
    while (client.Pending() > 0) {
        engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(20));
        client.Update();
    }
}

// range(0): the devices logging in by turns. 1 is the host's own world (its device logs in at every start);
// 100 is a world of a hundred players, whose whole state the server's writer rewrites behind the answers.
void BM_LoginWithCard(benchmark::State& st) {
    Server s;
    const auto devices = static_cast<int>(st.range(0));
    int device = 0, failed = 0;
    for (auto _ : st) {
        engine::services::BackendClient client(s.server->BaseUrl(), "");
        const auto fail = [&](const engine::services::BackendError&) { ++failed; };
        client.Call(
            "LoginWithAndroidDeviceID", LoginBody(device++ % devices),
            [&](const Json& data) {
                client.SetSessionTicket(data.value("SessionTicket", ""));
                client.Call(
                    "UpdateUserData", CardBody(kCardFirst),
                    [&](const Json&) {
                        client.Call(
                            "UpdateUserData", CardBody(kCardLast), [](const Json&) {}, fail);
                    },
                    fail);
            },
            fail);
        Settle(client);
    }
    st.counters["stateBytes"] = s.StateBytes();
    if (failed) st.SkipWithError("a login or a card write failed");
}
BENCHMARK(BM_LoginWithCard)->Arg(1)->Arg(100)->Iterations(kLogins)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same three operations through the server's handler, without HTTP: the server's own share.
void BM_HandleLoginWithCard(benchmark::State& st) {
    Server s;
    const auto devices = static_cast<int>(st.range(0));
    int device = 0, failed = 0;
    for (auto _ : st) {
        const auto [code, body] =
            s.server->Handle("LoginWithAndroidDeviceID", "", LoginBody(device++ % devices).dump());
        const std::string ticket = Json::parse(body)["data"].value("SessionTicket", "");
        failed += code != 200;
        failed += s.server->Handle("UpdateUserData", ticket, CardBody(kCardFirst).dump()).first != 200;
        failed += s.server->Handle("UpdateUserData", ticket, CardBody(kCardLast).dump()).first != 200;
    }
    st.counters["stateBytes"] = s.StateBytes();
    if (failed) st.SkipWithError("a login or a card write failed");
}
BENCHMARK(BM_HandleLoginWithCard)->Arg(1)->Arg(100)->Iterations(kLogins)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BarePosts(benchmark::State& st) {
    Server s;
    const std::string url = s.server->BaseUrl() + "/Ping";
    const std::vector<std::string> bodies = {LoginBody(0).dump(), CardBody(kCardFirst).dump(),
                                             CardBody(kCardLast).dump()};
    int failed = 0;
    for (auto _ : st) {
        // One after another, as each of the login's requests waits for the answer before it.
        for (const auto& body : bodies) {
            auto request = engine::net::HttpRequest::PostJson(url, body);
            request->Send();
            while (!request->isDone()) engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(20));
            failed += request->failed();
        }
    }
    if (failed) st.SkipWithError("a bare POST failed");
}
BENCHMARK(BM_BarePosts)->Iterations(kLogins)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
