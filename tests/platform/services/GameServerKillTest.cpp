// The game server program killed (SIGKILL) while it acknowledges changes: whatever it acknowledged is in its
// state after a restart, and the temporaries its kills left are gone once it started again.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Files.h"
#include "platform/services/GameServer.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace {

using Json = engine::services::GameServer::Json;

// The server program on a state file, its port read from the line it prints once it serves.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& state) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{QM_SERVER_BINARY, "--state", state};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e)
            if (!qmtest::IsShardingVariable(*e)) envStore.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, QM_SERVER_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Waits for the line (or the end of the child's output, when it could not serve).
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("quillmere-server: serving http://127.0.0.1:", 0) == 0 && colon != std::string::npos)
            port_ = std::stoi(line.substr(colon + 1));
    }
    ~ServerProcess() {
        if (pid_ > 0 && Running()) Kill();
    }
    int Port() const { return port_; }
    bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    // True when the child died of the kill.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool killed = ::waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        pid_ = -1;
        return killed;
    }
    // True when it stopped cleanly on SIGTERM.
    bool Stop() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        const bool stopped = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return stopped;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

std::string Post(httplib::Client& http, const std::string& operation, const std::string& ticket, const Json& body,
                 int* status = nullptr) {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    const auto res = http.Post(("/Client/" + operation).c_str(), headers, body.dump(), "application/json");
    if (status) *status = res ? res->status : 0;
    return res ? res->body : std::string();
}

std::string LoginTicket(int port) {
    httplib::Client http("127.0.0.1", port);
    const Json body = Json::parse(
        Post(http, "LoginWithAndroidDeviceID", "", {{"AndroidDeviceId", "kill-device"}, {"CreateAccount", true}}),
        nullptr, false);
    return body.is_object() && body.contains("data") ? body["data"].value("SessionTicket", "") : "";
}

Json UserData(int port) {
    httplib::Client http("127.0.0.1", port);
    const Json body = Json::parse(Post(http, "GetUserData", LoginTicket(port), Json::object()), nullptr, false);
    return body.is_object() && body.contains("data") ? body["data"]["Data"] : Json();
}

std::set<std::string> Temporaries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) names.insert(e.path().string());
    return names;
}

bool TemporariesLeft(const std::string& dir) { return !Temporaries(dir).empty(); }

// The temporaries a kill left that are still there: a live server's own write of the moment (the demo world
// it merges at the first start) is not a leftover.
bool LeftoversKept(const std::set<std::string>& leftovers) {
    for (const auto& path : leftovers)
        if (std::filesystem::exists(path)) return true;
    return false;
}

TEST(GameServerProcess, EveryAcknowledgedChangeOutlivesAKill) {
    qmtest::TempDir dir;
    const std::string state = dir / "state.json";
    std::mt19937 rng(91);
    std::vector<std::string> acknowledged;  // keys whose write was answered with success, all rounds
    int roundsWithTemporaries = 0, roundsWithJournal = 0;
    constexpr int kRounds = 10;
    for (int round = 0; round <= kRounds; ++round) {
        const auto leftovers = Temporaries(dir.path());
        ServerProcess server(state);
        ASSERT_GT(server.Port(), 0) << "round " << round << ": the server did not start";
        EXPECT_FALSE(LeftoversKept(leftovers)) << "round " << round << ": a start removes the kill's temporaries";
        const Json data = UserData(server.Port());
        for (const auto& key : acknowledged)
            ASSERT_TRUE(data.contains(key)) << "round " << round << ": the acknowledged " << key << " is lost";
        if (round == kRounds) {
            EXPECT_TRUE(server.Stop());
            break;
        }

        // Writers of distinct keys, three at once so that kills land amid flushes and folds; the kill comes
        // once a drawn number of changes was acknowledged in this round.
        const int killAfter = std::uniform_int_distribution<int>(5, 120)(rng);
        const std::string ticket = LoginTicket(server.Port());
        ASSERT_FALSE(ticket.empty());
        std::mutex m;
        std::vector<std::string> acked;
        std::atomic<int> count{0};
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int t = 0; t < 3; ++t)
            writers.emplace_back([&, t] {
                httplib::Client http("127.0.0.1", server.Port());
                for (int i = 0; !stop; ++i) {
                    const std::string key =
                        "r" + std::to_string(round) + "w" + std::to_string(t) + "-" + std::to_string(i);
                    int status = 0;
                    Post(http, "UpdateUserData", ticket, {{"Data", {{key, std::to_string(i)}}}}, &status);
                    if (status != 200) continue;  // not acknowledged: it may or may not be kept
                    std::lock_guard lock(m);
                    acked.push_back(key);
                    ++count;
                }
            });
        // Waits on the answers themselves: the writers count them.
        while (count < killAfter && server.Running()) std::this_thread::yield();
        const int before = count;
        const bool running = server.Running();
        const bool killed = server.Kill();
        stop = true;
        for (auto& w : writers) w.join();
        ASSERT_TRUE(running) << "round " << round << ": the server died before the kill";
        ASSERT_TRUE(killed) << "round " << round;
        ASSERT_GE(before, killAfter) << "round " << round << ": the kill came inside the acknowledging";
        acknowledged.insert(acknowledged.end(), acked.begin(), acked.end());
        roundsWithTemporaries += TemporariesLeft(dir.path());
        // The state file as the kill left it, before the next start replays the journal.
        const auto text = engine::files::ReadAll(state);
        const Json left = text ? Json::parse(*text, nullptr, false) : Json();
        const Json* leftData = nullptr;
        if (left.is_object() && left.contains("players"))
            for (const auto& [id, p] : left["players"].items())
                if (p.is_object() && p.contains("Data")) leftData = &p["Data"];
        for (const auto& key : acked)
            if (!leftData || !leftData->contains(key)) {
                ++roundsWithJournal;
                break;
            }
    }
    RecordProperty("roundsWithTemporaries", roundsWithTemporaries);
    RecordProperty("roundsWithJournal", roundsWithJournal);
    EXPECT_GT(acknowledged.size(), 0u);
    // Kills came while acknowledged changes were in the journal only, not yet folded into the state file.
    EXPECT_GT(roundsWithJournal, 0);
}

}  // namespace
