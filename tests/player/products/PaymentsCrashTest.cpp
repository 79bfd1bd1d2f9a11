// A child process buys and completes purchases, as the paying player and the game would, until it is
// killed at a random point. Whatever it leaves (its save and the channel's store of completed payments),
// the next start delivers what is pending: every completed payment is granted exactly once.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/services/PaymentChannel.h"
#include "platform/services/PublisherBridge.h"
#include "quests/QuestTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::services::PaymentChannel;
using engine::services::PublisherBridge;
constexpr const char* kPaymentsChildEnv = "QM_PAYMENTS_CHILD_DIR";
const std::string Chest = "pack.crystals.large", Magnet = "Items.HOTools.Magnet";

// The shipped catalogue; saves and the channel's store in `dir`.
class PaymentsWorld : public questtest::QuestWorld {
protected:
    void Open(const std::string& dir, bool fromSave) {
        dir_ = dir;
        PaymentChannel::Reset();
        PublisherBridge::Reset();
        ProductsManager::SaveGame = [this] { return state_->SaveToFile(dir_ + "/game.sav"); };
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        if (fromSave) {
            LogicControllersList::DisposeAll();
            CurrentGameState::Dispose();
            state_ = std::make_shared<QuillmereCGS>();
            ASSERT_TRUE(state_->LoadFromFile(dir_ + "/game.sav", false));
        }
        PublisherBridge::SetStoreFile(dir_ + "/payments.json");
        GC()->Init();
        PlayerController::Instance()->Init();
    }
    ~PaymentsWorld() override {
        ProductsManager::SaveGame = nullptr;
        PaymentChannel::Reset();
        PublisherBridge::Reset();
    }
    int Magnets() {
        const auto e = PlayerController::Instance()->Inventory()->GetInventoryItem(Magnet);
        return e ? e->Count : 0;
    }
    std::string dir_;
};

class PaymentsCrashChild : public PaymentsWorld {};

TEST_F(PaymentsCrashChild, BuysAndCompletesUntilKilled) {
    const char* dir = std::getenv(kPaymentsChildEnv);
    if (!dir) GTEST_SKIP() << "runs only as the child of PaymentsCrash";
    engine::Debug::SetConsoleEcho(false);
    Open(dir, false);
    ASSERT_TRUE(state_->SaveToFile(dir_ + "/game.sav"));
    auto* store = ProductsManager::Current();
    for (int k = 0; k < 2000; ++k) {
        const std::string pid = store->Buy(store->GetProduct(Chest), nullptr);
        PaymentChannel::Succeed(pid);
        PublisherBridge::PayResult(pid, 0);
        Step(k % 3 == 0 ? 1 : 2);  // some completions wait for a later frame while the next order opens
    }
}

class PaymentsCrash : public PaymentsWorld {};

pid_t Spawn(const std::string& dir) { return qmtest::SpawnTestChild("PaymentsCrashChild.*", kPaymentsChildEnv, dir); }

TEST_F(PaymentsCrash, EveryCompletedPaymentIsGrantedOnceAfterAKill) {
    // What a new game holds before any purchase.
    qmtest::TempDir fresh;
    Open(fresh.path(), false);
    const int crystals0 = PlayerController::Instance()->PlayerInfo()->Crystals(), magnets0 = Magnets();
    engine::Debug::SetConsoleEcho(false);
    std::mt19937 rng(90);
    std::uniform_int_distribution<int> delay(900, 2500);
    int checked = 0, landed = 0;
    for (int run = 0; run < 5; ++run) {
        qmtest::TempDir dir;
        const int ms = delay(rng);
        const pid_t pid = Spawn(dir.path());
        ASSERT_GT(pid, 0);
        // A real child process: its kill point is real time, not game time.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The window: from the child's first save to its end (a child still running when the kill came).
        const bool alive = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        std::printf("kill after %d ms: %s\n", ms,
                    !alive                         ? "missed, the child had ended"
                    : fs::exists(dir / "game.sav") ? "landed"
                                                   : "missed, before the first save");
        if (!fs::exists(dir / "game.sav")) continue;  // killed before its first save
        if (alive) ++landed;
        Open(dir.path(), true);
        const auto kept = PublisherBridge::Unacknowledged();
        Step(3);  // the bridge answers again what it kept

        const auto record = ProductsManager::Current()->Record();
        const auto& granted = record->GrantedPaymentIds;
        for (const auto& [orderId, goodsId] : kept)
            EXPECT_NE(std::find(granted.begin(), granted.end(), orderId), granted.end())
                << orderId << " killed after " << ms << " ms";
        EXPECT_TRUE(PublisherBridge::Unacknowledged().empty()) << "killed after " << ms << " ms";
        // At most the order placed when the kill came is left open; each grant has one history entry.
        EXPECT_LE(record->OpenOrders.size(), 1u) << "killed after " << ms << " ms";
        EXPECT_EQ(ProductsManager::Current()->TransactionsHistory()->transactions.size(), granted.size());
        std::vector<std::string> unique = granted;
        std::sort(unique.begin(), unique.end());
        EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end());
        const int n = static_cast<int>(granted.size());
        EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->Crystals(), crystals0 + 120 * n)
            << "killed after " << ms << " ms";
        EXPECT_EQ(Magnets(), magnets0 + 3 * n) << "killed after " << ms << " ms";
        if (n > 0) ++checked;
    }
    engine::Debug::SetConsoleEcho(true);
    RecordProperty("kills_landed", landed);
    std::printf("%d of 5 kills landed between the child's first save and its end\n", landed);
    EXPECT_GT(landed, 0) << "no kill came while the child was running";
    EXPECT_GT(checked, 0) << "no child lived to its first purchase";
}

}  // namespace
