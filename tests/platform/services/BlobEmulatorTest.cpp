// The game's blob client against the cloud blob service's open-source emulator (a test peer installed by
// scripts/setup from tests/fixtures/azurite), with tokens signed as the game server signs them: the same
// requests the game server's blob store answers are the service's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Base64.h"
#include "platform/services/BlobClient.h"
#include "platform/services/server/StorageToken.h"
#include "support/TestSupport.h"

namespace {

using engine::services::BlobClient;
namespace server = engine::services::server;

// The emulator's published development account and key.
constexpr const char* kEmulatorAccount = "devstoreaccount1";
constexpr const char* kEmulatorKey =
    "Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw==";

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

class Emulator {
public:
    Emulator(const std::string& script, const std::string& folder, int port) {
        // No telemetry: it would reach outside the machine, and wait for that before serving.
        std::vector<std::string> args{
            "node",       script, "--blobHost", "127.0.0.1",         "--blobPort", std::to_string(port),
            "--location", folder, "--silent",   "--disableTelemetry"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Emulator() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool Started() const { return pid_ > 0; }
    // False once node has exited (a broken install): then no try can ever connect.
    bool Running() {
        if (pid_ <= 0) return false;
        if (::waitpid(pid_, nullptr, WNOHANG) != pid_) return true;
        pid_ = -1;
        return false;
    }

private:
    pid_t pid_ = -1;
};

TEST(BlobEmulator, TheClientsRequestsAndTokensAreTheServicesOwn) {
    if (std::system("command -v node >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed, so the blob-storage emulator cannot run";
    const std::string script = std::string(QM_FIXTURES_DIR) + "/azurite/node_modules/azurite/dist/src/blob/main.js";
    ASSERT_TRUE(std::filesystem::exists(script)) << "scripts/setup installs the emulator into tests/fixtures/azurite";
    qmtest::TempDir folder;
    const int port = FreeLoopbackPort();
    ASSERT_GT(port, 0);
    Emulator emulator(script, folder.path(), port);
    ASSERT_TRUE(emulator.Started());
    const BlobClient client("http://127.0.0.1:" + std::to_string(port) + "/" + kEmulatorAccount,
                            {.connectTimeoutSeconds = 2});
    const std::string key = *engine::base64::Decode(kEmulatorKey);
    const std::int64_t until = std::time(nullptr) + 600;
    const std::string create = server::SignContainerCreationToken(key, kEmulatorAccount, until);
    const std::string token = server::SignStorageToken(key, kEmulatorAccount, {"abc1", "", "rcwd", until});
    // The emulator answers once node has started it: each try is one refused connection until then. Node
    // takes seconds to start on a loaded machine; the bound is for a child that never listens.
    int created = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (created == 0 && emulator.Running() && std::chrono::steady_clock::now() < deadline) {
        created = BlobClient::Run(client.CreateContainer(create, "abc1")).status;
        if (created == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a real child process
    }
    ASSERT_EQ(created, 201);
    EXPECT_EQ(BlobClient::Run(client.CreateContainer(create, "abc1")).status, 409);
    EXPECT_EQ(BlobClient::Run(client.CreateContainer(token, "abc2")).status, 403) << "a container's token makes none";

    const auto missing = BlobClient::Run(client.GetBlobMetadata(token, "abc1", "game.zip"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.Metadata().empty());
    ASSERT_EQ(BlobClient::Run(client.PutBlob(token, "abc1", "game.zip", std::string("PK\0\1", 4), "application/zip",
                                             {{"format", "5"}, {"xp", "12"}}))
                  .status,
              201);
    const auto got = BlobClient::Run(client.GetBlob(token, "abc1", "game.zip"));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, std::string("PK\0\1", 4));
    EXPECT_EQ(got.Metadata(), (BlobClient::Metadata{{"format", "5"}, {"xp", "12"}}));
    EXPECT_EQ(BlobClient::Run(client.SetBlobMetadata(token, "abc1", "game.zip", {{"level", "3"}})).status, 200);
    EXPECT_EQ(BlobClient::Run(client.GetBlobMetadata(token, "abc1", "game.zip")).Metadata(),
              (BlobClient::Metadata{{"level", "3"}}));
    const std::string chat = server::SignStorageToken(key, kEmulatorAccount, {"abc1", "g 1/x.txt", "rcwd", until});
    EXPECT_EQ(BlobClient::Run(client.PutBlob(chat, "abc1", "g 1/x.txt", "hi", "text/plain; charset=UTF-8")).status, 201)
        << "a blob's own token, its name encoded";
    EXPECT_EQ(BlobClient::Run(client.GetBlob(token, "abc1", "g 1/x.txt")).body, "hi");
    EXPECT_EQ(BlobClient::Run(client.DeleteBlob(token, "abc1", "game.zip")).status, 202);
    EXPECT_EQ(BlobClient::Run(client.GetBlob(token, "abc1", "game.zip")).status, 404);
}

}  // namespace
