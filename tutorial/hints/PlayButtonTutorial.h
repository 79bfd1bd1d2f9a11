#pragma once
// A hint at a play button: once the quest QuestName has been dismissed, no window beyond the initial ones is
// open and no drop is still flying, it shows its stage's arrow and message; one press of the button completes
// the stage. Drops in flight lock input until the last has landed.
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UIButton.h"
#include "tutorial/TutorialTarget.h"

class IQuestRecord;
class ViewController;

class PlayButtonTutorial : public TutorialTarget {
public:
    std::string QuestName = "Meeting_funnel";
    engine::ui::ObjectRef<engine::ui::UIButton> playButton;

    PlayButtonTutorial() : TutorialTarget("PlayButtonTutorial") {}
    // Waits for the quest's dismissal when the quest is there and not dismissed yet; otherwise it waits for
    // nothing and the stage stays open.
    bool Init() override;
    // The scene's executer reaches the stage: the step shows on its own terms, not then.
    void Launch(const Stage&) override {}
    void OnQuestDismissed(std::shared_ptr<IQuestRecord> quest);
    // Shows the hint, or waits for the drops in flight first.
    void LaunchThis();
    bool WaitingForQuest() const { return static_cast<bool>(questDismissed_); }

    static void Describe(engine::Schema<PlayButtonTutorial>& s);

protected:
    void OnDestroyed() override;

private:
    bool QuestDismissed() const;
    void OnWindowClosed(ViewController*);
    engine::Routine AfterAFrame();
    engine::Routine WaitForDrops();
    void StopWaitingForQuest();

    engine::Connection questDismissed_{};
    engine::Connection pressed_{};
    bool windowWatch_ = false;
};
