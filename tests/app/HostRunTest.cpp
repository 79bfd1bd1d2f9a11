// Runs the built host as a player would, over a temporary data folder, and reads what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "HostRunSupport.h"
#include "core/startup/BaseLogicController.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "ho/HOConstructor.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropData.h"
#include "quests/QuestsStorage.h"
#include "quests/StorylineData.h"
#include "support/TestSupport.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCModel.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Has;
using hosttest::HeldInSave;
using hosttest::HostRun;
using hosttest::ReadSave;
using hosttest::RunHost;
using hosttest::SaveFacts;
using hosttest::WithSave;

// A copy of the shipped resources to damage.
class DamagedResources {
public:
    // The member dir_ is built before this body runs, so the target folder already exists when the
    // copy starts. The copy is recursive because the cases name files in subfolders such as CGS/
    // and Scenes/. fs::copy throws when it fails, so a test cannot go on with half a resource
    // folder.
    DamagedResources() { fs::copy(engine::Paths::ResourcesPath(), dir_.path(), fs::copy_options::recursive); }
    std::string path() const { return dir_.path(); }
    // `leaf` is a path relative to the resource root, for example "CGS/StaticWorldData.json"; the
    // result points into the copy, so overwriting or removing it leaves the shipped file as it
    // was.
    std::string operator/(const std::string& leaf) const { return dir_ / leaf; }

private:
    qmtest::TempDir dir_;
};

// Four seconds of real-time frames: the start-up waits on real work (the content check), so frames stepped
// without pacing can end before it reaches the save.
constexpr const char* kFrames = "240";

// Three runs share one data folder and their order matters: the first creates the save, the second
// must load that same file, and the third meets it after it has been cut short and its two sibling
// copies removed. Each start has its own closing line, so the test can tell the three sources
// apart.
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
    // Takes the last line with its newline. The search starts at size() - 2 to step over the final
    // newline: for "a\nb\n" (size 4) it starts at index 2, finds the newline at 1, and the
    // substring from 2 is "b\n". With a single line rfind gives npos, which wraps to 0 when 1 is
    // added, so the whole text is taken.
    const auto lastLine = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_TRUE(Has(lastLine, " Log: CGS Save Time: ")) << lastLine;

    // The data folder from the environment, when no flag names one.
    const HostRun second = RunHost({"--frames", kFrames}, {"QM_DATA_DIR=" + data.path()});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    // No flag names the folder in this run, so seeing the first run's save path here shows that
    // QM_DATA_DIR alone led the host to it.
    EXPECT_TRUE(Has(second.out, "quillmere: save: loaded from " + save + "\n")) << second.out;

    // Ten bytes are kept rather than deleting the file, so the host finds a save that exists but
    // cannot be read. That is a different case from the first run's "no save yet" and has its own
    // closing line.
    fs::resize_file(save, 10);
    fs::remove(save + ".bak");
    fs::remove(save + ".intermediate");  // no copy left to restore from
    const HostRun third = RunHost({"--data-dir", data.path(), "--frames", kFrames});
    EXPECT_EQ(third.exitCode, 0) << third.out << third.err;
    // The match stops at ".corrupt-" because whatever follows in the kept copy's name is not fixed
    // by this test.
    EXPECT_TRUE(
        Has(third.err, "No readable save; starting a new game (unreadable copies kept as " + save + ".corrupt-"))
        << third.err;
    // The run still exits with 0: losing every copy of the save is reported on the error stream,
    // and the game goes on from the shipped start save.
    EXPECT_TRUE(Has(third.out, "quillmere: save: new game started from the shipped start save (no readable save"))
        << third.out;
}

// Proves the order of the start-up windows from the log alone: the offset of each window's first
// "Window created" line is collected in the expected order, and the offsets must then be
// ascending.
TEST(HostRun, AutoplayOnAFreshFolderOpensThePadsTheMainInterfaceThenTheAvatarSelector) {
    qmtest::TempDir data;
    const HostRun run =
        RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay", "--town-only", "--verbose"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::vector<std::size_t> at;
    for (const char* window : {"MainInterface_ResourcesPad!0", "MainInterface_EnergyPad!0",
                               "MainInterface_MainInterfaceWindow!0", "Avatar_AvatarSelectorWindow!0"}) {
        at.push_back(log.find(std::string("Window created: ") + window));
        // A missing window needs this check of its own: npos is the largest size_t, so a missing
        // last window would still leave the offsets sorted.
        EXPECT_NE(at.back(), std::string::npos) << window << "\n" << log;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << log;
    // Both streams are joined because the check is about the echo being printed, not about which
    // stream carries it.
    EXPECT_TRUE(Has(run.err + run.out, "Window created: Avatar_AvatarSelectorWindow!0")) << "the verbose echo names it";
    EXPECT_FALSE(Has(log, "Window created: Congratulation_")) << "a new player has no level to congratulate";
    EXPECT_TRUE(Has(log, "Finished loading level: Scenes/Map")) << log;
}

// The town's load line serves as a floor: the channel and reminder searches start from its offset,
// so an entry logged before the town was reached does not count.
TEST(HostRun, AutoplaySchedulesTheChannelsAndTheDailyRemindersAtQuit) {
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
    // "social" is the last channel in the list above, so a reminder found after it comes after
    // that channel's creation. A missing "social" line gives npos, and the comparison then fails
    // as well.
    EXPECT_GT(bonus, log.find("Notification channel created: social", town)) << "channels first";
    // Searching again from one past the first hit finds a second scheduling of id 7 if there is
    // one; npos means there was just one after the town loaded.
    EXPECT_EQ(log.find("Notification scheduled: id 7", bonus + 1), std::string::npos) << "once, at the quit";
    EXPECT_NE(log.find("Notification scheduled: id 100 on \"reminders\" in ", town), std::string::npos)
        << "the daily tasks' reminder\n"
        << log;
}

TEST(HostRun, AutoplayLogsHowLongTheGameStateTookToStartAndToSave) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--frames", kFrames, "--autoplay", "--town-only"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    for (const std::string line : {"CGS Full Init Time: ", "CGS Save Time: "}) {
        const auto at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        // The seconds follow in the plain decimal form of a float.
        const auto from = at + line.size();
        // Cuts out what stands between the label and the end of the line: for "CGS Save Time:
        // 0.25" this is "0.25".
        const std::string seconds = log.substr(from, log.find('\n', from) - from);
        // std::stof throws std::invalid_argument when the text does not start with a number, so an
        // empty or worded value fails here. The size of the value is left open, since it depends
        // on the machine.
        EXPECT_NO_THROW(std::stof(seconds)) << line << seconds;
    }
}

// Two frames with --fast are too few for the start-up to get to the save. Such a short run still
// counts as a success (exit code 0), but it has to say that nothing was loaded and must not leave
// a save file behind.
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
    // The expected line holds the exact camera position, so the second run has to reproduce the
    // view the first run's drag ended on, not merely restore some view.
    qmtest::TempDir data;
    const std::string restored = "CameraZoomer TownCamera: view restored from CameraState_Map at (27, 0), zoom 100";
    const HostRun first = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--frames", "480",
                                   "--script", qmtest::FixturePath("scripts/pan_town.json")});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // The save is searched as raw bytes for the key's name, which shows that the view was stored
    // without loading a game state in this process.
    EXPECT_TRUE(Has(engine::files::ReadAll(data / "Saves/game.sav").value_or(""), "CameraState_Map"));
    // This absence is what gives the last check its meaning: the first run did not log the line,
    // so finding it afterwards means the second run wrote it, whether or not the log is kept
    // between runs.
    EXPECT_FALSE(Has(engine::files::ReadAll(data / "output.log").value_or(""), restored)) << "nothing to restore yet";

    // No script is passed this time, so no drag moves the camera and the view can come only from
    // the save.
    const HostRun second = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--frames", kFrames});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(Has(engine::files::ReadAll(data / "output.log").value_or(""), restored));
}

// Scripted input is the only player here: taps on Play reach the town, a back key during the content check
// quits, and entries the feed cannot take are named and skipped while the run goes on.
TEST(HostRun, ScriptedTapsAndKeysPlayTheStartUp) {
    // Each of the three runs gets a folder of its own, so the quit run and the bad-script run
    // start as new players too and their logs hold nothing of the first run.
    qmtest::TempDir played, backed, bad;
    const HostRun play = RunHost({"--data-dir", played.path(), "--fast", "--frames", "900", "--script",
                                  qmtest::FixturePath("scripts/tap_play.json")});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    EXPECT_TRUE(Has(engine::files::ReadAll(played / "output.log").value_or(""), "Finished loading level: Scenes/Map"))
        << "no --autoplay: the script's tap pressed Play";

    const HostRun back = RunHost({"--data-dir", backed.path(), "--fast", "--frames", "900", "--script",
                                  qmtest::FixturePath("scripts/back_during_startup.json")});
    EXPECT_EQ(back.exitCode, 0) << back.out << back.err;
    // The frame limit is the same 900 as in the run before. The closing line for 900 frames must
    // be absent, which shows that the back key ended the run early; the missing Scenes/Map then
    // shows that it ended before the town.
    EXPECT_FALSE(Has(back.out, "ran 900 frames")) << back.out;
    EXPECT_FALSE(Has(engine::files::ReadAll(backed / "output.log").value_or(""), "Scenes/Map"));

    const std::string script = bad / "bad.json";
    // Entry 1 has an unknown touch phase, entry 2 a time that is not a number and entry 3 an
    // unknown key name, while entry 4 is well formed. Entries are counted from 1 in the messages.
    ASSERT_TRUE(engine::files::WriteAtomic(
        script,
        R"([{"time": 1, "touch": "sideways"}, {"time": "x"}, {"time": 2, "key": "f13"}, {"time": 3, "touch": "began", "x": 1, "y": 1}])"));
    const HostRun run = RunHost({"--data-dir", bad.path(), "--fast", "--frames", "240", "--script", script});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string entry : {"entry 1: ", "entry 2: ", "entry 3: "})
        EXPECT_TRUE(Has(run.err + run.out, "Script " + script + ", " + entry)) << entry << run.err << run.out;
    EXPECT_FALSE(Has(run.err + run.out, "entry 4")) << "a good entry after bad ones is taken";
    // The full 240 frames show that the skipped entries did not cut the run short.
    EXPECT_TRUE(Has(run.out, "ran 240 frames")) << run.out;
}

// Covers two ways a start-up file can fail: it is missing, or it is there with contents that
// cannot be used. The last case is valid JSON with an unknown component type, so the failure comes
// from the scene's contents and not from parsing.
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
        // A fresh copy for each case keeps the damage apart; otherwise the world data removed in
        // one case would still be missing in the next, and the wrong file would be named.
        DamagedResources res;
        // Unbraced if/else around ASSERT_TRUE works because gtest guards its macros against the
        // ambiguous else, so the else below belongs to `if (c.bytes)`.
        if (c.bytes)
            ASSERT_TRUE(engine::files::WriteAtomic(res / c.file, c.bytes));
        else
            fs::remove(res / c.file);
        qmtest::TempDir data;
        const HostRun run = RunHost({"--data-dir", data.path(), "--resources", res.path(), "--frames", kFrames});
        EXPECT_NE(run.exitCode, 0) << c.file;
        EXPECT_TRUE(Has(run.err, std::string("quillmere: failed: ")) && Has(run.err, c.named)) << run.err;
        // A start that failed must not leave a save behind, because the next start would then load
        // it instead of beginning a new game.
        EXPECT_FALSE(fs::exists(data / "Saves/game.sav")) << c.file;
    }
}

// Paths the run cannot use fail it at once, before any frame, naming the flag, the path and why.
TEST(HostRun, PathsThatCannotServeFailTheRunNamingThePathAndWhy) {
    // `dir` holds the unusable paths and `data` serves as a good data folder, so in the cases
    // about other flags only the path under test can fail the run.
    qmtest::TempDir dir, data;
    const std::string file = dir / "a-file";
    // A regular file stands where a folder is needed: "a-file/data" cannot be created because its
    // parent is not a directory. This does not rest on permissions, so it fails for a privileged
    // user too.
    ASSERT_TRUE(engine::files::WriteAtomic(file, "x"));
    struct Case {
        const char* flag;
        std::string path;
        const char* why;
    };
    for (const Case& c :
         {Case{"--data-dir", file + "/data", "cannot be created"},
          Case{"--screenshot", dir / "no-folder/shot.png", "no folder"},
          Case{"--screenshot", dir.path(), "is a folder"}, Case{"--script", dir / "missing.json", "does not exist"},
          Case{"--resources", dir / "no-resources", "no such folder"}}) {
        std::vector<std::string> args{"--fast", "--frames", "2", c.flag, c.path};
        // The --data-dir case already carries its own bad folder; a second --data-dir would put a
        // good one beside it and blur what is tested.
        if (std::string(c.flag) != "--data-dir") args.insert(args.end(), {"--data-dir", data.path()});
        const HostRun run = RunHost(args);
        EXPECT_NE(run.exitCode, 0) << c.flag << " " << c.path;
        // The message has to begin with the flag and the path as they were given, followed by a
        // colon; the reason is looked for separately, so its exact wording around the key words
        // may change.
        EXPECT_TRUE(Has(run.err, std::string("quillmere: ") + c.flag + " " + c.path + ": ") && Has(run.err, c.why))
            << c.flag << ": " << run.err;
        EXPECT_FALSE(Has(run.out, "ran ")) << c.flag << ": no frame runs";
    }
}

TEST(HostRun, HelpAndRefusedArguments) {
    const HostRun help = RunHost({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag :
         {"--data-dir", "--resources", "--frames", "--seconds", "--fast", "--verbose", "--autoplay", "QM_DATA_DIR"})
        EXPECT_TRUE(Has(help.out, flag)) << flag;
    // The short flag must print the same text to the letter, not just some help.
    EXPECT_EQ(RunHost({"-h"}).out, help.out);

    using Args = std::vector<std::string>;
    // Each case breaks a value in its own way: "abc" is no number, "inf" is one that the C++
    // number parsers accept but that is no usable length, 99999999999 does not fit a 32-bit
    // integer, and --nope is no known flag. Refused arguments exit with 2, leaving 1 for runs that
    // started and failed.
    for (const Args& args :
         {Args{"--frames", "abc"}, Args{"--seconds", "inf"}, Args{"--frames", "99999999999"}, Args{"--nope"}}) {
        const HostRun run = RunHost(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_TRUE(Has(run.err, args[0])) << run.err;
        // An empty standard output shows that the refusal goes to the error stream alone and that
        // no closing lines are printed for a run that did not take place.
        EXPECT_EQ(run.out, "") << args[0];
    }
}

// A first start without internet: the player is told once, then the game starts on its shipped content.
TEST(HostRun, AFirstStartOfflineSaysSoOnceAndPlaysTheTownOnTheShippedContent) {
    // --verbose is needed here because the checks read the log's lines from the error stream
    // instead of from output.log.
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "1200", "--autoplay", "--town-only",
                                 "--offline", "--verbose"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string told = "StartUpScene: the no-internet message is shown";
    const auto first = run.err.find(told);
    EXPECT_NE(first, std::string::npos) << run.err;
    // The second search starts one past the first hit, so npos means the message was shown once.
    // The avatar line below then shows that the start-up went on after it.
    EXPECT_EQ(run.err.find(told, first + 1), std::string::npos) << "told more than once:\n" << run.err;
    EXPECT_TRUE(Has(run.err, "Autoplay: avatar chosen")) << "the town was not reached:\n" << run.err;
    EXPECT_FALSE(Has(run.out, "nothing was loaded")) << run.out;
    EXPECT_TRUE(Has(run.out, "quillmere: save: written to ")) << run.out;
}

// Six first starts side by side, each in its own folder, on one seed: each downloads its start-up content whole and
// plays the same things (the sector's menu opens when its tap can reach it), whatever the others do.
TEST(HostRun, OneSeedPlaysTheSameThingsInEveryRunBesideOthers) {
    constexpr int kRuns = 6;
    // Both vectors get their full size before a thread starts, so they do not reallocate while the
    // threads hold references into them. Each thread writes to its own element of `runs`, which is
    // why no lock is needed.
    std::vector<qmtest::TempDir> dirs(kRuns);
    std::vector<HostRun> runs(kRuns);
    std::vector<std::thread> threads;
    for (int k = 0; k < kRuns; ++k)
        threads.emplace_back([&, k] {
            // `k` is captured by value because the loop goes on changing it while the threads run;
            // the vectors are captured by reference, which holds because the threads are joined
            // before the test ends.
            runs[k] = RunHost({"--data-dir", dirs[k].path(), "--fast", "--seconds", "60", "--autoplay",
                               "--play-location", "Greenhouse", "--seed", "7"});
        });
    // Joining comes before reading any result or log: until then a host may still be writing.
    for (auto& t : threads) t.join();
    // Reduces a run's log to the things the autoplay did, one per line, so that two runs can be
    // compared as plain text.
    const auto played = [&](int k) {
        // The autoplay's lines without their times (a load may take a frame more in one run than in another).
        const std::string log = engine::files::ReadAll(dirs[k] / "output.log").value_or("");
        std::string out;
        // The first group is lazy, so an optional " (mix ...)" at the end of the line falls into
        // the second group and is dropped: "Autoplay: abc (mix 1)" gives "abc". Lines starting
        // with "done at frame" are left out below, since that frame may differ between runs that
        // played alike.
        static const std::regex line(R"(Autoplay: ([^\n]*?)( \(mix [^)]*\))?\n)");
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
            if ((*it)[1].str().rfind("done at frame", 0) != 0) out += (*it)[1].str() + "\n";
        return out;
    };
    const std::string first = played(0);
    // The win must be there before the logs are compared; otherwise six runs that did nothing
    // would give six equal texts and pass.
    EXPECT_TRUE(Has(first, "won Locations.Greenhouse, score ")) << first;
    for (int k = 0; k < kRuns; ++k) {
        EXPECT_EQ(runs[k].exitCode, 0) << k << ": " << runs[k].out << runs[k].err;
        EXPECT_FALSE(Has(runs[k].err, "Size mismatch")) << k << ": " << runs[k].err;
        EXPECT_EQ(played(k), first) << "run " << k;
    }
}

// A goal the autoplay cannot reach fails the run (1) with its reason as the last line; a flag that cannot take
// effect refuses it (2); a write that fails at its end fails it (1).
TEST(HostRun, GoalsThatCannotBeReachedAndFlagsThatCannotTakeEffectFailTheRun) {
    // The town is reached once in `base`, and each case starts from a copy of it. This saves the
    // cases the first start and lets them begin with the avatar step behind them.
    qmtest::TempDir base;
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string last;
    };
    // `last` is matched as the start of the last error line. /dev/full can be opened but refuses
    // writes with "No space left on device": the screenshot is written at the end, so that run
    // fails with 1, while --audio-out is refused with 2. --at-frame 500 lies beyond the 60 frames
    // asked for, so it could not take effect.
    const std::vector<Case> cases{
        {{"--seconds", "30", "--autoplay", "--play-location", "Nowhere"},
         1,
         "quillmere: failed: Autoplay: no sector of the town map shows Locations.Nowhere"},
        {{"--seconds", "20", "--autoplay", "--use-item", "Items.Nope"},
         1,
         "quillmere: failed: Autoplay: no item Items.Nope to use"},
        // The town start holds no monster.
        {{"--seconds", "30", "--autoplay", "--fight-monster"},
         1,
         "quillmere: failed: Autoplay: no living monster on the map to fight"},
        {{"--frames", "60", "--screenshot", "/dev/full"},
         1,
         "quillmere: --screenshot /dev/full: not written: No space left on device"},
        {{"--frames", "60", "--audio-out", "/dev/full"}, 2, "quillmere: --audio-out: /dev/full: "},
        {{"--frames", "60", "--town-only"}, 2, "quillmere: --town-only: takes effect with --autoplay only"},
        {{"--frames", "60", "--shot-after", "Autoplay: mode "},
         2,
         "quillmere: --shot-after: takes effect with --screenshot only"},
        {{"--frames", "60", "--at-frame", "500", "--screenshot", "shot.png"},
         2,
         "quillmere: --at-frame 500: past the run's last frame 60"},
    };
    // Each case works on its own copy, so a save written by one run does not become the starting
    // point of the next.
    for (const Case& c : cases) {
        qmtest::TempDir data;
        std::filesystem::copy(
            base.path(), data.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> args{"--data-dir", data.path(), "--fast"};
        // The bare name "shot.png" is a placeholder replaced by a path in the case's folder, which
        // does not exist yet when the table is built. Without this a screenshot could land in the
        // working directory.
        for (const auto& a : c.args) args.push_back(a == "shot.png" ? data / "shot.png" : a);
        const HostRun run = RunHost(args);
        std::string what;
        for (const auto& a : c.args) what += a + " ";
        EXPECT_EQ(run.exitCode, c.exitCode) << what << run.err;
        // Trailing newlines are stripped first; otherwise the text after the last newline would be
        // empty and not the last message.
        std::string err = run.err;
        while (!err.empty() && err.back() == '\n') err.pop_back();
        const std::string last = err.substr(err.rfind('\n') == std::string::npos ? 0 : err.rfind('\n') + 1);
        // rfind with position 0 tests for a prefix: it can match only at the start and returns 0
        // when it does. What follows the prefix, such as the system's reason after "/dev/full: ",
        // is left open.
        EXPECT_EQ(last.rfind(c.last, 0), 0u) << what << ": the last line is \"" << last << "\"";
    }
}

}  // namespace

namespace {

// The drop is planted between two runs by editing the save, so the coins can come only from the
// second run showing and collecting it. The avatar script is needed because a new player's
// start-up sequence would otherwise hold the drops back.
TEST(HostRun, APendingDropLandsInTheTownAndTheNextSaveHoldsItsCoins) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun first = RunHost({"--data-dir", data.path(), "--frames", kFrames});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // This call both reads the save and writes it back with the 40 coins waiting. `before.coins`
    // does not include them, which is why the later check adds 40.
    const SaveFacts before = ReadSave(save, 40);
    ASSERT_GE(before.coins, 0);
    // Exactly one pending drop means the new game had none of its own, so a gain of 40 can be put
    // down to the planted one.
    ASSERT_EQ(before.pending, 1u);

    // A new player's start-up sequence ends with the avatar choice; the drops show after it.
    const HostRun town = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                  qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const SaveFacts after = ReadSave(save);
    EXPECT_EQ(after.coins, before.coins + 40) << town.out;
    // The coins alone would not show that the drop also left the saved list; both have to change
    // together.
    EXPECT_EQ(after.pending, 0u) << town.out;
}

// Compares the saved storyline with the shipped quest list loaded here from the same asset, so the
// test need not change when quests are added.
TEST(HostRun, AutoplayOnAFreshFolderSavesTheStorylineWithTheShippedQuestsAndTheFirstInProgress) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    QuestsStorage shipped(nullptr);
    ASSERT_TRUE(shipped.Load(QuestsStorage::AssetPath));
    // More than one quest is required because index 1 is read below; index 0 is the "Root" entry.
    ASSERT_GT(shipped.Count(), 1);
    {
        // The inner block ends the life of `state` and `storyline` before the shared lists and
        // caches are disposed of below, so no game object outlives what it was registered with.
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
    // This test loads the save itself instead of going through WithSave, so it has to clear the
    // process-wide state by hand. Anything left here would be seen by the next test that loads a
    // save in this process.
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
    SimpleModelLinkCache::Dispose();
}

}  // namespace

namespace {

// The energy, its cap and the refill facts of a save, read over the shipped world; `prepare` may change the
// profile before the save is written back.
struct RunEnergyFacts {
    // The defaults mark a save that could not be read: -1 cannot pass for a real energy or cap,
    // and a period of 0 fails the check that it is positive.
    int energy = -1, max = -1;
    float period = 0;
    bool timerLinked = false;
};
// Loads the save through WithSave, optionally edits the profile and writes it back, then reads the
// facts. WithSave's result is not returned: on a failure the energy and the cap stay at -1, and
// the callers' checks on the numbers fail.
RunEnergyFacts ReadRunEnergy(const std::string& path,
                             const std::function<void(PlayerInfoModel&, float period)>& prepare = {}) {
    RunEnergyFacts facts;
    WithSave(path, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
        if (!info || !info->Settings()) return false;
        facts.period = info->Settings()->EnergyRecoveryTime();
        // An empty std::function tests as false, so without `prepare` the save is only read and
        // the file stays untouched.
        if (prepare) {
            prepare(*info, facts.period);
            if (!state.SaveToFile(path)) return false;
        }
        // Read after `prepare`, so the facts describe the profile as edited and as written to the
        // file.
        facts.energy = info->Energy();
        facts.max = info->GetCurrentMaxEnergy();
        facts.timerLinked = info->GetLinkedTimer("Energy") != nullptr;
        return true;
    });
    return facts;
}

// Time spent closed is simulated by moving the saved countdown start into the past, so the test
// does not have to wait for real recovery periods.
TEST(HostRun, EnergyRegainedWhileClosedIsAddedAndTheRefillTimerIsSavedWithTheProfile) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun first = RunHost({"--data-dir", data.path(), "--frames", kFrames});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // Five below the cap, the last countdown started three periods ago, no timer running.
    const RunEnergyFacts before = ReadRunEnergy(save, [](PlayerInfoModel& info, float period) {
        // Five below the cap leaves room on both sides: three regained units fit without being cut
        // off, and two are still missing afterwards, so a countdown must still be running.
        info.SetEnergy(info.GetCurrentMaxEnergy() - 5);
        // The period is in seconds and the clock in milliseconds, hence the factor of 1000: with a
        // period of 120 the start would lie 360,000 ms back.
        info.PreviousEnergyTimerStartTime = Timer::RealCurSystemTime() - static_cast<std::int64_t>(3 * period * 1000);
        info.EnergyTimerPermanentlyDisabled = false;
    });
    ASSERT_GT(before.period, 0);
    ASSERT_EQ(before.energy, before.max - 5);
    // No timer may be linked yet; otherwise the linked timer found after the run could be this old
    // one and not the one the run started.
    ASSERT_FALSE(before.timerLinked);

    const HostRun town = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--frames", kFrames});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const RunEnergyFacts after = ReadRunEnergy(save);
    // Three full periods have passed since the saved start, so three units are due; the part of a
    // fourth period that the run itself takes gives nothing yet.
    EXPECT_EQ(after.energy, before.energy + 3) << town.out;
    EXPECT_TRUE(after.timerLinked) << "still below the cap: the next countdown runs and is saved";
}

// The whole loop a player makes on a fresh data folder: the start-up, the town (a new player picks an avatar
// first), the demo location played to its win (its first play forces the cup's second variant), the complete
// window closed, back in the town, its rewards landed and saved; the next run counts a second play.
TEST(HostRun, AutoplayPlaysTheDemoLocationToItsWinAndBackIntoTheTown) {
    // `shipped` only supplies the baseline and `data` holds the real play. Both begin as fresh
    // folders, so the baseline's numbers also hold for the start of the play.
    qmtest::TempDir shipped, data;
    const std::string save = data / "Saves/game.sav";
    // What a new player starts with: the shipped start save, seen through a run that stays in the town.
    const HostRun town =
        RunHost({"--data-dir", shipped.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    const SaveFacts before = ReadSave(shipped / "Saves/game.sav");
    // A coin count of -1 would mean the save could not be read, and the later "more than before"
    // checks would then pass too easily.
    ASSERT_GE(before.coins, 0);
    ASSERT_EQ(before.completions, 0);

    const std::vector<std::string> play = {"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay"};
    const HostRun first = RunHost(play);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::vector<std::size_t> at;
    for (const char* line :
         {"Finished loading level: Scenes/Map", "Location Locations.Greenhouse", "Location Play Count = 1",
          "Autoplay: found ", "Autoplay: won Locations.Greenhouse, score ", "Loading level: Scenes/Map"}) {
        // Each search starts where the previous line was found, so the lines must appear in this
        // order. The final "Loading level" with a capital L is not matched by "Finished loading
        // level", so it stands for the return to the town after the win.
        at.push_back(log.find(line, at.empty() ? 0 : at.back()));
        ASSERT_NE(at.back(), std::string::npos) << line << "\n" << log;
    }
    EXPECT_TRUE(Has(log, "Autoplay: found Cup2")) << "the first play forces the cup's second variant\n" << log;
    const std::string won = "Autoplay: won Locations.Greenhouse, score ";
    // std::stoi stops at the first character that is not a digit, so the rest of the log after the
    // score does no harm.
    const int score = std::stoi(log.substr(log.find(won) + won.size()));
    EXPECT_GT(score, 0);

    const SaveFacts after = ReadSave(save);
    // The score printed in the log and the points in the save are two separate records of one
    // play; their agreement shows that the result reached the save.
    EXPECT_EQ(after.points, before.points + score) << "the location keeps the play's score";
    EXPECT_EQ(after.completions, 1);
    EXPECT_GT(after.coins, before.coins) << "the win's coins landed";
    EXPECT_GT(after.experience, before.experience) << "the win's experience landed";
    EXPECT_EQ(after.pending, 0u) << "no reward left waiting";

    // The same arguments over the same folder: the play count can reach 2 only if the first run's
    // count was saved and loaded.
    const HostRun second = RunHost(play);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(Has(engine::files::ReadAll(data / "output.log").value_or(""), "Location Play Count = 2"));
}

// Follows one tool from the log into the save: the autoplay names the item and how many were held
// at the press, and the save must then hold one fewer.
TEST(HostRun, AutoplayPressesOneToolWithItemsAndTheNextRunHoldsOneFewer) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun fresh = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out << fresh.err;

    const HostRun play = RunHost(
        {"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--play-location", "Greenhouse"});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const std::string mark = "Autoplay: pressed ";
    const auto at = log.find(mark);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(mark, at + 1), std::string::npos) << "once a play";
    // "Autoplay: pressed <item>, <n> held"
    const auto comma = log.find(", ", at);
    // Takes the text between the mark and the comma: from "Autoplay: pressed Items.Abc, 3 held"
    // the item is "Items.Abc" and `held` is 3, so the save has to hold 2. Reading the item from
    // the log leaves the choice of tool to the autoplay.
    const std::string item = log.substr(at + mark.size(), comma - at - mark.size());
    const int held = std::stoi(log.substr(comma + 2));
    ASSERT_GE(held, 1);
    EXPECT_LT(at, log.find("Autoplay: won Locations.Greenhouse")) << log;
    EXPECT_EQ(HeldInSave(save, item), held - 1) << item;
}

}  // namespace

namespace {

// A new player whose save gives the demo location one play mode wins it with the autoplay in every mode:
// the mode is named first, then the win follows.
TEST(HostRun, AutoplayWinsTheDemoLocationInEachPlayMode) {
    using A = HOConstructor::Anomaly;
    // The avatar is picked once in `seed`, and each mode then starts from a copy of that folder,
    // already past the new player's first steps.
    qmtest::TempDir seed;
    const HostRun fresh = RunHost({"--data-dir", seed.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out << fresh.err;
    struct Case {
        const char* modifier;  // the scene modifier the play runs in
        std::function<std::shared_ptr<HOConstructor::Game>()> make;
    };
    // Returns a maker and not a finished game, so each case builds its game when it runs. `a` is
    // captured by value because the parameter is gone by the time the maker is called.
    const auto classicWith = [](A a) {
        return [a] {
            auto game = HOConstructor::CreateClassicGame();
            game->AddAnomaly(a);
            return game;
        };
    };
    const Case cases[] = {{"HOMirrorGame", classicWith(A::Mirror)},
                          {"HONightGame", classicWith(A::Night)},
                          {"HOWanderingFogGame", classicWith(A::WanderingFog)},
                          {"HODiffGame", [] { return HOConstructor::CreateDiffGame(); }},
                          {"HOMorphGame", [] { return HOConstructor::CreateMorphGame(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifier);
        // A new folder for each mode keeps the plays independent: the win and the saved mode of
        // one case do not carry over into the next.
        qmtest::TempDir data;
        fs::copy(seed.path(), data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string save = data / "Saves/game.sav";
        // Plants the mode in the location's saved record. The game is validated before its
        // modifiers are read, so the record gets the modifiers as they stand after validation. A
        // missing location or record, or a failed write, makes the lambda return false and stops
        // the test before a run that would play another mode.
        ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
            auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
            auto record = location ? location->HOData() : nullptr;
            if (!record) return false;
            auto game = c.make();
            game->Validate();
            record->CurrentMode = game->SceneAndGUIModifiers();
            record->ModeLifeTime = 5;
            return state.SaveToFile(save);
        }));
        const HostRun run = RunHost(
            {"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--play-location", "Greenhouse"});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
        // The offset of the mode line is also where the search for the win starts below, which is
        // how "the mode first, then the win" is checked.
        const auto mode = log.find("Autoplay: mode SceneModifiers:");
        ASSERT_NE(mode, std::string::npos) << log;
        const std::string line = log.substr(mode, log.find('\n', mode) - mode);
        // The space after the name makes the whole word match, so a modifier whose name merely
        // begins with the same letters is not accepted.
        EXPECT_TRUE(Has(line, std::string(c.modifier) + " ")) << line;
        EXPECT_NE(log.find("Autoplay: won Locations.Greenhouse, score ", mode), std::string::npos) << log;
    }
}

// The town's walkers are made anew at every start from the settings' looks (2, 1, 2, 1), and none of them
// reaches the save: they are scene objects only, not game state.
TEST(HostRun, TheTownMakesItsSixTownsfolkAndTheSaveKeepsNone) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::vector<std::string> made;
    const std::string mark = "Townsfolk walker made: ";
    // Collects the look named on each "walker made" line; going on from at + 1 finds the next
    // line, and the loop ends when no mark is left.
    for (auto at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const auto from = at + mark.size();
        made.push_back(log.substr(from, log.find('\n', from) - from));
    }
    // The walkers may be made in any order, so the list is sorted before it is compared. The
    // expected list is sorted as well and holds duplicates, so it checks the number of each look
    // and the total of six.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"Man01", "Man01", "Man02", "Woman01", "Woman01", "Woman02"})) << log;
    EXPECT_FALSE(Has(log, "has no point to spawn on")) << log;
    // Beside them the one skeleton townsperson, dressed in its node's skins.
    EXPECT_TRUE(Has(log, "Skeleton walker dressed: Lamplighter in robe, hat")) << log;

    const std::string save = data / "Saves/game.sav";
    const std::string bytes = engine::files::ReadAll(save).value_or("");
    // An empty text would pass each of the "not in the save" checks below, so an unreadable save
    // has to stop the test here.
    ASSERT_FALSE(bytes.empty()) << run.out;
    for (const char* look : {"Man01", "Man02", "Woman01", "Woman02", "NPCs/Citizen"})
        EXPECT_FALSE(Has(bytes, look)) << look;
    // The byte search above covers the looks by name; this check covers the saved NPC list by
    // group. A save without that list passes, and so does an empty one, since none_of is true for
    // an empty range.
    EXPECT_TRUE(WithSave(save, [](QuillmereCGS& state) {
        const auto npcs = state.GenericDataStorage()->GetData<NPCData>("NPCData");
        if (!npcs) return true;
        return std::none_of(npcs->NPCList.begin(), npcs->NPCList.end(), [](const auto& s) {
            // The dot after the group path keeps the match to the group's own members: a group
            // whose name only begins with the same text would count as a stranger. Null entries
            // are passed over.
            return s && s->NPCPath.rfind(NPCModel::EnemiesGroupPath + ".", 0) != 0;
        });
    })) << "the save holds only monsters, if anything, of the town's walkers";
}

}  // namespace
