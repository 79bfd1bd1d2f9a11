// A child process stores guild messages round after round and saves after each one, synchronously and
// asynchronously, until it is killed at a random point. Whatever save it leaves holds the message list and the
// unseen flag of one round: never messages that arrived without their flag, nor a flag left from before.
//
// Round k stores a message dated k, which sets the flag; every fourth round reads the messages, which clears
// the flag and keeps the 10 newest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/state/GenericDataStorageModel.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerTestSupport.h"
#include "social/guilds/GuildsController.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kGuildMessagesChildEnv = "QM_GUILD_MESSAGES_CHILD_SAVE";

class GuildMessagesKillChild : public qmtest::PlayerWorld {};

TEST_F(GuildMessagesKillChild, StoresAndSavesUntilKilled) {
    const char* save = std::getenv(kGuildMessagesChildEnv);
    if (!save) GTEST_SKIP() << "runs only as the child of GuildMessagesKill";
    engine::Debug::SetConsoleEcho(false);
    auto* guilds = GuildsController::Instance();
    for (int k = 1; k <= 100000; ++k) {
        auto message = std::make_shared<GuildMessage>();
        message->SetDateMs(k);
        guilds->AddMessage(message, false);
        if (k % 4 == 0) guilds->GetMessages();
        if (k % 2)
            state_->SaveToFileAsync(save);
        else
            ASSERT_TRUE(state_->SaveToFile(save));
    }
}

class GuildMessagesKill : public qmtest::PlayerWorld {};

TEST_F(GuildMessagesKill, TheSavedMessagesAndTheirFlagAreOfOneRoundAfterAKill) {
    std::mt19937 rng(113);
    int checked = 0, landed = 0, tried = 0;
    for (int run = 0; run < 8; ++run) {
        qmtest::TempDir dir;
        const std::string save = dir / "game.sav";
        bool alive = false;
        const int ms =
            qmtest::KillTestChildAtRandom("GuildMessagesKillChild.*", kGuildMessagesChildEnv, save, rng, &alive);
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
        const auto list = state_->GenericDataStorage()->GetData<GuildMessageList>("GuildMessages");
        const auto profile = CurrentGameState::Instance()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
        ASSERT_TRUE(list && profile) << "killed after " << ms << " ms";
        ASSERT_FALSE(list->empty()) << "killed after " << ms << " ms";
        const std::int64_t k = list->front()->DateMs();
        EXPECT_EQ(profile->HasUnseenMessages(), k % 4 != 0) << "round " << k << ", killed after " << ms << " ms";
        // The list is the round's own: the newest first, one a round, at most 10 left by the last reading
        // plus those of the rounds since.
        for (std::size_t i = 0; i < list->size(); ++i)
            EXPECT_EQ((*list)[i]->DateMs(), k - static_cast<std::int64_t>(i)) << "round " << k;
        const std::size_t since = static_cast<std::size_t>(k % 4);
        EXPECT_EQ(list->size(), std::min<std::size_t>(static_cast<std::size_t>(k), (k < 4 ? 0 : 10) + since))
            << "round " << k << ", killed after " << ms << " ms";
        ++checked;
    }
    RecordProperty("kills_tried", tried);
    RecordProperty("kills_landed", landed);
    std::printf("%d of %d kills landed between the child's first save and its end\n", landed, tried);
    EXPECT_GT(landed, 0) << "no kill came while the child was running";
    EXPECT_GT(checked, 0) << "no child lived to its first save";
}

}  // namespace
