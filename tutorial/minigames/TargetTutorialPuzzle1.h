#pragma once
// The picture puzzle's first-time message, on the puzzle's in-game panel beside its PuzzleView: at the end of
// the first frame it holds the start button hidden, launches its stage and opens the message; closing the
// message completes the stage and lets the button show again once the pieces exist. With the stage complete
// the step removes itself at its start and the puzzle plays as without it.
#include "platform/base/Ref.h"
#include "tutorial/TutorialTarget.h"

namespace MiniGames::Puzzle {
class PuzzleView;
}
class TutorialMessageWindow;

class TargetTutorialPuzzle1 : public TutorialTarget {
public:
    static inline const std::string MessageID = "ID_Text_Puzzle_TutorialMessage";
    std::string MessageWindow = "BaseTargetTutorialMessageWithButton";  // of "Tutorial/Messages"

    TargetTutorialPuzzle1() : TutorialTarget("TargetTutorialPuzzle1") {}

    bool IsActive() const { return !ShouldBeDestroyed(); }
    bool Init() override { return true; }
    // The open message; null before it shows and after it closes.
    TutorialMessageWindow* Message() const { return message_.Get(); }

    static void Describe(engine::Schema<TargetTutorialPuzzle1>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Routine ShowAtEndOfFrame();
    void ShowTutorial();
    void OnMessageClosed();
    MiniGames::Puzzle::PuzzleView* View();

    engine::Ref<MiniGames::Puzzle::PuzzleView> view_;
    engine::Ref<TutorialMessageWindow> message_;
};
