/*
 * Drives the core manager through its life: start from the main scene, pause, save, quit, delayed
 * work and routines, managers built from templates, and recovery after its object is destroyed.
 * The manager, its events and the log thread are static, so the fixture resets them around each
 * case. A case then usually calls StartGame and advances frames with Step or RunFrames, because
 * several behaviours depend on whether a frame has already run. Outcomes are read from recorded
 * event names, the log, the sent analytics names and the reloaded preferences.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "content/audio/AudioManager.h"
#include "core/startup/BaseLogicController.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "store/ads/AdsManager.h"
#include "support/TestSupport.h"

using engine::services::Analytics;

namespace {
class CoreTest : public qmtest::AppTest {
protected:
    // The base fixture is built first, so these resets run with an application present. They
    // remove static state that an earlier test in the same process may have left.
    CoreTest() {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        Analytics::ClearSent();
    }
    // A derived destructor runs before that of its base, so the statics are reset while the
    // application still exists, except where a test has dropped app_ itself. The handlers added by
    // the tests capture the fixture and must not be raised after it is gone.
    ~CoreTest() override {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
    }
    // A failing ASSERT leaves only this helper, not the test that called it.
    void StartGame() {
        ASSERT_NE(app().LoadSceneNow("MainScene"), nullptr);
        ASSERT_NE(InstancesManager::Instance(), nullptr);
    }
    // Handlers for different events append to the same list, so raised shows the order across
    // events. The returned vector is a copy taken at subscription; later events appear only in the
    // member.
    std::vector<std::string> Count(engine::Event<>& ev, const std::string& name) {
        ev.Add([this, name] { raised.push_back(name); });
        return raised;
    }
    std::vector<std::string> raised;
};

int Occurrences(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}
}  // namespace

TEST_F(CoreTest, PauseBeforeTheFirstFrameOnlyLogs) {
    StartGame();
    Count(InstancesManager::OnPreSave, "pre-save");
    InstancesManager::OnPause.Add([this](bool p) { raised.push_back(p ? "pause" : "resume"); });
    // The start-up sends and logs things of its own. Clearing both records here lets the checks
    // below compare the complete output of the pause alone.
    Analytics::ClearSent();
    log_.Clear();
    app().RaisePause(true);
    EXPECT_EQ(log_.Messages(), (std::vector<std::string>{"OnApplicationPause: True"}));
    EXPECT_TRUE(Analytics::SentNames().empty());
    EXPECT_TRUE(raised.empty());
    // The second argument is the default for a key that is not stored. A save writes 0, so reading
    // 1 shows that this pause saved nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstSession", 1), 1);
}

TEST_F(CoreTest, PauseAfterTheFirstFrameEndsTheSessionSavesAndFlushes) {
    StartGame();
    Count(InstancesManager::OnPreSave, "pre-save");
    Count(InstancesManager::OnPostSave, "post-save");
    InstancesManager::OnPause.Add([this](bool p) { raised.push_back(p ? "pause" : "resume"); });
    // This single frame is the difference from the case above: once it has run, the same pause
    // ends the session, raises the events and saves.
    app().Step();
    Analytics::ClearSent();
    app().RaisePause(true);
    EXPECT_EQ(Analytics::SentNames(), (std::vector<std::string>{"Session:End"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"pause", "pre-save", "post-save"}));
    // Reloading replaces the values held in memory with the stored ones, so the 0 below proves
    // that the save reached storage.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstSession", 1), 0);
    // The flush has written the pause line before returning.
    auto logText = engine::files::ReadAll(engine::Paths::PersistentDataPath() + "/output.log");
    ASSERT_TRUE(logText);
    EXPECT_NE(logText->find("Log: OnApplicationPause: True\n"), std::string::npos);

    app().RaisePause(false);
    EXPECT_EQ(Analytics::SentNames(), (std::vector<std::string>{"Session:End", "Session:Start"}));
    EXPECT_EQ(raised.back(), "resume");
    EXPECT_NE(engine::files::ReadAll(engine::Paths::PersistentDataPath() + "/output.log")
                  ->find("OnApplicationPause: False"),
              std::string::npos);
}

namespace {
// The controllers are made through their singletons and have no access to the fixture, so they
// record here. The list outlives a test, and whoever reads it has to clear it first.
std::vector<std::string> g_disposed;

class SecondController : public LogicControllerSingleton<SecondController> {
protected:
    void InternalDispose() override {
        g_disposed.push_back("second");
        DropInstance();
    }
};

class FirstController : public LogicControllerSingleton<FirstController> {
protected:
    void InternalDispose() override {
        g_disposed.push_back("first");
        SecondController::Instance();  // made during the disposal: disposed in the same pass
        DropInstance();
    }
};
}  // namespace

TEST_F(CoreTest, QuitRunsOnceAndDisposesEveryController) {
    StartGame();
    g_disposed.clear();
    Count(InstancesManager::OnStartQuit, "start-quit");
    Count(InstancesManager::OnQuit, "quit");
    FirstController::Instance();
    app().Step();
    // Three quit signals arrive in a row, two direct calls around the engine's notification, yet
    // both events may be raised only once. The second controller registers while the disposal is
    // running, so the count of 0 also shows that the pass picks up late arrivals.
    InstancesManager::Quit();
    app().RaiseQuitting();  // the engine's own notification after Quit
    InstancesManager::Quit();
    EXPECT_EQ(Occurrences(raised, "start-quit"), 1);
    EXPECT_EQ(Occurrences(raised, "quit"), 1);
    EXPECT_EQ(g_disposed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(LogicControllersList::Count(), 0u);
    EXPECT_FALSE(LogicControllersList::Initialized());
    EXPECT_TRUE(InstancesManager::Exited);
    EXPECT_TRUE(app().QuitRequested());
    EXPECT_TRUE(engine::files::Exists(engine::Paths::PersistentDataPath() + "/output.log"));
}

// A core reset clears the quit event the registry hooked: the registry hooks it again, or controllers made
// after the reset would outlive the quit.
TEST_F(CoreTest, ControllersMadeAfterACoreResetAreDisposedAtTheQuit) {
    // This controller is made and disposed only to have the registry's hook in place before the
    // reset clears the event. Its disposal already writes to g_disposed, which is why the list is
    // cleared again before the part that counts.
    FirstController::Instance();
    LogicControllersList::DisposeAll();
    InstancesManager::ResetForTests();
    StartGame();
    g_disposed.clear();
    FirstController::Instance();
    app().Step();
    InstancesManager::Quit();
    EXPECT_EQ(g_disposed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(LogicControllersList::Count(), 0u);
}

// Run under the tsan preset: the log hook must not read the writer that the quit resets.
TEST_F(CoreTest, WorkerThreadsMayLogWhileTheQuitStopsTheWriter) {
    StartGame();
    // The flag holds the workers back until all four threads exist, so that their 2000 lines
    // overlap with the quit instead of being finished before it.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&go, i] {
            while (!go.load()) std::this_thread::yield();
            for (int n = 0; n < 500; ++n) engine::Debug::Log("worker " + std::to_string(i) + " line " + std::to_string(n));
        });
    go = true;
    InstancesManager::Quit();
    // The workers are joined after Quit, so some lines may be logged when the writer has already
    // stopped. That has to work as well.
    for (auto& w : workers) w.join();
    EXPECT_TRUE(InstancesManager::Exited);
}

TEST_F(CoreTest, DelayedActionsRunAtTheirPoints) {
    StartGame();
    std::vector<std::string> ran;
    // An integer delay counts frames and a float delay counts seconds. Zero frames means the
    // action runs inside the call, as the check right after it shows, with no Step between.
    InstancesManager::ExecuteMethodDelayed(0, [&] { ran.push_back("0 frames"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"0 frames"}));

    int calledIn = -1, oneFrameRanIn = -1, zeroSecondsRanIn = -1;
    auto conn = InstancesManager::OnUpdate.Add([&] {
        // OnUpdate is raised again in later frames. The guard lets only the first one schedule, so
        // the frame numbers compared below belong to one call.
        if (calledIn >= 0) return;
        calledIn = engine::Time::frameCount();
        // Scheduled from within an update, both a delay of one frame and one of zero seconds come
        // due later in that same frame. All three recorded frame numbers are therefore equal.
        InstancesManager::ExecuteMethodDelayed(1, [&] { oneFrameRanIn = engine::Time::frameCount(); });
        InstancesManager::ExecuteMethodDelayed(0.f, [&] { zeroSecondsRanIn = engine::Time::frameCount(); });
    });
    app().Step();
    EXPECT_EQ(oneFrameRanIn, calledIn);
    EXPECT_EQ(zeroSecondsRanIn, calledIn);
    InstancesManager::OnUpdate.Remove(conn);

    bool half = false;
    InstancesManager::ExecuteMethodDelayed(0.5f, [&] { half = true; });
    // Four frames of 0.1 s make 0.4 s, short of the 0.5 s delay; the fifth frame reaches it.
    app().RunFrames(4, 0.1f);
    EXPECT_FALSE(half);
    app().Step(0.1f);
    EXPECT_TRUE(half);

    bool cancelled = true;
    // The flag is passed as a parameter, not captured. Captures live in the lambda object, which
    // is gone at the end of this statement, while parameters are kept in the coroutine's own frame
    // and are still valid when it resumes.
    auto h = InstancesManager::ExecuteRoutine([](bool& flag) -> engine::Routine {
        co_await engine::WaitSeconds{0.2f};
        flag = false;
    }(cancelled));
    InstancesManager::CancelRoutine(h);
    app().RunFrames(5, 0.1f);
    EXPECT_TRUE(cancelled);
}

// Once the initialised manager's object is gone (its application ended), a new container's manager object is not
// initialised again and runs the routines itself: a cancel must reach them there too.
TEST_F(CoreTest, ARoutineOnTheContainersObjectIsCancelledThere) {
    InstancesManager::Container();
    ASSERT_NE(InstancesManager::Instance(), nullptr);
    engine::GameObject::DestroyImmediate(InstancesManager::Instance()->gameObject());
    // Dropping the container forces the next Container call to build a new one. If the old one
    // were kept, it would recreate its object, which the next test covers.
    InstancesManager::SetContainer(nullptr);
    InstancesManager::Container();
    ASSERT_EQ(InstancesManager::Instance(), nullptr) << "initialised once: the container's object runs routines";
    bool ran = false;
    auto h = InstancesManager::ExecuteRoutine([](bool& flag) -> engine::Routine {
        co_await engine::WaitSeconds{0.2f};
        flag = true;
    }(ran));
    // The handle has to be valid here, or the cancel would have nothing to act on and the flag
    // would stay false for the wrong reason.
    ASSERT_TRUE(h);
    InstancesManager::CancelRoutine(h);
    app().RunFrames(5, 0.1f);
    EXPECT_FALSE(ran);
}

// A container kept after its core object died (an application that ended took it along) makes the object again
// on its next use, so that routines run; without a running application it makes none, and does not fail.
TEST_F(CoreTest, AContainerWhoseObjectDiedMakesItAgainWhileAnApplicationRuns) {
    InstancesManager::Container();
    ASSERT_NE(InstancesManager::Instance(), nullptr);
    engine::GameObject::DestroyImmediate(InstancesManager::Instance()->gameObject());
    ASSERT_NE(InstancesManager::Container()->instancesManager.Get(), nullptr) << "made again";
    bool ran = false;
    InstancesManager::ExecuteRoutine([](bool& flag) -> engine::Routine {
        co_await engine::WaitSeconds{0.2f};
        flag = true;
    }(ran));
    app().RunFrames(5, 0.1f);
    EXPECT_TRUE(ran);

    // From here no application runs. The loop tries the kept container first and a newly built one
    // second; both must exist but hold no manager object, and a routine started now yields an
    // empty handle.
    app_.reset();
    for (const bool fresh : {false, true}) {
        if (fresh) InstancesManager::SetContainer(nullptr);
        ASSERT_NE(InstancesManager::Container(), nullptr) << fresh;
        EXPECT_EQ(InstancesManager::Container()->instancesManager.Get(), nullptr) << fresh;
    }
    EXPECT_FALSE(InstancesManager::ExecuteRoutine([]() -> engine::Routine { co_return; }()));
}

TEST_F(CoreTest, SaveIsSkippedWhileSavingIsOff) {
    StartGame();
    Count(InstancesManager::OnPreSave, "pre-save");
    Count(InstancesManager::OnPostSave, "post-save");
    // With the switch off, Save does nothing at all: neither event is raised and FirstSession
    // keeps its value of 1, so the analytics prefix stays in place too.
    InstancesManager::ShouldSave = false;
    InstancesManager::Save(false);
    EXPECT_TRUE(raised.empty());
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstSession", 1), 1);
    EXPECT_EQ(InstancesManager::FirstSessionAnalyticsPrefix(), "FirstSession:");

    InstancesManager::SaveAsync();  // ignores the switch and raises only the pre-save event
    EXPECT_EQ(raised, (std::vector<std::string>{"pre-save"}));
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstSession", 1), 0);
    EXPECT_EQ(InstancesManager::FirstSessionAnalyticsPrefix(), "");
}

TEST_F(CoreTest, TemplateManagerIsMadeOnceAndAgainAfterItsObjectIsDestroyed) {
    // The temporary resource folder contains only the main scene at first, so the ads template is
    // missing. The getter must then return null without logging.
    qmtest::TempDir res;
    const std::string shipped = engine::Paths::ResourcesPath();
    ASSERT_TRUE(engine::files::Copy(shipped + "/Scenes/MainScene.json", res / "Scenes/MainScene.json"));
    engine::Paths::SetResourcesPath(res.path());
    StartGame();
    log_.Clear();
    EXPECT_EQ(InstancesManager::AdsManager(), nullptr);
    EXPECT_EQ(InstancesManager::AdsManager(), nullptr);
    EXPECT_TRUE(log_.Entries().empty());

    // The template appears only after two failed requests. The getter finds it now, so an earlier
    // miss is not remembered.
    ASSERT_TRUE(engine::files::Copy(shipped + "/CoreManagers/AdsManager.json", res / "CoreManagers/AdsManager.json"));
    AdsManager* ads = InstancesManager::AdsManager();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject()->name(), "AdsManager");
    EXPECT_EQ(InstancesManager::AdsManager(), ads);
    EXPECT_EQ(log_.Count("Loading AdsManager"), 1);
    EXPECT_EQ(ads->transform()->parent()->gameObject(), InstancesManager::Instance()->gameObject());

    // Destroy takes effect as the frame runs, so a Step is needed before the getter can notice the
    // loss and load the template a second time.
    engine::GameObject::Destroy(ads->gameObject());
    app().Step();
    AdsManager* again = InstancesManager::AdsManager();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(log_.Count("Loading AdsManager"), 2);
    // The resource path is static and would otherwise still point into the temporary folder for
    // the tests that follow.
    engine::Paths::SetResourcesPath(shipped);
}

TEST_F(CoreTest, ATemplateWithoutItsManagerMakesNothingAndIsReportedOnce) {
    qmtest::TempDir res;
    const std::string shipped = engine::Paths::ResourcesPath();
    ASSERT_TRUE(engine::files::Copy(shipped + "/Scenes/MainScene.json", res / "Scenes/MainScene.json"));
    engine::files::CreateDirectories(res / "CoreManagers");
    ASSERT_TRUE(engine::files::WriteAtomic(res / "CoreManagers/AdsManager.json", R"({"name": "AdsManager"})"));
    engine::Paths::SetResourcesPath(res.path());
    StartGame();
    // The number of children is taken before the getter runs, to show that the object built from
    // the unusable template is not left under the manager.
    const int children = InstancesManager::Instance()->transform()->childCount();
    log_.Clear();
    qmtest::QuietLog quiet;
    EXPECT_EQ(InstancesManager::AdsManager(), nullptr);
    EXPECT_EQ(InstancesManager::AdsManager(), nullptr);
    EXPECT_EQ(log_.Count("CoreManagers/AdsManager has no AdsManager component"), 1);
    EXPECT_EQ(InstancesManager::Instance()->transform()->childCount(), children);
    engine::Paths::SetResourcesPath(shipped);
}

TEST_F(CoreTest, ReloadingTheFirstSceneKeepsTheExistingCoreObject) {
    StartGame();
    InstancesManager* original = InstancesManager::Instance();
    app().RunFrames(3);  // the start-up has reached "StartUp"
    int starts = 0;
    // Subscribed after the first start has passed, so the counter sees only the start caused by
    // the reload. The scene file brings a core object of its own, and the search over the loaded
    // scenes checks that just one remains.
    auto conn = InstancesManager::OnStart.Add([&] { ++starts; });
    ASSERT_NE(app().LoadSceneNow("MainScene"), nullptr);
    app().RunFrames(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(InstancesManager::Instance(), original);
    int cores = 0;
    for (auto* s : app().loadedScenes())
        for (auto* root : s->GetRootGameObjects()) cores += root->GetComponentsInChildren<InstancesManager>(true).size();
    EXPECT_EQ(cores, 1);
    InstancesManager::OnStart.Remove(conn);
}

TEST_F(CoreTest, ContainerMadeByAGetterCreatesTheCoreObject) {
    EXPECT_EQ(InstancesManager::Instance(), nullptr);
    InstancesManager::CreateInstanceManager();
    auto* go = engine::GameObject::Find("InstancesManager");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<InstancesManager>(), nullptr);
    EXPECT_EQ(InstancesManager::Instance(), go->GetComponent<InstancesManager>());
    EXPECT_NE(InstancesManager::AudioManager(), nullptr);  // made by the base stage from its template
}
