// scripts/run's build progress: outside a terminal (a CI log, a pipe) one line at each tenth of the build.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Filter(const std::string& input, const std::string& flags) {
    qmtest::TempDir dir;
    const std::string in = dir / "ninja.out";
    EXPECT_TRUE(engine::files::WriteAtomic(in, input));
    const fs::path script = fs::path(QM_FIXTURES_DIR).parent_path().parent_path() / "scripts/build-progress";
    const std::string cmd = "'" + script.string() + "' " + flags + " < '" + in + "'";
    std::string out;
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        EXPECT_EQ(::pclose(p), 0) << cmd;
    }
    return out;
}

TEST(BuildProgress, OutsideATerminalALineComesAtEachTenthOfTheBuild) {
    std::string ninja = "-- Configuring done\n";
    for (int i = 1; i <= 37; ++i) ninja += "[" + std::to_string(i) + "/37] Building CXX object x.o\n";
    ninja += "ninja: warning: a line that is no step\n";
    std::string expected;
    for (const int step : {4, 8, 12, 15, 19, 23, 26, 30, 34, 37})
        expected += "run: building the host: " + std::to_string(step * 10 / 37 * 10) + "% (" + std::to_string(step) +
                    " of 37 steps)\n";
    EXPECT_EQ(Filter(ninja, "'run: building the host'"), expected);
    EXPECT_EQ(Filter("ninja: no work to do.\n", "'run: building the host'"), "") << "nothing built, nothing said";
    // On a terminal the count stays on one line, cleared at the end.
    EXPECT_EQ(Filter("[1/2] a\n[2/2] b\n", "--tty x"), "\rx [1/2] \rx [2/2] \r\033[K");
}

}  // namespace
