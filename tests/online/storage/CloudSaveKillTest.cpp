// A child process uploads the save and replaces it by downloaded archives, in turn, and is killed (SIGKILL)
// at random points; its game server runs inside it and dies with it. After each kill: "game.sav" reads
// whole, the blob store's archive and its metadata are one pair (old or new), and the next start loads.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "../backend/BackendFixture.h"
#include "core/save/PlayersManager.h"
#include "core/state/CurrentGameState.h"
#include "online/storage/AzureManager.h"
#include "online/storage/MetadataVersion.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/net/ZipReader.h"
#include "platform/net/ZipWriter.h"
#include "platform/services/BlobClient.h"
#include "platform/services/server/StorageToken.h"
#include "player/PlayerInfoModel.h"
#include "support/ChildProcess.h"

namespace {

using engine::services::BlobClient;
// Serves as switch and as argument: the child test skips itself when it is unset, and otherwise
// finds its working folder in it.
constexpr const char* kKillEnv = "QM_CLOUD_SAVE_KILL_DIR";

// SHA-256 as 64 lower-case hex digits, the high half of each byte first, so that the digest can
// travel as a metadata value.
std::string KillDigest(const std::string& bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) out += {hex[md[i] >> 4], hex[md[i] & 15]};
    return out;
}

class CloudSaveKillChild : public backendtest::BackendFixture {
protected:
    void SetUp() override {
        const char* root = std::getenv(kKillEnv);
        if (!root) GTEST_SKIP() << "run by CloudSaveKill.KilledUploadsAndReplacementsLeaveWholeSavesAndPairedBlobs";
        root_ = root;
        // The player's folder and the server's are the parent's, so that they outlive the kill.
        server->Stop();
        // The server keeps its state in a file under the parent's folder. Each new child, and
        // later the parent, opens the same file and so meets what the last kill left.
        server = std::make_unique<engine::services::GameServer>(root_ + "/backend/state.json");
        ASSERT_TRUE(server->Start());
        PlayfabController::UseBackend(server->BaseUrl(), "");
        server->Seed({{"players", {{{"PlayFabId", "AbC1"}, {"DeviceId", "kill-device"}}}}});
        engine::Paths::SetPersistentDataPath(root_ + "/data");
        app().device().deviceUniqueIdentifier = "kill-device";
        ASSERT_TRUE(LogIn());
        players = InstancesManager::PlayersManager();
        ASSERT_TRUE(players->Init());
        // Loading here is a check of its own: a save damaged by the previous round's kill would
        // stop the child before its first transfer.
        ASSERT_TRUE(players->Load(true));
    }
    void Experience(int xp) {
        players->SaveData()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path)->SetExperience(xp);
        ASSERT_TRUE(players->Save(false));
    }
    std::string root_;
    PlayersManager* players = nullptr;
};

// The loop has no end of its own. It stops by the kill, or by a failed assertion.
TEST_F(CloudSaveKillChild, UploadsAndReplacesUntilKilled) {
    std::ofstream progress(root_ + "/progress", std::ios::app);
    for (int i = 1;; ++i) {
        // A new experience value in each turn makes each uploaded save differ from the one before,
        // so its digest tells the uploads apart.
        Experience(1000 + i);
        const std::string uploaded = *engine::files::ReadAll(players->SavePath());
        auto metadata = QuillmereSyncAlgorithm::MetadataVersion(
                            *players->SaveData()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path))
                            .GetParameters();
        // The digest is taken from the same bytes that are uploaded and travels with them. The
        // parent can thus tell whether archive and metadata belong together.
        metadata["check"] = KillDigest(uploaded);
        bool done = false;
        AzureManager::Instance()->SendSave([&](bool) { done = true; }, metadata);
        ASSERT_TRUE(Pump([&] { return done; }));
        // Written after the upload has completed and flushed at once by endl, so the line survives
        // SIGKILL, which would lose anything still in the stream's buffer.
        progress << "up " << i << std::endl;
        // The archive of another save, taken over the one on disk.
        Experience(5000 + i);
        const std::string zip = root_ + "/server.zip", source = root_ + "/server.sav";
        ASSERT_TRUE(engine::files::WriteAtomic(source, *engine::files::ReadAll(players->SavePath())));
        std::string error;
        ASSERT_TRUE(engine::net::ZipWriter::Write(zip, {{"game.sav", source}}, error));
        // Puts the first save back on disk, so that taking the archive with 5000 + i really
        // changes the file.
        Experience(1000 + i);
        ASSERT_TRUE(AzureManager::Instance()->OnSaveRetrieved({200, *engine::files::ReadAll(zip), {}, ""}));
        // Taking a download switches saving off. The child goes on in the same session, so it is
        // switched on again for the next turn.
        InstancesManager::ShouldSave = true;
        progress << "down " << i << std::endl;
    }
}

TEST(CloudSaveKill, KilledUploadsAndReplacementsLeaveWholeSavesAndPairedBlobs) {
    qmtest::TempDir root;
    qmtest::QuietLog quiet;
    // The fixed seed repeats the same random draws in each run, though the exact point of a kill
    // still depends on the machine.
    std::mt19937 rng(108);
    constexpr int kRounds = 8;
    int landed = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The child appends to one progress file over all rounds, so growth beyond this length
        // means that a transfer ended in this round.
        const auto before = engine::files::ReadAll(root / "progress").value_or("");
        bool alive = false;
        // The delay counts from the child's first transfer of this round: the kills land in its loop of
        // transfers, however slowly a loaded machine starts it.
        const std::string progressPath = root / "progress";
        const auto begun = [&progressPath, &before] {
            return engine::files::ReadAll(progressPath).value_or("").size() > before.size();
        };
        ASSERT_GE(qmtest::KillTestChildAtRandom("CloudSaveKillChild.UploadsAndReplacesUntilKilled", kKillEnv,
                                                root.path(), rng, &alive, begun),
                  0);
        const auto after = engine::files::ReadAll(root / "progress").value_or("");
        // The window: the child was inside its loop of transfers when the kill came.
        landed += alive && after.size() > before.size();

        const auto save = engine::files::ReadAll(root / "data/Saves/game.sav");
        ASSERT_TRUE(save) << round;
        EXPECT_EQ(CurrentGameState::WholeReadFailure(*save), "") << round << ": game.sav is one save, whole";

        // The child's server died with it, so the parent starts its own on the same state file to
        // read the blob back.
        engine::services::GameServer server(root / "backend/state.json");
        ASSERT_TRUE(server.Start());
        const std::string token = engine::services::server::SignStorageToken(
            server.StorageKey(), "quillmere", {"abc1", "", "r", std::time(nullptr) + 60});
        const auto blob =
            BlobClient::Run(BlobClient(server.BaseUrl() + "/quillmere").GetBlob(token, "abc1", "game.zip"));
        // A missing blob is allowed only while no upload has ever been recorded. The progress file
        // is cumulative, so this holds across rounds, not just for the last one.
        if (blob.status == 404) {
            EXPECT_TRUE(after.find("up ") == std::string::npos) << round << ": an acknowledged upload is kept";
            continue;
        }
        ASSERT_EQ(blob.status, 200) << round;
        const std::string zip = root / "check.zip";
        ASSERT_TRUE(engine::files::WriteAtomic(zip, blob.body));
        std::string error;
        // The entry may have at most 1 << 26 bytes, which is 64 MiB.
        const auto entry = engine::net::ZipReader::ReadEntry(zip, "game.sav", 1 << 26, error);
        ASSERT_TRUE(entry) << round << ": " << error;
        const auto metadata = blob.Metadata();
        ASSERT_TRUE(metadata.count("check")) << round;
        // A new archive with old metadata, or the reverse, would give two different digests here.
        EXPECT_EQ(metadata.at("check"), KillDigest(*entry)) << round << ": the archive with its own metadata";
        // The six entries of the save's version and the added "check".
        EXPECT_EQ(metadata.size(), 7u) << round;
    }
    // With 8 rounds at least 4 kills must hit the loop; otherwise the checks above could pass
    // without having tested an interrupted transfer.
    EXPECT_GE(landed, kRounds / 2) << "kills inside the transfers' loop";
    RecordProperty("kills_tried", kRounds);
    RecordProperty("kills_landed", landed);
    std::error_code ec;
    // The error code keeps the walk from throwing when the folder does not exist; it then visits
    // nothing.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "backend/Blobs", ec))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "a restart removes " << e.path();
}

}  // namespace
