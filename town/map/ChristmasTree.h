#pragma once
// A piece of town-map scenery bound to one quest: nothing before the quest is offered, a tappable effect that
// opens the quest's window while it runs, the finished tree once it is over. The state is taken when the map
// starts; during the scene a quest that starts brings the effect (which stays until the next map start), and
// the dismissal of a quest that ran at the start brings the tree and the camera to it. Without a record of the
// quest the objects stay as placed.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class IQuestRecord;

class ChristmasTree : public SceneBehaviourEx {
public:
    static constexpr float ZoomOutSeconds = 0.5f;  // the camera's zoom back to 100 %
    static constexpr float ScrollFactor = 2;

    std::string QuestName = "ballsAboveAllElse_Treestar";
    engine::ui::ObjectRef<engine::GameObject> tree;    // the finished scenery
    engine::ui::ObjectRef<engine::GameObject> effect;  // shown while the quest runs; carries an input sink

    // Replaces the quest window a tap on the effect opens (tests); false: none opened.
    static inline std::function<bool(const std::string& questName)> openQuestWindow;

    void ShowEffect();
    // The tree instead of the effect, and the camera brought to it.
    void Show();
    void OnNewQuestInProgress(const std::shared_ptr<IQuestRecord>& quest);
    void OnQuestDismissed(const std::shared_ptr<IQuestRecord>& quest);
    // The effect's tap: the quest's window; false when it could not be opened.
    bool OnEffectUp(engine::GameObject* sender);

    static void Describe(engine::Schema<ChristmasTree>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void Unsubscribe(engine::Connection& connection, bool dismissed);
    engine::Connection newQuest_{}, dismissed_{}, tap_{};
};
