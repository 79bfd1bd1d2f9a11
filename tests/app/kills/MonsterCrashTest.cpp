// The host's monster fight killed (SIGKILL) at points from the battle's winning pair, and from the rewards
// window's close, to the save after it.
// Whatever save it leaves, the kill counts wholly or not at all: the monster count, the record and the coins are
// all from before the close (the record still beaten, nothing paid) or all from after it, never paid twice; played
// on, either pays exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/npc/NPCData.h"

namespace {

using namespace hosttest;

struct MonsterFacts {
    int monsters = -1, coins = -1;
    int kills = -1;            // the kill counts of every monster kind
    bool recordAlive = false;  // Grumbler 1 is still a record not marked to be removed
};

MonsterFacts ReadMonsterFacts(const std::string& save) {
    MonsterFacts f;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        f.monsters = info->MonstersNum();
        f.coins = info->Coins();
        const auto npcs = state.GenericDataStorage()->GetData<NPCData>(NPCData::DataTypeName);
        f.kills = npcs ? npcs->GetAllMonsterKillsCount() : 0;
        for (const auto& s : npcs ? npcs->NPCList : decltype(npcs->NPCList){})
            if (s && s->NPCName == "Grumbler" && s->ID == 1 && s->MonsterState != MonsterState::ShouldBeRemoved)
                f.recordAlive = true;
        return true;
    });
    return f;
}

}  // namespace

TEST(MonsterCrash, AKilledRewardsCloseCountsTheKillWhollyOrNotAtAll) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeMonsterFixture(base.path(), why)) << why;
    const MonsterFacts before = ReadMonsterFacts(base / "Saves/game.sav");
    ASSERT_EQ(before.monsters, 0);
    ASSERT_TRUE(before.recordAlive);
    const std::vector<std::string> args{"--autoplay", "--verbose", "--fast", "--seconds", "120", "--fight-monster"};
    const std::string closing = "Autoplay: closing the rewards of Grumbler_1";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, closing, killAfter);
    };

    // The whole run, unkilled: what the kill pays.
    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const MonsterFacts after = ReadMonsterFacts(whole / "Saves/game.sav");
    ASSERT_EQ(after.monsters, 1);
    ASSERT_FALSE(after.recordAlive);
    const int coins = after.coins - before.coins;
    ASSERT_GT(coins, 0);

    // The save follows the close within moments: the kill points are spread over its first second and a half.
    const double span = std::min(ref.afterLast, 1500.0);
    // The first killed save of each kind is played on once more, unkilled: a kill not yet paid pays now, once;
    // one paid stays paid, and with no monster left to fight the run fails naming why.
    bool rerunBefore = false, rerunAfter = false;
    const auto rerun = [&](const qmtest::TempDir& dir, const std::string& at, bool paid) {
        std::vector<std::string> all{"--data-dir", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        const HostRun again = RunHost(all);
        if (paid) {
            ASSERT_EQ(again.exitCode, 1) << at << again.out << again.err;
            EXPECT_TRUE(Has(again.err, "quillmere: failed: Autoplay: no living monster on the map to fight"))
                << at << again.err;
        } else {
            ASSERT_EQ(again.exitCode, 0) << at << again.out << again.err;
        }
        const MonsterFacts s = ReadMonsterFacts(dir / "Saves/game.sav");
        EXPECT_EQ(s.monsters, before.monsters + 1) << at << ", played on";
        EXPECT_FALSE(s.recordAlive) << at << ", played on";
        EXPECT_EQ(s.coins, before.coins + coins) << at << ", played on: paid once";
        EXPECT_EQ(s.kills, before.kills + 1) << at << ", played on: counted once";
    };
    KillTally kills;
    for (const double delay : SpreadKillDelays(span, 6, 62)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the close";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const MonsterFacts s = ReadMonsterFacts(dir / "Saves/game.sav");
        ASSERT_GE(s.coins, 0) << at << ": the save did not load";
        if (s.monsters == before.monsters) {
            EXPECT_TRUE(s.recordAlive) << at << ": the beaten monster is kept to die and pay again";
            EXPECT_EQ(s.coins, before.coins) << at;
            EXPECT_EQ(s.kills, before.kills) << at << ": not counted before it pays";
            if (!std::exchange(rerunBefore, true)) rerun(dir, at, false);
        } else {
            EXPECT_EQ(s.monsters, before.monsters + 1) << at;
            EXPECT_FALSE(s.recordAlive) << at;
            EXPECT_EQ(s.coins, before.coins + coins) << at << ": paid once";
            EXPECT_EQ(s.kills, before.kills + 1) << at << ": counted once";
            if (!std::exchange(rerunAfter, true)) rerun(dir, at, true);
        }
    }
    kills.Report("between the rewards window's close and the run's end");
    // The kills spread over the span a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}

// A save left between the battle's win and the rewards' close holds the monster beaten and unpaid: played on, it
// dies again on the map, and the fight's autoplay closes its rewards instead of looking for a living monster.
TEST(MonsterCrash, ABeatenUnpaidMonsterPaysOnceWhenPlayedOn) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeMonsterFixture(base.path(), why)) << why;
    const std::vector<std::string> args{"--autoplay", "--verbose", "--fast", "--seconds", "120", "--fight-monster"};
    qmtest::TempDir fought, beaten;
    for (const auto* dir : {&fought, &beaten})
        std::filesystem::copy(base.path(), dir->path(), std::filesystem::copy_options::recursive);
    const MonsterFacts before = ReadMonsterFacts(base / "Saves/game.sav");
    const std::string save = beaten / "Saves/game.sav";
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        const auto npcs = state.GenericDataStorage()->GetData<NPCData>(NPCData::DataTypeName);
        for (const auto& s : npcs ? npcs->NPCList : decltype(npcs->NPCList){})
            if (s && s->NPCName == "Grumbler" && s->ID == 1) s->MonsterState = MonsterState::UnderAttack;
        return state.SaveToFile(save);
    }));
    CurrentGameState::WaitForAsyncSaves();
    for (const char* copy : {".bak", ".intermediate"})
        std::filesystem::copy_file(save, save + copy, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(ReadMonsterFacts(save).recordAlive);

    std::vector<std::string> all{"--data-dir", fought.path()};
    all.insert(all.end(), args.begin(), args.end());
    const HostRun whole = RunHost(all);
    ASSERT_EQ(whole.exitCode, 0) << whole.out << whole.err;
    const int coins = ReadMonsterFacts(fought / "Saves/game.sav").coins - before.coins;
    all[1] = beaten.path();
    const HostRun again = RunHost(all);
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_TRUE(Has(again.out + again.err, "Autoplay: Grumbler_1 was beaten before; waiting for its rewards"));
    EXPECT_FALSE(Has(again.out + again.err, "Autoplay: tapping monster")) << "no second battle";
    const MonsterFacts s = ReadMonsterFacts(save);
    EXPECT_EQ(s.monsters, before.monsters + 1);
    EXPECT_FALSE(s.recordAlive);
    EXPECT_EQ(s.coins, before.coins + coins) << "paid once";
    EXPECT_EQ(s.kills, before.kills + 1) << "counted once";
}

// Killed between the battle's winning pair and the payout back on the map: after a reload the monster is
// either still there to fight or pay, or paid; the kill and its coins never count twice.
TEST(MonsterCrash, AKilledWonBattlePaysTheMonsterOnceOrNotYet) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeMonsterFixture(base.path(), why)) << why;
    const MonsterFacts before = ReadMonsterFacts(base / "Saves/game.sav");
    const std::vector<std::string> args{"--autoplay", "--verbose", "--fast", "--seconds", "120", "--fight-monster"};
    const std::string beaten = "Memory cards: the monster is beaten";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, beaten, killAfter);
    };
    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const MonsterFacts after = ReadMonsterFacts(whole / "Saves/game.sav");
    ASSERT_EQ(after.monsters, before.monsters + 1);
    const int coins = after.coins - before.coins;

    // The win, the way back to the map, the monster's death and its rewards' save fit in some seconds.
    const double span = std::min(ref.afterLast, 6000.0);
    KillTally kills;
    for (const double delay : SpreadKillDelays(span, 5, 65)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the winning pair";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const MonsterFacts s = ReadMonsterFacts(dir / "Saves/game.sav");
        ASSERT_GE(s.coins, 0) << at << ": the save did not load";
        if (s.monsters == before.monsters) {
            EXPECT_TRUE(s.recordAlive) << at << ": the monster is kept to fight or pay";
            EXPECT_EQ(s.coins, before.coins) << at;
            EXPECT_EQ(s.kills, before.kills) << at << ": not counted before it pays";
        } else {
            EXPECT_EQ(s.monsters, before.monsters + 1) << at;
            EXPECT_FALSE(s.recordAlive) << at;
            EXPECT_EQ(s.coins, before.coins + coins) << at << ": paid once";
            EXPECT_EQ(s.kills, before.kills + 1) << at << ": counted once";
        }
    }
    kills.Report("between the winning pair and the run's end");
    // The kills spread over the span a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
