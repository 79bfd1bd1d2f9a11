// The energy refill: one unit per recovery period below the level's maximum (60 s and 20 in this world),
// the absence worked out from the saved start time, the day's full refill and the switch of the tutorial.
#include <gtest/gtest.h>

#include "online/GamePlayingStatsData.h"
#include "player/PlayerController.h"
#include "player/PlayerTestSupport.h"
#include "tutorial/TutorialController.h"

namespace {

// Sets the energy and the saved start time, starts the controller, and reads the energy and the
// countdown's length through Facts(). Time moves only through Pass(), which steps the clock and
// then updates the registry that holds the timers. A restart is played by disposing of the player
// or reloading the save; where a countdown was running, a new registry is created before
// StartPlayer(), so that the old timer is not met again.
class Energy : public qmtest::PlayerWorld {
protected:
    Energy() : qmtest::PlayerWorld("economy") { Timer::OnTimersUpdate(); }

    PlayerInfoModel& Info() { return *Model<PlayerInfoModel>(PlayerInfoModel::Path); }
    // One frame of `seconds`: the clock moves, then the registry advances every timer.
    void Pass(float seconds) {
        // The clock must move first: timers updated before the step would still see the old time.
        app().Step(seconds);
        BaseGameController::Instance()->OnUpdate();
    }
    static PlayerController* StartPlayer() {
        auto* player = PlayerController::Instance();
        player->Init();
        return player;
    }
    static std::int64_t Now() { return Timer::CurSystemTime(); }
    // The energy and the countdown's length in ms (0 without a timer).
    std::pair<int, std::int64_t> Facts(PlayerController* player) {
        // The full length the timer was created with, not the time left. After an absence it is
        // the rest of the interrupted period.
        const auto& t = player->EnergyTimer();
        return {Info().Energy(), t ? t->DurationMs() : 0};
    }
};

// The absence is divided by 60 s and rounded, halves to the even number. 250 s is 4.17 periods: 4
// units, and the 10 s over leave 50 s to count. 280 s is 4.67: 5 units, and since the fifth was
// rounded up, a full period follows. 2.5 gives 2 units with 30 s left; 3.5 gives 4.
TEST_F(Energy, AnAbsenceGivesBackTheRoundedPeriodsAndCountsOnTheRest) {
    struct Case {
        const char* what;
        std::int64_t closedMs;  // since the last timer start; -1: never started
        int energy;
        std::int64_t countdownMs;
    };
    for (const Case& c : {Case{"250 s", 250000, 16, 50000}, Case{"280 s: rounded up, a full period", 280000, 17, 60000},
                          Case{"2.5 periods: halves to even", 150000, 14, 30000},
                          Case{"3.5 periods", 210000, 16, 60000}, Case{"never started", -1, 12, 60000}}) {
        Info().SetEnergy(12);
        // Zero marks a timer that was never started, so no absence is paid for.
        Info().PreviousEnergyTimerStartTime = c.closedMs < 0 ? 0 : Now() - c.closedMs;
        auto* player = StartPlayer();
        EXPECT_EQ(Facts(player), std::make_pair(c.energy, c.countdownMs)) << c.what;
        // The start time moves to now even when the countdown is shortened, so the absence just
        // paid for does not count again.
        EXPECT_EQ(Info().PreviousEnergyTimerStartTime, Now()) << c.what;
        EXPECT_EQ(Info().GetLinkedTimer(PlayerController::EnergyTimerName), player->EnergyTimer()) << c.what;
        player->Dispose();
        BaseGameController::Create();  // no timer left for the next case
    }
}

TEST_F(Energy, ARestoredTimerCountsOnWhereTheSaveLeftIt) {
    Info().SetEnergy(12);
    // Moves the clock before the countdown starts, so the two do not begin at the same moment.
    Pass(20);
    ASSERT_EQ(Facts(StartPlayer()), std::make_pair(12, std::int64_t{60000}));
    Pass(20);
    Reload();
    BaseGameController::Create();  // the registry of the loaded save
    auto* player = StartPlayer();
    ASSERT_TRUE(player->EnergyTimer());
    // 20 s of the 60 had passed when the save was made. The restored timer keeps the other 40 s;
    // it is neither restarted nor paid as an absence.
    EXPECT_EQ(player->EnergyTimer()->RemainingTimeMs(), 40000);
    EXPECT_EQ(player->EnergyTimer(), BaseGameController::Instance()->GetTimer("Energy"));
    Pass(40);
    EXPECT_EQ(Facts(player), std::make_pair(13, std::int64_t{60000})) << "one unit, then the next full period";
    EXPECT_EQ(Info().GetLinkedTimer("Energy"), player->EnergyTimer());
}

TEST_F(Energy, AboveTheMaximumNoTimerRunsUntilEnergyDropsBelowThenAFullPeriod) {
    auto* player = StartPlayer();
    EXPECT_EQ(Facts(player), std::make_pair(20, std::int64_t{0}));
    // With true the energy may pass the maximum: 20 becomes 25. With false it is capped, but
    // energy already above the cap is not pulled down to it.
    player->IncrementEnergy(5, true);
    player->IncrementEnergy(5, false);
    EXPECT_EQ(Facts(player), std::make_pair(25, std::int64_t{0})) << "forced above the maximum, it stays";
    // Longer than a whole period, yet it earns nothing: the drop to 18 below starts a full 60 s.
    Pass(100);
    Info().SetEnergy(20);
    EXPECT_EQ(Facts(player), std::make_pair(20, std::int64_t{0}));
    Info().SetEnergy(18);
    EXPECT_EQ(Facts(player), std::make_pair(18, std::int64_t{60000}));
    player->IncrementEnergy(5, false);
    EXPECT_EQ(Facts(player), std::make_pair(20, std::int64_t{0})) << "capped; full again, the timer stops";
}

TEST_F(Energy, StopAndCreateRaiseFinishedFirstAndALevelUpStopsTheTimer) {
    auto* player = StartPlayer();
    std::vector<std::string> heard;
    player->OnEnergyTimerFinished.Add([&] { heard.push_back("finished"); });
    player->OnEnergyTimerCreated.Add([&] { heard.push_back("created"); });
    player->StopEnergyTimer();
    EXPECT_EQ(heard, std::vector<std::string>{"finished"}) << "also without a timer";
    heard.clear();
    player->CreateEnergyTimer(30);
    // Creating stops the previous countdown first, so a listener hears the end before the new
    // start.
    EXPECT_EQ(heard, (std::vector<std::string>{"finished", "created"}));
    EXPECT_EQ(Info().GetLinkedTimer("Energy"), player->EnergyTimer());

    Info().SetEnergy(12);
    ASSERT_TRUE(player->EnergyTimer());
    heard.clear();
    ExpectErrors();  // no congratulation window in this world: the level is paid without one
    Info().SetExperience(Info().Settings()->GetXPForLevel(2));
    EXPECT_EQ(Facts(player), std::make_pair(40, std::int64_t{0})) << "refilled to level 2's maximum";
    EXPECT_EQ(heard, std::vector<std::string>{"finished"});
    EXPECT_FALSE(BaseGameController::Instance()->GetTimer("Energy"));
}

TEST_F(Energy, WhileTutorial7IsOpenNoTimerRunsYetADayAwayRefillsInFull) {
    TutorialController::FindByName("Tutorial7")->Complete = false;
    const auto stats = GameController::Instance()->GameStats;
    ASSERT_TRUE(stats);
    stats->NeedToRestoreAllEnergy = true;
    Info().SetEnergy(5);
    // By itself this absence would be worth 4 units, 9 in all. The 20 expected below can only come
    // from the day's full refill, which works with the timer switched off.
    Info().PreviousEnergyTimerStartTime = Now() - 250000;
    auto* player = StartPlayer();
    EXPECT_TRUE(Info().EnergyTimerPermanentlyDisabled);
    EXPECT_EQ(Facts(player), std::make_pair(20, std::int64_t{0}));
    EXPECT_FALSE(stats->NeedToRestoreAllEnergy) << "cleared";
    Info().SetEnergy(10);
    EXPECT_FALSE(player->EnergyTimer()) << "switched off";
    // A resume. The flag was cleared by the first refill, so the energy stays at 10.
    player->OnPause(false, false);
    EXPECT_EQ(Info().Energy(), 10) << "one refill per new day";
}

TEST_F(Energy, ADayAwayEndsTheCountdownRestoredWithTheSave) {
    Info().SetEnergy(12);
    StartPlayer();
    Reload();
    BaseGameController::Create();
    // Set after the reload and before the start, because starting the player uses the flag up and
    // clears it.
    GameController::Instance()->GameStats->NeedToRestoreAllEnergy = true;
    auto* player = StartPlayer();
    EXPECT_EQ(Facts(player), std::make_pair(20, std::int64_t{0}));
    EXPECT_FALSE(BaseGameController::Instance()->GetTimer("Energy")) << "nothing left counting at full energy";
    Info().SetEnergy(19);
    EXPECT_EQ(Facts(player), std::make_pair(19, std::int64_t{60000})) << "the refill goes on";
}

// A period of zero or less gives no number of units to pay. The energy stays where it was set
// through the start, a change of energy and 600 s, and the setting is reported once for all of
// them.
TEST_F(Energy, NoUsablePeriodMeansNoRefillAndOneError) {
    for (const float period : {0.f, -60.f}) {
        Info().Settings()->energyRecoveryTime = period;
        Info().SetEnergy(12);
        Info().PreviousEnergyTimerStartTime = Now() - 250000;
        ExpectErrors();
        log_.Clear();
        auto* player = StartPlayer();
        Info().SetEnergy(11);
        Pass(600);
        EXPECT_EQ(Facts(player), std::make_pair(11, std::int64_t{0})) << period;
        EXPECT_EQ(log_.Count("Settings.PlayerSettings.energyRecoveryTime"), 1) << period;
        player->Dispose();
    }
}

}  // namespace
