// The host killed (SIGKILL) at points from a fresh player's avatar choice, while the studio writes the four
// pictures: every picture file left is whole (each is written beside and renamed), and the next start renders
// the missing ones again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

const char* const kPictures[] = {"avatar.png", "avatarSmall.png", "avatarShare.png", "avatarLevelUp.png"};

// Pictures there and whole; a part-written one fails the test.
int WholePictures(const std::string& dir, const std::string& at) {
    int whole = 0;
    for (const char* name : kPictures) {
        const std::string path = dir + "/" + name;
        if (!engine::files::Exists(path)) continue;
        std::string why;
        EXPECT_TRUE(engine::image::LoadPng(path, &why).has_value()) << at << ": " << name << " is damaged: " << why;
        ++whole;
    }
    return whole;
}

TEST(AvatarCrash, AKilledStudioLeavesWholePicturesOrNoneAndTheNextStartMakesTheMissingOnes) {
    qmtest::TempDir base;  // a fresh player
    const std::vector<std::string> args{"--autoplay", "--town-only", "--verbose", "--fast", "--seconds", "8"};
    const std::string chosen = "Autoplay: avatar chosen";

    qmtest::TempDir whole;
    const WatchedRun ref = WatchCopy(base.path(), whole.path(), args, chosen, -1);
    ASSERT_EQ(ref.marks, 1);
    ASSERT_EQ(WholePictures(whole.path(), "whole run"), 4);

    // The pictures are written within a few frames of the choice: the kills spread over its first 80 ms.
    KillTally kills;
    int partWritten = 0;
    for (const double delay : SpreadKillDelays(std::min(ref.afterLast, 80.0), 6, 119)) {
        qmtest::TempDir dir;
        const WatchedRun killed = WatchCopy(base.path(), dir.path(), args, chosen, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the choice";
        kills.Add(killed.killed, at);
        ASSERT_EQ(killed.marks, 1) << at;
        const int left = WholePictures(dir.path(), at);
        if (left == 4) continue;
        ++partWritten;
        const HostRun next =
            RunHost({"--data-dir", dir.path(), "--autoplay", "--town-only", "--fast", "--seconds", "8"});
        ASSERT_EQ(next.exitCode, 0) << at << next.err;
        EXPECT_EQ(WholePictures(dir.path(), at + ", then restarted"), 4) << at << ": the missing ones come again";
    }
    kills.Report("between the avatar's choice and the run's end");
    std::printf("kills that caught the pictures unfinished: %d\n", partWritten);
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}

}  // namespace
