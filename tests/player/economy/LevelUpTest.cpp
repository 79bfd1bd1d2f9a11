// Level rewards: drops in play, balances at once in a tool run, each level paid once, and level data that
// stops rising ends the levels instead of hanging the game.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/engine/scenes/Application.h"
#include "player/PlayerController.h"
#include "player/PlayerTestSupport.h"
#include "player/StartUpWindows.h"
#include "player/drops/DropController.h"

namespace {

using Origin = ResourceAnalytics::ItemType;

// Pays level rewards through a direct call, a gain of experience and a window's close, and checks
// that they share one record, LevelsArePassed, so that a level is paid once. In play a reward
// becomes pending drops and the balances stay still; with playing off it goes straight to the
// balances. The playing flag is shared by the process, so the destructor sets it back. The last
// test needs no player and asks PlayerSettingsModel directly.
class LevelUps : public qmtest::PlayerWorld {
protected:
    // The drops of this world have no template to show: they are kept as records (logged).
    LevelUps() : qmtest::PlayerWorld("economy") { ExpectErrors(); }
    ~LevelUps() override { engine::Application::SetPlaying(true); }

    PlayerInfoModel& Info() { return *Model<PlayerInfoModel>(PlayerInfoModel::Path); }
    const PlayerSettingsModel& Settings() { return *Info().Settings(); }
    struct Balances {
        int coins, energy, crystals;
        bool operator==(const Balances&) const = default;
    };
    Balances Now() { return {Info().Coins(), Info().Energy(), Info().Crystals()}; }
    // The pending drops as (item, count, origin).
    static std::vector<std::tuple<std::string, int, Origin>> Pending() {
        std::vector<std::tuple<std::string, int, Origin>> out;
        for (const auto& d : DropController::Instance()->DropItems())
            out.emplace_back(d->Name, d->Count, d->ResourceOrigin);
        return out;
    }
};

TEST_F(LevelUps, InPlayTheRewardDropsOutsidePlayItIsPaidAtOnce) {
    auto* player = PlayerController::Instance();
    const Balances before = Now();
    player->ApplyLevelUpReward(3);
    EXPECT_EQ(Pending(),
              (std::vector<std::tuple<std::string, int, Origin>>{
                  {"Items.Resources.Coins", Settings().LevelCompleteRewardCoins(), Origin::NewExpLevel},
                  {"Items.Resources.Energy", Settings().LevelCompleteRewardEnergy(), Origin::NewExpLevel},
                  {"Items.Resources.Crystals", Settings().LevelCompleteRewardCrystalls(), Origin::NewExpLevel}}));
    EXPECT_EQ(Now(), before) << "the drops credit when they land";
    // Level 3 is recorded as paid when its drops are made, before they land. Level 2, which was
    // skipped, is not filled in.
    EXPECT_EQ(Info().LevelsArePassed(), (std::vector<int>{1, 3}));

    engine::Application::SetPlaying(false);
    player->ApplyLevelUpReward(2);
    EXPECT_EQ(Now(), (Balances{before.coins + 50, before.energy + 50, before.crystals + 50})) << "energy past the cap";
    // These are the three drops of level 3 from the first half of the test.
    EXPECT_EQ(Pending().size(), 3u) << "no drops outside play";
    EXPECT_EQ(Info().LevelsArePassed(), (std::vector<int>{1, 2, 3}));
}

TEST_F(LevelUps, OutsidePlayEveryLevelGainedIsPaidInOrder) {
    engine::Application::SetPlaying(false);
    // Level 1 counts as paid before the player starts. Raising the experience to level 4 in one
    // step therefore owes levels 2, 3 and 4, which makes three rewards.
    Info().SetLevelsArePassed({1});
    PlayerController::Instance()->Init();
    const int coins = Info().Coins();
    Info().SetExperience(Settings().GetXPForLevel(4));
    EXPECT_EQ(Info().LevelsArePassed(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Info().Coins(), coins + 3 * Settings().LevelCompleteRewardCoins());
}

TEST_F(LevelUps, AWindowsClosePaysItsLevelOnce) {
    auto* player = PlayerController::Instance();
    auto* window = engine::GameObject::Create("Congratulation")->AddComponent<CongratulationViewController>();
    window->SetLevel(2);
    window->OnWindowClosed.Add(player, &PlayerController::CongratulationViewController_OnWindowClosed);
    // Raised twice by hand, and followed by a direct call: three attempts to pay level 2. The coin
    // drops are summed below, so a second payment would show as a doubled amount.
    window->OnWindowClosed.Raise(window);
    window->OnWindowClosed.Raise(window);
    player->ApplyLevelUpReward(2);
    EXPECT_TRUE(log_.Contains("The reward of level 2 was paid already"));
    int coins = 0;
    for (const auto& [name, count, origin] : Pending())
        if (name == "Items.Resources.Coins") coins += count;
    EXPECT_EQ(coins, Settings().LevelCompleteRewardCoins());
    EXPECT_EQ(Info().LevelsArePassed(), (std::vector<int>{1, 2}));
}

TEST_F(LevelUps, ThresholdsThatStopRisingEndTheLevelsWithOneError) {
    struct Case {
        int a, b, c;
        int xp;
        int level;
    };
    // Flat: every threshold is 0. Linear: T(2) = 2, T(3) = 1.
    for (const Case& k : {Case{0, 0, 0, 1000, 1}, Case{0, 1, 0, 1000, 2}}) {
        PlayerSettingsModel s;
        s.expLevelEquation_A = k.a;
        s.expLevelEquation_B = k.b;
        s.expLevelEquation_C = k.c;
        ExpectErrors();
        log_.Clear();
        EXPECT_EQ(s.GetLevelForXP(k.xp), k.level) << k.b;
        // A level beyond the last reachable one gets the last one's threshold.
        EXPECT_EQ(s.GetXPForLevel(50), s.GetXPForLevel(k.level)) << k.b;
        // The two reports come from GetLevelForXP and from GetXPForLevel(50), which both run into
        // the end. Asking for k.level itself stops before it and logs nothing.
        EXPECT_EQ(log_.Count("the level threshold stops rising"), 2) << "one per call";
    }
    PlayerSettingsModel defaults;
    defaults.maxLevel = 100000;  // a table that reaches the 32-bit edge
    // The highest level whose threshold still fits into 32 bits. Levels end here because of the
    // number range, not because of bad data, so the error about thresholds is not expected for the
    // next level.
    const int top = defaults.GetLevelForXP(INT32_MAX);
    EXPECT_LE(defaults.GetXPForLevel(top), INT32_MAX);
    EXPECT_EQ(defaults.GetXPForLevel(top + 1), defaults.GetXPForLevel(top)) << "the next would leave 32 bits";
    EXPECT_FALSE(log_.Contains("stops rising at level " + std::to_string(top + 1)));
}

}  // namespace
