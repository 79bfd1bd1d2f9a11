// A child process redeems one promo code again and again, saving after each grant, and is killed (SIGKILL)
// at random points; its game server runs inside it and dies with it. Each start settles the redemption a
// kill interrupted and checks that the activations the code lost are exactly the rewards the save holds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <ctime>
#include <fstream>
#include <random>

#include "backend/BackendFixture.h"
#include "core/save/PlayersManager.h"
#include "core/state/CurrentGameState.h"
#include "online/PromoCodeProcessor.h"
#include "online/storage/AzureManager.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/services/BlobClient.h"
#include "platform/services/server/StorageToken.h"
#include "player/PlayerInfoModel.h"
#include "support/ChildProcess.h"

namespace {

using engine::services::BlobClient;
// Carries the directory shared by the rounds to the child. It holds the server's state, the save,
// the progress log, the starting coins and the check-only marker.
constexpr const char* kPromoKillEnv = "QM_PROMO_KILL_DIR";
// Large enough that the endless loop does not use up the code within the rounds.
constexpr int kPromoKillActivations = 100000;
constexpr int kPromoKillCoins = 100;

// The child's side of the test. Everything that must outlive a kill is kept under root_, and each
// start settles and checks in SetUp before the test body redeems anything.
class PromoKillChild : public backendtest::BackendFixture {
protected:
    void SetUp() override {
        const char* root = std::getenv(kPromoKillEnv);
        // A plain run of the test binary ends here with root_ still empty, which TearDown relies
        // on.
        if (!root) GTEST_SKIP() << "run by PromoCodeKill.KilledRedemptionsSpendExactlyWhatTheSaveWasGranted";
        root_ = root;
        // Replaces the fixture's server with one that keeps its state in a file, so spent
        // activations carry over to the next start.
        server->Stop();
        server = std::make_unique<engine::services::GameServer>(root_ + "/backend/state.json");
        // Runs at every start, yet Check needs the count left by earlier rounds, so seeding must
        // not reset a blob that is already stored.
        server->Seed({{"players", {{{"PlayFabId", "KILL1"}, {"DeviceId", "promo-kill-device"}}}},
                      {"blobs",
                       {{{"container", "promocodes"},
                         {"name", "KILLCODE.txt"},
                         {"text", "Items.Resources.Coins;" + std::to_string(kPromoKillCoins)},
                         {"metadata",
                          {{"count", std::to_string(kPromoKillActivations)},
                           {"p_count", std::to_string(kPromoKillActivations)}}}}}}});
        ASSERT_TRUE(server->Start());
        PlayfabController::UseBackend(server->BaseUrl(), "");
        engine::Paths::SetPersistentDataPath(root_ + "/data");
        // The same device id as the seeded player, so that every start logs in as that player.
        app().device().deviceUniqueIdentifier = "promo-kill-device";
        ASSERT_TRUE(LogIn());
        players = InstancesManager::PlayersManager();
        ASSERT_TRUE(players->Init());
        ASSERT_TRUE(players->Load(true));
        // Appends, because the parent tells a round's lines from older ones by their position in
        // the file.
        progress_.open(root_ + "/progress", std::ios::app);
        // Settling comes first: a kill may have left an activation spent whose coins are not yet
        // in the save, and Check would report that as a mismatch.
        Settle();
        Check();
    }
    void TearDown() override {
        // Reached only when the child ends by itself; a kill skips it.
        if (root_.empty()) return;
        CurrentGameState::WaitForAsyncSaves();
        AzureManager::ResetForTests();
    }
    std::shared_ptr<PlayerInfoModel> Info() {
        return players->SaveData()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
    }
    // The rewards of a redemption, kept as the save's coins.
    PromoCodeProcessor::Answer Grant() {
        // An answer with no data or no items adds nothing. Otherwise the first item's count, 100
        // for this code, goes on top of the present coins.
        return [this](const std::string&, std::shared_ptr<const PromoCodeData> data) {
            if (data && !data->Items.empty()) Info()->SetCoins(Info()->Coins() + data->Items[0].Count);
        };
    }
    // What the start does with a redemption a kill interrupted.
    void Settle() {
        PromoCodeProcessor processor;
        // Nothing was under way at the kill, so there is nothing to finish.
        if (!processor.history || !processor.history->Pending) return;
        bool settled = false;
        processor.FinishPending([&, grant = Grant()](const std::string& c, std::shared_ptr<const PromoCodeData> d) {
            grant(c, std::move(d));
            settled = true;
        });
        ASSERT_TRUE(Pump([&] { return settled; }));
        // The answer may come while storage requests are still queued; these are given time to
        // drain before Pending is checked.
        Pump([] { return AzureManager::instance->Pending() == 0; });
        ASSERT_FALSE(processor.history->Pending);
        // Until this save the coins are granted in memory only, so a kill before it must leave the
        // redemption to be settled by the next start.
        ASSERT_TRUE(players->Save(false));
    }
    // Activations spent against coins granted since the first start (its coins are the base).
    void Check() {
        // Reads the blob from the server's storage with a token dated 60 seconds ahead, so the
        // spent count comes from the server and not from the game's own records.
        const std::string token = engine::services::server::SignStorageToken(
            server->StorageKey(), "quillmere", {"promocodes", "", "r", std::time(nullptr) + 60});
        const auto blob =
            BlobClient::Run(BlobClient(server->BaseUrl() + "/quillmere").GetBlob(token, "promocodes", "KILLCODE.txt"));
        ASSERT_EQ(blob.status, 200);
        // With 99997 left in the blob, 3 were spent and the save must have gained 300 coins.
        const int spent = kPromoKillActivations - std::stoi(blob.Metadata().at("count"));
        const std::string basePath = root_ + "/base";
        // Only the first start writes the base. Nothing may have been spent by then, or coins
        // already granted would be counted into it.
        if (!engine::files::Exists(basePath)) {
            ASSERT_EQ(spent, 0) << "the base is written before the first redemption";
            ASSERT_TRUE(engine::files::WriteAtomic(basePath, std::to_string(Info()->Coins())));
        }
        const int granted = Info()->Coins() - std::stoi(*engine::files::ReadAll(basePath));
        // Written to the log as well as expected, since a child killed later never reports its
        // failed expectations. std::endl flushes the line before the kill can come.
        if (granted != spent * kPromoKillCoins)
            progress_ << "MISMATCH spent " << spent << " granted " << granted << std::endl;
        else
            progress_ << "ok " << spent << std::endl;
        EXPECT_EQ(granted, spent * kPromoKillCoins);
    }

    std::string root_;
    PlayersManager* players = nullptr;
    std::ofstream progress_;
};

TEST_F(PromoKillChild, RedeemsUntilKilled) {
    // SetUp has already settled and checked, which is all that the last start is for.
    if (engine::files::Exists(root_ + "/check-only")) return;
    // Has no end of its own: the kill stops it, or a failed assertion.
    for (int i = 1;; ++i) {
        PromoCodeProcessor processor;
        bool done = false;
        processor.ProcessPromoCode("KILLCODE", [&, grant = Grant()](const std::string& c, auto data) {
            grant(c, data);
            done = true;
        });
        ASSERT_TRUE(Pump([&] { return done; }));
        ASSERT_TRUE(players->Save(false));
        // Logged after the save and flushed at once; the parent waits for this line before it
        // counts down to the kill. The numbering starts again at 1 in each child.
        progress_ << "redeemed " << i << std::endl;
    }
}

TEST(PromoCodeKill, KilledRedemptionsSpendExactlyWhatTheSaveWasGranted) {
    qmtest::TempDir root;
    qmtest::QuietLog quiet;
    // A fixed seed repeats the same random draws in every run, though where a kill lands still
    // depends on timing.
    std::mt19937 rng(116);
    constexpr int kRounds = 8;
    int landed = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto before = engine::files::ReadAll(root / "progress").value_or("");
        bool alive = false;
        // The delay counts from the child's first redemption of this round.
        const std::string progressPath = root / "progress";
        // The search starts at the old length of the log, so lines from earlier rounds do not
        // count. The child writes the base before its first such line, so no kill timed from here
        // can come before the base exists.
        const auto begun = [&progressPath, &before] {
            return engine::files::ReadAll(progressPath).value_or("").find("redeemed ", before.size()) !=
                   std::string::npos;
        };
        ASSERT_GE(qmtest::KillTestChildAtRandom("PromoKillChild.RedeemsUntilKilled", kPromoKillEnv, root.path(), rng,
                                                &alive, begun),
                  0);
        const auto after = engine::files::ReadAll(root / "progress").value_or("");
        // The window: the child had begun its redemptions when the kill came.
        landed += alive && after.find("redeemed ", before.size()) != std::string::npos;
        EXPECT_EQ(after.find("MISMATCH"), std::string::npos) << round << ": " << after;
    }
    // Without this the test could pass with kills that all missed the loop. At least 4 of the 8
    // must land.
    EXPECT_GE(landed, kRounds / 2) << "kills inside the redemptions' loop";
    RecordProperty("kills_tried", kRounds);
    RecordProperty("kills_landed", landed);

    // A last start settles what the last kill left and checks once more.
    ASSERT_TRUE(engine::files::WriteAtomic(root / "check-only", ""));
    const pid_t child = qmtest::SpawnTestChild("PromoKillChild.RedeemsUntilKilled", kPromoKillEnv, root.path());
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status carries the child's own assertions, including the equality in Check.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto progress = engine::files::ReadAll(root / "progress").value_or("");
    EXPECT_EQ(progress.find("MISMATCH"), std::string::npos) << progress;
    // The last line of this kind is from the check-only start; from "ok 37" the text after the
    // first 3 characters gives 37.
    const auto last = progress.rfind("ok ");
    ASSERT_NE(last, std::string::npos);
    // Zero spent against zero granted would also match, so at least one activation must have gone
    // through.
    EXPECT_GT(std::stoi(progress.substr(last + 3)), 0) << "some activations were spent";
}

}  // namespace
