// A child process runs gift-cache updates round after round and saves after each one, as the game does,
// synchronously and asynchronously, until it is killed at a random point. Whatever save it leaves holds the
// cache and the asks of one round whole, and no ask has lost the friend who never answers it.
//
// Round k reads k % 5 + 1 asks of friend A and A's gift for the ask the player sent in round k - 1; the player
// sends a new ask to A and B in every round. B never answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "core/state/GenericDataStorageModel.h"
#include "player/PlayerTestSupport.h"
#include "social/GiftsController.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kGiftsChildEnv = "QM_GIFTS_CHILD_SAVE";
constexpr long long kRoundStride = 1000;

std::string AskItem(int round) { return "Items.Test.Ask" + std::to_string(round); }

GiftsController::FriendList KillFriends() {
    GiftsController::FriendList out;
    for (const char* id : {"A", "B"}) {
        auto f = std::make_shared<GiftsController::Friend>();
        f->ID = id;
        out.push_back(f);
    }
    return out;
}

RequestsController::GiftRequestList ReadInRound(int k) {
    RequestsController::GiftRequestList out;
    for (int j = 0; j <= k % 5; ++j)
        out.push_back(RequestsController::GiftRequest::Read("ME", "request_A_" + std::to_string(k * kRoundStride + j),
                                                            "Items.Test.Wanted"));
    if (k > 1)
        out.push_back(RequestsController::GiftRequest::Read("ME", "answer_A_" + std::to_string(k * kRoundStride + 999),
                                                            AskItem(k - 1)));
    return out;
}

class GiftsCacheKillChild : public qmtest::PlayerWorld {};

TEST_F(GiftsCacheKillChild, UpdatesAndSavesUntilKilled) {
    const char* save = std::getenv(kGiftsChildEnv);
    if (!save) GTEST_SKIP() << "runs only as the child of GiftsCacheKill";
    engine::Debug::SetConsoleEcho(false);
    auto storage = state_->GenericDataStorage();
    auto cache = std::make_shared<FriendRequestGiftsData>();
    auto asks = std::make_shared<GiftsData>();
    storage->Set(FriendRequestGiftsData::DataTypeName, engine::serial::Any(cache));
    storage->Set(GiftsData::DataTypeName, engine::serial::Any(asks));
    const auto friends = KillFriends();
    for (int k = 1; k <= 100000; ++k) {
        GiftsController::ApplyUpdate(friends, ReadInRound(k), *cache, asks.get());
        auto ask = std::make_shared<GiftsData::GiftsDataRequest>();
        ask->FriendIDs = {"A", "B"};
        ask->ItemPath = AskItem(k);
        ask->RequestKey = "request_ME_" + std::to_string(k);
        asks->GiftsDataRequests.push_back(ask);
        if (k % 2)
            state_->SaveToFileAsync(save);
        else
            ASSERT_TRUE(state_->SaveToFile(save));
    }
}

class GiftsCacheKill : public qmtest::PlayerWorld {};

TEST_F(GiftsCacheKill, TheSavedCacheAndAsksAreOfOneRoundWholeAfterAKill) {
    std::mt19937 rng(109);
    int checked = 0, landed = 0, tried = 0;
    for (int run = 0; run < 8; ++run) {
        qmtest::TempDir dir;
        const std::string save = dir / "game.sav";
        bool alive = false;
        const int ms = qmtest::KillTestChildAtRandom("GiftsCacheKillChild.*", kGiftsChildEnv, save, rng, &alive);
        ASSERT_GE(ms, 0);
        ++tried;
        // The window: from the child's first save to its end.
        const bool inWindow = alive && fs::exists(save);
        landed += inWindow;
        std::printf("kill after %d ms: %s\n", ms,
                    inWindow ? "landed"
                    : alive  ? "missed, before the first save"
                             : "missed, the child had ended");
        if (!fs::exists(save)) continue;
        ASSERT_TRUE(LoadSave(save)) << "killed after " << ms << " ms";
        const auto cache =
            state_->GenericDataStorage()->GetData<FriendRequestGiftsData>(FriendRequestGiftsData::DataTypeName);
        const auto asks = state_->GenericDataStorage()->GetData<GiftsData>(GiftsData::DataTypeName);
        ASSERT_TRUE(cache && asks) << "killed after " << ms << " ms";
        // The round the save is of: the asks sent so far.
        const int k = static_cast<int>(asks->GiftsDataRequests.size());
        ASSERT_GE(k, 1);
        std::set<long long> rounds;
        for (const auto& r : cache->GiftRequests) {
            const std::string key = r->GetKey();
            rounds.insert(std::stoll(key.substr(key.rfind('_') + 1)) / kRoundStride);
        }
        EXPECT_EQ(rounds, std::set<long long>{k}) << "killed after " << ms << " ms: the cache of one round";
        EXPECT_EQ(cache->GiftRequests.size(), static_cast<std::size_t>(k % 5 + 1 + (k > 1)))
            << "killed after " << ms << " ms";
        for (int i = 1; i <= k; ++i) {
            const auto& ask = asks->GiftsDataRequests[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(ask->ItemPath, AskItem(i));
            // A answered every ask but the newest; B answers none and stays on all.
            const std::vector<std::string> expected =
                i < k ? std::vector<std::string>{"B"} : std::vector<std::string>{"A", "B"};
            EXPECT_EQ(ask->FriendIDs, expected) << "ask " << i << " of " << k << ", killed after " << ms << " ms";
        }
        ++checked;
    }
    RecordProperty("kills_tried", tried);
    RecordProperty("kills_landed", landed);
    std::printf("%d of %d kills landed between the child's first save and its end\n", landed, tried);
    EXPECT_GT(landed, 0) << "no kill came while the child was running";
    EXPECT_GT(checked, 0) << "no child lived to its first save";
}

}  // namespace
