/*
 * Runs a play's clock through start, pause, time-up, added time and disposal, and checks what
 * listeners and the timer registry see. Time moves when a test calls Pass, which steps the
 * application clock and then has the registry advance its timers. The fixture records timer texts
 * and finish events from the start, so tests compare whole histories as well as the latest value.
 * The time scale, the loading flag and the registry are shared by the process, so the fixture puts
 * them back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "ho/game/BaseGame.h"
#include "ho/game/GameAddition.h"
#include "platform/engine/scenes/Time.h"
#include "support/TestSupport.h"

namespace {

// A play whose level time the test chooses (0: untimed).
class TestGame : public BaseGame {
public:
    float amount = 0.f;
    bool complete = false;
    float TimeAmount() const override { return amount; }
    bool IsComplete() const override { return complete; }
};

// Additions write their names to a log held by reference, so several of them can share one list
// and the order of their removal can be compared.
class Addition : public GameAddition {
public:
    Addition(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void MakeAddition() override {}
    void DestroyAddition() override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class BaseGameTest : public qmtest::AppTest {
protected:
    BaseGameTest() {
        BaseGameController::Create();
        // Subscribed before any RunTimer, because starting the clock already sends a text: "00:00"
        // for an untimed play.
        game.OnChangeTimerText.Add([this](Timer*, std::string text) { texts.push_back(std::move(text)); });
        game.OnTimerFinished.Add([this] { ++finished; });
    }
    ~BaseGameTest() override {
        // The play is disposed while the registry still exists, since disposing takes its timer
        // out of that registry.
        game.Dispose();
        engine::Time::SetTimeScale(1.f);
        LevelsManager::ResetForTests();
        BaseGameController::Dispose();
    }
    // The clock moves, then the timer registry advances every timer.
    void Pass(float seconds) {
        app().Step(seconds);
        BaseGameController::Instance()->OnUpdate();
    }
    std::shared_ptr<Timer> Registered() const { return BaseGameController::Instance()->GetTimer("GameTimer"); }

    TestGame game;
    std::vector<std::string> texts;
    int finished = 0;
};

}  // namespace

TEST_F(BaseGameTest, UntimedPlayCountsUpAndItsClockNeverStops) {
    game.RunTimer();
    Pass(1.f);
    EXPECT_EQ(texts, (std::vector<std::string>{"00:00", "00:01"}));
    // 1 s + 7199 s = 7200 s, the point where an untimed play raises its finish event. The text
    // shows 120 minutes and does not roll over into hours.
    Pass(7199.f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(texts.back(), "120:00");
    ASSERT_TRUE(game.GetTimer());
    EXPECT_EQ(Registered(), game.GetTimer());
    Pass(1.f);
    Pass(1.f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(texts.back(), "120:02");  // the elapsed time carries on
}

TEST_F(BaseGameTest, TimedPlayShowsWholeMinutesLeft) {
    // 3725 s is 62 * 60 + 5, so the first text is "62:05" and not an hour with two minutes.
    game.amount = 3725.f;
    game.RunTimer();
    EXPECT_EQ(texts, (std::vector<std::string>{"62:05"}));
    Pass(1.f);
    EXPECT_EQ(texts.back(), "62:04");
}

TEST_F(BaseGameTest, PauseRequestsAreCountedAndStopTimeScaleAndTimer) {
    std::vector<bool> pauses;
    game.OnGamePause.Add([&](bool p) { pauses.push_back(p); });
    game.amount = 60.f;
    game.RunTimer();
    // A scale other than 1 shows that the last resume brings back the value from before the pause.
    engine::Time::SetTimeScale(0.5f);
    game.OnPause(true);
    InstancesManager::OnPause.Raise(true);  // the application's pause is a second request
    // One of two requests is withdrawn, so the play is still paused and the scale stays 0.
    game.OnPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Pass(5.f);
    EXPECT_EQ(game.GetTimer()->RemainingTimeMs(), 60000);
    game.OnPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // Listeners hear only the change of state: two requests and two resumes gave one true and one
    // false.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    Pass(1.f);  // the resume takes effect from the registry's next pass
    Pass(1.f);
    EXPECT_EQ(game.GetTimer()->RemainingTimeMs(), 59000);

    // A surplus resume still resumes; requests during a level change or after the play is complete do nothing.
    game.OnPause(false);
    EXPECT_EQ(pauses.size(), 3u);
    LevelsManager::isLevelLoading = true;
    game.OnPause(true);
    // The flag is cleared before the play is marked complete, so the next refusal can come from
    // completion alone.
    LevelsManager::isLevelLoading = false;
    game.complete = true;
    game.OnPause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(game.PauseSetCalling.empty());
}

TEST_F(BaseGameTest, AddTimeAfterTimeUpContinuesTheClock) {
    game.amount = 10.f;
    game.RunTimer();
    Pass(10.f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(game.GetTimer());  // a timed play stays out of time
    game.AddTime(30.f);
    ASSERT_TRUE(game.GetTimer());
    EXPECT_EQ(Registered(), game.GetTimer());
    // The new clock has the added 30 s to run and keeps the 10 s already played as its elapsed
    // time, so the total play time is not lost.
    EXPECT_EQ(game.GetTimer()->RemainingTimeMs(), 30000);
    EXPECT_EQ(game.GetTimer()->CurTimeMs(), 10000);
    Pass(5.f);
    EXPECT_EQ(game.GetTimer()->RemainingTimeMs(), 25000);
    EXPECT_EQ(game.GetTimer()->CurTimeMs(), 15000);
}

TEST_F(BaseGameTest, AddTimeOnARunningClockGrowsThatClock) {
    game.amount = 10.f;
    game.RunTimer();
    Pass(4.f);
    const auto live = game.GetTimer();
    game.AddTime(30.f);
    EXPECT_EQ(game.GetTimer(), live);
    EXPECT_EQ(Registered(), live);
    // 10 s - 4 s + 30 s leaves 36 s. The timer object stays the same, so a pointer taken before
    // AddTime remains the live one.
    EXPECT_EQ(live->RemainingTimeMs(), 36000);
    EXPECT_EQ(live->CurTimeMs(), 4000);
    // The finish comes once, at the extended end; the original 10 s mark passed without raising
    // it.
    Pass(36.f);
    EXPECT_EQ(finished, 1);
}

TEST_F(BaseGameTest, DisposeStopsTheClockAndUndoesAdditionsInOrder) {
    std::vector<std::string> undone;
    game.GameAdditions = {std::make_shared<Addition>(undone, "night"), std::make_shared<Addition>(undone, "fog")};
    game.RunTimer();
    game.Dispose();
    EXPECT_EQ(undone, (std::vector<std::string>{"night", "fog"}));
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(game.GetTimer());
    InstancesManager::OnPause.Raise(true);  // no longer listening
    EXPECT_TRUE(game.PauseSetCalling.empty());
    // 7200 s would finish a running untimed play, so a count of 0 shows that the clock really
    // stopped.
    Pass(7200.f);
    EXPECT_EQ(finished, 0);

    // A play that never ran its clock only undoes its additions.
    TestGame idle;
    undone.clear();
    idle.GameAdditions = {std::make_shared<Addition>(undone, "mirror")};
    idle.Dispose();
    EXPECT_EQ(undone, (std::vector<std::string>{"mirror"}));
}
