/*
 * Steps the load queue of the settings object by hand and checks the fraction that
 * ProcessLoadQueue returns, which is the number of finished steps divided by startCount. The
 * fixture puts a QueueSettings into the InstancesManager container and resets the shared statics
 * before and after a test. Login and sync are the steps that can hold the queue:
 * PlayfabController::LoginDelaySeconds steers the first and a HeldSync the second. Game time is
 * stepped through the app, so the limits of 30 and 20 seconds are reached without real waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/timers/BaseGameController.h"
#include "core/state/CurrentGameState.h"
#include "core/startup/InstancesManager.h"
#include "core/save/PlayersManager.h"
#include "online/QuillmereGameSettings.h"
#include "core/state/SimpleModelLink.h"
#include "core/save/SyncAlgorithm.h"
#include "online/PlayfabController.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/scenes/Time.h"
#include "support/TestSupport.h"

namespace {

// Reports its end only when told to.
class HeldSync : public SyncAlgorithm {
public:
    int syncs = 0;
    void Sync() override { ++syncs; }
    // Ends the sync from the test through the inherited OnSaved. A result of false also ends the
    // wait.
    void Complete(bool res) { OnSaved(res); }
};

class QueueSettings : public QuillmereGameSettings {
public:
    std::shared_ptr<SyncAlgorithm> algorithm;
    // ID and algorithm appear together: without an algorithm the user ID is empty too, and the
    // queue passes its sync step without waiting.
    std::string GetUniqueUserID() override { return algorithm ? "player-1" : ""; }
    std::shared_ptr<SyncAlgorithm> GetDefaultSyncAlgorithm() override { return algorithm; }
};

class LoadQueue : public qmtest::AppTest {
protected:
    // The initializer reads the old resources path before the body replaces it, so the destructor
    // can put it back.
    LoadQueue() : previousResources_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(qmtest::FixturePath("saves/world"));
        Reset();
        auto s = std::make_shared<QueueSettings>();
        s->startedFromMainScene = true;
        // Plain pointer to an object that the container shares in owning; it must not be used
        // after the container lets go of the settings.
        settings = s.get();
        InstancesManager::Container()->settings = s;
        PlayfabController::LoginDelaySeconds = 0;  // answers during the login call
    }
    ~LoadQueue() override {
        // Background saves finish first, so none is still running when the state is disposed
        // below.
        CurrentGameState::WaitForAsyncSaves();
        Reset();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::Paths::SetResourcesPath(previousResources_);
    }
    static void Reset() {
        // Called by the constructor as well, so statics left by an earlier test in the same
        // process do not reach the next one.
        LogicControllersList::DisposeAll();
        PlayfabController::ResetForTests();
        PlayersManager::ResetForTests();
        InstancesManager::ResetForTests();
        QuillmereGameSettings::ResetForTests();
    }
    // Runs calls until the queue reports 1 (bounded), collecting what every call returned.
    std::vector<float> RunAll(int max = 100) {
        std::vector<float> out;
        // No game time passes in this loop, so a held queue would spin forever without the bound;
        // with it, the caller's check on size or last value fails instead.
        for (int i = 0; i < max; ++i) {
            out.push_back(settings->ProcessLoadQueue());
            if (out.back() >= 1.f) break;
        }
        return out;
    }
    // Steps game time forward by whole quarter seconds until `seconds` have passed since `from`.
    void AdvanceTo(float from, float seconds) {
        while (engine::Time::time() - from <= seconds) app().Step(0.25f);
    }
    static void ExpectTenths(const std::vector<float>& got, int steps) {
        // A size mismatch returns from this helper, not from the calling test, and keeps the loop
        // below from reading past the end of got.
        ASSERT_EQ(static_cast<int>(got.size()), steps);
        // With 10 steps the values are 0.1, 0.2 and so on; with 11 the first is 1/11, about
        // 0.0909.
        for (int i = 0; i < steps; ++i) EXPECT_NEAR(got[i], (i + 1) / static_cast<float>(steps), 1e-6f) << i;
        EXPECT_EQ(got.back(), 1.f);
    }

    QueueSettings* settings = nullptr;
    std::string previousResources_;
};

TEST_F(LoadQueue, TenStepsReportTenthsAndSavesAreRefusedUntilTheLast) {
    std::vector<bool> shouldSave, loading;
    for (int i = 0; i < 10; ++i) {
        const float p = settings->ProcessLoadQueue();
        EXPECT_NEAR(p, (i + 1) / 10.f, 1e-6f);
        // Sampled after the call, so the tenth entry shows the state left by the last step: saving
        // allowed and loading over.
        shouldSave.push_back(InstancesManager::ShouldSave);
        loading.push_back(QuillmereGameSettings::Loading);
    }
    EXPECT_EQ(settings->startCount, 10.f);
    EXPECT_EQ(shouldSave, (std::vector<bool>{false, false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(loading, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(settings->ProcessLoadQueue(), 1.f) << "an empty queue stays at 1";
    ASSERT_NE(InstancesManager::PlayersManager()->SaveData(), nullptr) << "the save step loaded the game state";
    EXPECT_TRUE(PlayfabController::IsExists());
    EXPECT_EQ(PlayfabController::Instance()->playFabID, PlayfabController::LocalPlayerID);
}

TEST_F(LoadQueue, APauseDuringTheLoadWritesNoSave) {
    for (int i = 0; i < 6; ++i) settings->ProcessLoadQueue();  // the game state is loaded
    const std::string path = InstancesManager::PlayersManager()->SavePath();
    // Removed first, so a file written by the load itself cannot pass for one written by the
    // refused save.
    engine::files::Remove(path);
    InstancesManager::Save(true);
    EXPECT_FALSE(engine::files::Exists(path));
    RunAll();
    InstancesManager::Save(true);
    EXPECT_TRUE(engine::files::Exists(path));
}

TEST_F(LoadQueue, ASaveReplacementAddsTheDisposeStepAndGetsAFreshGameState) {
    settings->ProcessLoadQueue();
    RunAll();
    const auto first = InstancesManager::PlayersManager()->SaveData();
    settings->loadingQueue.reset();  // as after the core initialisation of a reloaded first scene
    // Must be set before the next call: that call builds the queue anew and counts its steps, now
    // 11 with the dispose step.
    QuillmereGameSettings::SaveReplacementNeeded = true;
    ExpectTenths(RunAll(), 11);
    EXPECT_EQ(settings->startCount, 11.f);
    EXPECT_NE(InstancesManager::PlayersManager()->SaveData(), first);
    EXPECT_EQ(InstancesManager::PlayersManager()->SaveData(), CurrentGameState::Instance());
}

TEST_F(LoadQueue, TheLoginWaitHoldsAtThreeTenthsAndGivesUpAfterThirtySeconds) {
    PlayfabController::LoginDelaySeconds = -1;  // never answers
    for (int i = 0; i < 3; ++i) settings->ProcessLoadQueue();
    // Read after the third call, which starts the login, so the times below count from the start
    // of the wait.
    const float started = settings->timeStarted;
    EXPECT_TRUE(settings->playfabInitInProgress);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(settings->ProcessLoadQueue(), 0.3f, 1e-6f);
        app().Step(1.f);
    }
    // Quarter-second steps stop at the first time past 29.5, which is 29.75 seconds into the wait
    // and still inside the limit.
    AdvanceTo(started, 29.5f);
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.3f, 1e-6f);
    EXPECT_FALSE(log_.Contains("PlayFab initialization timeout"));
    // Stops at 30.25 seconds, so the next call gives up and moves on from 0.3 to 0.4.
    AdvanceTo(started, 30.f);
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.4f, 1e-6f);
    EXPECT_TRUE(log_.Contains("PlayFab initialization timeout"));
    EXPECT_FALSE(settings->playfabInitInProgress);
    // With no subscriber left, the late answer below has nothing in the queue to reach.
    EXPECT_EQ(QuillmereGameSettings::BackendLoggedIn().Count(), 0u);
    // A login answer after the timeout changes nothing.
    PlayfabController::Instance()->CompleteLogin(true);
    EXPECT_EQ(RunAll().back(), 1.f);
}

TEST_F(LoadQueue, ALoginThatAnswersLaterEndsTheWaitAtTheNextCall) {
    PlayfabController::LoginDelaySeconds = -1;
    // The third call starts the login and the fourth is the first to find it unanswered; both
    // report 0.3.
    for (int i = 0; i < 4; ++i) settings->ProcessLoadQueue();
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.3f, 1e-6f);
    PlayfabController::Instance()->CompleteLogin(false);
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.4f, 1e-6f);
    EXPECT_FALSE(log_.Contains("PlayFab initialization timeout"));
}

TEST_F(LoadQueue, TheSyncWaitGivesUpAfterTwentySecondsAndTheLateReportIsStillTaken) {
    auto sync = std::make_shared<HeldSync>();
    settings->algorithm = sync;
    // The event is static and may already have subscribers, so the checks compare against this
    // count and not against zero.
    const auto baseline = PlayersManager::OnSaveWasLoaded.Count();
    for (int i = 0; i < 8; ++i) settings->ProcessLoadQueue();  // up to the sync start
    ASSERT_EQ(sync->syncs, 1);
    EXPECT_TRUE(settings->syncInProgress);
    EXPECT_EQ(PlayersManager::OnSaveWasLoaded.Count(), baseline + 2) << "subscribed by the save step and the sync";
    const float started = settings->timeStarted;
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.8f, 1e-6f);
    // Stops at 19.75 seconds, just inside the limit; the later call with 20 stops at 20.25, just
    // past it.
    AdvanceTo(started, 19.5f);
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.8f, 1e-6f);
    AdvanceTo(started, 20.f);
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.9f, 1e-6f);
    EXPECT_EQ(settings->ProcessLoadQueue(), 1.f);
    EXPECT_TRUE(InstancesManager::ShouldSave);
    sync->Complete(true);
    EXPECT_FALSE(settings->syncInProgress);
    EXPECT_EQ(PlayersManager::OnSaveWasLoaded.Count(), baseline) << "both subscriptions are gone after one report";
}

TEST_F(LoadQueue, ASyncThatReportsInTimeEndsTheWaitAtTheNextCall) {
    auto sync = std::make_shared<HeldSync>();
    settings->algorithm = sync;
    // The eighth call starts the sync and the ninth waits on it, so the report arrives in the
    // middle of the wait.
    for (int i = 0; i < 9; ++i) settings->ProcessLoadQueue();
    app().Step(1.f);
    sync->Complete(false);
    EXPECT_NEAR(settings->ProcessLoadQueue(), 0.9f, 1e-6f);
    EXPECT_EQ(settings->ProcessLoadQueue(), 1.f);
}

TEST_F(LoadQueue, OfflineTheLoginFailsAtOnceAndNoSyncRuns) {
    auto sync = std::make_shared<HeldSync>();
    settings->algorithm = sync;
    PlayfabController::LoginDelaySeconds = -1;  // offline it must not matter
    app().device().internetReachable = false;
    // RunAll moves no time, so a login left waiting would repeat 0.3 and break the count of 10
    // calls.
    ExpectTenths(RunAll(), 10);
    EXPECT_EQ(sync->syncs, 0);
    EXPECT_TRUE(PlayfabController::Instance()->playFabID.empty());
}

TEST_F(LoadQueue, OutsideTheFirstSceneNothingWaitsAndNoLoginStarts) {
    settings->startedFromMainScene = false;
    // A sync that does not report and a login that does not answer are both set up, so entering
    // either wait would add calls and fail the count.
    settings->algorithm = std::make_shared<HeldSync>();
    PlayfabController::LoginDelaySeconds = -1;
    ExpectTenths(RunAll(), 10);
    EXPECT_FALSE(PlayfabController::IsExists());
    EXPECT_FALSE(settings->playfabInitInProgress);
    EXPECT_FALSE(settings->syncInProgress);
}

TEST_F(LoadQueue, TheFrameHandlerReportsEveryStepThenLeavesAndClearsTheReplacementFlag) {
    QuillmereGameSettings::SaveReplacementNeeded = true;
    std::vector<float> seen;
    std::vector<bool> flag;
    const auto listeners = InstancesManager::OnUpdate.Count();
    settings->LoadGame([&](float p) {
        seen.push_back(p);
        flag.push_back(QuillmereGameSettings::SaveReplacementNeeded);
    });
    // More raises than the 11 steps need, so a handler that stayed subscribed after the last step
    // would add entries to seen.
    for (int i = 0; i < 20; ++i) InstancesManager::OnUpdate.Raise();
    ExpectTenths(seen, 11);
    EXPECT_TRUE(flag.back()) << "the callback still sees the flag at 1";
    EXPECT_FALSE(QuillmereGameSettings::SaveReplacementNeeded);
    // The callback refers to locals of this test, so it has to be released once the load is over.
    EXPECT_FALSE(settings->onLoadProgress);
    EXPECT_EQ(InstancesManager::OnUpdate.Count(), listeners);
}

}  // namespace
