// The host quits at every tenth frame of a play's autoplay, from the town's start to the frame the autoplay is
// through, and exits 0 each time: whatever a play has running when the game quits (a tool, a match, a window
// opening), the quit takes it down while the application runs, and the program's teardown runs no game logic.
// Each of the mini-game kinds and the hidden-object play is swept; the children run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace hosttest;

struct Swept {
    std::string name;
    std::vector<std::string> mode;  // the autoplay's flags
    int seconds = 60;               // the reference run's length: the play and the way back to the town
    bool monster = false;           // starts from a town with a monster to fight
};

// A play longer than this many tenth frames is swept at every tenth frame of its first and last kEdge frames
// and at kMiddle tenth frames spread evenly between: its runs past the middle cost the most.
constexpr int kMaxQuits = 120, kEdge = 300, kMiddle = 10;

std::vector<int> QuitFrames(int done) {
    std::vector<int> frames;
    if (done / 10 <= kMaxQuits) {
        for (int f = 10; f <= done; f += 10) frames.push_back(f);
        return frames;
    }
    for (int f = 10; f <= kEdge; f += 10) frames.push_back(f);
    const int lateFrom = (done - kEdge) / 10 * 10;
    for (int k = 1; k <= kMiddle; ++k) frames.push_back((kEdge + (lateFrom - kEdge) * k / (kMiddle + 1)) / 10 * 10);
    for (int f = lateFrom; f <= done; f += 10) frames.push_back(f);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

std::string LastLines(const std::string& text, std::size_t n) {
    std::size_t at = text.size();
    for (std::size_t k = 0; k <= n && at != std::string::npos && at > 0; ++k) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

class ExitSweep : public ::testing::TestWithParam<Swept> {};

TEST_P(ExitSweep, TheHostQuitsCleanlyAtEveryTenthFrameOfThePlay) {
    const Swept& swept = GetParam();
    qmtest::TempDir base;
    if (swept.monster) {
        std::string why;
        ASSERT_TRUE(MakeMonsterFixture(base.path(), why)) << why;
    } else {
        const HostRun town =
            RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
        ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    }
    const auto args = [&](const std::string& dir, const std::string& length, const std::string& count) {
        std::vector<std::string> a{"--data-dir", dir, "--fast", length, count, "--autoplay", "--seed", "7"};
        a.insert(a.end(), swept.mode.begin(), swept.mode.end());
        return a;
    };
    const auto copyOfBase = [&](const qmtest::TempDir& dir) {
        fs::copy(base.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };

    // The whole run: the frame its autoplay is through.
    qmtest::TempDir whole;
    copyOfBase(whole);
    const HostRun ref = RunHost(args(whole.path(), "--seconds", std::to_string(swept.seconds)));
    ASSERT_EQ(ref.exitCode, 0) << ref.out << ref.err;
    const std::string log = engine::files::ReadAll(whole / "output.log").value_or("");
    std::smatch done;
    ASSERT_TRUE(std::regex_search(log, done, std::regex(R"(Autoplay: done at frame (\d+))"))) << log;
    const std::vector<int> frames = QuitFrames(std::stoi(done[1]));

    std::mutex mutex;
    std::vector<std::string> failures;
    std::atomic<std::size_t> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 8u);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < frames.size(); i = next++) {
                qmtest::TempDir dir;
                copyOfBase(dir);
                const HostRun run = RunHost(args(dir.path(), "--frames", std::to_string(frames[i])));
                if (run.exitCode == 0) continue;
                const std::lock_guard<std::mutex> lock(mutex);
                failures.push_back("quit at frame " + std::to_string(frames[i]) + ": exit " +
                                   std::to_string(run.exitCode) + "\n" + LastLines(run.err, 12));
            }
        });
    for (auto& t : pool) t.join();
    std::sort(failures.begin(), failures.end());
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << frames.size() << " quits failed; the first:\n"
                                  << (failures.empty() ? std::string() : failures.front());
}

INSTANTIATE_TEST_SUITE_P(Plays, ExitSweep,
                         ::testing::Values(Swept{"Greenhouse", {"--play-location", "Greenhouse"}},
                                           Swept{"PaintedScreen", {"--play-location", "PaintedScreen"}},
                                           Swept{"TeaPavilion", {"--play-location", "TeaPavilion"}},
                                           Swept{"Switchboard", {"--play-location", "Switchboard"}},
                                           Swept{"ReadingRoom", {"--play-location", "ReadingRoom"}},
                                           Swept{"CuriosityShop", {"--play-location", "CuriosityShop"}},
                                           Swept{"LanternFair", {"--play-location", "LanternFair"}, 300},
                                           Swept{"MemoryCards", {"--fight-monster"}, 120, true},
                                           Swept{"ScratchCard", {"--use-item", "Items.ScratchCards.CoinCard"}, 40}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
