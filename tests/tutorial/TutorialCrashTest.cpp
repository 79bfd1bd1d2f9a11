// A child process completes tutorial stages and saves as the game does, synchronously and asynchronously,
// until it is killed at a random point. After a reload each branch is as it was saved when whole, or started
// again from its root: never half done.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "TutorialTestSupport.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using tutorialtest::Json;
using tutorialtest::Stage;
// Holds the path of the save file. It is set for the child process only, so in an ordinary run the
// child test skips itself.
constexpr const char* kChildEnv = "QM_TUTORIAL_CHILD_SAVE";
constexpr int kBranches = 12, kChildren = 4;

// A negative child means the root: Name(3, -1) is "B3" and Name(3, 0) is "B3_0".
std::string Name(int branch, int child) {
    return "B" + std::to_string(branch) + (child < 0 ? "" : "_" + std::to_string(child));
}

// Child and parent process both build their world here, so the save is loaded over the same 12 *
// (1 + 4) = 60 stages it was made from.
std::vector<Json> Branches() {
    std::vector<Json> stages;
    for (int b = 0; b < kBranches; ++b) {
        std::vector<std::string> children;
        for (int c = 0; c < kChildren; ++c) children.push_back(Name(b, c));
        stages.push_back(Stage(Name(b, -1), false, children));
        for (const auto& c : children) stages.push_back(Stage(c, false));
    }
    return stages;
}

class TutorialCrashChild : public tutorialtest::TutorialTest {};

TEST_F(TutorialCrashChild, CompletesAndSavesUntilKilled) {
    const char* save = std::getenv(kChildEnv);
    if (!save) GTEST_SKIP() << "runs only as the child of TutorialCrash";
    engine::Debug::SetConsoleEcho(false);
    NewGame(Branches());
    int k = 0;
    for (int round = 0; round < 1000; ++round) {
        for (int b = 0; b < kBranches; ++b)
            for (int c = -1; c < kChildren; ++c) {
                TutorialController::MakeComplete(Name(b, c));
                // Counts completions, not branches, so saves fall inside branches: at k = 3 the
                // first branch has its root and two of four children done. A multiple of both
                // numbers, such as 15, saves asynchronously.
                if (++k % 3 == 0)
                    state->SaveToFileAsync(save);
                else if (k % 5 == 0)
                    state->SaveToFile(save);
                app().Step();
            }
        // Every branch done: play it all again.
        for (int b = 0; b < kBranches; ++b)
            TutorialController::ReUncompletedBranch(TutorialController::FindByName(Name(b, -1)));
    }
}

class TutorialCrash : public tutorialtest::TutorialTest {};

TEST_F(TutorialCrash, EveryBranchIsWholeOrRestartedAfterAKill) {
    // The seed fixes the random draws, but where a kill lands still depends on the child's speed.
    std::mt19937 rng(91);
    int checked = 0, landed = 0, tried = 0;
    for (int run = 0; run < 6; ++run) {
        // A new folder for each run, so an existing save can only come from this run's child.
        qmtest::TempDir dir;
        const std::string save = dir / "game.sav";
        bool alive = false;
        const int ms = qmtest::KillTestChildAtRandom("TutorialCrashChild.*", kChildEnv, save, rng, &alive);
        ASSERT_GE(ms, 0);
        // The window: from the child's first save to its end.
        ++tried;
        // A save alone is not enough: a child that ended by itself was not interrupted. Its save
        // is still checked below, but not counted as landed.
        const bool inWindow = alive && fs::exists(save);
        if (inWindow) ++landed;
        std::printf("kill after %d ms: %s\n", ms,
                    inWindow ? "landed"
                    : alive  ? "missed, before the first save"
                             : "missed, the child had ended");
        if (!fs::exists(save)) continue;  // killed before its first save
        TutorialController::Dispose();
        CurrentGameState::Dispose();
        UseWorld(Branches());
        state = std::make_shared<tutorialtest::StageWorld>();
        ASSERT_TRUE(state->LoadFromFile(save, false)) << "killed after " << ms << " ms";
        for (int b = 0; b < kBranches; ++b) {
            const bool root = TutorialController::IsComplete(Name(b, -1));
            // Each child must agree with its root. A save made at k = 3 therefore has to load with
            // the whole first branch open again.
            for (int c = 0; c < kChildren; ++c)
                EXPECT_EQ(TutorialController::IsComplete(Name(b, c)), root)
                    << Name(b, c) << ", killed after " << ms << " ms";
        }
        ++checked;
    }
    RecordProperty("kills_tried", tried);
    RecordProperty("kills_landed", landed);
    std::printf("%d of %d kills landed between the child's first save and its end\n", landed, tried);
    // Without these two checks the test would pass even if every run had been skipped.
    EXPECT_GT(landed, 0) << "no kill came while the child was running";
    EXPECT_GT(checked, 0) << "no child lived to its first save";
}

}  // namespace
