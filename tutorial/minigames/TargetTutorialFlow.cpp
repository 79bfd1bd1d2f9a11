/*
 * Launches the flow stage at the end of the first frame and finishes it when the game calls
 * Finish; a step whose stage is missing or complete destroys itself at its start.
 */
#include "TargetTutorialFlow.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialFlow, "TargetTutorialFlow");

bool TargetTutorialFlow::IsActive() const {
    return !ShouldBeDestroyed() && !Name.empty() && !TutorialController::IsComplete(Name) &&
           const_cast<TargetTutorialFlow*>(this)->Tutorial() != nullptr;
}

void TargetTutorialFlow::Start() {
    TutorialTarget::Start();
    if (ShouldBeDestroyed()) return;
    if (!IsActive()) {
        Destroy();
        return;
    }
    StartRoutine(ShowAtEndOfFrame());
}

engine::Routine TargetTutorialFlow::ShowAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    ShowTutorial();
}

void TargetTutorialFlow::ShowTutorial() {
    // Checked again because the stage may have been completed during the wait.
    if (IsActive()) Launch(Tutorial());
}

void TargetTutorialFlow::Finish() {
    if (auto stage = Tutorial()) TutorialTarget::Finish(stage);
}

void TargetTutorialFlow::Describe(engine::Schema<TargetTutorialFlow>& s) { s.Base<TutorialTarget>(); }
