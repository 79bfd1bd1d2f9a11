#pragma once
// The first quest's window step: it replaces the window's find button by its own, and a press of it closes the
// window and starts the tutorial play, charged against the energy the player had when the step first came up.
#include <memory>

#include "gui/windows/ViewController.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/input/UIEventReceiver.h"
#include "tutorial/TutorialTarget.h"

class TargetTutorial2 : public TutorialTarget, public engine::ui::UIEventReceiver {
public:
    // The saved start energy of this entry into the play; -1 until taken.
    struct StartEnergy {
        int energy = -1;
        static void Describe(engine::Schema<StartEnergy>& s);
    };

    engine::ui::ObjectRef<engine::GameObject> FindButton;  // the window's own find button
    engine::ui::ObjectRef<ViewController> window;          // the quest window the step sits in
    int startEnergy = -1;                                  // taken at Init

    TargetTutorial2() : TutorialTarget("Tutorial2") {}

    // The stage was complete when the step was made: the step's object goes with it.
    void Destroy() override;
    bool Init() override;
    void Launch(const Stage& stage) override;
    virtual void OnWindowWasShown(ViewController* shown);
    virtual void OnWindowClosed(ViewController* closed);
    void OnClick() override;

    static void Describe(engine::Schema<TargetTutorial2>& s);

protected:
    void OnDestroyed() override;
    ViewController* Window() { return window.Get(this); }
    // Subscribes the shown and closed handlers; false (the step cannot run, logged) without a window.
    bool WatchWindow();

private:
    engine::Routine ExecuteNextFrame();
    engine::Routine DropFindButton();
    engine::Ref<ViewController> watched_;  // the window whose events the step holds
    bool shownWatch_ = false, closedWatch_ = false;
};
