// A developer build's host simulates the shipped storyline on a copy of the save in memory: one block per
// quest, the save left as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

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
    const int shipped = Count(*quests, "\r\n");
    ASSERT_GT(shipped, 1);
    EXPECT_EQ(Count(run.out, "\n== Quest "), shipped) << run.out;
    EXPECT_TRUE(Has(run.out, "Simulating " + std::to_string(shipped) + " quests from the save")) << run.out;
    // The demo's first scene quest is met by a simulated play of its location.
    EXPECT_TRUE(Has(run.out, "== Quest " + kSeedQuest + ": met")) << run.out;
    EXPECT_TRUE(Has(run.out, "Complete HO Locations.Greenhouse, got item Items.Keys.SeedPacket")) << run.out;
    EXPECT_EQ(engine::files::ReadAll(save), before) << "the data folder's save is never written";
}

}  // namespace
