// A developer build's host simulates the shipped storyline on a copy of the save in memory: one block per
// quest, the save left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would never move on.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A short play first creates the save, whose bytes are then compared before and after the
// simulation.
TEST(HostQuestSimulation, EveryShippedQuestGetsABlockAndTheSaveStaysAsItWas) {
    qmtest::TempDir data;
    const HostRun play = RunHost({"--data-dir", data.path(), "--fast", "--frames", "120"});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const std::string save = data / "Saves/game.sav";
    const auto before = engine::files::ReadAll(save);
    ASSERT_TRUE(before) << "the short play left a save";

    const HostRun run = RunHost({"--data-dir", data.path(), "--simulate-quests"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto quests = engine::files::ReadAll(engine::Paths::ResourcesPath() + "/CGS/StaticQuestData.txt");
    ASSERT_TRUE(quests);
    // Each CRLF in the data stands for one quest. Data with bare line feeds would give 0 and stop
    // at the next check.
    const int shipped = Count(*quests, "\r\n");
    ASSERT_GT(shipped, 1);
    // The leading line break counts only headings that start a line, not the same words inside a
    // block.
    EXPECT_EQ(Count(run.out, "\n== Quest "), shipped) << run.out;
    EXPECT_TRUE(Has(run.out, "Simulating " + std::to_string(shipped) + " quests from the save")) << run.out;
    // The demo's first scene quest is met by a simulated play of its location.
    EXPECT_TRUE(Has(run.out, "== Quest " + kSeedQuest + ": met")) << run.out;
    EXPECT_TRUE(Has(run.out, "Complete HO Locations.Greenhouse, got item Items.Keys.SeedPacket")) << run.out;
    // The earlier read is known to hold a value, so a deleted save fails here just as a changed
    // one does.
    EXPECT_EQ(engine::files::ReadAll(save), before) << "the data folder's save is never written";
}

// A record that cannot be read gets its block saying so, and the quests after it are simulated all the same.
TEST(HostQuestSimulation, AnUnreadableQuestIsLoggedInItsBlockAndTheRunGoesOn) {
    // The resources are copied because the test alters the quest data. The data folder starts
    // empty, so this simulation runs without an earlier play.
    qmtest::TempDir data, copy;
    std::filesystem::copy(engine::Paths::ResourcesPath(), copy.path(), std::filesystem::copy_options::recursive);
    const std::string file = copy / "CGS/StaticQuestData.txt";
    const auto quests = engine::files::ReadAll(file);
    ASSERT_TRUE(quests);
    // Skips the two characters of the first CRLF: with the break at 40, the new record goes in at
    // 42, between two whole lines.
    const auto first = quests->find("\r\n") + 2;
    // The inserted JSON ends right after a colon, so it cannot be parsed, and its own CRLF keeps
    // the next record intact.
    ASSERT_TRUE(
        engine::files::WriteAtomic(file, quests->substr(0, first) + "Broken@{\"name\":\r\n" + quests->substr(first)));

    const HostRun run = RunHost({"--data-dir", data.path(), "--resources", copy.path(), "--simulate-quests"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto broken = run.out.find("== Quest Broken: NOT met");
    ASSERT_NE(broken, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("The quest's definition cannot be read; skipped", broken), std::string::npos) << run.out;
    // The text in memory was read before the insertion, hence one more block than it has line
    // ends.
    EXPECT_EQ(Count(run.out, "\n== Quest "), Count(*quests, "\r\n") + 1) << "every other quest still has its block";
}

// Only the quest data is taken out of the copied resources, so the exit code of 1 comes from that
// file and not from an empty resource folder.
TEST(HostQuestSimulation, WithoutQuestDataTheRunFails) {
    qmtest::TempDir data, copy;
    std::filesystem::copy(engine::Paths::ResourcesPath(), copy.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "CGS/StaticQuestData.txt");
    const HostRun run = RunHost({"--data-dir", data.path(), "--resources", copy.path(), "--simulate-quests"});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, "the quest data CGS/StaticQuestData cannot be read")) << run.err;
}

}  // namespace
