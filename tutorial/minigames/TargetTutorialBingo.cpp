/*
 * Two components pass control along through a shared instance pointer: closing the explanation
 * finishes the first stage and asks the second step for the ball, while the second step asks for
 * it itself if that stage was already complete. Both paths meet in LaunchTutorialBall, where a
 * flag lets just the first request through. InitTutorialCell has to hand over the cell before
 * ShowTutorial runs, because ShowTutorial takes the number and the selection event from it and
 * completes the step at once when there is none.
 */
#include "TargetTutorialBingo.h"

#include "gui/tutorial/TutorialMessage.h"
#include "minigames/bingo/BallsController.h"
#include "minigames/bingo/CardCell.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/text/UILabel.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialBingo1, "TargetTutorialBingo1");
QM_COMPONENT(TargetTutorialBingo2, "TargetTutorialBingo2");

using MiniGames::Bingo::BallsController;
using MiniGames::Bingo::CardCell;

// ---- step 2

void TargetTutorialBingo2::OnCreate() {
    TutorialTarget::OnCreate();
    SetInstance(this);
}

void TargetTutorialBingo2::OnDestroyed() {
    Unsubscribe();
    ClearInstance(this);
    OnCompleted.Clear();
    TutorialTarget::OnDestroyed();
}

bool TargetTutorialBingo2::IsActive() const {
    return !ShouldBeDestroyed() && !Name.empty() && !TutorialController::IsComplete(Name);
}

void TargetTutorialBingo2::InitTutorialCell(CardCell* cell, engine::GameObject* target) {
    cardCell = cell;
    ArrowAttentedObject.Set(target);
}

// With the explanation already seen (a play left halfway), nobody else asks for the ball: once the launcher has
// started (the end of the first frame), the step asks itself.
void TargetTutorialBingo2::Start() {
    TutorialTarget::Start();
    if (ShouldBeDestroyed() || !IsActive()) return;
    StartRoutine(LaunchWithoutStep1());
}

engine::Routine TargetTutorialBingo2::LaunchWithoutStep1() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    // Conditions are read again after the waits, since step 1 may have asked for the ball
    // meanwhile. If step 1 is still open, nothing happens here and its close brings the ball.
    if (!ballLaunched_ && IsActive() && TutorialController::IsComplete("TargetTutorialBingo1")) LaunchTutorialBall();
}

void TargetTutorialBingo2::LaunchTutorialBall() {
    if (ballLaunched_) return;
    ballLaunched_ = true;
    if (auto* balls = BallsController::Instance()) balls->LaunchTutorialBall();
}

void TargetTutorialBingo2::ShowTutorial() {
    auto* cell = cardCell.Get();
    Launch(Tutorial());
    engine::Debug::Log("Tutorial: " + Name + " launched");
    FormatMessage();
    // The window sets its text when it initialises, which may come after this frame: format once more then.
    StartRoutine([](TargetTutorialBingo2* self) -> engine::Routine {
        // The step comes in as a parameter, not a capture: parameters are copied into the
        // coroutine frame, while captures would live in the lambda object, which is gone after
        // this statement.
        co_await engine::WaitForEndOfFrame{};
        self->FormatMessage();
    }(this));
    // With no cell, or one already marked, there is no mark left to wait for, so the step
    // completes at once.
    if (!cell || cell->IsSelected()) {
        OnCellMarked();
        return;
    }
    // Drops the listener of an earlier call, so that one mark completes the step once.
    Unsubscribe();
    selected_ = cell->OnSelected.Add([self = engine::Ref<TargetTutorialBingo2>(this)](CardCell*) {
        if (auto* step = self.Get()) step->OnCellMarked();
    });
    subscribed_ = true;
}

// A text without "{0}" shows as it is.
void TargetTutorialBingo2::FormatMessage() {
    auto* cell = cardCell.Get();
    auto* window = TutorialMessage::Current();
    auto* label = window && cell ? window->Message.Get(window) : nullptr;
    // For a cell numbered 17, "Mark {0}" becomes "Mark 17". The second pass then finds no
    // placeholder and changes nothing, unless the window has put its original text back.
    if (label) label->SetText(engine::str::FormatIndexed(label->text(), {std::to_string(cell->Number())}));
}

void TargetTutorialBingo2::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* cell = cardCell.Get()) cell->OnSelected.Remove(selected_);
}

void TargetTutorialBingo2::OnCellMarked() {
    Unsubscribe();
    TutorialController::Finish(Name);
    engine::Debug::Log("Tutorial: " + Name + " finished");
    OnCompleted.Raise();
}

// ---- step 1

void TargetTutorialBingo1::Start() {
    TutorialTarget::Start();
    if (ShouldBeDestroyed()) return;
    if (TutorialController::IsComplete(Name)) {
        Destroy();
        return;
    }
    StartRoutine(ShowAtEndOfFrame());
}

engine::Routine TargetTutorialBingo1::ShowAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    ShowTutorial();
}

void TargetTutorialBingo1::ShowTutorial() {
    Launch(Tutorial());
    engine::Debug::Log("Tutorial: " + Name + " launched");
    auto* window = TutorialMessage::ShowWindow(MessageWindow, MessageID);
    if (!window) {
        // Logged by the message; without the explanation the ball comes at once.
        OnMessageClosed();
        return;
    }
    message_ = window;
    window->OnWindowClosed.Add([self = engine::Ref<TargetTutorialBingo1>(this)](ViewController*) {
        if (auto* step = self.Get()) step->OnMessageClosed();
    });
}

void TargetTutorialBingo1::OnMessageClosed() {
    message_.Reset();
    TutorialController::Finish(Name);
    engine::Debug::Log("Tutorial: " + Name + " finished");
    // When no window could be shown, this runs within step 1's first frame; step 2's own routine
    // wakes later, finds step 1 complete, and is held back by ballLaunched_.
    if (auto* step = TargetTutorialBingo2::Instance()) step->LaunchTutorialBall();
}

void TargetTutorialBingo2::Describe(engine::Schema<TargetTutorialBingo2>& s) { s.Base<TutorialTarget>(); }

void TargetTutorialBingo1::Describe(engine::Schema<TargetTutorialBingo1>& s) { s.Base<TutorialTarget>(); }
