#include "TargetTutorialPuzzle1.h"

#include "gui/tutorial/TutorialMessage.h"
#include "minigames/puzzle/PuzzleView.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialPuzzle1, "TargetTutorialPuzzle1");

using MiniGames::Puzzle::PuzzleView;

void TargetTutorialPuzzle1::Start() {
    TutorialTarget::Start();
    if (ShouldBeDestroyed()) return;
    // The stage may have been completed between the step's creation and its start (another play of the same
    // window): the message shows once.
    if (TutorialController::IsComplete(Name)) {
        Destroy();
        return;
    }
    StartRoutine(ShowAtEndOfFrame());
}

// The step may go while the message is open (the play ends): the button must not stay held.
void TargetTutorialPuzzle1::OnDestroyed() {
    if (auto* view = view_.Get()) view->HoldStartButton(false);
    TutorialTarget::OnDestroyed();
}

engine::Routine TargetTutorialPuzzle1::ShowAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    ShowTutorial();
}

PuzzleView* TargetTutorialPuzzle1::View() {
    if (auto* view = GetComponent<PuzzleView>()) return view;
    return gameObject()->GetComponentInChildren<PuzzleView>(true);
}

void TargetTutorialPuzzle1::ShowTutorial() {
    auto* view = View();
    view_ = view;
    if (view) view->HoldStartButton(true);
    Launch(Tutorial());
    auto* window = TutorialMessage::ShowWindow(MessageWindow, MessageID);
    if (!window) {
        // Logged by the message; the puzzle plays on and the stage waits for the next play.
        if (view) view->HoldStartButton(false);
        Active = false;
        return;
    }
    message_ = window;
    engine::Ref<TargetTutorialPuzzle1> self(this);
    window->OnWindowClosed.Add([self](ViewController*) {
        if (auto* step = self.Get()) step->OnMessageClosed();
    });
}

void TargetTutorialPuzzle1::OnMessageClosed() {
    message_.Reset();
    engine::Debug::Log("Tutorial: " + Name + " message closed");
    TutorialController::Finish(Name);
    if (auto* view = view_.Get()) view->HoldStartButton(false);
}

void TargetTutorialPuzzle1::Describe(engine::Schema<TargetTutorialPuzzle1>& s) { s.Base<TutorialTarget>(); }
