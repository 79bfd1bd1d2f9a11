#pragma once
// Shows a town-map object once one quest is finished and hides it again once another is. The state is taken
// when the town's start-up window sequence ends; with `showAtRuntime` one dismissal of either quest during play
// fades the object in or out (0.5 s) and ends the listening until the next sequence end.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class IQuestRecord;

class ToggleObjectByQuests : public SceneBehaviourEx {
public:
    static constexpr float FadeSeconds = 0.5f;

    std::string enableQuest;   // finishing it shows the object
    std::string disableQuest;  // finishing it hides the object again
    bool showOnStart = true;   // show it at the sequence end when only the first is finished
    bool showAtRuntime = true;  // react to the quests' dismissals while the map is shown

    void InterfaceActivator_OnWindowsSequenceEnded();
    void OnQuestDismissed(const std::shared_ptr<IQuestRecord>& record);
    bool Listening() const { return listening_; }

    static void Describe(engine::Schema<ToggleObjectByQuests>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void StopListening();
    engine::Connection sequence_{}, dismissed_{};
    bool listening_ = false;
};
