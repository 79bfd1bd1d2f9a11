/*
 * Checks how the host's command line becomes a HostOptions, without starting the game. Each parse
 * goes through ParseArgs, which builds an argv and hands it to cli::Parse with the table from
 * HostFlags. The tests then read the outcome for refusals and the filled options for accepted
 * values. The usage test skips parsing and searches the text that cli::Usage makes from the same
 * kind of table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostOptions.h"

namespace {
struct Parsed {
    cli::Outcome outcome;
    HostOptions options;
};

Parsed ParseArgs(std::vector<std::string> args) {
    // Slot 0 holds the program name, so an empty args still gives an argc of 1. The pointers
    // borrow the strings in args, which must stay unchanged until Parse returns.
    std::vector<const char*> argv{"quillmere"};
    for (const auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    p.outcome = cli::Parse(HostFlags("res"), static_cast<int>(argv.size()), argv.data(), p.options);
    return p;
}
}  // namespace

TEST(HostOptions, BadValuesAreRefusedNamingTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the error must contain
    };
    // The numeric cases fail for different reasons: 99999999999 does not fit a 32-bit int, 1e400
    // exceeds a double, and 1e30 fits a double but is far too large as a frame count. An empty
    // value and a missing one are separate cases.
    for (const Case& c : std::vector<Case>{
             {{"--frames", "abc"}, "--frames"},
             {{"--frames", "-5"}, "--frames"},
             {{"--frames", "99999999999"}, "--frames"},
             {{"--frames", "12x"}, "--frames"},
             {{"--frames", ""}, "--frames"},
             {{"--frames"}, "--frames"},
             {{"--seconds", "abc"}, "--seconds"},
             {{"--seconds", "inf"}, "--seconds"},
             {{"--seconds", "nan"}, "--seconds"},
             {{"--seconds", "1e30"}, "--seconds"},
             {{"--seconds", "1e400"}, "--seconds"},
             {{"--seconds", "-1"}, "--seconds"},
             {{"--fast=yes"}, "--fast"},
             {{"--data-dir", ""}, "--data-dir"},
             {{"--bogus"}, "--bogus"},
             {{"stray"}, "stray"},
             {{"--safe-area", "100,0"}, "--safe-area"},
             {{"--safe-area", "100,0,0x1080"}, "--safe-area"},
             {{"--safe-area", "-1,0,10x10"}, "--safe-area"},
         }) {
        Parsed p = ParseArgs(c.args);
        EXPECT_FALSE(p.outcome.ok) << c.args[0];
        EXPECT_NE(p.outcome.error.find(c.named), std::string::npos) << p.outcome.error;
    }
}

TEST(HostOptions, GoodValuesAreTaken) {
    // Mixes the joined form, --data-dir=/tmp/d, with the separate one, --resources r.
    Parsed p = ParseArgs({"--frames", "12", "--fast", "--data-dir=/tmp/d", "--resources", "r", "--autoplay", "-h"});
    ASSERT_TRUE(p.outcome.ok) << p.outcome.error;
    EXPECT_EQ(p.options.frames, 12);
    EXPECT_TRUE(p.options.fast && p.options.autoplay && p.options.help);
    EXPECT_FALSE(p.options.verbose);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.resources, "r");
    EXPECT_TRUE(p.options.audioOut.empty());
    EXPECT_EQ(ParseArgs({"--audio-out", "mix.wav"}).options.audioOut, "mix.wav");

    EXPECT_EQ(ParseArgs({}).options.frames, 300);
    // Seconds are stored as frames at 60 a second: 2.5 * 60 = 150.
    EXPECT_EQ(ParseArgs({"--seconds", "2.5"}).options.frames, 150);
    // The later of the two counts, so scripts can pass a default and let the caller override it.
    EXPECT_EQ(ParseArgs({"--seconds", "5", "--frames", "7"}).options.frames, 7);
    // This count is accepted and comes out as kMaxFrames, while 99999999999 above is refused.
    EXPECT_EQ(ParseArgs({"--frames", "100000000"}).options.frames, HostOptions::kMaxFrames);
}

TEST(HostOptions, UsageListsEveryFlagWithItsDefault) {
    const auto flags = HostFlags("/the/resources");
    const std::string usage = cli::Usage(flags, "quillmere");
    for (const auto& f : flags) EXPECT_NE(usage.find(f.name), std::string::npos) << f.name;
    for (const char* part : {"-h, --help", "QM_DATA_DIR", "/the/resources", "(default: 300)"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(HostOptions, SafeAreaIsReadAsCornerAndSize) {
    // Four different numbers, so a swapped field shows up.
    Parsed p = ParseArgs({"--safe-area", "100,20,2240x1060"});
    ASSERT_TRUE(p.outcome.ok) << p.outcome.error;
    EXPECT_EQ(p.options.safeX, 100);
    EXPECT_EQ(p.options.safeY, 20);
    EXPECT_EQ(p.options.safeWidth, 2240);
    EXPECT_EQ(p.options.safeHeight, 1060);
    EXPECT_EQ(ParseArgs({}).options.safeWidth, 0) << "the whole screen by default";
}
