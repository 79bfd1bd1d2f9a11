// The host's mahjong on a fresh folder: the two tutorial steps end in the first play, the demo quest's night
// layout is played for two wins and then drawn by mastery again; a kill around a won play of that layout
// leaves its life time counted once or not at all, and the wrong-tap count never goes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "app/HostRunSupport.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "minigames/MahjongSettingsModel.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialStageModel.h"
#include "tutorial/minigames/TargetTutorialMahjong.h"

namespace {

namespace fs = std::filesystem;
using namespace hosttest;

// The -1 defaults are what a failed read leaves behind, so a test can tell an unreadable save from
// real values.
struct MahjongFacts {
    int lifeTime = -1;
    std::string layout;
    bool night = false;
    int wrongTaps = -1;  // -1: no record
    bool stage1 = false, stage2 = false;
};

// Nothing is reported as an error: without the location the callback returns early and the
// defaults stand. Callers have to check lifeTime before they trust the other fields.
MahjongFacts ReadMahjong(const std::string& save) {
    MahjongFacts facts;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto location = state.GetModel<LocationModel>("Locations.TeaPavilion");
        if (!location) return false;
        const auto data = location->HOData();
        facts.lifeTime = data->ModeLifeTime;
        facts.layout = data->Layout;
        facts.night = data->IsMahjongNightMode;
        // A stage model that cannot be found reads as not complete, the same as an unfinished one.
        const auto stage = [&](const std::string& name) {
            const auto s = state.GetModel<TutorialStageModel>("Tutorials." + name);
            return s && s->Complete;
        };
        facts.stage1 = stage("TargetTutorialMahjong1");
        facts.stage2 = stage("TargetTutorialMahjong2");
        // A save without the counter record is still a good read. wrongTaps then stays -1, below
        // any real count, so a later "not less than before" check also holds when the record first
        // appears during the play.
        if (const auto storage = state.GenericDataStorage())
            if (const auto counter =
                    storage->GetData<TargetTutorialMahjong2::MahjongTutorial2Counter>(TargetTutorialMahjong2::DataName))
                facts.wrongTaps = counter->Num;
        return true;
    });
    return facts;
}

// Measured and killed runs share these arguments, so a delay taken from one fits the other.
std::vector<std::string> PlayArgs(const std::string& dir) {
    return {"--data-dir", dir,         "--fast",          "--seconds",  "300",
            "--autoplay", "--verbose", "--play-location", "TeaPavilion"};
}

}  // namespace

// Both plays use one data folder, the second starting from the first's save. The night layout is
// set for 2 won plays: the first win lowers the life time to 1 with TeaCup still recorded, and the
// second hands the layout back to the random choice.
TEST(HostMahjongTutorial, TheStepsEndInTheFirstPlayAndTheQuestsNightLayoutLastsTwoWins) {
    qmtest::TempDir base;
    const HostRun first = RunHost(PlayArgs(base.path()));
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_TRUE(Has(first.err, "Autoplay: closed the tutorial message ID_Text_Tutorial.TargetTutorialMahjong1Message"));
    EXPECT_TRUE(Has(first.err, "Autoplay: closed the tutorial message ID_Text_Tutorial.TargetTutorialMahjong2Message"));
    EXPECT_TRUE(Has(first.err, "Tutorial: TargetTutorialMahjong1 complete"));
    EXPECT_TRUE(Has(first.err, "Tutorial: TargetTutorialMahjong2 complete after 3 wrong taps")) << first.err;
    EXPECT_TRUE(Has(first.err, "SetMahjongModeTask: Locations.TeaPavilion plays TeaCup by night for 2 won plays"));
    EXPECT_TRUE(Has(first.err, "Autoplay: mahjong TeaCup, 36 tiles, seed ")) << first.err;
    EXPECT_TRUE(Has(first.err, "Autoplay: won Locations.TeaPavilion"));
    MahjongFacts facts = ReadMahjong(base / "Saves/game.sav");
    EXPECT_TRUE(facts.stage1);
    EXPECT_TRUE(facts.stage2);
    EXPECT_EQ(facts.wrongTaps, 3);
    EXPECT_EQ(facts.lifeTime, 1);
    EXPECT_EQ(facts.layout, "TeaCup");

    const HostRun second = RunHost(PlayArgs(base.path()));
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(Has(second.err, "Mahjong: TeaPavilion plays TeaCup by night (record TeaCup, 1 won plays left)"))
        << second.err;
    EXPECT_TRUE(Has(second.err, ", by night"));
    EXPECT_TRUE(Has(second.err, "The night flashlight is on")) << "the real flashlight lights the board";
    // second.err holds the output of this run alone, so finding no tutorial line here shows that
    // the finished steps were not played again.
    EXPECT_FALSE(Has(second.err, "Tutorial: TargetTutorialMahjong"));
    facts = ReadMahjong(base / "Saves/game.sav");
    // The last win does not lower the life time to 0. It stays 1, and the changed layout name is
    // what shows that the quest's layout has ended, so a check for 0 would fail here.
    EXPECT_EQ(facts.lifeTime, 1);
    EXPECT_EQ(facts.layout, MahjongSettingsModel::RandomLayoutName);
    EXPECT_TRUE(facts.night) << "kept until another task";
    EXPECT_EQ(facts.wrongTaps, 3);
}

TEST(HostMahjongTutorial, AKilledWinOfTheQuestsLayoutCountsItsLifeOnceAndTheWrongTapsNeverGoBack) {
    qmtest::TempDir base;
    // The town-only run starts the quest without playing the location, so the base save holds a
    // life time of 2. Each later run works on its own copy, which leaves this base unchanged and
    // gives all of them the same start.
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const MahjongFacts before = ReadMahjong(base / "Saves/game.sav");
    ASSERT_EQ(before.lifeTime, 2) << "the demo quest has started";
    const auto copyOfBase = [&](const qmtest::TempDir& dir) {
        fs::copy(base.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };
    const std::string kLast = ", the last pair", kWon = "Autoplay: won Locations.TeaPavilion, score ";

    // The whole run, unkilled: how long from the last pair to the end.
    qmtest::TempDir whole;
    copyOfBase(whole);
    // The number of last-pair lines seen here is passed to each killed run below, so that their
    // delays count from the same line as afterLast does.
    const WatchedRun ref = WatchHost(PlayArgs(whole.path()), kLast, kWon, std::numeric_limits<int>::max(), -1);
    ASSERT_GT(ref.marks, 0);
    const MahjongFacts after = ReadMahjong(whole / "Saves/game.sav");
    ASSERT_EQ(after.lifeTime, 1);
    ASSERT_EQ(after.wrongTaps, 3);

    // Kill points over that span, one in each sixth; the deal differs from run to run, so the last pair only.
    std::mt19937 rng(73);
    int counted = 0;
    KillTally kills;
    for (int k = 0; k < 6; ++k) {
        // One random point per sixth keeps the kills from bunching up. With afterLast at 1200, k
        // at 2 and a draw of 0.5, the delay is 1200 * 2.5 / 6 = 500 ms, inside the third sixth,
        // 400 to 600.
        const double delay = ref.afterLast * (k + std::uniform_real_distribution<double>(0, 1)(rng)) / 6;
        qmtest::TempDir dir;
        copyOfBase(dir);
        const WatchedRun run = WatchHost(PlayArgs(dir.path()), kLast, kWon, ref.marks, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the last pair";
        // A run that ended before its kill is only tallied as such, not skipped: its save must
        // pass the same checks.
        kills.Add(run.killed, at);
        ASSERT_EQ(run.marks, ref.marks) << at;
        const MahjongFacts s = ReadMahjong(dir / "Saves/game.sav");
        ASSERT_GE(s.lifeTime, 1) << at << ": the save did not load";
        EXPECT_TRUE(s.lifeTime == 1 || s.lifeTime == 2) << at << ": " << s.lifeTime;
        // One win out of two never ends the quest's layout, so layout and night mode must be the
        // same whether the save came before or after the win was counted.
        EXPECT_EQ(s.layout, "TeaCup") << at;
        EXPECT_TRUE(s.night) << at;
        EXPECT_GE(s.wrongTaps, before.wrongTaps) << at;
        // The stage and its tap counter are separate records. A save with the stage complete but
        // too few taps would have kept one without the other.
        if (s.stage2) {
            EXPECT_GE(s.wrongTaps, TargetTutorialMahjong2::TapsToComplete) << at;
        }
        // A life time of 1 means the win reached the save. If all six saves still said 2, the
        // checks above would pass without having seen a counted win, hence the check on this
        // number after the loop.
        if (s.lifeTime == 1) ++counted;
    }
    kills.Report("between the last pair and the run's end");
    // With 6 tried, 3 landed kills are enough (6 >= 6) and 2 are not (4 < 6).
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
    EXPECT_GT(counted, 0) << "no kill came after the play's save";
}
