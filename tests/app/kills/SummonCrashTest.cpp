// The host killed (SIGKILL) at points after a summon's end, while the map makes the summoned monster and saves.
// Whatever save it leaves, the summon made its monster once or not yet: either the summon still runs (its
// timer saved and linked, no monster) and the next start makes the monster, or the monster is there and the
// summon is gone; never two monsters, never neither. No kill is counted on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCModel.h"

namespace {

using namespace hosttest;

struct SummonFacts {
    bool loaded = false;
    int monsters = -1;     // living Grumblers
    int kills = -1;        // the player's monster count
    bool running = false;  // the summon's timer is saved and linked to the kind
};

SummonFacts ReadSummonFacts(const std::string& save) {
    SummonFacts f;
    f.loaded = WithSave(save, [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto grumbler = state.GetModel<NPCModel>("NPC.Enemies.Grumbler");
        if (!info || !grumbler) return false;
        f.kills = info->MonstersNum();
        f.monsters = 0;
        if (const auto npcs = state.GenericDataStorage()->GetData<NPCData>(NPCData::DataTypeName))
            f.monsters = static_cast<int>(std::count_if(npcs->NPCList.begin(), npcs->NPCList.end(), [](const auto& s) {
                return s && s->NPCPath == "NPC.Enemies.Grumbler" && s->IsAlive();
            }));
        const auto timers =
            state.GenericDataStorage()->GetData<std::vector<std::shared_ptr<Timer>>>(TimerModel::ModelName);
        const std::string name = grumbler->SummonTimerName();
        const bool saved = timers && std::any_of(timers->begin(), timers->end(),
                                                 [&](const auto& t) { return t && t->Name() == name; });
        const bool linked =
            static_cast<bool>(grumbler->GetDynamicModelData<TimerLinkData>(TimerLinkData::DataTypeName + name));
        f.running = saved && linked;
        return true;
    });
    return f;
}

}  // namespace

TEST(SummonCrash, AKilledSummonEndMakesItsMonsterOnceOrOnTheNextStart) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeSummonFixture(base.path(), 500, why)) << why;
    const SummonFacts before = ReadSummonFacts(base / "Saves/game.sav");
    ASSERT_TRUE(before.loaded);
    ASSERT_TRUE(before.running);
    ASSERT_EQ(before.monsters, 0);
    // In real time: the summon's timer follows the system clock, which --fast does not speed up (an optimised
    // build runs a fast run's frames before half a second has passed).
    const std::vector<std::string> args{"--autoplay", "--town-only", "--verbose", "--seconds", "5"};
    const std::string ended = "Finished summoning timer for: NPC.Enemies.Grumbler";
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, ended, killAfter);
    };

    // The whole run, unkilled: the summon ends in the town and its monster stays.
    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const SummonFacts after = ReadSummonFacts(whole / "Saves/game.sav");
    ASSERT_EQ(after.monsters, 1);
    ASSERT_FALSE(after.running);
    ASSERT_EQ(after.kills, before.kills);

    // The monster's making and the save after it follow the end within moments.
    const double span = std::min(ref.afterLast, 1500.0);
    bool rerunBefore = false, rerunAfter = false;
    // The first killed save of each kind is played on, unkilled: one monster in the end either way.
    const auto rerun = [&](const qmtest::TempDir& dir, const std::string& at) {
        std::vector<std::string> all{"--data-dir", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        const HostRun again = RunHost(all);
        ASSERT_EQ(again.exitCode, 0) << at << again.out << again.err;
        const SummonFacts s = ReadSummonFacts(dir / "Saves/game.sav");
        EXPECT_EQ(s.monsters, 1) << at << ", played on";
        EXPECT_FALSE(s.running) << at << ", played on";
        EXPECT_EQ(s.kills, before.kills) << at << ", played on";
    };
    KillTally kills;
    for (const double delay : SpreadKillDelays(span, 6, 63)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the summon's end";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const SummonFacts s = ReadSummonFacts(dir / "Saves/game.sav");
        ASSERT_TRUE(s.loaded) << at << ": the save did not load";
        EXPECT_EQ(s.kills, before.kills) << at;
        if (s.monsters == 0) {
            EXPECT_TRUE(s.running) << at << ": the summon is kept to end again";
            if (!std::exchange(rerunBefore, true)) rerun(dir, at);
        } else {
            EXPECT_EQ(s.monsters, 1) << at;
            EXPECT_FALSE(s.running) << at << ": the summon that made its monster is gone";
            if (!std::exchange(rerunAfter, true)) rerun(dir, at);
        }
    }
    kills.Report("between the summon's end and the run's end");
    // The kills spread over the span a whole run measured: a slower run only moves them earlier in it.
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
