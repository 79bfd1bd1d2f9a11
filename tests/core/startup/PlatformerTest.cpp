/*
 * Checks screen and device detection, the frame-rate profiles and the idle report in an app whose
 * device data and clock the tests set themselves. Detection keeps its result in static state, so
 * it is reset around a test and again for each case of a loop. The battery tests read the outcome
 * from the engine's global frame rate and fixed step, where a manager writes it. The idle tests
 * raise the static touch and level events by hand, advance time in small steps and collect the ids
 * that the monitor reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup/BatteryManager.h"
#include "core/startup/IdleStateMonitor.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Platformer.h"
#include "online/QuillmereGameSettings.h"
#include "core/startup/Settings.h"
#include "platform/engine/scenes/Time.h"
#include "scene/InputManager.h"
#include "support/TestSupport.h"

namespace {

class PlatformerTest : public qmtest::AppTest {
protected:
    PlatformerTest() { Platformer::ResetForTests(); }
    ~PlatformerTest() override { Platformer::ResetForTests(); }
    // Only writes the device data. A density that was already detected stays as it was until
    // ResetForTests, so call this before the first query.
    void Screen(int w, int h, float inchW, float inchH) {
        auto& d = app().device();
        d.screenWidth = w;
        d.screenHeight = h;
        d.physicalWidthInches = inchW;
        d.physicalHeightInches = inchH;
    }
};

struct DensityCase {
    int width, height;
    const char* type;
    float scale;
    const char* suffix;
};

TEST_F(PlatformerTest, DensityFollowsTheLongerScreenSide) {
    // The limit is 1400 on the longer side, in either orientation. 1399x1399 has more pixels than
    // 1400x800 and still counts as 1x, so the area plays no part.
    const DensityCase cases[] = {
        {1400, 800, "2x", 2.f, "@2x"},
        {800, 1400, "2x", 2.f, "@2x"},
        {1399, 1000, "1x", 1.f, ""},
        {1399, 1399, "1x", 1.f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Without this reset the third case would still read the 2x that was detected for the
        // first.
        Platformer::ResetForTests();
        Screen(c.width, c.height, 3, 6);
        EXPECT_EQ(Platformer::CurRetinaType(), c.type);
        EXPECT_EQ(Platformer::CurRetinaScale(), c.scale);
        EXPECT_EQ(Platformer::CurRetinaSuffix(), c.suffix);
    }
}

TEST_F(PlatformerTest, DeviceTypeFollowsThePhysicalDiagonal) {
    struct Case {
        float w, h;
        const char* type;
    };
    // The limit is a diagonal of 7 inches, which itself counts as a tablet: 4.2 by 5.6 gives the
    // root of 17.64 + 31.36 = 49, so 7, while 4.19 by 5.6 gives about 6.99 and is a phone.
    const Case cases[] = {{3, 6, "Phone"}, {4.2f, 5.6f, "Tablet"}, {6, 8, "Tablet"}, {4.19f, 5.6f, "Phone"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Platformer::ResetForTests();
        Screen(1920, 1080, c.w, c.h);
        EXPECT_EQ(Platformer::DeviceType(), c.type);
    }
}

TEST_F(PlatformerTest, DetectionRunsOnceAndFixesTheBuildFacts) {
    EXPECT_FALSE(Platformer::IsInitialized());
    EXPECT_EQ(Platformer::CurRetinaSuffix(), "");  // does not detect
    EXPECT_FALSE(Platformer::IsInitialized());
    Screen(2048, 1536, 6, 8);
    EXPECT_EQ(Platformer::CurBuildPlatform(), "Android");
    EXPECT_EQ(Platformer::CurBuildSubPlatform(), "Google");
    EXPECT_TRUE(Platformer::IsTablet());
    EXPECT_FALSE(Platformer::IsPC());
    EXPECT_FALSE(Platformer::IsWeb());
    EXPECT_FALSE(Platformer::IsLowMemoryDevice());
    EXPECT_EQ(Platformer::CurRetinaType(), "2x");
    // A later screen change does not change the density, but the aspect follows the screen.
    Screen(1024, 512, 3, 6);
    // A longer side of 1024 would give 1x if detection ran again, so 2x can only be the kept
    // result. The aspect is computed from the present screen, 1024 / 512 = 2.
    EXPECT_EQ(Platformer::CurRetinaType(), "2x");
    EXPECT_FLOAT_EQ(Platformer::ScreenAspect(), 2.f);
}

// ---- frame-rate profiles

class BatteryTest : public qmtest::AppTest {
protected:
    // Managers are given the address of this object, so a test can change a flag before it builds
    // the next manager. It outlives them, as they are locals of the test body.
    Basalt::Settings settings;
    int Fps() const { return engine::Time::targetFrameRate(); }
};

TEST_F(BatteryTest, InitAppliesNormalOrPerformance) {
    BatteryManager on(&settings);
    on.Init();
    EXPECT_EQ(Fps(), 30);
    EXPECT_EQ(on.CurProfile(), BatteryManager::EnergyProfiles::Normal);

    settings.useBatteryOptimization = false;
    BatteryManager off(&settings);
    off.Init();
    EXPECT_EQ(Fps(), 60);
}

// Two acquires need two releases: the count goes 2, 1, 0, and only the step to 0 brings the rate
// from 60 back to the 30 of the Normal profile.
TEST_F(BatteryTest, BoostsAreCountedAndTheLastReleaseAppliesTheProfile) {
    BatteryManager m(&settings);
    m.Init();
    m.AcquireResources();
    m.AcquireResources();
    EXPECT_EQ(Fps(), 60);
    m.ReleaseResources();
    EXPECT_EQ(Fps(), 60);
    EXPECT_EQ(m.PerformanceRefCounter(), 1);
    m.ReleaseResources();
    EXPECT_EQ(Fps(), 30);
    // A release without an acquire cannot drive the count below zero.
    m.ReleaseResources();
    EXPECT_EQ(m.PerformanceRefCounter(), 0);
    // Had the extra release left the count at -1, this acquire would only reach 0 and the boost
    // would be lost.
    m.AcquireResources();
    EXPECT_EQ(Fps(), 60);
    m.ReleaseResources();
    EXPECT_EQ(Fps(), 30);
}

TEST_F(BatteryTest, SetProfileWhileBoostedOnlyRecordsButCurProfileDropsTheBoosts) {
    BatteryManager m(&settings);
    m.Init();
    m.AcquireResources();
    // With a boost held, the new profile is stored but the rate stays at 60 until the boosts are
    // gone.
    m.SetProfile(BatteryManager::EnergyProfiles::Economy);
    EXPECT_EQ(Fps(), 60);
    EXPECT_EQ(m.CurProfile(), BatteryManager::EnergyProfiles::Economy);
    m.AcquireResources();
    // Unlike SetProfile, this applies the profile at once and sets the count from 2 to 0, so the
    // rate falls to 26 with no release.
    m.SetCurProfile(BatteryManager::EnergyProfiles::Economy);
    EXPECT_EQ(Fps(), 26);
    EXPECT_EQ(m.PerformanceRefCounter(), 0);
    // The still running motions release later and find nothing to drop.
    m.ReleaseResources();
    EXPECT_EQ(Fps(), 26);
    m.AcquireResources();
    // The end of the login also clears the boosts, here one, and returns to the stored Economy
    // rate.
    m.OnLoginFinished();
    EXPECT_EQ(Fps(), 26);
    EXPECT_EQ(m.PerformanceRefCounter(), 0);
}

TEST_F(BatteryTest, WithoutBatteryOptimizationBoostsDoNothing) {
    settings.useBatteryOptimization = false;
    BatteryManager m(&settings);
    m.Init();
    m.SetProfile(BatteryManager::EnergyProfiles::Economy);
    // The acquire is not even counted, so the later release has nothing to undo. The profile
    // itself is still applied, which gives the 26.
    m.AcquireResources();
    EXPECT_EQ(Fps(), 26);
    EXPECT_EQ(m.PerformanceRefCounter(), 0);
    m.ReleaseResources();
    EXPECT_EQ(Fps(), 26);
}

TEST_F(BatteryTest, TheFixedStepIsRaisedToTheFrameTimeAndNeverLowered) {
    BatteryManager m(&settings);
    engine::Time::SetFixedDeltaTime(0.02f);
    m.SetProfile(BatteryManager::EnergyProfiles::Economy);
    // 1/26 is about 0.038 and longer than the step of 0.02, so the step is raised to it. The 1/60
    // of Performance, about 0.017, is shorter and leaves it alone.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.f / 26);
    m.SetProfile(BatteryManager::EnergyProfiles::Performance);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.f / 26);
    // BoostPerformance does shorten the step, here from 1/26 to 1/60, where SetProfile with the
    // same rate did not.
    m.BoostPerformance();
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.f / 60);
    engine::Time::SetFixedDeltaTime(0.02f);
    m.SetProfile(BatteryManager::EnergyProfiles::Performance);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

// ---- idle monitor

class IdleTest : public qmtest::AppTest {
protected:
    IdleTest() {
        InstancesManager::ResetForTests();
        LevelsManager::ResetForTests();
        LogThread::ResetForTests();
        // The event is static and the listener captures this fixture, so the destructor has to
        // remove it before the fixture goes.
        connection_ = IdleStateMonitor::OnGameIsIdle.Add([this](const std::string& id) { idle.push_back(id); });
        app().LoadSceneNow("MainScene");
        Frames(3);
    }
    ~IdleTest() override {
        IdleStateMonitor::OnGameIsIdle.Remove(connection_);
        // The app goes before the static state is reset, so objects torn down with the scene still
        // find their managers.
        app_.reset();
        InstancesManager::ResetForTests();
        LevelsManager::ResetForTests();
        LogThread::ResetForTests();
    }
    void Seconds(float s) { app().RunSeconds(s, 0.1f); }
    std::vector<std::string> idle;
    engine::Connection connection_;
};

TEST_F(IdleTest, ReportsIdleTheDelayAfterTheLastTouchEnded) {
    IdleStateMonitor monitor("options_tutorial", 9);
    Seconds(5);
    // A touch cancels the wait of which 5 of 9 seconds had passed. The end of the touch starts a
    // full one, so nothing is due after 8.5 seconds and the report comes by 9.1.
    InputEvents::OnTouchStarted.Raise(0, {}, nullptr);
    Seconds(20);
    EXPECT_TRUE(idle.empty()) << "a finger is still down";
    InputEvents::OnTouchEnded.Raise(0, false, {}, nullptr);
    Seconds(8.5f);
    EXPECT_TRUE(idle.empty());
    Seconds(0.6f);
    EXPECT_EQ(idle, std::vector<std::string>{"options_tutorial"});
    EXPECT_FALSE(monitor.IsWaiting());
    Seconds(20);
    EXPECT_EQ(idle.size(), 1u) << "once per wait";
}

TEST_F(IdleTest, SceneEndStopsAndDisposeUnsubscribes) {
    auto monitor = std::make_unique<IdleStateMonitor>("amulet", 2);
    LevelsManager::OnLevelEnding.Raise();
    Seconds(5);
    EXPECT_TRUE(idle.empty());
    // The level's end stopped the wait for good; this event starts a new one with the full 2
    // seconds.
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Raise();
    Seconds(2.1f);
    EXPECT_EQ(idle, std::vector<std::string>{"amulet"});
    monitor->Dispose();
    InputEvents::OnTouchEnded.Raise(0, false, {}, nullptr);
    Seconds(5);
    EXPECT_EQ(idle.size(), 1u);
    monitor.reset();
    InputEvents::OnTouchEnded.Raise(0, false, {}, nullptr);  // no dangling listener
    Seconds(3);
    EXPECT_EQ(idle.size(), 1u);
}

TEST_F(IdleTest, ALevelEndThatDestroysTheMonitorOnTheWaySkipsIt) {
    // The owner goes with the level (a window destroyed at its end) before the monitor's own listener runs.
    std::unique_ptr<IdleStateMonitor> monitor;
    auto c = LevelsManager::OnLevelEnding.Add([&] { monitor.reset(); });
    // Created after the listener above was added, so that listener runs first and destroys the
    // monitor while the event is still being raised.
    monitor = std::make_unique<IdleStateMonitor>("options_tutorial", 1);
    LevelsManager::OnLevelEnding.Raise();
    LevelsManager::OnLevelEnding.Remove(c);
    EXPECT_EQ(monitor, nullptr);
    Seconds(2);
    EXPECT_TRUE(idle.empty());
}

TEST_F(IdleTest, AListenerMayDisposeTheMonitor) {
    auto monitor = std::make_unique<IdleStateMonitor>("amulet", 1);
    // Destroys the monitor from inside its own report, so the monitor must not touch its members
    // once it has raised the event.
    auto c = IdleStateMonitor::OnGameIsIdle.Add([&](const std::string&) { monitor.reset(); });
    Seconds(1.2f);
    IdleStateMonitor::OnGameIsIdle.Remove(c);
    EXPECT_EQ(monitor, nullptr);
    EXPECT_EQ(idle, std::vector<std::string>{"amulet"});
}

}  // namespace
