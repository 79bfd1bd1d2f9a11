#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string_view>

#include "core/save/PlayersManager.h"
#include "core/save/SyncAlgorithm.h"
#include "core/startup/InstancesManager.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/TimerModel.h"
#include "online/QuillmereGameSettings.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/services/Analytics.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

// The fixture world's model: every save writes the same step into all of them, so a torn or mixed state
// shows as models that disagree.
class SaveTestModel : public DataNode {
public:
    int step = 0;
    std::string filler;
    static void Describe(engine::Schema<SaveTestModel>& s) {
        s.Base<DataNode>().Field("step", &SaveTestModel::step).Field("filler", &SaveTestModel::filler);
    }
};
QM_SERIALIZABLE(SaveTestModel, "SaveTestModel, QuillmereTests");

// Written under a tag as long as SaveTestModel's, so that one word of the bytes makes a valid save whose
// model holds text where a number belongs: a fault that only reading the model finds.
class TextStepModel : public DataNode {
public:
    std::string step = "seven";
    static void Describe(engine::Schema<TextStepModel>& s) { s.Base<DataNode>().Field("step", &TextStepModel::step); }
};
QM_SERIALIZABLE(TextStepModel, "SaveTestModel, QuillmereTestz");

namespace {

namespace fs = std::filesystem;
using engine::services::Analytics;
using engine::services::ErrorSeverity;

constexpr int kModels = 50;

std::string Filler(int step) { return std::string(200, static_cast<char>('a' + step % 26)) + std::to_string(step); }

// A sync algorithm that reports its end when told to, or inside Sync.
class ScriptedSync : public SyncAlgorithm {
public:
    bool completeInside = false;
    bool result = true;
    int syncs = 0;
    void Sync() override {
        ++syncs;
        if (completeInside) OnSaved(result);
    }
    void Complete(bool res) { OnSaved(res); }
};

class SyncSettings : public QuillmereGameSettings {
public:
    std::shared_ptr<SyncAlgorithm> algorithm;
    std::string GetUniqueUserID() override { return "player-1"; }
    std::shared_ptr<SyncAlgorithm> GetDefaultSyncAlgorithm() override { return algorithm; }
};

// A manager over the fixture world in tests/fixtures/saves/world and a fresh data folder.
class Saves : public qmtest::AppTest {
protected:
    // Settings whose default sync algorithm is a scripted one, in the service container.
    static std::shared_ptr<ScriptedSync> UseScriptedSync() {
        auto settings = std::make_shared<SyncSettings>();
        auto algorithm = std::make_shared<ScriptedSync>();
        settings->algorithm = algorithm;
        InstancesManager::Container()->settings = settings;
        return algorithm;
    }
    Saves() : previousResources_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(qmtest::FixturePath("saves/world"));
        // The core object loads the container's own manager when it is made: done here, over no save, so
        // that it never touches the files a test prepares.
        InstancesManager::Container();
        Analytics::ClearSent();
        loadedListener_ = PlayersManager::OnSaveWasLoaded.Add([this] { ++loadedEvents_; });
    }
    ~Saves() override {
        CurrentGameState::WaitForAsyncSaves();
        PlayersManager::OnSaveWasLoaded.Remove(loadedListener_);
        PlayersManager::ResetForTests();
        InstancesManager::ResetForTests();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::Paths::SetResourcesPath(previousResources_);
    }

    std::shared_ptr<PlayersManager> NewManager() { return std::make_shared<PlayersManager>(); }

    // Sets every model to `step` in the manager's game state.
    static void Progress(PlayersManager& pm, int step) {
        for (int i = 0; i < kModels; ++i) {
            auto m = pm.SaveData()->GetModel<SaveTestModel>("Counters.M" + std::to_string(i));
            ASSERT_TRUE(m);
            m->step = step;
            m->filler = Filler(step);
        }
    }
    // The step all models agree on; -1 (with a failure) when they disagree or are incomplete.
    static int StepOf(PlayersManager& pm) {
        if (!pm.SaveData()) return -2;
        int step = -1;
        for (int i = 0; i < kModels; ++i) {
            auto m = pm.SaveData()->GetModel<SaveTestModel>("Counters.M" + std::to_string(i));
            if (!m) return -1;
            if (i == 0) step = m->step;
            if (m->step != step || (step != 0 && m->filler != Filler(step))) {
                ADD_FAILURE() << "model M" << i << " has step " << m->step << " beside " << step;
                return -1;
            }
        }
        return step;
    }

    // The bytes of a save with every model at `step`, made by a manager in another data folder.
    std::string SaveBytes(int step) {
        qmtest::TempDir other;
        engine::Paths::SetPersistentDataPath(other.path());
        auto pm = NewManager();
        pm->Reset();
        Progress(*pm, step);
        EXPECT_TRUE(pm->Save(true));
        auto bytes = engine::files::ReadAll(pm->SavePath());
        engine::Paths::SetPersistentDataPath(data_.path());
        CurrentGameState::Dispose();
        return bytes.value_or("");
    }

    // The copies a load makes are written on the save writer thread: they are read once it is idle.
    static std::string Read(const std::string& path) {
        CurrentGameState::WaitForAsyncSaves();
        return engine::files::ReadAll(path).value_or("<missing>");
    }
    static void Write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(engine::files::WriteAtomic(path, bytes));
    }
    // Gives a file a last write time `secondsAgo` in the past.
    static void Age(const std::string& path, int secondsAgo) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    static int BackupWarnings() {
        int n = 0;
        for (const auto& e : Analytics::Sent())
            if (e.isError && e.severity == ErrorSeverity::Warning && e.name == "Backup loaded!") ++n;
        return n;
    }
    int Errors() const {
        int n = 0;
        for (const auto& e : log_.Entries())
            if (e.type == engine::LogType::Error) ++n;
        return n;
    }

    // The copies of `name` set aside as unreadable, oldest first.
    std::vector<std::string> UnreadableCopies(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(data_ / "Saves"))
            if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) found.push_back(e.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string savePath() const { return data_ / "Saves/game.sav"; }
    std::string backupPath() const { return savePath() + ".bak"; }
    std::string intermediatePath() const { return savePath() + ".intermediate"; }

    int loadedEvents_ = 0;

private:
    std::string previousResources_;
    engine::Connection loadedListener_;
};

// ---- paths and the first load

TEST_F(Saves, PathsLieInTheSaveFolderOfTheDataFolder) {
    auto pm = NewManager();
    EXPECT_EQ(PlayersManager::SaveDirectory(), data_.path() + "/Saves/");
    EXPECT_EQ(pm->SavePath(), data_.path() + "/Saves/game.sav");
    EXPECT_EQ(pm->SaveBackupPath(), data_.path() + "/Saves/game.sav.bak");
    EXPECT_EQ(pm->IntermediateSaveBackupPath(), data_.path() + "/Saves/game.sav.intermediate");
    EXPECT_TRUE(engine::files::IsDirectory(data_ / "Saves"));
    EXPECT_FALSE(pm->SaveData());
    EXPECT_FALSE(pm->Save(false)) << "nothing to save before a load";
}

TEST_F(Saves, WithoutASaveANewGameStartsAndNoBackupIsWritten) {
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    ASSERT_TRUE(pm->SaveData());
    EXPECT_EQ(CurrentGameState::Instance(), pm->SaveData());
    EXPECT_EQ(StepOf(*pm), 0) << "the start save is not used for a first start";
    EXPECT_FALSE(engine::files::Exists(savePath()));
    EXPECT_FALSE(engine::files::Exists(backupPath()));
    EXPECT_EQ(BackupWarnings(), 0);
    EXPECT_EQ(loadedEvents_, 0) << "no sync with noSync";
}

TEST_F(Saves, ASavedGameLoadsAndIsBackedUpAsLoaded) {
    {
        auto pm = NewManager();
        pm->Load(true);
        Progress(*pm, 3);
        ASSERT_TRUE(pm->Save(false));
    }
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), 3);
    EXPECT_EQ(Read(backupPath()), Read(savePath()));
    EXPECT_TRUE(log_.Contains("Save backuped"));
    EXPECT_EQ(BackupWarnings(), 0);
}

// A saved timer whose end lies past any meaningful time is brought back at the load and said with the file;
// the save still loads, and it is no backup: the backup keeps the copy from before.
TEST_F(Saves, ATimerEndingPastItsRangeIsBroughtBackAndTheSaveIsNoBackup) {
    {
        auto pm = NewManager();
        pm->Load(true);
        Progress(*pm, 3);
        ASSERT_TRUE(pm->Save(false));
    }
    NewManager()->Load(true);  // the backup of step 3
    const std::string backup = Read(backupPath());
    ASSERT_NE(backup, "<missing>");
    {
        auto pm = NewManager();
        ASSERT_TRUE(pm->Load(true));
        Progress(*pm, 4);
        const auto timers = pm->SaveData()->GenericDataStorage()->GetSafeData<BaseGameController::TimerList>(
            TimerModel::ModelName, [] { return std::make_shared<BaseGameController::TimerList>(); });
        ASSERT_TRUE(timers);
        timers->push_back(engine::serial::FromJson<Timer>(
            R"({"name":"Far","started":true,"durationTime":60000,"remainingTime":9223372036854775807})"));
        ASSERT_TRUE(pm->Save(false));
    }
    CurrentGameState::Dispose();
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), 4);
    const auto timers =
        pm->SaveData()->GenericDataStorage()->GetData<BaseGameController::TimerList>(TimerModel::ModelName);
    ASSERT_TRUE(timers);
    ASSERT_EQ(timers->size(), 1u);
    EXPECT_EQ(timers->front()->RemainingTimeMs(), 60000);
    EXPECT_EQ(log_.Count("The save " + savePath() +
                         " holds a value past its range: the time left 9223372036854775807 ms of the timer Far"),
              1);
    EXPECT_TRUE(log_.Contains("The save " + savePath() + " held values past their range; " + backupPath() +
                              " is kept as it was"));
    EXPECT_EQ(Read(backupPath()), backup);
}

TEST_F(Saves, APauseSaveKeepsTheIntermediateAndAnOrdinarySaveRefreshesIt) {
    auto pm = NewManager();
    pm->Load(true);
    Progress(*pm, 1);
    ASSERT_TRUE(pm->Save(false));
    const std::string first = Read(savePath());
    EXPECT_EQ(Read(intermediatePath()), first);

    Progress(*pm, 2);
    ASSERT_TRUE(pm->Save(true));
    EXPECT_NE(Read(savePath()), first);
    EXPECT_EQ(Read(intermediatePath()), first) << "a pause or quit save leaves the intermediate as it was";

    Progress(*pm, 3);
    ASSERT_TRUE(pm->Save(false));
    EXPECT_EQ(Read(intermediatePath()), Read(savePath()));
    EXPECT_TRUE(log_.Contains("Save backuped to intermediate"));
}

// ---- fall-backs

struct FallbackCase {
    const char* name;
    bool backup, intermediate;
    int backupAge, intermediateAge;  // seconds in the past
    bool backupReadable, intermediateReadable;
    int expectedStep;
    const char* restoredFrom;  // "bak", "intermediate"
};

class SaveFallbacks : public Saves, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SaveFallbacks, AnUnreadableSaveFallsBackToTheNewerGoodBackup) {
    const FallbackCase& c = GetParam();
    const std::string backupBytes = c.backupReadable ? SaveBytes(1) : "not a save";
    const std::string intermediateBytes = c.intermediateReadable ? SaveBytes(2) : "\x05\x00\x00";
    engine::files::CreateDirectories(data_ / "Saves");
    Write(savePath(), "garbage that is neither JSON nor BSON");
    if (c.backup) {
        Write(backupPath(), backupBytes);
        Age(backupPath(), c.backupAge);
    }
    if (c.intermediate) {
        Write(intermediatePath(), intermediateBytes);
        Age(intermediatePath(), c.intermediateAge);
    }
    const auto intermediateTime = engine::files::LastWriteMs(intermediatePath());

    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), c.expectedStep);
    EXPECT_TRUE(log_.Contains("Failed to load save from: " + savePath()));
    const std::string from = std::string(c.restoredFrom) == "bak" ? backupPath() : intermediatePath();
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_TRUE(log_.Contains("Save restored from " + from));
    EXPECT_EQ(PlayersManager::LastOutcome().loaded, "restored from the backup " + from);
    EXPECT_EQ(Read(savePath()), Read(from)) << "the loaded backup becomes game.sav again";
    EXPECT_EQ(BackupWarnings(), 1);
    if (c.intermediate) {
        EXPECT_EQ(Read(intermediatePath()), intermediateBytes) << "the intermediate is never rewritten by a load";
        EXPECT_EQ(engine::files::LastWriteMs(intermediatePath()), intermediateTime);
    }
    if (c.backup) {
        EXPECT_EQ(Read(backupPath()), backupBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFallbacks,
    ::testing::Values(FallbackCase{"BackupNewer", true, true, 10, 100, true, true, 1, "bak"},
                      FallbackCase{"IntermediateNewer", true, true, 100, 10, true, true, 2, "intermediate"},
                      FallbackCase{"SameTimeTakesIntermediate", true, true, 50, 50, true, true, 2, "intermediate"},
                      FallbackCase{"OnlyBackup", true, false, 10, 0, true, false, 1, "bak"},
                      FallbackCase{"OnlyIntermediate", false, true, 0, 10, false, true, 2, "intermediate"},
                      FallbackCase{"NewerBackupUnreadable", true, true, 10, 100, false, true, 2, "intermediate"},
                      FallbackCase{"NewerIntermediateUnreadable", true, true, 100, 10, true, false, 1, "bak"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Saves, WithNoBackupTheStartSaveIsLoadedAndTheFileKeptUntilTheNextSave) {
    engine::files::CreateDirectories(data_ / "Saves");
    Write(savePath(), "");
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    auto m0 = pm->SaveData()->GetModel<SaveTestModel>("Counters.M0");
    ASSERT_TRUE(m0);
    EXPECT_EQ(m0->step, 77) << "the start save's state";
    EXPECT_EQ(Read(savePath()), "");
    EXPECT_EQ(BackupWarnings(), 0);
    ASSERT_TRUE(pm->Save(true));
    auto again = NewManager();
    ASSERT_TRUE(again->Load(true));
    EXPECT_EQ(again->SaveData()->GetModel<SaveTestModel>("Counters.M0")->step, 77);
}

TEST_F(Saves, WithNothingToFallBackToANewGameStartsAndTheLoadReportsFalse) {
    qmtest::TempDir resources;
    fs::create_directories(resources / "CGS");
    fs::copy_file(qmtest::FixturePath("saves/world/CGS/StaticWorldData.json"), resources / "CGS/StaticWorldData.json");
    engine::Paths::SetResourcesPath(resources.path());
    engine::files::CreateDirectories(data_ / "Saves");
    Write(savePath(), "{ broken");
    auto pm = NewManager();
    EXPECT_EQ(pm->HasPrecompiledSave(), "");
    EXPECT_FALSE(pm->Load(true));
    ASSERT_TRUE(pm->SaveData()) << "a new game all the same";
    EXPECT_EQ(StepOf(*pm), 0);
    const auto kept = UnreadableCopies("game.sav");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0]), "{ broken") << "the unreadable file is kept aside before the new game";
    EXPECT_FALSE(engine::files::Exists(savePath()));
}

// Nothing loads: each copy is set aside before the new game can be written over it, and the start says so on
// the standard error and in the log. Two more runs (the first of which takes its save as the backup) keep them.
TEST_F(Saves, EveryCopyUnreadableIsKeptAsideAndSaid) {
    engine::files::CreateDirectories(data_ / "Saves");
    const std::map<std::string, std::string> damaged{
        {"game.sav", "garbage one"}, {"game.sav.bak", "garbage two"}, {"game.sav.intermediate", "\x05\x00\x00"}};
    for (const auto& [name, bytes] : damaged) Write(data_ / ("Saves/" + name), bytes);

    testing::internal::CaptureStderr();
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    const std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(pm->SaveData());
    EXPECT_EQ(pm->SaveData()->GetModel<SaveTestModel>("Counters.M0")->step, 77) << "the start save";
    const std::string said = "No readable save; starting a new game (unreadable copies kept as ";
    EXPECT_TRUE(log_.Contains(said));
    EXPECT_NE(stderrText.find(said), std::string::npos) << stderrText;
    for (const auto& [name, bytes] : damaged) {
        const auto kept = UnreadableCopies(name);
        ASSERT_EQ(kept.size(), 1u) << name;
        EXPECT_EQ(Read(kept[0]), bytes) << name;
        EXPECT_NE(stderrText.find(kept[0]), std::string::npos) << "named: " << kept[0];
        EXPECT_NE(PlayersManager::LastOutcome().loaded.find(kept[0]), std::string::npos);
    }
    ASSERT_TRUE(pm->Save(false));
    for (int run = 0; run < 2; ++run) {
        auto next = NewManager();
        ASSERT_TRUE(next->Load(true));
        EXPECT_EQ(PlayersManager::LastOutcome().loaded, "loaded from " + savePath());
        ASSERT_TRUE(next->Save(true));
        EXPECT_EQ(PlayersManager::LastOutcome().savedTo, savePath());
    }
    for (const auto& [name, bytes] : damaged) EXPECT_EQ(Read(UnreadableCopies(name).at(0)), bytes) << name;
}

TEST_F(Saves, OnlyTheNewestUnreadableCopiesAreKept) {
    engine::files::CreateDirectories(data_ / "Saves");
    const int runs = PlayersManager::kUnreadableCopiesKept + 2;
    for (int i = 0; i < runs; ++i) {
        Write(savePath(), "damaged " + std::to_string(i));
        NewManager()->Load(true);
        CurrentGameState::Dispose();
    }
    const auto kept = UnreadableCopies("game.sav");
    ASSERT_EQ(static_cast<int>(kept.size()), PlayersManager::kUnreadableCopiesKept);
    for (int i = 0; i < PlayersManager::kUnreadableCopiesKept; ++i)
        EXPECT_EQ(Read(kept[i]), "damaged " + std::to_string(runs - PlayersManager::kUnreadableCopiesKept + i));
}

TEST_F(Saves, AnEmptyLeftoverIntermediateGoesOnceAGoodSaveIsWritten) {
    engine::files::CreateDirectories(data_ / "Saves");
    Write(savePath(), SaveBytes(5));
    Write(intermediatePath(), "");
    auto pm = NewManager();
    ASSERT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), 5);
    EXPECT_EQ(PlayersManager::LastOutcome().loaded, "loaded from " + savePath());
    ASSERT_TRUE(pm->Save(true));
    EXPECT_FALSE(engine::files::Exists(intermediatePath()));
    EXPECT_TRUE(UnreadableCopies("game.sav.intermediate").empty());
}

// A static world that cannot be read is no fault of the save: it stays as it is, and the run is failed.
TEST_F(Saves, AnUnreadableStaticWorldFailsTheRunAndLeavesTheSave) {
    const std::string bytes = SaveBytes(6);
    engine::files::CreateDirectories(data_ / "Saves");
    Write(savePath(), bytes);
    qmtest::TempDir resources;
    fs::create_directories(resources / "CGS");
    engine::Paths::SetResourcesPath(resources.path());
    // The last world is well-formed, but a value in a group kept for later is of the wrong type: the start
    // reads every group now and names the node.
    const char* badGroup =
        R"({"name": "StaticRoot", "nestedData": {"Counters": {"name": "Counters", "nestedData": {"M0": )"
        R"({"$type": "SaveTestModel, QuillmereTests", "name": "M0", "step": "seven"}}}}})";
    for (const char* world : {"", "{ broken", badGroup}) {
        if (*world) Write(resources / "CGS/StaticWorldData.json", world);
        auto pm = NewManager();
        EXPECT_FALSE(pm->Load(true)) << world;
        EXPECT_FALSE(pm->SaveData());
        EXPECT_NE(app().Failure().find("CGS/StaticWorldData"), std::string::npos) << app().Failure();
        if (world == badGroup) {
            EXPECT_TRUE(log_.Contains("The data below StaticRoot.Counters cannot be read"));
        }
        EXPECT_TRUE(app().QuitRequested());
        EXPECT_FALSE(pm->Save(true));
        EXPECT_EQ(Read(savePath()), bytes);
        EXPECT_TRUE(UnreadableCopies("game.sav").empty());
        EXPECT_FALSE(engine::files::Exists(backupPath()));
    }
}

TEST_F(Saves, ALostSaveBesideItsBackupsContinuesFromThem) {
    Write(backupPath(), SaveBytes(4));
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), 4);
    EXPECT_EQ(Read(savePath()), Read(backupPath()));
}

// The restored copy is written on the save writer thread; a save made right after the load is never
// overwritten by it, however the two writes fall.
TEST_F(Saves, ASaveRightAfterARestoringLoadStaysOnDisk) {
    Write(backupPath(), SaveBytes(4));
    for (int round = 0; round < 3; ++round) {
        Write(savePath(), "garbage that is neither JSON nor BSON");
        auto pm = NewManager();
        ASSERT_TRUE(pm->Load(true));
        Progress(*pm, 5 + round);
        ASSERT_TRUE(pm->Save(true));
        auto again = NewManager();
        ASSERT_TRUE(again->Load(true));
        EXPECT_EQ(StepOf(*again), 5 + round);
        CurrentGameState::Dispose();
    }
}

TEST_F(Saves, TemporariesOfAnInterruptedWriteAreRemovedAtLoad) {
    engine::files::CreateDirectories(data_ / "Saves");
    Write(savePath() + ".tmp123_0", "half a save");
    Write(backupPath() + ".tmp123_1", "half a backup");
    Write(data_ / "Saves/other.tmp1", "not ours");
    auto pm = NewManager();
    pm->Load(true);
    EXPECT_FALSE(engine::files::Exists(savePath() + ".tmp123_0"));
    EXPECT_FALSE(engine::files::Exists(backupPath() + ".tmp123_1"));
    EXPECT_TRUE(engine::files::Exists(data_ / "Saves/other.tmp1"));
}

// ---- corruption harness

struct Corruption {
    const char* name;
    std::string (*apply)(std::string);
};

class SaveCorruption : public Saves, public ::testing::WithParamInterface<Corruption> {};

TEST_P(SaveCorruption, FallsBackToTheNewestGoodBackupAndLosesNothingElse) {
    {
        auto pm = NewManager();
        pm->Load(true);
        Progress(*pm, 1);
        ASSERT_TRUE(pm->Save(false));
    }
    std::string bak, intermediate, good;
    {
        auto pm = NewManager();
        ASSERT_TRUE(pm->Load(true));  // .bak := step 1
        Progress(*pm, 2);
        ASSERT_TRUE(pm->Save(false));  // .intermediate := step 2
        Progress(*pm, 3);
        ASSERT_TRUE(pm->Save(true));  // game.sav := step 3
        bak = Read(backupPath());
        intermediate = Read(intermediatePath());
        good = Read(savePath());
    }
    Age(backupPath(), 100);
    Age(intermediatePath(), 10);
    {
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        const std::string damaged = GetParam().apply(good);
        out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    }
    log_.Clear();

    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), 2) << "the intermediate is the newest good copy";
    EXPECT_TRUE(log_.Contains("Failed to load save from: " + savePath()));
    EXPECT_EQ(Read(intermediatePath()), intermediate);
    EXPECT_EQ(Read(backupPath()), bak);
    EXPECT_EQ(Read(savePath()), intermediate);
    EXPECT_EQ(BackupWarnings(), 1);
    // The damaged save is kept aside, whole (an empty file holds nothing to keep).
    const auto kept = UnreadableCopies("game.sav");
    ASSERT_EQ(kept.size(), GetParam().apply(good).empty() ? 0u : 1u);
    if (!kept.empty()) {
        EXPECT_EQ(Read(kept[0]), GetParam().apply(good));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCorruption,
    ::testing::Values(
        Corruption{"TruncatedHalfway", [](std::string s) { return s.substr(0, s.size() / 2); }},
        Corruption{"FlippedBytes",
                   [](std::string s) {
                       for (std::size_t i = s.size() / 3; i < s.size() / 3 + 16; ++i) s[i] = static_cast<char>(~s[i]);
                       return s;
                   }},
        Corruption{"ZeroedHeader",
                   [](std::string s) {
                       for (std::size_t i = 0; i < 16 && i < s.size(); ++i) s[i] = 0;
                       return s;
                   }},
        Corruption{"GarbageInTheMiddle",
                   [](std::string s) {
                       std::mt19937 rng(7);
                       for (std::size_t i = s.size() / 2; i < s.size() / 2 + 64; ++i) s[i] = static_cast<char>(rng());
                       return s;
                   }},
        Corruption{"Empty", [](std::string) { return std::string(); }},
        Corruption{"BytesAfterTheDocument", [](std::string s) { return s + std::string(8, '\0'); }},
        // Well-formed documents that hold no game: never loaded as a new player.
        Corruption{"EmptyJsonObject", [](std::string) { return std::string("{}"); }},
        Corruption{"EmptyBsonDocument", [](std::string) { return std::string("\x05\0\0\0\0", 5); }},
        Corruption{"AnotherDocument", [](std::string) { return std::string(R"({"a": 1})"); }},
        Corruption{"AnEmptyRoot", [](std::string) { return std::string(R"({"dynamicDataRoot": {}})"); }},
        Corruption{"AHundredThousandLevels", [](std::string) { return qmtest::DeepBsonDocument(100000); }},
        // One bit flipped in the name of a member the game cannot do without.
        Corruption{"FlippedRootName",
                   [](std::string s) { return qmtest::FlipMemberName(std::move(s), "dynamicDataRoot"); }},
        Corruption{"FlippedStorageName", [](std::string s) { return qmtest::FlipMemberName(std::move(s), "storage"); }},
        // A group or member the game wrote, renamed by one letter: the reader would take it for missing and
        // make a new one.
        Corruption{"RenamedGroup", [](std::string s) { return qmtest::FlipMemberName(std::move(s), "Counters"); }},
        Corruption{"RenamedMember", [](std::string s) { return qmtest::FlipMemberName(std::move(s), "step"); }},
        // Deep in a model the load does not read yet: the whole save is checked all the same.
        Corruption{"AModelTextThatIsNotUtf8",
                   [](std::string s) {
                       const std::size_t at =
                           s.rfind(std::string("\x02"
                                               "filler\0",
                                               8));
                       if (at != std::string::npos) s[at + 8 + 4 + 10] = '\xFF';
                       return s;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Saves, AFileTooLargeForASaveIsRefusedUnreadAndOnlyItsHeadKept) {
    const std::string good = SaveBytes(4);
    engine::files::CreateDirectories(data_ / "Saves");
    Write(backupPath(), good);
    {
        // Sparse: past the ceiling without writing it.
        std::ofstream out(savePath(), std::ios::binary);
        out.write(good.data(), static_cast<std::streamsize>(good.size()));
    }
    const std::uintmax_t size = static_cast<std::uintmax_t>(CurrentGameState::kMaxSaveBytes) + 4096;
    fs::resize_file(savePath(), size);
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), 4);
    EXPECT_TRUE(log_.Contains("more than the " + std::to_string(CurrentGameState::kMaxSaveBytes) + " a save may hold"))
        << "refused before it is read";
    const auto kept = UnreadableCopies("game.sav");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].find("-head-of-" + std::to_string(size) + "-bytes"), std::string::npos) << kept[0];
    EXPECT_EQ(engine::files::Size(kept[0]), PlayersManager::kKeptHeadBytes);
    EXPECT_EQ(Read(kept[0]).substr(0, good.size()), good);
    EXPECT_EQ(Read(savePath()), good) << "the backup took its place";
}

// A save whose kept part (the counters) holds text where a model's number belongs: the load succeeds, the
// fault shows when the part is first used.
class KeptPartFaults : public Saves {
protected:
    // A save at `step` with its first model written as text.
    std::string DamagedSave(int step) {
        qmtest::TempDir other;
        engine::Paths::SetPersistentDataPath(other.path());
        auto pm = NewManager();
        pm->Reset();
        Progress(*pm, step);
        EXPECT_TRUE(pm->Save(true));  // the models are in the tree now
        auto bad = std::make_shared<TextStepModel>();
        bad->SetName("M0");
        pm->SaveData()->PurgeCache();  // the next merge leaves the tree as it is
        pm->SaveData()->DynamicDataRoot()->SetNode("Counters.M0", bad);
        EXPECT_TRUE(pm->Save(true));
        std::string damaged = engine::files::ReadAll(pm->SavePath()).value_or("");
        engine::Paths::SetPersistentDataPath(data_.path());
        CurrentGameState::Dispose();
        const std::string tag = "QuillmereTestz";
        const std::size_t at = damaged.find(tag);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) damaged[at + tag.size() - 1] = 's';
        return damaged;
    }
};

TEST_F(KeptPartFaults, AnUnreadablePartIsTakenFromTheNewestBackupWhereItReads) {
    const std::string older = SaveBytes(2), newer = SaveBytes(5), damaged = DamagedSave(7);
    engine::files::CreateDirectories(data_ / "Saves");
    Write(backupPath(), older);
    Write(intermediatePath(), newer);
    Age(backupPath(), 100);
    Write(savePath(), damaged);
    auto pm = NewManager();
    ASSERT_TRUE(pm->Load(true));
    EXPECT_EQ(Read(backupPath()), older) << "a save that does not read whole never becomes the backup";
    EXPECT_EQ(StepOf(*pm), 5) << "the part comes whole from the newest copy where it reads";
    EXPECT_TRUE(log_.Contains("The data below DynamicRoot.Counters cannot be read in " + savePath()));
    EXPECT_TRUE(log_.Contains("it is taken from the backup " + intermediatePath()));
    EXPECT_FALSE(log_.Contains("replaced by new children"));
    ASSERT_TRUE(pm->Save(false));
    auto next = NewManager();
    ASSERT_TRUE(next->Load(true));
    EXPECT_EQ(StepOf(*next), 5) << "the next save holds the part again";
}

TEST_F(KeptPartFaults, WithNoCopyToGiveItThePartIsKeptAsSavedAndNoSaveWritesOverIt) {
    const std::string damaged = DamagedSave(7);
    engine::files::CreateDirectories(data_ / "Saves");
    Write(savePath(), damaged);
    std::vector<std::string> told;
    PlayersManager::UnreadableNotice = [&told](const std::string& part) { told.push_back(part); };
    auto pm = NewManager();
    ASSERT_TRUE(pm->Load(true));
    EXPECT_EQ(StepOf(*pm), 0) << "the game goes on with the shipped models meanwhile";
    EXPECT_TRUE(log_.Contains("The data below DynamicRoot.Counters cannot be read from any copy of the save"));
    EXPECT_EQ(told, std::vector<std::string>{"DynamicRoot.Counters"}) << "the player is told once";
    // What the game puts there meanwhile lives only in this run.
    auto added = std::make_shared<SaveTestModel>();
    added->SetName("M0");
    ASSERT_TRUE(pm->SaveData()->DynamicDataRoot()->GetNode("Counters")->AddNode(added));
    EXPECT_FALSE(pm->Save(false));
    EXPECT_FALSE(pm->Save(true));
    pm->SaveAsync();
    EXPECT_EQ(Read(savePath()), damaged);
    EXPECT_FALSE(engine::files::Exists(intermediatePath()));
    EXPECT_NE(PlayersManager::LastOutcome().saveError.find("DynamicRoot.Counters"), std::string::npos);
    EXPECT_FALSE(log_.Contains("replaced by new children"));
    PlayersManager::UnreadableNotice = nullptr;
}

// ---- failed writes

TEST_F(Saves, ASaveFolderThatCannotBeMadeFailsTheSaveAndLogsOnce) {
    auto pm = NewManager();
    pm->Load(true);
    fs::remove_all(data_ / "Saves");
    Write(data_ / "Saves", "a file where the folder should be");
    log_.Clear();
    Progress(*pm, 5);
    EXPECT_FALSE(pm->Save(false));
    EXPECT_EQ(Errors(), 1);
    EXPECT_FALSE(log_.Contains("Save backuped to intermediate"));
    EXPECT_EQ(Read(data_ / "Saves"), "a file where the folder should be");
}

// A full disk: writes past a few bytes fail (the process file-size limit), whoever runs the test.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        old_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, old_);
    }

private:
    rlimit saved_{};
    sighandler_t old_;
};

TEST_F(Saves, AFullDiskFailsTheSaveAndLeavesEveryFileAsItWas) {
    auto pm = NewManager();
    pm->Load(true);
    Progress(*pm, 1);
    ASSERT_TRUE(pm->Save(false));
    ASSERT_TRUE(NewManager()->Load(true));  // writes the .bak
    Progress(*pm, 2);
    ASSERT_TRUE(pm->Save(true));
    const std::string save = Read(savePath()), bak = Read(backupPath()), intermediate = Read(intermediatePath());
    log_.Clear();

    Progress(*pm, 3);
    bool saved = true;
    {
        FullDisk full(64);
        saved = pm->Save(false);
    }
    EXPECT_FALSE(saved) << "a failed write is not reported as success";
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(Read(savePath()), save);
    EXPECT_EQ(Read(backupPath()), bak);
    EXPECT_EQ(Read(intermediatePath()), intermediate);
    for (const auto& entry : fs::directory_iterator(data_ / "Saves"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    ASSERT_TRUE(pm->Save(false)) << "the next save with room succeeds";
    EXPECT_EQ(NewManager()->Load(true), true);
}

// ---- asynchronous save

TEST_F(Saves, AnAsynchronousSaveWritesTheStateOfItsCallWhileTheGameGoesOn) {
    auto pm = NewManager();
    pm->Load(true);
    Progress(*pm, 6);
    const std::string intermediateBefore = Read(intermediatePath());
    pm->SaveAsync();
    Progress(*pm, 7);  // changes right after the call never reach that save
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_EQ(Read(intermediatePath()), intermediateBefore) << "no backup copy";
    auto loaded = NewManager();
    ASSERT_TRUE(loaded->Load(true));
    EXPECT_EQ(StepOf(*loaded), 6);
}

TEST_F(Saves, AFailedAsynchronousWriteIsLoggedAsAnError) {
    auto pm = NewManager();
    pm->Load(true);
    fs::remove_all(data_ / "Saves");
    Write(data_ / "Saves", "x");
    log_.Clear();
    pm->SaveAsync();
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(log_.Contains("game.sav"));
}

// ---- sync

TEST_F(Saves, WithoutTheSharedStorageSwitchASyncCompletesAtOnce) {
    auto settings = std::make_shared<SyncSettings>();
    settings->useSharedWebStorage = false;
    settings->algorithm = std::make_shared<ScriptedSync>();
    InstancesManager::Container()->settings = settings;
    auto pm = NewManager();
    pm->Load(true);
    pm->Sync();
    EXPECT_EQ(loadedEvents_, 1);
    EXPECT_FALSE(PlayersManager::SyncInProgress());
    EXPECT_TRUE(log_.Contains("Sync started"));
    EXPECT_TRUE(log_.Contains("Sync complete True"));
    EXPECT_EQ(std::static_pointer_cast<ScriptedSync>(settings->algorithm)->syncs, 0);
}

TEST_F(Saves, ALoadWithSyncRaisesTheLoadedEvent) {
    auto pm = NewManager();
    EXPECT_TRUE(pm->Load(false));
    EXPECT_EQ(loadedEvents_, 1) << "the product's settings have no user id yet, so nothing to sync";
}

TEST_F(Saves, OfflineASyncDoesNothing) {
    app().device().internetReachable = false;
    auto pm = NewManager();
    pm->Load(true);
    pm->Sync();
    EXPECT_EQ(loadedEvents_, 0);
    EXPECT_FALSE(log_.Contains("Sync started"));
    EXPECT_FALSE(PlayersManager::SyncInProgress());
}

TEST_F(Saves, ASharedSyncRunsTheAlgorithmUntilItReportsItsEnd) {
    auto algorithm = UseScriptedSync();
    auto pm = NewManager();
    pm->Load(true);

    pm->Sync();
    EXPECT_EQ(algorithm->syncs, 1);
    EXPECT_EQ(algorithm->SourceSave(), pm->SaveData());
    EXPECT_TRUE(PlayersManager::SyncInProgress());
    EXPECT_EQ(loadedEvents_, 0);

    pm->Sync();  // one runs already
    EXPECT_EQ(algorithm->syncs, 1);
    EXPECT_EQ(loadedEvents_, 0);

    algorithm->Complete(false);
    EXPECT_FALSE(PlayersManager::SyncInProgress());
    EXPECT_EQ(loadedEvents_, 1);
    EXPECT_TRUE(log_.Contains("Sync complete False"));
}

TEST_F(Saves, AnAlgorithmThatEndsInsideSyncLeavesNoSyncInProgress) {
    auto algorithm = UseScriptedSync();
    algorithm->completeInside = true;
    auto pm = NewManager();
    pm->Load(true);
    pm->Sync();
    EXPECT_FALSE(PlayersManager::SyncInProgress());
    EXPECT_EQ(loadedEvents_, 1);
    pm->Sync();  // and the next one can start
    EXPECT_EQ(algorithm->syncs, 2);
}

TEST_F(Saves, ALateSyncEndAfterTheManagerIsGoneClearsTheFlagOnly) {
    auto algorithm = UseScriptedSync();
    {
        auto pm = NewManager();
        pm->Load(true);
        pm->Sync();
    }
    EXPECT_TRUE(PlayersManager::SyncInProgress());
    algorithm->Complete(true);
    EXPECT_FALSE(PlayersManager::SyncInProgress());
}

// ---- the host's start-up

TEST_F(Saves, TheBaseStageLoadsTheSaveOnceSoTwoRunsContinueOneGame) {
    {
        auto pm = NewManager();
        pm->Load(true);
        Progress(*pm, 9);
        ASSERT_TRUE(pm->Save(true));
    }
    // The next run: a new core object runs the core and base stages when it is made.
    if (auto* core = engine::GameObject::Find(InstancesManager::objName)) engine::GameObject::DestroyImmediate(core);
    InstancesManager::ResetForTests();
    CurrentGameState::Dispose();
    auto* settings = dynamic_cast<QuillmereGameSettings*>(InstancesManager::Settings());
    ASSERT_TRUE(settings);
    auto* pm = InstancesManager::PlayersManager();
    ASSERT_TRUE(pm->SaveData());
    EXPECT_EQ(StepOf(*pm), 9);
    const auto first = pm->SaveData();
    settings->OnBaseInit();
    EXPECT_EQ(pm->SaveData(), first) << "a re-run keeps the game state in use";
}

// ---- crash safety

constexpr const char* kSaveLoopDirVariable = "QM_TEST_SAVE_LOOP_DIR";
constexpr int kSaveLoopReportFd = 3;

// The child of the test below, run as a fresh process of this test program: it continues the saved game in
// the given data folder and saves in a loop, writing each finished save's step to the report pipe.
TEST_F(Saves, SaveLoopChildProcess) {
    const char* dir = std::getenv(kSaveLoopDirVariable);
    if (!dir) GTEST_SKIP() << "runs only as the child of KilledWhileSavingTheNextLoadIsAFinishedSave";
    engine::Paths::SetPersistentDataPath(dir);
    auto pm = std::make_shared<PlayersManager>();
    pm->Load(true);
    int step = 0;
    if (auto m = pm->SaveData()->GetModel<SaveTestModel>("Counters.M0")) step = m->step;
    for (;;) {
        ++step;
        for (int i = 0; i < kModels; ++i) {
            auto m = pm->SaveData()->GetModel<SaveTestModel>("Counters.M" + std::to_string(i));
            m->step = step;
            m->filler = Filler(step);
        }
        if (!pm->Save(step % 3 == 0)) ::_exit(3);
        const std::string line = std::to_string(step) + "\n";
        if (::write(kSaveLoopReportFd, line.data(), line.size()) < 0) ::_exit(4);
    }
}

// The steps a save-loop child reports, read with a deadline so that a stuck child fails the test instead of
// hanging it.
class ReportPipe {
public:
    explicit ReportPipe(int fd) : fd_(fd) {}
    ~ReportPipe() { ::close(fd_); }
    // The next reported step; nullopt at the end of the pipe or when none came before the deadline.
    std::optional<int> Next(std::chrono::steady_clock::time_point deadline, bool& timedOut) {
        timedOut = false;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                const int step = std::atoi(buffer_.substr(0, nl).c_str());
                buffer_.erase(0, nl + 1);
                return step;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) {
                timedOut = ready == 0;
                return std::nullopt;
            }
            char chunk[256];
            const ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

// Starts this test program again as SaveLoopChildProcess over `dataDir`; returns its pid and the read end of
// its report pipe. A fresh process rather than a fork: a fork of this threaded process can deadlock.
std::pair<pid_t, int> SpawnSaveLoop(const std::string& dataDir) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kSaveLoopReportFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string exe = "/proc/self/exe";
    std::string filter = "--gtest_filter=Saves.SaveLoopChildProcess";
    std::vector<char*> argv{exe.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind(kSaveLoopDirVariable, 0) != 0 && !qmtest::IsShardingVariable(*e))
            env.emplace_back(*e);
    env.push_back(std::string(kSaveLoopDirVariable) + "=" + dataDir);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return {-1, -1};
    }
    return {pid, fds[0]};
}

// A child process continues the saved game and saves in a loop, reporting each finished save on a pipe;
// it is killed at a random point. Every load afterwards must give a whole state of a finished save.
TEST_F(Saves, KilledWhileSavingTheNextLoadIsAFinishedSave) {
    using Clock = std::chrono::steady_clock;
    // Generous: a sanitizer build of this program takes a few seconds to start and load.
    constexpr auto kReportWait = std::chrono::seconds(60);
    std::mt19937 rng(20261227);
    int lastLoaded = 0, landed = 0;
    for (int round = 0; round < 25; ++round) {
        const auto [child, readFd] = SpawnSaveLoop(data_.path());
        ASSERT_GT(child, 0) << "the child could not be started";
        ReportPipe reports(readFd);
        const int wanted = 2 + static_cast<int>(rng() % 4);
        int reported = lastLoaded;
        auto lastReport = Clock::now();
        Clock::duration cycle{};
        bool timedOut = false;
        int got = 0;
        for (; got < wanted; ++got) {
            auto s = reports.Next(Clock::now() + kReportWait, timedOut);
            if (!s) break;
            reported = *s;
            const auto now = Clock::now();
            cycle = now - lastReport;
            lastReport = now;
        }
        if (got < wanted) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            FAIL() << "round " << round << ": the child " << (timedOut ? "reported no save for 60 s" : "ended")
                   << " after " << got << " saves";
        }
        // The kill lands at a random point of the next save cycle or two: the same work, not a wait for it.
        const auto killAt = lastReport + cycle * static_cast<int>(rng() % 200) / 100;
        while (Clock::now() < killAt) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Saves that finished before the kill but were not read yet.
        while (auto s = reports.Next(Clock::now() + kReportWait, timedOut)) reported = *s;
        ASSERT_FALSE(timedOut) << "round " << round << ": the pipe stayed open after the child ended";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round << ": " << status;
        ++landed;  // the kill ended the child inside the save cycle it was timed for

        auto pm = NewManager();
        ASSERT_TRUE(pm->Load(true)) << "round " << round;
        const int step = StepOf(*pm);
        EXPECT_GE(step, reported) << "round " << round << ": a finished save was lost";
        EXPECT_LE(step, reported + 1) << "round " << round << ": a save that never ran";
        EXPECT_GE(step, 1) << "round " << round << ": a new game although saves existed";
        lastLoaded = step;
        CurrentGameState::Dispose();
    }
    RecordProperty("kills_landed", landed);
    std::printf("%d of 25 kills landed in the child's save cycles\n", landed);
    EXPECT_EQ(BackupWarnings(), 0) << "game.sav itself stays readable";
}

}  // namespace
