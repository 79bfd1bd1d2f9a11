/*
 * Plays a bare test game through its ends, its timer and its pause after wrong taps. A play can
 * end only once it has started, and only once: its state changes immediately, while the launcher's
 * complete or fail signal follows after the delay. Wrong taps in a row count up to the game's
 * maximum, which opens a pause window and switches on the blocker's collider until the window
 * hides. The fixture supplies that blocker and sets the play as the launcher's game.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "gui/windows/ViewController.h"
#include "platform/engine/physics/Collider.h"
#include "scene/BlockSceneCollider.h"

namespace {

using frametest::TestGame;
using State = MiniGame::MiniGameState;

class MiniGameTest : public frametest::FrameWorld {
protected:
    MiniGameTest() {
        auto* blocker = engine::GameObject::Create("Blocker");
        blocker->AddComponent<engine::BoxCollider>();
        blocker->AddComponent<BlockSceneCollider>();
        blocker_ = blocker;
        play = std::make_shared<TestGame>();
        launcher->Game = play;
    }
    ~MiniGameTest() override {
        // Disposed while the blocker still exists, since ending a paused play also lifts the
        // block.
        play->Dispose();
        if (auto* b = blocker_.Get()) engine::GameObject::DestroyImmediate(b);
    }
    // A blocker that is gone or has no collider counts as not blocked.
    bool Blocked() const {
        auto* b = blocker_.Get();
        auto* c = b ? b->GetComponent<engine::Collider>() : nullptr;
        return c && c->enabled();
    }
    // Windows on their way out are still in the manager's list, so those in the Hiding state are
    // passed over.
    int PauseWindows() const {
        int n = 0;
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (w->gameObject()->name().find("FailureTapPauseWindow") != std::string::npos &&
                w->State() != ViewController::WindowState::Hiding)
                ++n;
        return n;
    }

    std::shared_ptr<TestGame> play;
    engine::Ref<engine::GameObject> blocker_;
};

}  // namespace

TEST_F(MiniGameTest, AWinEndsThePlayAtOnceAndClosesItAfterTheDelay) {
    play->Start();
    ASSERT_TRUE(play->Playable());
    play->GameWin(0.5f);
    EXPECT_EQ(play->State(), State::GameWin);
    EXPECT_FALSE(play->Playable());
    // A step is 0.1 s: after four the 0.5 s delay is still running and so is the timer. Two more
    // make 0.6 s, which closes the play and pauses the timer.
    Step(4);
    EXPECT_FALSE(complete) << "0.4 s: not yet";
    ASSERT_TRUE(play->GetTimer());
    EXPECT_FALSE(play->GetTimer()->Paused());
    Step(2);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(play->GetTimer()->Paused());

    // A second end is ignored: the play closes once.
    qmtest::QuietLog quiet;
    // Emptied so that a second completion would show; with a delay of 0 it would arrive well
    // within the three steps.
    complete.reset();
    play->GameFail(0.f);
    play->GameWin(0.f);
    Step(3);
    EXPECT_FALSE(complete);
    EXPECT_FALSE(fail);
    EXPECT_EQ(play->State(), State::GameWin);
    EXPECT_TRUE(log_.Contains("GameFail in state GameWin is ignored"));
}

TEST_F(MiniGameTest, APlayEndsOnlyFromActive) {
    qmtest::QuietLog quiet;
    play->GameFail(0.f);  // before Start
    Step(2);
    EXPECT_EQ(play->State(), State::Init);
    EXPECT_FALSE(fail);
    play->Start();
    play->GameFail(0.2f);
    Step(3);
    EXPECT_TRUE(fail);
    EXPECT_EQ(play->State(), State::GameFail);
}

TEST_F(MiniGameTest, TheTimerRunsUntimedWithoutALevelTimeAndNotAtAllWhenTurnedOff) {
    // Without a time for the level the timer still runs, set to 7200 s, which is two hours.
    location_->timeModeValues.clear();
    play->Start();
    ASSERT_TRUE(play->GetTimer());
    EXPECT_EQ(play->GetTimer()->Name(), BaseGame::GameTimerName);
    EXPECT_EQ(play->GetTimer()->DurationMs(), 7200 * 1000);
    auto untimed = std::make_shared<TestGame>();
    // Set before Start, which is where the timer is made.
    untimed->AutoRunTimer = false;
    untimed->Start();
    EXPECT_EQ(untimed->GetTimer(), nullptr);
    untimed->Dispose();
}

TEST_F(MiniGameTest, TenWrongTapsInARowPauseThePlayBehindTheBlocker) {
    struct Case {
        const char* name;
        int max;
        std::vector<int> taps;  // wrong taps, 0 for a successful one
        int pauses;
    };
    for (const Case& c :
         {Case{"nine, a success, nine", 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
          Case{"ten in a row", 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
          Case{"every tap at a maximum of one", 1, {1}, 1}}) {
        play->maxTaps = c.max;
        // The first case ends with the counter at 9. Left there, the next case would pause on its
        // first tap instead of its tenth.
        play->ZeroFailCounter();
        // Only the difference counts, so a window left from an earlier case does not matter.
        int before = PauseWindows();
        for (int t : c.taps) t ? play->IncreaseFailCounter() : play->ZeroFailCounter();
        EXPECT_EQ(PauseWindows() - before, c.pauses) << c.name;
        EXPECT_EQ(Blocked(), c.pauses > 0) << c.name;
        if (c.pauses == 0) continue;
        EXPECT_EQ(play->FailureTapCounter(), 0) << c.name << ": counting starts again";
        ASSERT_TRUE(play->BlockWindow()) << c.name;
        // The two waits stand on either side of the window's 3 s: 2.5 s is too early, 4 s in all
        // is past it.
        Seconds(2.5f);
        EXPECT_TRUE(Blocked()) << c.name << ": still paused";
        Seconds(1.5f);
        EXPECT_FALSE(Blocked()) << c.name << ": the window hid after 3 s";
    }
}

TEST_F(MiniGameTest, DisposingAPlayThatNeverPausedTouchesNoWindow) {
    const auto windows = InstancesManager::WindowsManager()->GetAllWindows().size();
    // The fixture disposes this play again at the end, so Dispose has to bear a second call.
    play->Dispose();
    EXPECT_EQ(InstancesManager::WindowsManager()->GetAllWindows().size(), windows);
    EXPECT_EQ(play->GetTimer(), nullptr);
}

TEST_F(MiniGameTest, APlayEndedDuringItsWrongTapPauseTakesTheWindowAndTheBlockAlong) {
    for (const bool dispose : {true, false}) {
        auto paused = std::make_shared<TestGame>();
        paused->maxTaps = 1;
        paused->Start();
        paused->IncreaseFailCounter();
        ASSERT_EQ(PauseWindows(), 1);
        ASSERT_TRUE(Blocked());
        if (dispose) paused->Dispose();
        // On the second round this is the only ending: letting go of the last holder must clean up
        // as Dispose does. The launcher holds the fixture's play, not this one.
        paused.reset();
        Step(1);
        EXPECT_EQ(PauseWindows(), 0) << (dispose ? "disposed" : "dropped");
        EXPECT_FALSE(Blocked()) << (dispose ? "disposed" : "dropped");
    }
}
