/*
 * Drives timers through the shared BaseGameController registry under a clock the tests move by
 * hand. Timers that are started register under their name, and each pass steps the app clock first
 * and then lets the registry advance them, which raises ticks and finishes. The tests cover
 * duration changes, the order of events, name clashes, pausing, text output and the repair of
 * saved times. The registry is one shared instance, so the fixture creates it before a test and
 * disposes of it afterwards.
 */
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "support/TestSupport.h"

namespace {
class Timers : public qmtest::AppTest {
protected:
    // Timers reach the registry through Instance(), so it has to exist before a test body starts
    // one.
    Timers() { BaseGameController::Create(); }
    ~Timers() override { BaseGameController::Dispose(); }
    // One frame: the clock moves, then the registry takes its sample and advances every timer.
    void Pass(float seconds) {
        app().Step(seconds);
        BaseGameController::Instance()->OnUpdate();
    }
};

// Records the names it is told to drop, so a test can see both that an unlink happened and that it
// happened once.
struct LinkedModel : ITimerLinked {
    std::vector<std::string> removed;
    void RemoveLinkedTimer(const std::string& name) override { removed.push_back(name); }
};
}  // namespace

TEST_F(Timers, ConstructorsAndDurationChanges) {
    Timer t("a", 2.5f, 1.2f);
    // The length comes out in whole seconds, while the time left keeps its fraction of a second.
    EXPECT_EQ(t.DurationMs(), 3000);
    EXPECT_EQ(t.RemainingTimeMs(), 2500);

    Timer longer("b", static_cast<std::int64_t>(10000));
    // Lengthening scales the time left: all of 10000 ms was left, so all of 20000 ms is left
    // afterwards and the progress stays 1.
    longer.SetDurationMs(20000);  // the fraction left stays
    EXPECT_EQ(longer.RemainingTimeMs(), 20000);
    EXPECT_FLOAT_EQ(longer.Progress(), 1.f);

    // Shortening cuts the time left, also late in a run (a wrong-tap penalty), never below zero.
    Timer shorter("c", static_cast<std::int64_t>(60000), static_cast<std::int64_t>(0));
    // Shortening caps the time left at the new length, here 60000 cut to 50000.
    shorter.SetDurationMs(50000);
    EXPECT_EQ(shorter.DurationMs(), 50000);
    EXPECT_EQ(shorter.RemainingTimeMs(), 50000);
    Timer late("d", static_cast<std::int64_t>(10000), static_cast<std::int64_t>(50000));  // 50 s already run
    // The length was 60 s with 10 s left. Setting it to 10 - 3 = 7 s leaves 7 s, because the time
    // already run is not subtracted again; scaling would have left little more than 1 s.
    late.SetDurationSec(late.RemainingTimeSec() - 3);
    EXPECT_EQ(late.RemainingTimeMs(), 7000);
    late.SetDurationMs(-5);
    EXPECT_EQ(late.RemainingTimeMs(), 0);
}

TEST_F(Timers, TicksAtTheIntervalAndFinishesAtZero) {
    auto t = std::make_shared<Timer>("ticks", static_cast<std::int64_t>(5300));
    std::vector<std::int64_t> ticks;
    int finished = 0;
    // The handler notes the time left at each tick, so the list shows when ticks came and not just
    // how many.
    t->OnTick.Add([&](Timer* x) { ticks.push_back(x->RemainingTimeMs()); });
    t->OnTimerFinished.Add([&](Timer*) { ++finished; });
    ASSERT_TRUE(t->Start());
    // Sixty passes of 0.1 s are 6 s, more than the 5.3 s needed; the bound keeps a timer that
    // never finishes from hanging the test.
    for (int i = 0; i < 60 && !finished; ++i) Pass(0.1f);
    // Start itself ticks at 5300, the next tick comes one full interval later at 4300, and from
    // there ticks fall on whole seconds. Reaching zero raises the finish and no further tick.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{5300, 4300, 4000, 3000, 2000, 1000}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(BaseGameController::Instance()->GetTimer("ticks"));
}

// Timer a is started first and runs out in the same pass in which b ticks. The expected order
// therefore shows that the registry goes through all ticks before it raises a finish, instead of
// handling one timer completely and then the next.
TEST_F(Timers, AllTicksOfAPassComeBeforeAnyFinish) {
    std::vector<std::string> order;
    auto a = std::make_shared<Timer>("a", static_cast<std::int64_t>(100));
    auto b = std::make_shared<Timer>("b", static_cast<std::int64_t>(5000));
    a->OnTimerFinished.Add([&](Timer*) { order.push_back("a finished"); });
    b->OnTick.Add([&](Timer*) { order.push_back("b tick"); });
    a->Start();
    b->Start();
    // Starting a timer ticks at once, so what the two starts recorded is dropped before the pass
    // under test.
    order.clear();
    Pass(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"b tick", "a finished"}));
}

TEST_F(Timers, StartRulesAndPause) {
    auto zero = std::make_shared<Timer>("zero", static_cast<std::int64_t>(0));
    int zeroFinished = 0;
    zero->OnTimerFinished.Add([&](Timer*) { ++zeroFinished; });
    // A timer with no time left returns null from Start but still raises its finish, so callers
    // waiting for the end are not left hanging.
    EXPECT_EQ(zero->Start(), nullptr);
    EXPECT_EQ(zeroFinished, 1);

    auto first = std::make_shared<Timer>("same", static_cast<std::int64_t>(10000));
    LinkedModel model;
    ASSERT_TRUE(first->Start());
    first->LinkWithModel(&model);
    auto second = std::make_shared<Timer>("same", static_cast<std::int64_t>(20000));
    EXPECT_EQ(second->Start(), nullptr);  // refused: the registered timer keeps running and linked
    EXPECT_EQ(BaseGameController::Instance()->GetTimer("same"), first);
    EXPECT_TRUE(model.removed.empty());
    // Both timers share a name, so a removal by name alone would take out the first one here.
    second->Stop(true);  // stopping the refused one leaves the registered one alone
    EXPECT_EQ(BaseGameController::Instance()->GetTimer("same"), first);
    // Starting the registered timer again is no clash: it stays registered and running.
    EXPECT_NE(first->Start(), nullptr);
    EXPECT_EQ(BaseGameController::Instance()->GetTimer("same"), first);
    EXPECT_TRUE(first->Started());

    first->Pause();
    // Ten seconds pass on the clock while the timer is paused, and none of them may come off its
    // 10000 ms.
    Pass(5.f);
    Pass(5.f);
    EXPECT_EQ(first->RemainingTimeMs(), 10000);
    first->UnPause();
    Pass(1.f);  // the resume counts from this advance
    Pass(1.f);
    EXPECT_EQ(first->RemainingTimeMs(), 9000);
    // Stopping takes the timer out of the registry and tells the linked model its name, exactly
    // once.
    first->Stop(false);
    EXPECT_EQ(model.removed, (std::vector<std::string>{"same"}));
    EXPECT_FALSE(BaseGameController::Instance()->GetTimer("same"));
}

TEST_F(Timers, TimeTexts) {
    // Milliseconds are cut and not rounded: 59700 ms shows 59 seconds. The two flags add the hours
    // and the minutes, and hours do not wrap into days, so 90061 s reads 25:01:01. The format
    // variant takes seconds instead of milliseconds.
    EXPECT_EQ(Timer::GetTimeString(59700, false, true), "00:59");
    EXPECT_EQ(Timer::GetTimeString(3725000, true, true), "01:02:05");
    EXPECT_EQ(Timer::GetTimeString(90061000, true, true), "25:01:01");
    EXPECT_EQ(Timer::GetTimeString(5400, false, false), "05");
    EXPECT_EQ(Timer::GetTimeStringUseFormat(3725.f, "HH:mm:ss"), "01:02:05");
}

// A loaded timer's times past their range come back into it, each said once; the timer then runs as a game's
// would (no time left beyond the longest span, a time left far below zero ends it at its next frame).
TEST_F(Timers, SavedTimesPastTheirRangeAreBroughtBack) {
    constexpr std::int64_t kBig = INT64_MAX, kSmall = INT64_MIN, kLongest = Timer::LongestSpanMs;
    // The first four numbers go into the saved text, the kept ones are expected after the repair,
    // and said lists the fields reported, in order.
    struct Case {
        const char* name;
        std::int64_t length, left, lastAdvance, tick;  // lastAdvance 1: one second before now
        std::int64_t keptLength, keptLeft, keptLastAdvance, keptTick;
        std::vector<std::string> said;
        bool endsAtOnce;
    };
    // A time left beyond the longest span falls back to the length, so INT64_MAX becomes 60000.
    // One that is merely larger than the length is kept: the negative length becomes 0 while its
    // 30000 ms stay. A last advance outside the clock's range becomes 0, and a bad tick interval
    // becomes 1000.
    for (const Case& c : {
             Case{"InRange", 60000, 30000, 1, 1000, 60000, 30000, 1, 1000, {}, false},
             Case{"EndFarInTheFuture", 60000, kBig, 1, 1000, 60000, 60000, 1, 1000, {"time left"}, false},
             Case{"LengthAndEndPastTheSpan",
                  kLongest + 1,
                  kLongest + 1,
                  1,
                  1000,
                  kLongest,
                  kLongest,
                  1,
                  1000,
                  {"length", "time left"},
                  false},
             Case{"LastAdvanceFarAhead", 60000, 30000, kBig, 1000, 60000, 30000, 0, 1000, {"last advance"}, false},
             Case{"LastAdvanceBeforeTheClock",
                  60000,
                  30000,
                  kSmall,
                  1000,
                  60000,
                  30000,
                  0,
                  1000,
                  {"last advance"},
                  false},
             Case{
                 "LeftFarBelowZero", 60000, kSmall, 1, kSmall, 60000, 0, 1, 1000, {"time left", "tick interval"}, true},
             Case{"NegativeLength", -1, 30000, 1, 1000, 0, 30000, 1, 1000, {"length"}, false},
         }) {
        SCOPED_TRACE(c.name);
        const std::int64_t now = Timer::RealCurSystemTime();  // each case's pass moves the clock
        // The table's last advance of one second ago must be a positive clock time.
        ASSERT_GT(now, 1000);
        // The value 1 in the table stands for one second before now, which is known only at run
        // time; other values pass through unchanged.
        const auto at = [&](std::int64_t v) { return v == 1 ? now - 1000 : v; };
        const std::string saved = R"({"name":")" + std::string(c.name) + R"(","started":true,"durationTime":)" +
                                  std::to_string(c.length) + R"(,"remainingTime":)" + std::to_string(c.left) +
                                  R"(,"tickInterval":)" + std::to_string(c.tick) + R"(,"prevTime":)" +
                                  std::to_string(at(c.lastAdvance)) + "}";
        const auto timer = engine::serial::FromJson<Timer>(saved);
        ASSERT_TRUE(timer);
        std::vector<std::string> said;
        timer->ClampToRange(now, said);
        ASSERT_EQ(said.size(), c.said.size());
        for (std::size_t i = 0; i < said.size(); ++i) {
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the field's name.
            EXPECT_EQ(said[i].rfind("the " + c.said[i] + " ", 0), 0u) << said[i];
            EXPECT_NE(said[i].find("of the timer " + std::string(c.name) + " is past its range"), std::string::npos)
                << said[i];
        }
        EXPECT_EQ(timer->DurationMs(), c.keptLength);
        EXPECT_EQ(timer->RemainingTimeMs(), c.keptLeft);
        EXPECT_EQ(timer->TickInterval(), c.keptTick);
        // The last advance is read back from the saved form, since that shows the value a later
        // load would get.
        const auto again = engine::serial::ToJson(*timer, false);
        EXPECT_NE(again.find("\"prevTime\":" + std::to_string(at(c.keptLastAdvance))), std::string::npos) << again;
        // A second repair must find nothing to report, so repaired values have to lie inside the
        // range themselves.
        said.clear();
        timer->ClampToRange(now, said);
        EXPECT_TRUE(said.empty()) << "brought back once";

        int finished = 0;
        timer->OnTimerFinished.Add([&](Timer*) { ++finished; });
        // The saved state already says started, so the timer is put into the registry directly, as
        // a load would, without going through Start.
        BaseGameController::Instance()->Timers().push_back(timer);
        Pass(0.25f);
        EXPECT_EQ(finished, c.endsAtOnce ? 1 : 0);
        EXPECT_LE(timer->RemainingTimeMs(), std::max<std::int64_t>(c.keptLeft, 0));
        // The pass may take at most 1250 ms: the second since the last advance plus its own 250. A
        // last advance reset to 0 must keep to this as well, so it may not be counted as a time
        // long ago. A timer that ended has no lower limit.
        EXPECT_GE(timer->RemainingTimeMs(), c.endsAtOnce ? kSmall : c.keptLeft - 1250);
        // The registry lives on across the cases, so each timer is removed before the next one is
        // added.
        timer->Stop(false);
    }
}
