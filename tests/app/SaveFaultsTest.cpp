// A data folder of some standing (14 completions, 1,980 coins, levels 1-3 passed, quests finished, the same in
// the save and both backups) is damaged in one way per case (the save, the shipped static world or quest data)
// and the host runs on it. Each case ends as it should (exit code and last line, the damaged file named), the
// progress stays in a copy that the next start loads, no quest's saved progress is lost, and after the next
// normal run "game.sav" holds it all again, no quest paid twice. Cases of the game server's state belong here
// too (a damaged "LocalServices/state.json" in the data folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "fuzz/GameFuzzTargets.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/serial/Serial.h"
#include "quests/StorylineData.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace hosttest;

constexpr int kCompletions = 14;

std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const auto nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

std::string ReadFile(const std::string& path) { return engine::files::ReadAll(path).value_or(""); }
void WriteFile(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(engine::files::WriteAtomic(path, bytes)) << path;
}

// The save read as a value tree, changed by `edit`, and written back as BSON with the digest of what it now
// holds: a change of values, not of names.
std::string EditTree(const std::string& bytes, const std::function<void(nlohmann::ordered_json&)>& edit) {
    nlohmann::ordered_json tree = engine::serial::BsonToValue(bytes);
    tree.erase(CurrentGameState::SavedShapeName);
    edit(tree);
    engine::Bytes out = engine::serial::ValueToBson(tree);
    CurrentGameState::AddSavedShape(out);
    return out.ToString();
}

// Every quest record a save holds, in play or kept aside, by name; empty when the save does not load.
std::map<std::string, QuestModel::QuestState> SavedStoryline(const std::string& save) {
    std::map<std::string, QuestModel::QuestState> states;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto storyline = state.GenericDataStorage()->GetData<StorylineData>(StorylineData::DataTypeName);
        if (!storyline) return false;
        for (const auto* list : {&storyline->StorylineProgress, &storyline->KeptProgress})
            for (const auto& r : *list)
                if (r) states[r->Name] = r->State;
        return true;
    });
    return states;
}

bool Finished(QuestModel::QuestState s) {
    return s == QuestModel::QuestState::Completed || s == QuestModel::QuestState::Dismissed;
}

// Every quest of `before` is still in `after`, and each finished one still finished.
void ExpectStorylineKept(const std::map<std::string, QuestModel::QuestState>& before,
                         const std::map<std::string, QuestModel::QuestState>& after, const std::string& where) {
    for (const auto& [name, state] : before) {
        const auto at = after.find(name);
        if (at == after.end()) {
            ADD_FAILURE() << where << ": the quest " << name << " lost its saved progress";
            continue;
        }
        if (Finished(state)) {
            EXPECT_TRUE(Finished(at->second)) << where << ": the finished quest " << name << " is open again";
        }
    }
}

// Sets the time left of every saved timer (any object with "remainingTime") to `left`; how many it set.
int SetEveryTimeLeft(nlohmann::ordered_json& tree, std::int64_t left) {
    int set = 0;
    if (tree.is_object() && tree.contains("remainingTime")) {
        tree["remainingTime"] = left;
        ++set;
    }
    if (tree.is_structured())
        for (auto& child : tree) set += SetEveryTimeLeft(child, left);
    return set;
}

nlohmann::ordered_json& Profile(nlohmann::ordered_json& tree) {
    return tree["dynamicDataRoot"]["nestedData"]["Player"]["nestedData"]["PlayerInfo"];
}

struct Folder {
    std::string data, resources;  // resources empty: the shipped ones
    std::string save() const { return data + "/Saves/game.sav"; }
};

struct Case {
    const char* name;
    std::function<void(Folder&)> damage;
    int exitCode;
    // Where the last line is and what it holds (the data folder replaces "<data>").
    bool lastOnError;
    std::string lastLine;
    bool play = false;                              // the whole autoplay (a win), not only the town
    bool corruptCopy = false;                       // an unreadable "game.sav" is kept aside
    std::function<void(Folder&)> repair = nullptr;  // before the next normal run
    std::string logged = "";                        // a line the run logs ("<res>": the resources folder)
    bool backupKept = false;                        // "game.sav.bak" is left as it was
};

class SaveFaults : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        fixture_ = new qmtest::TempDir;
        std::string why;
        ready_ = MakeProgressFixture(fixture_->path(), 5, why);
        if (!ready_) std::fprintf(stderr, "SaveFaults: no fixture: %s\n", why.c_str());
    }
    static void TearDownTestSuite() {
        delete fixture_;
        fixture_ = nullptr;
    }
    static inline qmtest::TempDir* fixture_ = nullptr;
    static inline bool ready_ = false;
};

TEST_P(SaveFaults, EndsAsItShouldAndTheProgressIsNeverLost) {
    ASSERT_TRUE(ready_);
    const Case& c = GetParam();
    qmtest::TempDir dataDir, resourcesDir;
    fs::copy(fixture_->path(), dataDir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_EQ(ReadSave(dataDir / "Saves/game.sav").completions, kCompletions);
    const auto storyline = SavedStoryline(dataDir / "Saves/game.sav");
    ASSERT_GE(storyline.size(), 10u);
    ASSERT_TRUE(Finished(storyline.at(kSeedQuest)));
    Folder folder{dataDir.path(), ""};
    const auto useResources = [&] {
        fs::copy(engine::Paths::ResourcesPath(), resourcesDir.path(), fs::copy_options::recursive);
        folder.resources = resourcesDir.path();
    };
    if (std::string(c.name).rfind("World", 0) == 0 || std::string(c.name).rfind("Shipped", 0) == 0) useResources();
    c.damage(folder);

    std::vector<std::string> args{"--data-dir", folder.data, "--fast", "--autoplay"};
    if (c.play) {
        args.insert(args.end(), {"--seconds", "40"});
    } else {
        args.insert(args.end(), {"--frames", "900", "--town-only"});
    }
    if (!folder.resources.empty()) args.insert(args.end(), {"--resources", folder.resources});
    const HostRun run = RunHost(args);
    const std::string all = run.out + run.err;
    EXPECT_EQ(run.exitCode, c.exitCode) << all;
    std::string expected = c.lastLine;
    if (const auto at = expected.find("<data>"); at != std::string::npos) expected.replace(at, 6, folder.data);
    const std::string last = LastLine(c.lastOnError ? run.err : run.out);
    EXPECT_NE(last.find(expected), std::string::npos) << "last line: " << last << "\n" << all;
    if (c.exitCode == 0) {
        EXPECT_EQ(run.err.find("quillmere: failed"), std::string::npos) << all;
    }
    if (!c.logged.empty()) {
        std::string line = c.logged;
        if (const auto at = line.find("<res>"); at != std::string::npos) line.replace(at, 5, folder.resources);
        EXPECT_NE(all.find(line), std::string::npos) << "not logged: " << line << "\n" << all;
    }
    if (c.backupKept) {
        EXPECT_EQ(ReadFile(folder.data + "/Saves/game.sav.bak"), ReadFile(fixture_->path() + "/Saves/game.sav.bak"))
            << "a save with values past their range is no backup";
    }
    // What "game.sav" holds now, when it loads, has lost no quest.
    if (const auto now = SavedStoryline(folder.save()); !now.empty())
        ExpectStorylineKept(storyline, now, "after the run");

    // The progress is in a copy the next start loads.
    int best = -1;
    std::string copies;
    for (const auto& [path, completions] : CopiesAndCompletions(folder.data)) {
        copies += path + ": " + std::to_string(completions) + "\n";
        if (path.find(".corrupt-") == std::string::npos) best = std::max(best, completions);
    }
    EXPECT_GE(best, kCompletions) << copies;
    bool corrupt = false;
    for (const auto& e : fs::directory_iterator(folder.data + "/Saves"))
        if (e.path().filename().string().rfind("game.sav.corrupt-", 0) == 0) {
            corrupt = true;
            EXPECT_LE(e.file_size(), static_cast<std::uintmax_t>(64) << 20) << e.path();
        }
    EXPECT_EQ(corrupt, c.corruptCopy) << copies;
    for (const auto& e : fs::directory_iterator(folder.data))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // The next normal run, on the shipped resources, puts it back into "game.sav".
    if (c.repair) c.repair(folder);
    const std::string logBefore = ReadFile(folder.data + "/output.log");
    const HostRun next = RunHost({"--data-dir", folder.data, "--fast", "--frames", "900", "--autoplay", "--town-only"});
    EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
    const SaveFacts after = ReadSave(folder.save());
    EXPECT_GE(after.completions, kCompletions) << next.out << next.err;
    EXPECT_GE(after.coins, 1980 - 200) << "no new player: " << next.out;
    EXPECT_GE(after.level, 3) << next.out;
    ExpectStorylineKept(storyline, SavedStoryline(folder.save()), "after the next normal run");
    EXPECT_EQ(LogSince(folder.data, logBefore).find("Quest completed:" + kSeedQuest), std::string::npos)
        << "a finished quest completed and paid again";
}

const std::string kSavedAtQuit = "quillmere: save: written to <data>/Saves/game.sav at quit";

// A whole-file replacement of "game.sav".
std::function<void(Folder&)> Replace(std::string bytes) {
    return [bytes](Folder& f) { WriteFile(f.save(), bytes); };
}
std::function<void(Folder&)> Edit(std::function<std::string(std::string)> edit) {
    return [edit](Folder& f) { WriteFile(f.save(), edit(ReadFile(f.save()))); };
}
std::function<void(Folder&)> EditWorld(std::function<void(nlohmann::ordered_json&)> edit) {
    return [edit](Folder& f) {
        const std::string path = f.resources + "/CGS/StaticWorldData.json";
        nlohmann::ordered_json world = nlohmann::ordered_json::parse(ReadFile(path));
        edit(world["nestedData"]["Settings"]["nestedData"]["GameSettingsModel"]);
        WriteFile(path, world.dump(2));
    };
}
Case Restored(const char* name, std::function<void(Folder&)> damage) {
    return Case{name, std::move(damage), 0, false, kSavedAtQuit, false, true};
}
// The save with the member (or group) `key` renamed by one letter.
Case Renamed(const char* name, const char* key, const char* after = "") {
    return Restored(name,
                    Edit([key, after](std::string s) { return qmtest::FlipMemberName(std::move(s), key, after); }));
}
const std::string kQuestData = "<res>/CGS/StaticQuestData.txt";
// The shipped quest data changed by `edit` (its text, in and out).
std::function<void(Folder&)> EditQuests(std::function<std::string(std::string)> edit) {
    return [edit](Folder& f) {
        const std::string path = f.resources + "/CGS/StaticQuestData.txt";
        WriteFile(path, edit(ReadFile(path)));
    };
}
std::function<std::string(std::string)> ReplaceOnce(std::string from, std::string to) {
    return [from, to](std::string s) {
        const std::size_t at = s.find(from);
        if (at == std::string::npos)
            ADD_FAILURE() << "no " << from;
        else
            s.replace(at, from.size(), to);
        return s;
    };
}
Case QuestsDamaged(const char* name, std::function<std::string(std::string)> edit, std::string logged) {
    Case c{name, EditQuests(std::move(edit)), 0, false, kSavedAtQuit};
    c.logged = std::move(logged);
    return c;
}
Case ValuePastRange(const char* name, std::function<void(nlohmann::ordered_json&)> edit, std::string logged) {
    Case c{name, Edit([edit](std::string s) { return EditTree(s, edit); }), 0, false, kSavedAtQuit};
    c.logged = std::move(logged);
    c.backupKept = true;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFaults,
    ::testing::Values(
        // 0: a model the start needs cannot be made from the save.
        Restored("ProfileTypeTagLost", Edit([](std::string s) {
                     const std::string tag = "PlayerInfoModel, Quillmere";
                     const std::size_t at = s.find(tag);
                     if (at == std::string::npos || at < 10 || s.compare(at - 10, 6, std::string("$type\0", 6)) != 0)
                         ADD_FAILURE() << "no profile tag";
                     else
                         s[at - 9] = '|';
                     return s;
                 })),
        // 1: well-formed documents that hold no game, and one bit off in a member the game needs.
        Restored("EmptyJsonObject", Replace("{}")),
        Restored("EmptyBsonDocument", Replace(std::string("\x05\0\0\0\0", 5))),
        Restored("AnotherDocument", Replace(R"({"a": 1})")),
        Restored("AnEmptyRoot", Replace(R"({"dynamicDataRoot": {}})")),
        Restored("AHundredThousandLevels", Replace(qmtest::DeepBsonDocument(100000))),
        Restored("FlippedRootName",
                 Edit([](std::string s) { return qmtest::FlipMemberName(std::move(s), "dynamicDataRoot"); })),
        Restored("FlippedCompletionsName",
                 Edit([](std::string s) { return qmtest::FlipMemberName(std::move(s), "CompletedHO"); })),
        Restored("FlippedTotalName",
                 Edit([](std::string s) { return qmtest::FlipMemberName(std::move(s), "Total", "CompletedHO"); })),
        Restored("FlippedStorageName",
                 Edit([](std::string s) { return qmtest::FlipMemberName(std::move(s), "storage"); })),
        // 2: one value of the profile's kept part that cannot be read.
        Restored("CoinsAsText", Edit([](std::string s) {
                     return EditTree(s, [](nlohmann::ordered_json& t) { Profile(t)["coins"] = "1980"; });
                 })),
        // 3: the shipped static world cannot be read: a broken install, nothing is saved.
        Case{"WorldValueOfTheWrongType", EditWorld([](nlohmann::ordered_json& g) { g["IdleTimeOut"] = "thirty"; }), 1,
             true, "StaticRoot.Settings"},
        Case{"WorldNumberOutOfRange",
             [](Folder& f) {
                 const std::string path = f.resources + "/CGS/StaticWorldData.json";
                 std::string text = ReadFile(path);
                 const std::size_t at = text.find("\"IdleTimeOut\": 30");
                 ASSERT_NE(at, std::string::npos);
                 text.replace(at, 17, "\"IdleTimeOut\": 1e400");
                 WriteFile(path, text);
             },
             1, true, "CGS/StaticWorldData"},
        // 4: every save fails.
        Case{"SaveIsAFolder",
             [](Folder& f) {
                 fs::remove(f.save());
                 fs::create_directories(f.save());
             },
             1, true, "none of the", false, false, [](Folder& f) { fs::remove_all(f.save()); }},
        // 5: the win's end window cannot be opened: the play still comes back to the town.
        Case{"ShippedEndWindowMissing", [](Folder& f) { fs::remove(f.resources + "/GUI/HO/HOCompleteWindow.json"); }, 0,
             false, kSavedAtQuit, true},
        // 6: a shipped bundle that is a link out of the resources: refused once, its location unavailable.
        Case{"ShippedBundleLinksOutside",
             [](Folder& f) {
                 const std::string bundle = f.resources + "/Bundles/greenhouse.bundle";
                 const std::string outside = f.data + "/outside.bundle";
                 fs::copy_file(bundle, outside);
                 fs::remove(bundle);
                 fs::create_symlink(outside, bundle);
             },
             0, false, kSavedAtQuit, true},
        // 7: a save far too large is refused unread; only its head is kept.
        Restored("TwoGigabytes", [](Folder& f) { fs::resize_file(f.save(), static_cast<std::uintmax_t>(2) << 30); }),
        // 8: temporaries of a killed preferences write go at the next start.
        Case{"PreferencesTemporaries",
             [](Folder& f) {
                 for (const char* leftover : {"/prefs.json.tmp4242_0", "/prefs.json.tmp4242_1", "/prefs.json.tmp17_3"})
                     WriteFile(f.data + leftover, "{\"half\":");
             },
             0, false, kSavedAtQuit},
        // 9: the shipped quest data damaged: what reads is played, the damaged record or member is skipped and
        // named, and the progress of quests it lacks stays as saved.
        QuestsDamaged("ShippedQuestValueOfTheWrongType",
                      ReplaceOnce("\"ExperienceReward\":15,", "\"ExperienceReward\":\"x\","),
                      "The quest ArriveAtHarbour in " + kQuestData + ": ExperienceReward cannot be read"),
        QuestsDamaged("ShippedQuestNumberPastRange", ReplaceOnce("\"CoinsReward\":50", "\"CoinsReward\":1e400"),
                      "The quest ArriveAtHarbour in " + kQuestData + ": CoinsReward cannot be read"),
        QuestsDamaged("ShippedQuestDeepArray",
                      ReplaceOnce("\"Parents\":[\"Root\"]",
                                  "\"Parents\":" + std::string(100000, '[') + std::string(100000, ']')),
                      "The quest ArriveAtHarbour in " + kQuestData + ": Parents[0] cannot be read"),
        QuestsDamaged("ShippedQuestHugeRewards",
                      ReplaceOnce("\"CoinsReward\":50", "\"CoinsReward\":2147483647,\"ExperienceReward\":2147483647"),
                      ""),
        // The saved records keep their own parents: the cycle changes nothing the player has.
        QuestsDamaged("ShippedQuestParentCycle",
                      ReplaceOnce("{\"name\":\"GreenhouseSeeds\",\"Parents\":[\"Root\"]",
                                  "{\"name\":\"GreenhouseSeeds\",\"Parents\":[\"GreenhouseBloom\"]"),
                      ""),
        QuestsDamaged(
            "ShippedQuestDataCutInHalf", [](std::string s) { return s.substr(0, s.size() / 2); },
            "of the saved storyline cannot be read from " + kQuestData + "; its progress is kept"),
        Case{"ShippedQuestDataMissing", [](Folder& f) { fs::remove(f.resources + "/CGS/StaticQuestData.txt"); }, 1,
             true, "The quest data \"CGS/StaticQuestData\" cannot be read"},
        // 10: saved values past their range are brought back into it and said; the level-ups end at the table.
        ValuePastRange(
            "ExperiencePastRange", [](nlohmann::ordered_json& t) { Profile(t)["experience"] = 2147483647; },
            "experience 2147483647 is past its range"),
        ValuePastRange(
            "PassedLevelPastRange",
            [](nlohmann::ordered_json& t) { Profile(t)["levelsArePassed"].push_back(2147483647); },
            "passed levels 2147483647 are past the level table"),
        ValuePastRange(
            "NegativeEnergy", [](nlohmann::ordered_json& t) { Profile(t)["energy"] = -5000; },
            "energy -5000 is past its range"),
        ValuePastRange(
            "TimerEndPastRange",
            [](nlohmann::ordered_json& t) {
                if (SetEveryTimeLeft(t, INT64_MAX) == 0) ADD_FAILURE() << "no saved timer";
            },
            "holds a value past its range: the time left 9223372036854775807 ms of the timer "),
        // 11: a group or member the game writes renamed by one letter: damage, and a backup takes its place.
        Renamed("RenamedPlayerGroup", "Player"), Renamed("RenamedProfile", "PlayerInfo"),
        Renamed("RenamedGenericStorage", "GenericDataStorage"), Renamed("RenamedAttachments", "dynamicAttachments"),
        Renamed("RenamedExperience", "experience"), Renamed("RenamedStoryline", "StorylineProgress"),
        Renamed("RenamedInventory", "InventoryItems")),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The save fuzz target's seeds (the shipped start save, a save after a win) and one-byte changes of each
// go through the real load; one that loads keeps its progress through its own save (the target aborts
// otherwise), and the seeds themselves load as games.
TEST(SaveFuzzSeeds, SeedsAndTheirOneByteChangesLoadWholeOrAreRefused) {
    const std::string seeds = qmtest::FixturePath("fuzz/fuzz_save");
    int games = 0;
    for (const auto& e : fs::directory_iterator(seeds)) {
        const std::string bytes = engine::files::ReadAll(e.path().string()).value_or("");
        ASSERT_FALSE(bytes.empty()) << e.path();
        qmtest::TempDir scratch;
        ASSERT_TRUE(engine::files::WriteAtomic(scratch / "seed.sav", bytes));
        if (game_fuzz::LoadSaveFile(scratch / "seed.sav", scratch / "again.sav").ok) ++games;
        std::mt19937 rng(9);
        for (int n = 0; n < 128; ++n) {
            std::string mutated = bytes;
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, mutated.size() - 1)(rng);
            mutated[at] = static_cast<char>(mutated[at] ^ (1 << (n % 8)));
            game_fuzz::RunSave(reinterpret_cast<const std::uint8_t*>(mutated.data()), mutated.size());
        }
    }
    EXPECT_GE(games, 2) << "the start save and the save after a win load as games";
}

}  // namespace
