// The host's --until-done runs, as scripts/run starts them on a fresh data folder: the run ends once the
// autoplay's journey has (the win and the town after it, the room furnished), its closing lines naming the
// outcome and the save; a journey that cannot end fails the run, saying why. Under --fast the game's clock moves
// with the frames, so the won play took the seconds its frames simulated.
#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

// "mm:ss" in seconds; -1 when it is not one.
int Seconds(const std::string& text) {
    if (text.size() < 5 || text[2] != ':') return -1;
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// The time the complete window showed, from the autoplay's "stars a -> b, time mm:ss" line; "" when none.
std::string WonTime(const std::string& log) {
    const std::string mark = ", time ";
    const auto stars = log.find("Autoplay: stars ");
    const auto at = stars == std::string::npos ? stars : log.find(mark, stars);
    return at == std::string::npos ? "" : log.substr(at + mark.size(), 5);
}

std::vector<std::string> Args(const qmtest::TempDir& data, std::vector<std::string> more) {
    std::vector<std::string> args{"--data-dir", data.path(),  "--fast",      "--seconds",
                                  "120",        "--autoplay", "--until-done"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

TEST(HostJourney, TheRunEndsInTheTownAfterTheWinAndTheNextRunWinsAgain) {
    qmtest::TempDir data;
    std::string before;
    for (int run = 1; run <= 2; ++run) {
        const HostRun r = RunHost(Args(data, {}));
        ASSERT_EQ(r.exitCode, 0) << "run " << run << "\n" << r.out << r.err;
        const std::string log = LogSince(data.path(), before);
        before = engine::files::ReadAll(data / "output.log").value_or("");
        EXPECT_TRUE(Has(log, "Autoplay: won Locations.Greenhouse, score ")) << run << log;
        const auto ended = log.find("quillmere: the autoplay's journey has ended; quitting");
        ASSERT_NE(ended, std::string::npos) << run << log;
        EXPECT_GT(ended, log.rfind("Finished loading level: Scenes/Map")) << "back in the town first";
        EXPECT_FALSE(Has(r.out, "ran 7200 frames")) << "the bound was not what ended it\n" << r.out;
        // The closing lines: the win, the end, the frames, the save.
        const auto won = r.out.find("quillmere: Autoplay: won Locations.Greenhouse");
        ASSERT_NE(won, std::string::npos) << r.out;
        EXPECT_LT(won, r.out.find("quillmere: the journey has ended"));
        EXPECT_LT(r.out.find("quillmere: the journey has ended"), r.out.find("quillmere: ran "));
        EXPECT_TRUE(Has(r.out, "quillmere: save: written to " + (data / "Saves/game.sav") + " at quit")) << r.out;
        // Ten finds a couple of seconds apart: the fast run's clock lived through them.
        const int took = Seconds(WonTime(log));
        EXPECT_GE(took, 10) << WonTime(log);
        EXPECT_LE(took, 60) << WonTime(log);
    }
    EXPECT_EQ(ReadSave(data / "Saves/game.sav").completions, 2);
}

TEST(HostJourney, ANewPlayerFurnishesTheHousesFirstSlotWithTheCouponsTheyStartWith) {
    qmtest::TempDir data;
    const HostRun r = RunHost(Args(data, {"--play-location", "PlayerHouse"}));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "Autoplay: unlocked slot Shelf for 3 coupons")) << log;
    EXPECT_TRUE(Has(r.out, "quillmere: Autoplay: placed PottedFern in Shelf")) << r.out;
}

// A journey that cannot be made ends the run at once with the reason, exit 1; so does one the bound cuts short.
TEST(HostJourney, AJourneyThatCannotEndFailsTheRunSayingWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    for (const Case& c : {Case{{"--fight-monster"}, "a save whose town has a living monster"},
                          Case{{"--seconds", "8"}, "the autoplay's journey had not ended after 480 frames"}}) {
        qmtest::TempDir data;
        const HostRun r = RunHost(Args(data, c.args));
        EXPECT_EQ(r.exitCode, 1) << c.said << "\n" << r.out << r.err;
        EXPECT_TRUE(Has(r.err, "quillmere: failed: ")) << r.err;
        EXPECT_TRUE(Has(r.err, c.said)) << r.err;
    }
}

TEST(HostJourney, UntilDoneNeedsAJourney) {
    qmtest::TempDir data;
    const HostRun r =
        RunHost({"--data-dir", data.path(), "--frames", "2", "--autoplay", "--town-only", "--until-done"});
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_TRUE(Has(r.err, "--until-done")) << r.err;
}
