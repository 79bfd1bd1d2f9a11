// The puzzle's first-time message on the shipped in-game panel: it holds the start button until it is closed
// and the pieces exist, completes its stage on close, and is gone once the stage is complete.
#include "tutorial/minigames/TargetTutorialPuzzle1.h"

#include <gtest/gtest.h>

#include "gui/tutorial/TutorialMessage.h"
#include "minigames/puzzle/PuzzleTestSupport.h"
#include "tutorial/TutorialController.h"

namespace {

using namespace puzzletest;

constexpr const char* kStage = "TargetTutorialPuzzle1";

class TargetTutorialPuzzle1Test : public PuzzleWorld {
protected:
    // Depends on stageDone_, so a test that wants the stage already complete must set the flag
    // before it calls Build().
    bool WithTutorial() const override { return !stageDone_; }
    // The last chance to reach the step before it starts: a replaced MessageWindow has to be in
    // place before the message is opened. The step stays null if the game or its view is missing.
    void BeforeFirstFrame() override {
        const auto game = std::dynamic_pointer_cast<PuzzleGame>(launcher->Game);
        auto* view = game ? game->View() : nullptr;
        step_ = view ? view->GetComponent<TargetTutorialPuzzle1>() : nullptr;
        // Kept apart from step_, because the reference turns null once the step is removed. The
        // flag still tells a step that was made and removed from one that was never there.
        stepMade_ = step_.Get() != nullptr;
        if (step_ && !messageWindow_.empty()) step_->MessageWindow = messageWindow_;
    }
    void Play(bool loadFirst);
    bool ButtonShown() const { return puzzle->View()->StartButtonShown(); }
    void CloseMessage() {
        auto* window = TutorialMessage::Current();
        ASSERT_TRUE(window);
        // The second after the call gives the window time to finish closing.
        window->Close();
        Seconds(1.f);
    }

    bool stageDone_ = false;
    bool stepMade_ = false;
    std::string messageWindow_;
    // A reference that can be tested after the step has been removed.
    engine::Ref<TargetTutorialPuzzle1> step_;
};

// The two orders of the message's close and the picture's load.
void TargetTutorialPuzzle1Test::Play(bool loadFirst) {
    Build();
    ASSERT_TRUE(step_) << "the panel carries the step";
    auto* window = TutorialMessage::Current();
    ASSERT_TRUE(window) << "shown at the end of the first frame";
    EXPECT_EQ(window->StringID(), TargetTutorialPuzzle1::MessageID);
    EXPECT_TRUE(step_->Active) << "the stage is launched";
    EXPECT_FALSE(ButtonShown());
    // The button needs both conditions, a closed message and loaded pieces. Each branch fulfils
    // one, checks that the button is still hidden, then fulfils the other, so both branches must
    // end in the same state below.
    if (loadFirst) {
        Load();
        EXPECT_FALSE(ButtonShown()) << "the pieces exist, but the message is open";
        CloseMessage();
    } else {
        CloseMessage();
        EXPECT_FALSE(ButtonShown()) << "closed, but no pieces yet: a deal now would leave nothing to play";
        Load();
    }
    EXPECT_TRUE(ButtonShown());
    EXPECT_TRUE(TutorialController::IsComplete(kStage));
    EXPECT_FALSE(step_->Active);
    // Exactly one entry, so a close handled twice would fail here.
    EXPECT_EQ(log_.Count("Tutorial: TargetTutorialPuzzle1 message closed"), 1);
    log_.Clear();
}

TEST_F(TargetTutorialPuzzle1Test, AMessageClosedAfterThePictureLoadedShowsTheButtonAndCompletesTheStage) { Play(true); }

TEST_F(TargetTutorialPuzzle1Test, AMessageClosedBeforeThePictureLoadedKeepsTheButtonForThePieces) { Play(false); }

TEST_F(TargetTutorialPuzzle1Test, ACompleteStageRemovesTheStepAndTheButtonWaitsForThePicture) {
    // Has to precede Build(), which reads it through WithTutorial().
    stageDone_ = true;
    Build();
    Step(1);
    EXPECT_TRUE(stepMade_);
    EXPECT_FALSE(step_) << "removed at its start";
    EXPECT_EQ(TutorialMessage::Current(), nullptr);
    EXPECT_FALSE(ButtonShown());
    // With no step left to hold the button, loading the picture is all it takes to show it.
    Load();
    EXPECT_TRUE(ButtonShown());
}

TEST_F(TargetTutorialPuzzle1Test, AMissingMessageTemplateIsLoggedTheButtonShowsAndTheStageStaysOpen) {
    // A name without a template makes opening the message fail. The button must not wait for a
    // close that can never come, yet the stage may not count as seen.
    messageWindow_ = "NoSuchMessage";
    Build();
    Load();
    EXPECT_EQ(log_.Count("GUI/Tutorial/Messages/NoSuchMessage could not be opened"), 1);
    log_.Clear();
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(TutorialController::IsComplete(kStage)) << "the next play shows it";
}

}  // namespace
