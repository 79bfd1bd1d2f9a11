#pragma once
// Steps on a tool button of the play's interface (the object named with the tool's item path): the first
// press while the player holds the tool explains it in a message and pauses the play's timer; once the
// message closes the button gets its own clicks back, the tool is used as pressed and the stage finishes.
// With the tool at 0 (or no entry) a press does what the button always does. TargetTutorialNightHint serves
// only a play in night mode; TargetTutorialTime explains the timer of a timed play, at once.
#include <string>

#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "tutorial/TutorialTarget.h"

class ViewController;
namespace engine::ui {
class UIButton;
}

class TargetTutorialHint : public TutorialTarget {
public:
    static inline const std::string MessageWindow = "BaseTargetTutorialMessageWithButton";

    std::string MessageId;    // the explanation's text id
    engine::Event<> onClick;  // the button's own clicks while the step holds the button

    // Sets the button's clicks aside for the step's own first press; the step cannot run without a button.
    bool Init() override;
    void OnFirstHintClick();
    // Runs the button's own clicks.
    void OldClick() { onClick.Raise(); }
    void OnHintClose();
    bool Explaining() const { return explaining_; }

    static void Describe(engine::Schema<TargetTutorialHint>& s);

protected:
    void OnDestroyed() override;

private:
    void GiveClicksBack();
    engine::ui::UIButton* button_ = nullptr;  // on the step's own object
    bool holding_ = false;                    // the button's clicks are set aside
    bool explaining_ = false;
};

class TargetTutorialNightHint : public TargetTutorialHint {
public:
    // Refuses (the step leaves, its stage open) in a play without night mode.
    bool Init() override;

    static void Describe(engine::Schema<TargetTutorialNightHint>& s) { s.Base<TargetTutorialHint>(); }
};

class TargetTutorialTime : public TutorialTarget {
public:
    static inline const std::string MessageId = "ID_Text_TimeTutorial";

    // Refuses (the step leaves, its stage open) in an untimed play; else it launches a frame later, whether or
    // not its stage is current.
    bool Init() override;
    void Finish(const Stage& stage) override;

    static void Describe(engine::Schema<TargetTutorialTime>& s) { s.Base<TutorialTarget>(); }

private:
    engine::Routine LaunchNextFrame();
};
