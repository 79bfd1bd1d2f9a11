// Runs the built host as a player would, over a temporary data folder, and reads what it says.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropData.h"
#include "quests/QuestsStorage.h"
#include "quests/StorylineData.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct HostRun {
    int exitCode = -1;  // -1: killed or not started
    std::string out, err;
};

// The host built beside this test program.
std::string HostPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "quillmere").string(); }

// Runs the host with `args` (and `env` added to the environment); a run that does not end in two minutes
// is killed and reported as such.
HostRun RunHost(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    qmtest::TempDir io;
    const std::string outPath = io / "out", errPath = io / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string exe = HostPath();
    std::vector<std::string> argStore{exe};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QM_DATA_DIR=", 0) != 0) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    HostRun run;
    const int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        run.err = "cannot start " + exe;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a real child process, not game time
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = engine::files::ReadAll(outPath).value_or("");
    run.err = engine::files::ReadAll(errPath).value_or("");
    return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A copy of the shipped resources to damage.
class DamagedResources {
public:
    DamagedResources() { fs::copy(engine::Paths::ResourcesPath(), dir_.path(), fs::copy_options::recursive); }
    std::string path() const { return dir_.path(); }
    std::string operator/(const std::string& leaf) const { return dir_ / leaf; }

private:
    qmtest::TempDir dir_;
};

// Four seconds of real-time frames: the start-up waits on real work (the content check), so frames stepped
// without pacing can end before it reaches the save.
constexpr const char* kFrames = "240";

TEST(HostRun, ClosingLinesSayWhereTheSaveCameFromAndWentTo) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun first = RunHost({"--data-dir", data.path(), "--frames", kFrames});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_TRUE(Has(first.out, "quillmere: ran 240 frames; data folder " + data.path())) << first.out;
    EXPECT_TRUE(Has(first.out, "quillmere: save: new game started (no save yet)\n")) << first.out;
    EXPECT_TRUE(Has(first.out, "quillmere: save: written to " + save + " at quit\n")) << first.out;

    // The log's last entry is the save at quit: the writer wrote everything queued before it stopped.
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto lastLine = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_TRUE(Has(lastLine, " Log: CGS Save Time: ")) << lastLine;

    // The data folder from the environment, when no flag names one.
    const HostRun second = RunHost({"--frames", kFrames}, {"QM_DATA_DIR=" + data.path()});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(Has(second.out, "quillmere: save: loaded from " + save + "\n")) << second.out;

    fs::resize_file(save, 10);
    fs::remove(save + ".bak");
    const HostRun third = RunHost({"--data-dir", data.path(), "--frames", kFrames});
    EXPECT_EQ(third.exitCode, 0) << third.out << third.err;
    EXPECT_TRUE(
        Has(third.err, "No readable save; starting a new game (unreadable copies kept as " + save + ".corrupt-"))
        << third.err;
    EXPECT_TRUE(Has(third.out, "quillmere: save: new game started from the shipped start save (no readable save"))
        << third.out;
}

TEST(HostRun, AutoplayOnAFreshFolderOpensThePadsTheMainInterfaceThenTheAvatarSelector) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay", "--verbose"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::vector<std::size_t> at;
    for (const char* window : {"MainInterface_ResourcesPad!0", "MainInterface_EnergyPad!0",
                               "MainInterface_MainInterfaceWindow!0", "Avatar_AvatarSelectorWindow!0"}) {
        at.push_back(log.find(std::string("Window created: ") + window));
        EXPECT_NE(at.back(), std::string::npos) << window << "\n" << log;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << log;
    EXPECT_TRUE(Has(run.err + run.out, "Window created: Avatar_AvatarSelectorWindow!0")) << "the verbose echo names it";
    EXPECT_FALSE(Has(log, "Window created: Congratulation_")) << "a new player has no level to congratulate";
    EXPECT_TRUE(Has(log, "Finished loading level: Scenes/Map")) << log;
}

TEST(HostRun, AutoplaySchedulesTheChannelsAndTheDailyBonusReminderAtQuit) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto town = log.find("Finished loading level: Scenes/Map");
    ASSERT_NE(town, std::string::npos) << log;
    for (const char* channel : {"special_offers", "amulets", "common", "reminders", "social"})
        EXPECT_NE(log.find(std::string("Notification channel created: ") + channel, town), std::string::npos)
            << channel << "\n"
            << log;
    const auto bonus = log.find("Notification scheduled: id 7 on \"reminders\" in ", town);
    ASSERT_NE(bonus, std::string::npos) << log;
    EXPECT_GT(bonus, log.find("Notification channel created: social", town)) << "channels first";
    EXPECT_EQ(log.find("Notification scheduled: id 7", bonus + 1), std::string::npos) << "once, at the quit";
}

TEST(HostRun, AutoplayLogsHowLongTheGameStateTookToStartAndToSave) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--frames", kFrames, "--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    for (const std::string line : {"CGS Full Init Time: ", "CGS Save Time: "}) {
        const auto at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        // The seconds follow in the plain decimal form of a float.
        const auto from = at + line.size();
        const std::string seconds = log.substr(from, log.find('\n', from) - from);
        EXPECT_NO_THROW(std::stof(seconds)) << line << seconds;
    }
}

TEST(HostRun, ARunEndedBeforeTheStartUpReachedTheSaveSaysSo) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "the run ended before the start-up reached the save; nothing was loaded or saved"))
        << run.out;
    EXPECT_FALSE(fs::exists(data / "Saves/game.sav"));
}

// A new player first picks an avatar (the selector covers the town); then a finger dragged 560 pixels to the
// left pans the town camera right to its edge (27 world units); the save keeps that view and the next start
// shows the town from there.
TEST(HostRun, APannedTownIsWhereTheNextStartShowsIt) {
    qmtest::TempDir data;
    const std::string restored = "CameraZoomer TownCamera: view restored from CameraState_Map at (27, 0), zoom 100";
    const HostRun first = RunHost({"--data-dir", data.path(), "--autoplay", "--frames", "360", "--script",
                                   qmtest::FixturePath("scripts/pan_town.json")});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_TRUE(Has(engine::files::ReadAll(data / "Saves/game.sav").value_or(""), "CameraState_Map"));
    EXPECT_FALSE(Has(engine::files::ReadAll(data / "output.log").value_or(""), restored)) << "nothing to restore yet";

    const HostRun second = RunHost({"--data-dir", data.path(), "--autoplay", "--frames", kFrames});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(Has(engine::files::ReadAll(data / "output.log").value_or(""), restored));
}

// Scripted input is the only player here: taps on Play reach the town, a back key during the content check
// quits, and entries the feed cannot take are named and skipped while the run goes on.
TEST(HostRun, ScriptedTapsAndKeysPlayTheStartUp) {
    qmtest::TempDir played, backed, bad;
    const HostRun play = RunHost({"--data-dir", played.path(), "--fast", "--frames", "900", "--script",
                                  qmtest::FixturePath("scripts/tap_play.json")});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    EXPECT_TRUE(Has(engine::files::ReadAll(played / "output.log").value_or(""), "Finished loading level: Scenes/Map"))
        << "no --autoplay: the script's tap pressed Play";

    const HostRun back = RunHost({"--data-dir", backed.path(), "--fast", "--frames", "900", "--script",
                                  qmtest::FixturePath("scripts/back_during_startup.json")});
    EXPECT_EQ(back.exitCode, 0) << back.out << back.err;
    EXPECT_FALSE(Has(back.out, "ran 900 frames")) << back.out;
    EXPECT_FALSE(Has(engine::files::ReadAll(backed / "output.log").value_or(""), "Scenes/Map"));

    const std::string script = bad / "bad.json";
    ASSERT_TRUE(engine::files::WriteAtomic(
        script,
        R"([{"time": 1, "touch": "sideways"}, {"time": "x"}, {"time": 2, "key": "f13"}, {"time": 3, "touch": "began", "x": 1, "y": 1}])"));
    const HostRun run = RunHost({"--data-dir", bad.path(), "--fast", "--frames", "240", "--script", script});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string entry : {"entry 1: ", "entry 2: ", "entry 3: "})
        EXPECT_TRUE(Has(run.err + run.out, "Script " + script + ", " + entry)) << entry << run.err << run.out;
    EXPECT_FALSE(Has(run.err + run.out, "entry 4")) << "a good entry after bad ones is taken";
    EXPECT_TRUE(Has(run.out, "ran 240 frames")) << run.out;
}

TEST(HostRun, UnreadableStartUpFilesFailTheRunNamingTheFile) {
    struct Case {
        const char* file;
        const char* bytes;  // nullptr: removed
        const char* named;
    };
    for (const Case& c :
         {Case{"CGS/StaticWorldData.json", "{ broken", "CGS/StaticWorldData"},
          Case{"CGS/StaticWorldData.json", nullptr, "CGS/StaticWorldData"},
          Case{"Scenes/StartUp.json", nullptr, "Scenes/StartUp"},
          Case{"Scenes/StartUp.json", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchType"}]}]})",
               "Scenes/StartUp"}}) {
        DamagedResources res;
        if (c.bytes)
            ASSERT_TRUE(engine::files::WriteAtomic(res / c.file, c.bytes));
        else
            fs::remove(res / c.file);
        qmtest::TempDir data;
        const HostRun run = RunHost({"--data-dir", data.path(), "--resources", res.path(), "--frames", kFrames});
        EXPECT_NE(run.exitCode, 0) << c.file;
        EXPECT_TRUE(Has(run.err, std::string("quillmere: failed: ")) && Has(run.err, c.named)) << run.err;
        EXPECT_FALSE(fs::exists(data / "Saves/game.sav")) << c.file;
    }
}

TEST(HostRun, HelpAndRefusedArguments) {
    const HostRun help = RunHost({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag :
         {"--data-dir", "--resources", "--frames", "--seconds", "--fast", "--verbose", "--autoplay", "QM_DATA_DIR"})
        EXPECT_TRUE(Has(help.out, flag)) << flag;
    EXPECT_EQ(RunHost({"-h"}).out, help.out);

    using Args = std::vector<std::string>;
    for (const Args& args :
         {Args{"--frames", "abc"}, Args{"--seconds", "inf"}, Args{"--frames", "99999999999"}, Args{"--nope"}}) {
        const HostRun run = RunHost(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_TRUE(Has(run.err, args[0])) << run.err;
        EXPECT_EQ(run.out, "") << args[0];
    }
}

}  // namespace

namespace {

// The coins and the pending drops of a save, read over the shipped world; `addCoinsDrop` adds a pending drop
// of that many coins and writes the save back.
struct SaveFacts {
    int coins = -1;
    std::size_t pending = 0;
};
// Loads the save over the shipped world into a game state of its own with its timers, runs `read` on it
// and drops it all again; false when the save cannot be loaded or `read` fails.
bool WithSave(const std::string& path, const std::function<bool(QuillmereCGS&)>& read) {
    bool ok = false;
    {
        auto state = std::make_shared<QuillmereCGS>();
        if (state->LoadFromFile(path, false)) {
            BaseGameController::Create();
            ok = read(*state);
        }
    }
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
    SimpleModelLinkCache::Dispose();
    return ok;
}

SaveFacts ReadSave(const std::string& path, int addCoinsDrop = 0) {
    SaveFacts facts;
    WithSave(path, [&](QuillmereCGS& state) {
        auto drops = state.GenericDataStorage()->GetSafeData<Drops>(Drops::DataTypeName,
                                                                    [] { return std::make_shared<Drops>(); });
        if (addCoinsDrop > 0) {
            drops->DropItems.push_back(
                std::make_shared<DropData>("Items.Resources.Coins", addCoinsDrop, engine::Vector3{10, 20, 0}));
            if (!state.SaveToFile(path)) return false;
        }
        facts.pending = drops->DropItems.size();
        if (auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo")) facts.coins = info->Coins();
        return true;
    });
    return facts;
}

TEST(HostRun, APendingDropLandsInTheTownAndTheNextSaveHoldsItsCoins) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun first = RunHost({"--data-dir", data.path(), "--frames", kFrames});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const SaveFacts before = ReadSave(save, 40);
    ASSERT_GE(before.coins, 0);
    ASSERT_EQ(before.pending, 1u);

    // A new player's start-up sequence ends with the avatar choice; the drops show after it.
    const HostRun town = RunHost({"--data-dir", data.path(), "--autoplay", "--seconds", "8", "--script",
                                  qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const SaveFacts after = ReadSave(save);
    EXPECT_EQ(after.coins, before.coins + 40) << town.out;
    EXPECT_EQ(after.pending, 0u) << town.out;
}

TEST(HostRun, AutoplayOnAFreshFolderSavesTheStorylineWithTheShippedQuestsAndTheFirstInProgress) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    QuestsStorage shipped(nullptr);
    ASSERT_TRUE(shipped.Load(QuestsStorage::AssetPath));
    ASSERT_GT(shipped.Count(), 1);
    {
        auto state = std::make_shared<QuillmereCGS>();
        ASSERT_TRUE(state->LoadFromFile(data / "Saves/game.sav", false));
        const auto storyline = state->GenericDataStorage()->GetData<StorylineData>(StorylineData::DataTypeName);
        ASSERT_TRUE(storyline) << run.out;
        EXPECT_EQ(storyline->PrevQuestsCount, shipped.Count());
        EXPECT_TRUE(storyline->LocationsPrepared);
        ASSERT_GT(storyline->StorylineProgress.size(), 1u);
        EXPECT_EQ(storyline->StorylineProgress[0]->Name, "Root");
        EXPECT_EQ(storyline->StorylineProgress[1]->Name, shipped.GetNames()[1]);
        EXPECT_TRUE(storyline->StorylineProgress[1]->IsInProgress()) << storyline->StorylineProgress[1]->ToString();
    }
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
    SimpleModelLinkCache::Dispose();
}

}  // namespace

namespace {

// The energy, its cap and the refill facts of a save, read over the shipped world; `prepare` may change the
// profile before the save is written back.
struct EnergyFacts {
    int energy = -1, max = -1;
    float period = 0;
    bool timerLinked = false;
};
EnergyFacts ReadEnergy(const std::string& path,
                       const std::function<void(PlayerInfoModel&, float period)>& prepare = {}) {
    EnergyFacts facts;
    WithSave(path, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
        if (!info || !info->Settings()) return false;
        facts.period = info->Settings()->EnergyRecoveryTime();
        if (prepare) {
            prepare(*info, facts.period);
            if (!state.SaveToFile(path)) return false;
        }
        facts.energy = info->Energy();
        facts.max = info->GetCurrentMaxEnergy();
        facts.timerLinked = info->GetLinkedTimer("Energy") != nullptr;
        return true;
    });
    return facts;
}

TEST(HostRun, EnergyRegainedWhileClosedIsAddedAndTheRefillTimerIsSavedWithTheProfile) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun first = RunHost({"--data-dir", data.path(), "--frames", kFrames});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // Five below the cap, the last countdown started three periods ago, no timer running.
    const EnergyFacts before = ReadEnergy(save, [](PlayerInfoModel& info, float period) {
        info.SetEnergy(info.GetCurrentMaxEnergy() - 5);
        info.PreviousEnergyTimerStartTime = Timer::RealCurSystemTime() - static_cast<std::int64_t>(3 * period * 1000);
        info.EnergyTimerPermanentlyDisabled = false;
    });
    ASSERT_GT(before.period, 0);
    ASSERT_EQ(before.energy, before.max - 5);
    ASSERT_FALSE(before.timerLinked);

    const HostRun town = RunHost({"--data-dir", data.path(), "--autoplay", "--frames", kFrames});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const EnergyFacts after = ReadEnergy(save);
    EXPECT_EQ(after.energy, before.energy + 3) << town.out;
    EXPECT_TRUE(after.timerLinked) << "still below the cap: the next countdown runs and is saved";
}

// The whole loop a player makes: the start-up, the town, the demo location played to its win (its first play
// forces the cup's second variant), the complete window closed, back in the town, its rewards landed and
// saved; the next run counts a second play.
TEST(HostRun, AutoplayPlaysTheDemoLocationToItsWinAndBackIntoTheTown) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    // A new player picks an avatar first: the selector would keep the rewards waiting in the town.
    const HostRun fresh = RunHost({"--data-dir", data.path(), "--autoplay", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out << fresh.err;
    const SaveFacts before = ReadSave(save);
    ASSERT_GE(before.coins, 0);

    const std::vector<std::string> play = {"--data-dir", data.path(),  "--fast",          "--seconds",
                                           "60",         "--autoplay", "--play-location", "Greenhouse"};
    const HostRun first = RunHost(play);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::vector<std::size_t> at;
    for (const char* line :
         {"Finished loading level: Scenes/Map", "Location Locations.Greenhouse", "Location Play Count = 1",
          "Autoplay: found ", "Autoplay: won Locations.Greenhouse, score ", "Loading level: Scenes/Map"}) {
        at.push_back(log.find(line, at.empty() ? 0 : at.back()));
        ASSERT_NE(at.back(), std::string::npos) << line << "\n" << log;
    }
    EXPECT_TRUE(Has(log, "Autoplay: found Cup2")) << "the first play forces the cup's second variant\n" << log;
    const SaveFacts after = ReadSave(save);
    EXPECT_GT(after.coins, before.coins) << "the win's coins landed";
    EXPECT_EQ(after.pending, 0u) << "no reward left waiting";

    const HostRun second = RunHost(play);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(Has(engine::files::ReadAll(data / "output.log").value_or(""), "Location Play Count = 2"));
}

}  // namespace
