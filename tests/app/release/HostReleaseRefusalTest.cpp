// A release build's host refuses the developer flags before it starts, naming the flag, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

// Each case pairs the arguments with the flag the error must name, because a flag that takes a
// value, as in --start-scene Map, is reported without it. The run must end with exit code 2 before
// any save appears.
TEST(HostReleaseRefusal, TheDeveloperFlagsExitTwoNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        std::string flag;
    };
    for (const Case& c :
         {Case{{"--simulate-quests"}, "--simulate-quests"}, Case{{"--start-scene", "Map"}, "--start-scene"}}) {
        // A fresh directory for each case, so a save found afterwards can only come from this run.
        qmtest::TempDir data;
        std::vector<std::string> args{"--data-dir", data.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const HostRun run = RunHost(args);
        EXPECT_EQ(run.exitCode, 2) << c.flag << run.out << run.err;
        EXPECT_TRUE(Has(run.err, "quillmere: " + c.flag)) << run.err;
        EXPECT_TRUE(Has(run.err, "only developer builds")) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data / "Saves/game.sav")) << c.flag;
    }
}

}  // namespace
