// A location locked by key items on the host: with the keys held, the autoplay opens the location's preview from
// the town map, hands the keys in through the unlock pane and plays it; the next save holds the keys spent and
// the location's needs empty. The demo's own lock (the Lighthouse's) opens with the first quest, so the fixture
// locks the Greenhouse, which has a scene to play, the way a quest's lock task does.
#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

TEST(HostUnlock, HeldKeysUnlockALockedLocationFromItsPreviewBeforeThePlay) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeKeyLockFixture(data.path(), why)) << why;
    const std::string save = data / "Saves/game.sav";
    const KeyLockFacts before = ReadKeyLock(save);
    ASSERT_EQ(before.needs, 2);
    ASSERT_EQ(before.keys, 2);

    const HostRun play = RunHost(
        {"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--play-location", "Greenhouse"});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto pressed = log.find("Autoplay: pressed the unlock button of Locations.Greenhouse");
    const auto unlocked = log.find("Autoplay: unlocked Locations.Greenhouse");
    const auto preview = log.find("Autoplay: preview of Locations.Greenhouse");
    ASSERT_NE(pressed, std::string::npos) << log;
    ASSERT_NE(unlocked, std::string::npos) << log;
    ASSERT_NE(preview, std::string::npos) << log;
    EXPECT_LT(pressed, unlocked);
    EXPECT_LT(unlocked, preview) << "the preview's own pane follows the unlock";
    EXPECT_NE(log.find("Autoplay: won Locations.Greenhouse"), std::string::npos) << "then the play" << log;

    const KeyLockFacts after = ReadKeyLock(save);
    EXPECT_EQ(after.needs, 0) << "the needs are empty in the next save";
    EXPECT_EQ(after.keys, 0) << "the keys are spent";
}

}  // namespace
