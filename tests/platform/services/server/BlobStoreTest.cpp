// The blob store of the game server through the game's blob client, over loopback HTTP.
#include "platform/services/server/BlobStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Files.h"
#include "platform/services/BlobClient.h"
#include "platform/services/GameServer.h"
#include "platform/services/server/StorageToken.h"
#include "support/TestSupport.h"

namespace {

using engine::services::BlobAnswer;
using engine::services::BlobClient;
using engine::services::GameServer;
namespace server = engine::services::server;

// Each test gets its own folder, running server and client. Tokens are signed here with the
// server's own key instead of being asked for through a login, so a test can choose container,
// blob, permissions and expiry freely.
class BlobStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed start ends SetUp here, and GoogleTest then skips the test body, so client_ is
        // not used while null.
        ASSERT_TRUE(gs_.Start());
        client_ = std::make_unique<BlobClient>(gs_.BaseUrl() + "/quillmere");
    }
    // An empty blob name makes the token cover the whole container. A negative lifetime gives a
    // token already expired: -5 puts its end five seconds in the past.
    std::string Token(const std::string& container, const std::string& blob = "", const std::string& perms = "rcwd",
                      std::int64_t lifetime = 600) {
        return server::SignStorageToken(gs_.StorageKey(), "quillmere",
                                        {container, blob, perms, std::time(nullptr) + lifetime});
    }
    // Names no container, so one such token can create a container of any valid name.
    std::string CreateToken() {
        return server::SignContainerCreationToken(gs_.StorageKey(), "quillmere", std::time(nullptr) + 600);
    }
    BlobAnswer Run(std::unique_ptr<engine::net::HttpRequest> r) { return BlobClient::Run(std::move(r)); }

    // Declaration order matters: gs_ takes its path from dir_, and members are destroyed in
    // reverse, so the server ends before its folder goes.
    qmtest::TempDir dir_;
    GameServer gs_{dir_ / "state.json"};
    std::unique_ptr<BlobClient> client_;
};

TEST_F(BlobStoreTest, TheSixOperationsAnswerAsTheServiceDoes) {
    const std::string t = Token("abc1");
    // The token fits although the container doesn't exist yet, so the answer is 404 and not 403.
    EXPECT_EQ(Run(client_->PutBlob(t, "abc1", "game.zip", "x", "application/zip")).status, 404) << "no container";
    EXPECT_EQ(Run(client_->CreateContainer(t, "abc1")).status, 403) << "a container's token does not make it";
    EXPECT_EQ(Run(client_->CreateContainer(CreateToken(), "abc1")).status, 201);
    EXPECT_EQ(Run(client_->CreateContainer(CreateToken(), "abc1")).status, 409);
    const BlobAnswer missing = Run(client_->GetBlobMetadata(t, "abc1", "game.zip"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.Header("x-ms-error-code"), "BlobNotFound") << "a missing blob still answers headers";
    EXPECT_TRUE(missing.Metadata().empty());

    // The length is given because the bytes hold a NUL; built from the literal alone the string
    // would stop after "PK", and the check of binary content would be lost.
    const BlobAnswer put =
        Run(client_->PutBlob(t, "abc1", "game.zip", std::string("PK\0\1", 4), "application/zip", {{"xp", "12"}}));
    ASSERT_EQ(put.status, 201);
    const std::string etag = put.Header("ETag");
    EXPECT_FALSE(etag.empty());
    const BlobAnswer got = Run(client_->GetBlob(t, "abc1", "game.zip"));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, std::string("PK\0\1", 4));
    EXPECT_EQ(got.Header("Content-Type"), "application/zip");
    EXPECT_EQ(got.Metadata(), (BlobClient::Metadata{{"xp", "12"}})) << "the Put's own metadata";

    // Both conditions fail on the existing blob: "*" refuses a Put over it, and the tag given to
    // Set is not its current one. Neither may change anything, which is why the Put's etag still
    // matches in the next call.
    EXPECT_EQ(Run(client_->PutBlob(t, "abc1", "game.zip", "y", "text/plain", {}, "*")).status, 412);
    EXPECT_EQ(Run(client_->SetBlobMetadata(t, "abc1", "game.zip", {{"a", "1"}}, "\"0xother\"")).status, 412);
    EXPECT_EQ(Run(client_->SetBlobMetadata(t, "abc1", "game.zip", {{"format", "5"}, {"level", "3"}}, etag)).status,
              200);
    EXPECT_EQ(Run(client_->GetBlobMetadata(t, "abc1", "game.zip")).Metadata(),
              (BlobClient::Metadata{{"format", "5"}, {"level", "3"}}))
        << "Set replaces the whole set";
    EXPECT_EQ(Run(client_->GetBlob(t, "abc1", "game.zip")).body, std::string("PK\0\1", 4)) << "bytes kept";
    EXPECT_EQ(Run(client_->DeleteBlob(t, "abc1", "game.zip")).status, 202);
    EXPECT_EQ(Run(client_->GetBlob(t, "abc1", "game.zip")).status, 404);

    // Blob names reach no file outside the container's folder.
    for (const std::string name : {"../evil", "x/../../y", "/abs", "a%2F..%2Fb", ".."}) {
        // Odd names are accepted, not refused: each must be stored and read back under the very
        // name given.
        EXPECT_EQ(Run(client_->PutBlob(t, "abc1", name, "v", "text/plain")).status, 201) << name;
        EXPECT_EQ(Run(client_->GetBlob(t, "abc1", name)).body, "v") << name;
    }
    // Regular files may lie only directly in the server's folder or directly in the container's. A
    // name such as "x/../../y" that made subfolders of its own would fail here too.
    const std::filesystem::path root(dir_.path()), blobs = root / "Blobs" / "abc1";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            EXPECT_TRUE(e.path().parent_path() == root || e.path().parent_path() == blobs) << e.path();
        }
}

TEST_F(BlobStoreTest, RequestsWithoutAFittingTokenAreRefused) {
    ASSERT_EQ(Run(client_->CreateContainer(CreateToken(), "abc1")).status, 201);
    ASSERT_EQ(Run(client_->CreateContainer(CreateToken(), "other")).status, 201);
    // Two kinds of refusal: a token that is absent, expired, wrongly signed or for another target
    // fails authentication, while a genuine one lacking the needed right, such as "r" for a Put,
    // is a permission mismatch.
    struct Case {
        const char* label;
        std::string token;
        const char* code;
    } cases[] = {
        {"none", "", "AuthenticationFailed"},
        {"another container's", Token("other"), "AuthenticationFailed"},
        {"expired", Token("abc1", "", "rcwd", -5), "AuthenticationFailed"},
        {"read only", Token("abc1", "", "r"), "AuthorizationPermissionMismatch"},
        {"another blob's", Token("abc1", "b.txt"), "AuthenticationFailed"},
        {"one that only creates containers", CreateToken(), "AuthorizationPermissionMismatch"},
        {"signed with another key",
         server::SignStorageToken(std::string(64, 'k'), "quillmere", {"abc1", "", "rcwd", std::time(nullptr) + 60}),
         "AuthenticationFailed"},
    };
    for (const Case& c : cases) {
        const BlobAnswer a = Run(client_->PutBlob(c.token, "abc1", "a.txt", "v", "text/plain"));
        EXPECT_EQ(a.status, 403) << c.label;
        EXPECT_EQ(a.Header("x-ms-error-code"), c.code) << c.label;
    }
    // The client itself refuses the name and returns no request, so there is nothing to pass to
    // Run.
    EXPECT_FALSE(client_->CreateContainer(CreateToken(), "Abc1")) << "upper case is not a container name";
    // The counterpart of the "b.txt" case: a token for a single blob does work when the name
    // matches.
    EXPECT_EQ(Run(client_->PutBlob(Token("abc1", "a.txt"), "abc1", "a.txt", "v", "text/plain")).status, 201);
}

TEST_F(BlobStoreTest, HooksAnswerFailuresAndDropConnections) {
    const std::string t = Token("abc1");
    ASSERT_EQ(Run(client_->CreateContainer(CreateToken(), "abc1")).status, 201);
    // The blob was never put, so an unhooked call would answer 404; each status seen here must
    // come from the hook.
    for (int status : {403, 500, 503}) {
        gs_.SetHooks([&](GameServer::TestHooks& h) { h.blobStatuses["GetBlobMetadata"] = status; });
        EXPECT_EQ(Run(client_->GetBlobMetadata(t, "abc1", "game.zip")).status, status);
    }
    gs_.SetHooks([](GameServer::TestHooks& h) {
        // The last forced status, 503, is removed so that the drop is the only hook left for this
        // operation.
        h.blobStatuses.clear();
        h.blobDrops.insert("GetBlobMetadata");
    });
    const BlobAnswer dropped = Run(client_->GetBlobMetadata(t, "abc1", "game.zip"));
    EXPECT_EQ(dropped.status, 0) << "a dropped connection is no answer";
    EXPECT_FALSE(dropped.error.empty());
}

TEST_F(BlobStoreTest, BlobsOutliveTheServerAndTheKeyIsASettingOfTheFolder) {
    const std::string t = Token("abc1");
    ASSERT_EQ(Run(client_->CreateContainer(CreateToken(), "abc1")).status, 201);
    ASSERT_EQ(Run(client_->PutBlob(t, "abc1", "game.zip", "bytes", "application/zip", {{"xp", "1"}})).status, 201);
    const std::string key = gs_.StorageKey();
    // The first server is stopped before another opens the same folder. The new one is reached
    // through its own BaseUrl, hence the second client.
    gs_.Stop();
    GameServer again(dir_ / "state.json");
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.StorageKey(), key) << "kept in storage.key";
    const BlobClient c(again.BaseUrl() + "/quillmere");
    // The token signed before the restart is used again; it is accepted only because the key
    // stayed the same.
    const BlobAnswer got = BlobClient::Run(c.GetBlob(t, "abc1", "game.zip"));
    EXPECT_EQ(got.body, "bytes");
    EXPECT_EQ(got.Metadata().at("xp"), "1");
    // Tests the one bit that lets other users read the key: mode 0644 would fail, 0600 passes.
    EXPECT_EQ(std::filesystem::status(dir_ / "storage.key").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

}  // namespace
