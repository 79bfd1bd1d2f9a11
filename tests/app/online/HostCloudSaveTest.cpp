// The cloud save in the running game: a play uploads the save to the game server's blob store; a second data
// folder of the same device (a reinstall) is asked which save to keep, takes the cloud's and starts again on
// it; a run with nothing new sends nothing. Once with the host's own server, once with quillmere-server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "platform/net/ZipWriter.h"
#include "platform/services/BlobClient.h"
#include "platform/services/GameServer.h"
#include "platform/services/server/StorageToken.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace {

using engine::services::BlobClient;
using hosttest::Has;
using hosttest::HostRun;
using hosttest::RunHost;

// quillmere-server on a backend folder, its address read from the line it prints once it serves.
class CloudServerProcess {
public:
    // Starts the server with its standard output on a pipe and blocks until the first line or the
    // end of the stream. A failure on the way throws nothing and leaves Url() empty, which is what
    // callers must check.
    explicit CloudServerProcess(const std::string& backendDir) {
        int out[2];
        // Both ends close on exec, so the child keeps just the copy that the dup2 action puts on
        // descriptor 1; dup2 clears the flag on that copy.
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string binary =
            (std::filesystem::path(hosttest::HostPath()).parent_path() / "quillmere-server").string();
        // Port 0 leaves the choice of a free port to the system, so the address can be learned
        // only from the line the server prints.
        std::vector<std::string> args{binary, "--backend-dir", backendDir, "--port", "0"};
        // These pointers lead into the strings of args, which must neither change nor go away
        // before the spawn. The null at the end marks where the list stops.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore;
        // The child gets this process's environment except for the variables that
        // IsShardingVariable picks out.
        for (char** e = environ; *e; ++e)
            if (!qmtest::IsShardingVariable(*e)) envStore.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        // The pid is not to be relied on after a failed spawn, so it is set back to -1, the value
        // Stop() takes as nothing to stop.
        if (::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Read byte by byte up to the line break. The parent has closed its own write end by now,
        // so a child that dies early ends the loop; with that end still open the read would wait
        // forever.
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        const std::string prefix = "quillmere-server: serving ";
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. Any other line leaves the address empty.
        if (line.rfind(prefix, 0) == 0) url_ = line.substr(prefix.size());
    }
    ~CloudServerProcess() { Stop(); }
    const std::string& Url() const { return url_; }
    // True when it stopped cleanly on SIGTERM (its state flushed).
    bool Stop() {
        // The guard matters for more than a second call: kill with pid -1 would signal every
        // process this user may signal, and with 0 the whole process group.
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGTERM);
        int status = 0;
        // True needs a normal exit with code 0. A server ended by the signal itself, without
        // handling it, counts as not stopped cleanly.
        const bool stopped = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Once waited for, the pid may be given to another process. Clearing it makes a later
        // Stop(), such as the destructor's, do nothing.
        pid_ = -1;
        return stopped;
    }

private:
    pid_t pid_ = -1;
    std::string url_;
};

std::string CloudLogOf(const std::string& dataDir) {
    return engine::files::ReadAll(dataDir + "/output.log").value_or("");
}

// The player's archive as the blob store holds it, read through a server of the test's own on the folder.
struct StoredSave {
    // Stays 0 when no request was made, because there was no player container or the server didn't
    // start.
    int status = 0;
    BlobClient::Metadata metadata;
    std::vector<std::string> entries;
};
StoredSave ReadStoredSave(const std::string& backendDir, const std::string& tmp) {
    StoredSave s;
    std::string container;
    // The player's own container: the shared ones (the demo world's promo codes) hold no save.
    for (const auto& c : std::filesystem::directory_iterator(backendDir + "/Blobs"))
        if (const std::string name = c.path().filename(); name != "promocodes" && name != "chat") container = name;
    // Opened on the same state file, so that the storage key it signs with below belongs to the
    // folder being read.
    engine::services::GameServer server(backendDir + "/state.json");
    if (container.empty() || !server.Start()) return s;
    // The token names the one container, asks for "r" alone and carries a time 60 seconds ahead,
    // enough for the single request that follows.
    const std::string token = engine::services::server::SignStorageToken(server.StorageKey(), "quillmere",
                                                                         {container, "", "r", std::time(nullptr) + 60});
    const BlobClient client(server.BaseUrl() + "/quillmere");
    const auto answer = BlobClient::Run(client.GetBlob(token, container, "game.zip"));
    s.status = answer.status;
    s.metadata = answer.Metadata();
    // The zip listing works on a file, so the body goes to disk first. This happens whatever the
    // status was, so check status before trusting the entries.
    engine::files::WriteAtomic(tmp, answer.body);
    s.entries = engine::net::ZipWriter::List(tmp);
    return s;
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
int CloudLogCount(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A plays and uploads; A again uploads what the play's rewards brought, then finds nothing new; B, a
// reinstall on the same device, is asked, takes the cloud save and starts again on it.
void PlayTheReinstall(const std::string& backendDir, const std::function<std::vector<std::string>()>& backendArgs,
                      const std::function<void()>& restart, bool keepOnce = false) {
    qmtest::TempDir a, b, tmp;
    // Calls backendArgs afresh for each run, because a restarted server may serve at another
    // address than the one before.
    auto run = [&](const std::string& dir, std::vector<std::string> args) {
        std::vector<std::string> all{"--data-dir", dir, "--fast", "--autoplay"};
        all.insert(all.end(), args.begin(), args.end());
        for (auto& x : backendArgs()) all.push_back(x);
        return RunHost(all);
    };
    const HostRun play = run(a.path(), {"--seconds", "60"});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    std::string log = CloudLogOf(a.path());
    EXPECT_TRUE(Has(log, "Save was sent to azure")) << log;
    EXPECT_TRUE(Has(log, "Sync complete True"));
    restart();

    const HostRun rewards = run(a.path(), {"--seconds", "5", "--town-only"});
    ASSERT_EQ(rewards.exitCode, 0) << rewards.out << rewards.err;
    // The log as it stands before the third run, so that LogSince can single out what that run
    // adds. Without it, lines of the earlier uploads could upset the check that nothing is sent.
    const std::string before = CloudLogOf(a.path());
    const hosttest::SaveFacts facts = hosttest::ReadSave(a / "Saves/game.sav");
    // Must be above zero, or the later comparison with B would prove nothing: a new game that
    // never took the cloud save could match it with 0 on both sides.
    ASSERT_GT(facts.experience, 0) << "the play's rewards";
    const StoredSave stored = ReadStoredSave(backendDir, tmp / "game.zip");
    ASSERT_EQ(stored.status, 200);
    EXPECT_EQ(stored.entries, std::vector<std::string>{"game.sav"});
    EXPECT_EQ(stored.metadata.size(), 6u);
    // Ties the stored blob to the second run: its xp must equal the experience in A's save after
    // the rewards, not the value from the first upload. A missing key makes at() throw, which also
    // fails the test.
    EXPECT_EQ(stored.metadata.at("xp"), std::to_string(facts.experience));
    EXPECT_EQ(stored.metadata.at("format"), "5");
    restart();

    const HostRun same = run(a.path(), {"--seconds", "5", "--town-only"});
    ASSERT_EQ(same.exitCode, 0) << same.out << same.err;
    log = hosttest::LogSince(a.path(), before);
    EXPECT_TRUE(Has(log, "Sync complete True")) << log;
    EXPECT_FALSE(Has(log, "Sending version to azure")) << "equal metadata: no Put";
    restart();

    // B is an empty folder with the same backend arguments, so the save it ends with can have A's
    // progress only by way of the cloud.
    const HostRun reinstall = run(b.path(), {"--seconds", "20", "--town-only"});
    ASSERT_EQ(reinstall.exitCode, 0) << reinstall.out << reinstall.err;
    log = CloudLogOf(b.path());
    EXPECT_TRUE(Has(log, "Window created: ReplaceSave_ReplaceSaveFromServerWithVersionsWindow")) << log;
    EXPECT_TRUE(Has(log, "Autoplay: chose the server save"));
    EXPECT_TRUE(Has(log, "Sync:Download"));
    // One load for the normal start and one for the restart on the downloaded save make 2. The run
    // that keeps its device save expects 1.
    EXPECT_EQ(CloudLogCount(log, "Loading level: Scenes/StartUp"), 2) << "the game started again on the cloud save";
    const hosttest::SaveFacts taken = hosttest::ReadSave(b / "Saves/game.sav");
    EXPECT_EQ(taken.experience, facts.experience);
    EXPECT_EQ(taken.level, facts.level);
    EXPECT_GE(taken.coins, facts.coins) << "A's coins, and what B's town brought after";
    if (!keepOnce) return;

    // Another reinstall keeps its new game: the player chose it, so its save replaces the cloud's.
    restart();
    qmtest::TempDir c;
    const HostRun keep = run(c.path(), {"--seconds", "20", "--town-only", "--keep-device-save"});
    ASSERT_EQ(keep.exitCode, 0) << keep.out << keep.err;
    log = CloudLogOf(c.path());
    EXPECT_TRUE(Has(log, "Autoplay: chose the device save")) << log;
    EXPECT_TRUE(Has(log, "Sync:Continue"));
    EXPECT_EQ(CloudLogCount(log, "Loading level: Scenes/StartUp"), 1) << "no restart";
    // Reads the blob again after C's run. Its xp must now be that of C's own save, which shows
    // that the choice was uploaded and not just kept locally.
    const StoredSave kept = ReadStoredSave(backendDir, tmp / "kept.zip");
    EXPECT_EQ(kept.metadata.at("xp"), std::to_string(hosttest::ReadSave(c / "Saves/game.sav").experience));
}

// The restart step is empty here: the server lives inside each host run, and the shared backend
// folder carries the state from one run to the next.
TEST(HostCloudSave, AReinstallTakesTheCloudSaveOfTheHostsOwnServer) {
    qmtest::TempDir backend;
    PlayTheReinstall(
        backend.path(),
        [&] {
            return std::vector<std::string>{"--backend-dir", backend.path()};
        },
        [] {});
}

TEST(HostCloudSave, AReinstallTakesTheCloudSaveOfAQuillmereServerRestartedBetweenRuns) {
    qmtest::TempDir backend;
    // Held by pointer so the restart step can replace it. Both lambdas capture it by reference and
    // so use the current server and its current address.
    auto server = std::make_unique<CloudServerProcess>(backend.path());
    ASSERT_FALSE(server->Url().empty());
    PlayTheReinstall(
        backend.path(),
        [&] {
            return std::vector<std::string>{"--backend-url", server->Url()};
        },
        [&] {
            // Stopped explicitly before the replacement is built. The assignment alone would start
            // the new server first and destroy the old one after, leaving two at work on one
            // folder, and the clean exit would go unchecked.
            ASSERT_TRUE(server->Stop());
            server = std::make_unique<CloudServerProcess>(backend.path());
            ASSERT_FALSE(server->Url().empty());
        });
}

TEST(HostCloudSave, ABackendUrlOutsideLoopbackOverHttpOrBesideALocalServerIsRefused) {
    qmtest::TempDir data, backend;
    const struct {
        const char* label;
        std::vector<std::string> args;
    } cases[] = {
        {"plain http elsewhere", {"--backend-url", "http://192.0.2.1:8080"}},
        {"not an address", {"--backend-url", "ftp://127.0.0.1/"}},
        {"beside --backend-dir", {"--backend-url", "http://127.0.0.1:9", "--backend-dir", backend.path()}},
    };
    for (const auto& c : cases) {
        // A single frame is enough, as the arguments should be refused with exit code 2; a case
        // accepted by mistake ends soon with another code.
        std::vector<std::string> args{"--data-dir", data.path(), "--fast", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const HostRun r = RunHost(args);
        EXPECT_EQ(r.exitCode, 2) << c.label << r.out << r.err;
        EXPECT_TRUE(Has(r.err, "--backend-url")) << c.label << r.err;
    }
}

}  // namespace
