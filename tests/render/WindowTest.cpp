// The desktop window under a virtual X display: it opens, a click on the play button (the left button is
// finger 0) enters the town, and Escape reaches the game as the back key. Skipped where Xvfb or xdotool is
// missing (scripts/setup installs both).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "support/TestSupport.h"

namespace {
bool Installed(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}
}  // namespace

TEST(DesktopWindow, ClickEntersTheTownAndEscapeIsTheBackKey) {
    if (!Installed("xvfb-run") || !Installed("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: the window test needs a virtual display";
    qmtest::TempDir dir;
    // 768x576: the interface is 1024 virtual pixels high, so the play button's middle (200 below the
    // screen's middle) is at y = 288 + 200 * 576 / 1024.
    const std::string script = dir / "run.sh";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "D='" << dir.path()
                          << "'\n"
                          // The display libraries keep a few allocations to the end; they are not ours.
                          << "ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=\"suppressions=$D/tsan.supp\" '" << QM_HOST_BINARY
                          << "' --skip-tutorial --window --verbose --size 768x576 --frames 20000"
                             " --data-dir \"$D/data\""
                             " --screenshot \"$D/end.png\" > \"$D/log.txt\" 2>&1 &\n"
                          << "pid=$!\n"
                          << "wid=$(timeout 60 xdotool search --sync --name Quillmere | head -1)\n"
                          << "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n"
                          << "for i in $(seq 120); do\n"
                          << "  grep -q 'the game was entered' \"$D/log.txt\" && break\n"
                          << "  xdotool mousemove --window $wid 384 400 click 1; sleep 0.5\n"
                          << "done\n"
                          // The town loads behind a loading window; a busy machine can take a while.
                          << "for i in $(seq 240); do\n"
                          << "  grep -q 'Finished loading level: Scenes/Map' \"$D/data/output.log\" && break; sleep 0.5\n"
                          << "done\n"
                          << "sleep 4\n"
                          << "xdotool key --window $wid Escape\n"
                          << "for i in $(seq 60); do grep -q 'the back key' \"$D/log.txt\" && break; sleep 0.5; done\n"
                          << "kill -TERM $pid\n"  // the window's quit request
                          << "wait $pid\n";
    // Mesa's software GL, which the display opens, races with itself; its reports are not ours either.
    std::ofstream(dir / "tsan.supp") << "race:swrast_dri.so\n";
    const std::string cmd = "chmod +x '" + script + "' && xvfb-run -a -s '-screen 0 1024x768x24' '" + script + "'";
    const int status = std::system(cmd.c_str());
    const std::string log = engine::files::ReadAll(dir / "log.txt").value_or("");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("finger 0 down at (384, 400) on Play"), std::string::npos) << log;
    EXPECT_NE(log.find("the game was entered"), std::string::npos);
    EXPECT_NE(log.find("quillmere: Escape, the back key"), std::string::npos);
    // The last frame shows the town: its blue sky at the top, dimmed while a start-up window is up (the back
    // key closes the avatar selector, whose backdrop fades out in real time).
    const auto end = engine::image::LoadPng(dir / "end.png");
    ASSERT_TRUE(end);
    ASSERT_EQ(end->width, 768);
    const std::uint8_t* p = end->rgba.data() + 4 * 384;
    EXPECT_GT(p[2], p[0] + 30);
    EXPECT_GT(p[1], p[0] + 20);
}
