// A child process closes the invite tab's window round after round with one more friend each time, so that
// each close has a reward step due, and saves after each one, as the game does, synchronously and
// asynchronously, until it is killed at a random point. Whatever save it leaves holds each step granted once
// with its crystals waiting as a drop, or not granted yet; the next close grants the rest once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/state/GenericDataStorageModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerTestSupport.h"
#include "player/drops/DropController.h"
#include "social/friends/InviteFriends.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kInviteChildEnv = "QM_INVITE_REWARDS_CHILD_SAVE";
constexpr int kSteps = 5000;

// Step i wants i friends and pays 2i + 1 crystals, so the crystals tell which steps were paid.
std::vector<InviteRewards::Step> KillSteps() {
    std::vector<InviteRewards::Step> out;
    for (int i = 1; i <= kSteps; ++i) out.push_back({i, 2 * i + 1});
    return out;
}
long long PaidUpTo(int n) { return static_cast<long long>(n) * (n + 1) + n; }  // sum of 2i + 1 for i <= n

InviteFriends* MakeInviteTab() { return engine::GameObject::Create("Invite")->AddComponent<InviteFriends>(); }

class InviteRewardsKillChild : public qmtest::PlayerWorld {};

TEST_F(InviteRewardsKillChild, ClosesAndSavesUntilKilled) {
    const char* save = std::getenv(kInviteChildEnv);
    if (!save) GTEST_SKIP() << "runs only as the child of InviteRewardsKill";
    engine::Debug::SetConsoleEcho(false);
    PlayerController::Instance()->PlayerInfo()->Settings()->SetFaceBookRewardItems(KillSteps());
    auto* tab = MakeInviteTab();
    for (int k = 1; k <= kSteps; ++k) {
        tab->FriendsNum = k;
        tab->AddRewards(nullptr);
        if (k % 2)
            state_->SaveToFileAsync(save);
        else
            ASSERT_TRUE(state_->SaveToFile(save));
    }
}

class InviteRewardsKill : public qmtest::PlayerWorld {
protected:
    long long PendingCrystals() {
        long long n = 0;
        if (const auto drops = state_->GenericDataStorage()->GetData<Drops>(Drops::DataTypeName))
            for (const auto& d : drops->DropItems)
                if (d->Name == PlayerController::CrystalsResource) n += d->Count;
        return n;
    }
};

TEST_F(InviteRewardsKill, EachStepIsGrantedOnceWithItsCrystalsOrNotYetAfterAKill) {
    std::mt19937 rng(110);
    int checked = 0, landed = 0, tried = 0;
    for (int run = 0; run < 6; ++run) {
        qmtest::TempDir dir;
        const std::string save = dir / "game.sav";
        bool alive = false;
        const int ms = qmtest::KillTestChildAtRandom("InviteRewardsKillChild.*", kInviteChildEnv, save, rng, &alive);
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
        const auto info = PlayerController::Instance()->PlayerInfo();
        const int rewarded = info->PrevFriendsNum();
        ASSERT_GE(rewarded, 1) << "killed after " << ms << " ms";
        ASSERT_EQ(info->FaceBookRewardItems.size(), static_cast<std::size_t>(rewarded))
            << "killed after " << ms << " ms: the steps marked are those of the friends rewarded";
        for (int i = 1; i <= rewarded; ++i)
            ASSERT_TRUE(info->FaceBookRewardItems.find(i) != info->FaceBookRewardItems.end()) << i;
        EXPECT_EQ(PendingCrystals(), PaidUpTo(rewarded)) << "killed after " << ms << " ms: each marked step paid once";

        // The next close grants what is left, once.
        info->Settings()->SetFaceBookRewardItems(KillSteps());
        auto* tab = MakeInviteTab();
        tab->FriendsNum = kSteps;
        tab->AddRewards(nullptr);
        tab->AddRewards(nullptr);
        EXPECT_EQ(info->FaceBookRewardItems.size(), static_cast<std::size_t>(kSteps));
        EXPECT_EQ(PendingCrystals(), PaidUpTo(kSteps)) << "killed after " << ms << " ms";
        engine::GameObject::DestroyImmediate(tab->gameObject());
        ++checked;
    }
    RecordProperty("kills_tried", tried);
    RecordProperty("kills_landed", landed);
    std::printf("%d of %d kills landed between the child's first save and its end\n", landed, tried);
    EXPECT_GT(landed, 0) << "no kill came while the child was running";
    EXPECT_GT(checked, 0) << "no child lived to its first save";
}

}  // namespace
