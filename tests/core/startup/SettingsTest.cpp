/*
 * Checks where the game settings get their values, from product defaults, a settings.json,
 * environment variables and a version fetched over HTTP, and how the start-up stages use them.
 * Much of this is static state, such as the application version and the prefetch values, so the
 * fixture resets it around a test. A settings object reads its configuration while it is
 * constructed, so file and variables must be in place before that. The fetch tests send a real
 * request to a small server on a second thread while the test thread steps the app.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/state/CurrentGameState.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Platformer.h"
#include "online/QuillmereGameSettings.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/scenes/Time.h"
#include "support/TestSupport.h"

namespace {

class SettingsTest : public qmtest::AppTest {
protected:
    SettingsTest() {
        InstancesManager::ResetForTests();
        LevelsManager::ResetForTests();
        LogThread::ResetForTests();
        QuillmereGameSettings::ResetForTests();
        Platformer::ResetForTests();
        // Log texts and version comparisons below count on 2.9. The destructor sets 2.9.0, so this
        // value does not leak into other tests.
        Basalt::Settings::SetApplicationVersion("2.9");
    }
    ~SettingsTest() override {
        app_.reset();
        InstancesManager::ResetForTests();
        LevelsManager::ResetForTests();
        LogThread::ResetForTests();
        QuillmereGameSettings::ResetForTests();
        Platformer::ResetForTests();
        Basalt::Settings::SetApplicationVersion("2.9.0");
    }
    // Call it before constructing the settings that should see the text. A failed assertion leaves
    // only this helper, and the test body goes on.
    void WriteConfig(const std::string& text) {
        ASSERT_TRUE(engine::files::WriteAtomic(engine::Paths::PersistentDataPath() + "/settings.json", text));
    }
};

TEST_F(SettingsTest, ProductValuesOverTheBase) {
    Basalt::Settings base;
    EXPECT_EQ(base.productName, "Small Game");
    EXPECT_FALSE(base.useWebStorage);
    EXPECT_TRUE(base.useBatteryOptimization);
    EXPECT_FLOAT_EQ(base.gameReferenceRatio(), 0.75f);
    EXPECT_FLOAT_EQ(base.windowShowHideTime, 0.5f);
    QuillmereGameSettings game;
    EXPECT_EQ(game.productName, "Quillmere");
    EXPECT_EQ(game.productVersion, "1.0.0.0");
    EXPECT_TRUE(game.useWebStorage && game.useSharedWebStorage && game.blockOrientation);
    EXPECT_TRUE(game.useLocalNotifications && game.useRemoteNotifications);
    EXPECT_FALSE(game.blockOrientationOn43);
    EXPECT_EQ(QuillmereGameSettings::ID_HO_Prefix, "ID_Text_HO_Item_");
    // The product's defaults leave the frame rate to the frame-rate profiles.
    engine::Time::SetTargetFrameRate(-1);
    // The -1 set before works as a marker: it survives the product's call, which writes no rate,
    // and becomes 60 with the base's.
    game.ApplyDefaults();
    EXPECT_EQ(engine::Time::targetFrameRate(), -1);
    base.ApplyDefaults();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(SettingsTest, StoreVersionComparesNumerically) {
    struct Case {
        const char* store;
        const char* app;
        bool update;
        bool logs;
    };
    // Parts compare as numbers, so 2.10 is newer than 2.9. A missing part ranks below a zero:
    // 2.9.0 is an update for 2.9, but not the other way round. An empty text and -1 mean that no
    // version is known and stay silent, while a single number, five parts, a negative part or
    // letters are logged as unparsable. A trailing line break is accepted.
    const Case cases[] = {
        {"2.10", "2.9", true, false},  {"2.9", "2.9.0", false, false}, {"2.9.0", "2.9", true, false},
        {"-1", "2.9", false, false},   {"", "2.9", false, false},      {"abc", "2.9", false, true},
        {"2.9.1.4", "2.9.1.3", true, false}, {"3", "2.9", false, true}, {"2.9.1.2.3", "2.9", false, true},
        {"2.-1", "2.0", false, true},  {"2.9", "2.9", false, false},   {"2.10\n", "2.9", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.store) + " vs " + c.app);
        // Cleared for each case, or the message of an earlier unparsable version would fail the
        // check that a good one logs nothing.
        log_.Clear();
        Basalt::Settings::SetApplicationVersion(c.app);
        QuillmereGameSettings s;
        s.versionOnStore = c.store;
        EXPECT_EQ(s.IsUpdateAvailable(), c.update);
        EXPECT_EQ(log_.Contains("Failed to parse version: " + std::string(c.store)), c.logs);
        if (!c.logs) {
            EXPECT_FALSE(log_.Contains("Failed to parse version"));
        }
    }
}

TEST_F(SettingsTest, CheckUpdateStatusRecordsTheRunningVersion) {
    using V = QuillmereGameSettings::AppVersion;
    struct Case {
        const char* name;
        std::vector<V> before;
        bool first;
        std::vector<V> after;
    };
    // The entry is looked up by its number, 11 here, and entries with 8 stay untouched. An older
    // version is overwritten in place and counts as an update; a newer one is overwritten too but
    // does not count. Text that cannot be parsed is left in the list, a fresh entry is appended
    // after it, and the start counts as the first.
    const std::vector<Case> cases = {
        {"first start", {}, true, {{11, "2.9"}}},
        {"other platform only", {{8, "2.9"}}, true, {{8, "2.9"}, {11, "2.9"}}},
        {"same version", {{11, "2.9"}}, false, {{11, "2.9"}}},
        {"older stored", {{8, "1.0"}, {11, "2.8.5"}}, true, {{8, "1.0"}, {11, "2.9"}}},
        {"newer stored", {{11, "3.0"}}, false, {{11, "2.9"}}},
        {"unparsable stored", {{11, "junk"}}, true, {{11, "junk"}, {11, "2.9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        QuillmereGameSettings s;
        // CheckUpdateStatus edits the list it is given, and the cases are const, so it works on a
        // copy.
        auto list = c.before;
        s.CheckUpdateStatus(list);
        EXPECT_EQ(s.firstStartAfterUpdate, c.first);
        EXPECT_EQ(list, c.after);
        EXPECT_EQ(log_.Contains("Current version compare failed:"), std::string(c.name) == "unparsable stored");
    }
}

TEST_F(SettingsTest, TheRunningVersionIsKeptInTheSaveSoTheNextStartIsNoUpdate) {
    const std::string path = data_ / "Saves/game.sav";
    {
        auto g = std::make_shared<CurrentGameState>();
        g->Init(false);
        QuillmereGameSettings s;
        s.CheckUpdateStatus(g);
        EXPECT_TRUE(s.firstStartAfterUpdate) << "the first start on a device";
        ASSERT_TRUE(g->SaveToFile(path));
        // Drops the current state, so the second block starts from a new one that is filled from
        // the file.
        CurrentGameState::Dispose();
    }
    {
        auto g = std::make_shared<CurrentGameState>();
        ASSERT_TRUE(g->LoadFromFile(path, false));
        const auto list = g->GenericDataStorage()->GetData<QuillmereGameSettings::AppVersionList>("CurrentAppVersion");
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(*list->front(), (QuillmereGameSettings::AppVersion{11, "2.9"}));
        QuillmereGameSettings s;
        s.CheckUpdateStatus(g);
        EXPECT_FALSE(s.firstStartAfterUpdate) << "the same version again";
        Basalt::Settings::SetApplicationVersion("2.10");
        // Same settings object, newer application version: the flag is worked out again on each
        // call and not kept from the last one.
        s.CheckUpdateStatus(g);
        EXPECT_TRUE(s.firstStartAfterUpdate);
        // The list was fetched before this call and shows the new version, so the stored list
        // itself is updated and not a copy of it.
        EXPECT_EQ(list->front()->Version, "2.10");
        CurrentGameState::Dispose();
    }
}

TEST_F(SettingsTest, CoreStageTunesResourceReleaseToTheDeviceMemory) {
    struct Case {
        int memory;
        bool prefetch;
        int frames;
    };
    // The values sit on both sides of each limit: up to 1024 there is no prefetch and 2 frames,
    // from 1025 to 2048 prefetch and 20 frames, above that 45.
    const Case cases[] = {{512, false, 2}, {1024, false, 2}, {1025, true, 20}, {2048, true, 20}, {2049, true, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        QuillmereGameSettings::ResetForTests();
        log_.Clear();
        app().device().systemMemorySize = c.memory;
        QuillmereGameSettings s;
        s.OnCoreInit(true, false);
        EXPECT_EQ(QuillmereGameSettings::UsePrefetching, c.prefetch);
        EXPECT_EQ(QuillmereGameSettings::ReleaseFrameCount, c.frames);
        EXPECT_EQ(log_.Contains("Disabling prefetch"), !c.prefetch);
        auto messages = log_.Messages();
        // Stops here if the messages are missing, since the next lines index the first two.
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages[0], "Starting Quillmere v2.9");
        EXPECT_EQ(messages[1], "System Memory:" + std::to_string(c.memory));
        // OnCoreInit subscribed to this static event on behalf of s, which dies at the end of this
        // pass. Left in place, the subscription would outlast the object and pile up from case to
        // case.
        InstancesManager::OnStart.Clear();
    }
}

TEST_F(SettingsTest, CoreStageLogsTheScreenAndRemembersHowItStarted) {
    app().device().screenWidth = 2048;
    app().device().screenHeight = 1536;
    QuillmereGameSettings s;
    s.OnCoreInit(true, true);
    EXPECT_TRUE(log_.Contains("Screen: 2048x1536, Platform: 2x"));
    EXPECT_TRUE(log_.Contains("Safe area: (x:0.00, y:0.00, width:2048.00, height:1536.00)"));
    EXPECT_TRUE(s.startedFromMainScene);
    EXPECT_TRUE(s.startedByReInit);
    // The base stage waits for the core object's start; a second core stage does not subscribe twice.
    s.OnCoreInit(true, true);
    EXPECT_EQ(InstancesManager::OnStart.Count(), 1u);
    InstancesManager::OnStart.Clear();
}

TEST_F(SettingsTest, TheFirstSceneStartRunsCoreAndBaseStagesAndTakesTheWayToStartUp) {
    ASSERT_NE(app().LoadSceneNow("MainScene"), nullptr);
    EXPECT_EQ(InstancesManager::Container()->levelsManager.Get(), nullptr) << "the base stage waits for the start";
    // The scene load runs only the core stage. These frames let the core object start, which runs
    // the base stage and moves on to the StartUp scene.
    Frames(3);
    ASSERT_NE(app().activeScene(), nullptr);
    EXPECT_EQ(app().activeScene()->name(), "StartUp");
    auto* settings = dynamic_cast<QuillmereGameSettings*>(InstancesManager::Settings());
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->startedFromMainScene);
    EXPECT_FALSE(InstancesManager::LevelsManager()->useFading);
    EXPECT_TRUE(log_.Contains("Starting Quillmere v2.9"));
}

TEST_F(SettingsTest, AStartInAnotherSceneRunsTheBaseStageAtOnceWithoutTheStartUpWay) {
    ASSERT_NE(app().LoadSceneNow("Map"), nullptr);
    // The core object is added by hand in this scene, and the base stage has already run when
    // AddComponent returns, with no frame in between.
    engine::GameObject::Create("InstancesManager")->AddComponent<InstancesManager>();
    EXPECT_NE(InstancesManager::Container()->levelsManager.Get(), nullptr) << "made by the base stage";
    Frames(3);
    EXPECT_EQ(app().activeScene()->name(), "Map");
    EXPECT_FALSE(LevelsManager::isLevelLoading);
}

// ---- configuration of endpoints and credentials

TEST_F(SettingsTest, EndpointsAndCredentialsComeFromTheConfigurationAndAreNeverLogged) {
    const std::string password = "S3cretPassw0rdXY";
    WriteConfig(R"({"webHost": "saves.example.test", "webStorageUser": "qm-user", "webStoragePassword": ")" +
                password + R"(", "androidPublicKey": "KEY"})");
    QuillmereGameSettings s;
    EXPECT_EQ(s.webStorageUser, "qm-user");
    EXPECT_EQ(s.webStoragePassword, password);
    EXPECT_EQ(s.androidPublicKey, "KEY");
    // The file holds no address, only webHost, so the three addresses are built from it: the https
    // scheme, the host and a fixed ending for each.
    EXPECT_EQ(s.mainStorageURL, "https://saves.example.test/?webfilename=");
    EXPECT_EQ(s.corruptedSavesStorageURL, "https://saves.example.test/l/");
    EXPECT_EQ(s.storeVersionURL, "https://saves.example.test/v/");
    // Looks through the whole log and not just the settings' own lines, so the password must not
    // turn up in any message.
    for (const auto& m : log_.Messages()) EXPECT_EQ(m.find(password), std::string::npos) << m;
}

TEST_F(SettingsTest, TheEnvironmentWinsAndInsecureAddressesAreRefused) {
    WriteConfig(R"({"webStorageUser": "from-file", "storeVersionURL": "http://plain.example.test/v/",
                    "mainStorageURL": "https://file.example.test/?webfilename="})");
    ::setenv("QM_WEB_STORAGE_USER", "from-env", 1);
    ::setenv("QM_CORRUPTED_SAVES_STORAGE_URL", "ftp://bad.example.test/l/", 1);
    // The variables are read during construction. They belong to the process, so they are removed
    // right after it, or later tests would see them.
    QuillmereGameSettings s;
    ::unsetenv("QM_WEB_STORAGE_USER");
    ::unsetenv("QM_CORRUPTED_SAVES_STORAGE_URL");
    EXPECT_EQ(s.webStorageUser, "from-env");
    EXPECT_EQ(s.mainStorageURL, "https://file.example.test/?webfilename=");
    // A refused address becomes empty and is not replaced by another source. The log names the
    // setting but does not repeat the address.
    EXPECT_EQ(s.storeVersionURL, "");
    EXPECT_EQ(s.corruptedSavesStorageURL, "");
    EXPECT_TRUE(log_.Contains("storeVersionURL must be an https address"));
    EXPECT_TRUE(log_.Contains("corruptedSavesStorageURL must be an https address"));
    EXPECT_FALSE(log_.Contains("plain.example.test"));
}

TEST_F(SettingsTest, ABrokenConfigurationIsLoggedAndTheDefaultsKept) {
    // Three ways to be broken: JSON that is cut off, valid JSON that is not an object, and a
    // number where a string is needed.
    const char* broken[] = {R"({"webStoragePassword": "hunter2hunter2xx")", "[1, 2]",
                            R"({"webStoragePassword": 12345})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        log_.Clear();
        WriteConfig(text);
        QuillmereGameSettings s;
        EXPECT_EQ(s.webStoragePassword, "");
        EXPECT_EQ(s.mainStorageURL, "");
        // One message per broken file, and none of the file's content in it, since that content
        // may be a password.
        EXPECT_EQ(log_.Count("Settings:"), 1);
        EXPECT_FALSE(log_.Contains("hunter2") || log_.Contains("12345"));
    }
}

// ---- store version fetch (loopback server)

// A one-route HTTP server on loopback: answers every request with the current status and body.
class LoopbackServer {
public:
    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in addr is zero, so the system picks a free one and getsockname reads it back.
        // If a call fails, port_ stays 0 and no thread is started.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // Set before the socket is shut down, so a thread busy with an answer leaves its loop
        // afterwards. The shutdown wakes a thread that waits in accept, whose failure ends Serve.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // Serve uses the members, so it must have ended before they go. The thread is not joinable
        // if the constructor gave up early.
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    // Atomic because a test changes it while the server thread may read it.
    std::atomic<int> status{200};
    // Read by the server thread without a lock, so it has to stay unchanged once the constructor
    // has run.
    std::string body = "2.10\n";

private:
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[1024];
            // Reads up to the empty line that ends the headers, which may arrive in several
            // pieces. A peer that closes early ends the reading as well.
            while (req.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            // The length comes from the body and the connection closes after one answer, so a
            // client knows where the body ends. MSG_NOSIGNAL turns a send to a closed peer into an
            // error instead of a signal that would end the process.
            const std::string resp = "HTTP/1.1 " + std::to_string(status.load()) + " X\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            (void)::send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class FetchTest : public SettingsTest {
protected:
    FetchTest() {
        app().LoadSceneNow("MainScene");
        Frames(3);
        // Borrows the settings the running app uses, so the tests see what the routine writes.
        // They exist only after the frames above.
        settings_ = dynamic_cast<QuillmereGameSettings*>(InstancesManager::Settings());
        // Written straight to the member, because a plain http address from the configuration
        // would be refused. The server is a member, so its port is known before this body runs.
        settings_->storeVersionURL = "http://127.0.0.1:" + std::to_string(server_.port()) + "/v/";
    }
    void Fetch() {
        auto handle = InstancesManager::ExecuteRoutine(settings_->FetchVersion());
        // The routine moves on only when the app is stepped, and the yield lets the server thread
        // work in between. The bound turns a request that never ends into a failed assertion.
        for (int i = 0; i < 200000 && app().IsRoutineRunning(handle); ++i) {
            app().Step();
            std::this_thread::yield();
        }
        ASSERT_FALSE(app().IsRoutineRunning(handle));
    }
    LoopbackServer server_;
    QuillmereGameSettings* settings_ = nullptr;
};

TEST_F(FetchTest, ASuccessfulFetchKeepsTheWholeBody) {
    Fetch();
    // The line break at the end stays in the stored value; the comparison copes with it and finds
    // 2.10 newer than 2.9.
    EXPECT_EQ(settings_->versionOnStore, "2.10\n");
    EXPECT_TRUE(settings_->IsUpdateAvailable());
}

TEST_F(FetchTest, AnErrorStatusOrNoInternetKeepsTheOldValue) {
    server_.status = 500;
    settings_->versionOnStore = "-1";
    Fetch();
    EXPECT_EQ(settings_->versionOnStore, "-1");
    // The server answers properly again, so only the missing connection can explain that the value
    // stays.
    server_.status = 200;
    app().device().internetReachable = false;
    Fetch();
    EXPECT_EQ(settings_->versionOnStore, "-1");
}

}  // namespace
