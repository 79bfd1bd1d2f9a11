/*
 * Ties a tutorial step to the quest window it sits in. Init subscribes to the window, turns input
 * off and takes the saved start energy; the window's shown event then asks the controller, a frame
 * later, to execute the current stage, and Launch turns input on again. A click finishes the
 * stage, closes the window and starts the tutorial play with that energy.
 */
#include "TargetTutorial2.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"
#include "tutorial/opening/OpeningStages.h"
#include "tutorial/opening/TutorialStartEnergy.h"

QM_COMPONENT(TargetTutorial2, "TargetTutorial2");
QM_SERIALIZABLE(TargetTutorial2::StartEnergy, "TargetTutorial2+StartEnergy, Quillmere");

void TargetTutorial2::StartEnergy::Describe(engine::Schema<StartEnergy>& s) { s.Field("energy", &StartEnergy::energy); }

void TargetTutorial2::Destroy() { engine::GameObject::Destroy(gameObject()); }

bool TargetTutorial2::WatchWindow() {
    auto* w = Window();
    // Without a window there would be no shown event to wait for, so the stage is finished here
    // and Init fails.
    if (!w) {
        OpeningStages::CannotRun(*this, "its field window names no window");
        return false;
    }
    // Handlers are later removed from this remembered window through a Ref, which yields null once
    // the window is gone.
    watched_ = w;
    w->OnWindowWasShown.Add(this, &TargetTutorial2::OnWindowWasShown);
    w->OnWindowClosed.Add(this, &TargetTutorial2::OnWindowClosed);
    shownWatch_ = closedWatch_ = true;
    return true;
}

bool TargetTutorial2::Init() {
    // Comes before input is switched off, so a step that cannot run does not leave it locked.
    if (!WatchWindow()) return false;
    // The step's own button takes the find button's place.
    StartRoutine(DropFindButton());
    InputHelper::SwitchOFF();
    // If it stays at -1, LaunchTutorialPlay charges nothing.
    startEnergy = TutorialStartEnergy::Take<StartEnergy>();
    return true;
}

engine::Routine TargetTutorial2::DropFindButton() {
    co_await engine::NextFrame{};
    // Looked up after the wait, since the button may have gone in that frame.
    if (auto* find = FindButton.Get(this)) engine::GameObject::Destroy(find);
}

void TargetTutorial2::OnWindowWasShown(ViewController*) {
    if (auto* w = watched_.Get(); w && shownWatch_)
        w->OnWindowWasShown.Remove(this, &TargetTutorial2::OnWindowWasShown);
    // Each flag follows its own subscription, so OnDestroyed removes just what is still attached.
    shownWatch_ = false;
    StartRoutine(ExecuteNextFrame());
}

engine::Routine TargetTutorial2::ExecuteNextFrame() {
    co_await engine::NextFrame{};
    TutorialController::ExecuteCurrent();
}

void TargetTutorial2::OnWindowClosed(ViewController*) {
    if (auto* w = watched_.Get(); w && closedWatch_) w->OnWindowClosed.Remove(this, &TargetTutorial2::OnWindowClosed);
    closedWatch_ = false;
    TutorialController::ExecuteCurrent();
}

void TargetTutorial2::Launch(const Stage& stage) {
    TutorialTarget::Launch(stage);
    InputHelper::SwitchON();
}

void TargetTutorial2::OnClick() {
    // A press is ignored while the step is not active.
    if (!Active) return;
    const int energy = startEnergy;  // the step may go with its window
    TutorialController::Finish(Name);
    if (auto* w = Window()) w->Close();
    InputHelper::SwitchOFF();
    TutorialController::ExecuteCurrent();
    // Input stays off while the play loads; when it does not start, the player needs it back.
    if (!OpeningStages::LaunchTutorialPlay(energy, true)) InputHelper::SwitchON();
}

void TargetTutorial2::OnDestroyed() {
    if (auto* w = watched_.Get()) {
        if (shownWatch_) w->OnWindowWasShown.Remove(this, &TargetTutorial2::OnWindowWasShown);
        if (closedWatch_) w->OnWindowClosed.Remove(this, &TargetTutorial2::OnWindowClosed);
    }
    shownWatch_ = closedWatch_ = false;
    TutorialTarget::OnDestroyed();
}

void TargetTutorial2::Describe(engine::Schema<TargetTutorial2>& s) {
    s.Base<TutorialTarget>()
        .Field("FindButton", &TargetTutorial2::FindButton)
        .Field("window", &TargetTutorial2::window);
}
