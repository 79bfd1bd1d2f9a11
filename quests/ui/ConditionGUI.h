#pragma once
// One condition's line in the quest window: its text, the completed mark stamped once per condition in the
// life of the save (CompletedMarkAnimation), and in the kinds a find button that closes the window and leads
// the player to where the condition is met. Kinds without a pad of their own are shown by this base.
#include <memory>

#include "BasicQuestCondition.h"
#include "QuestModel.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class QuestViewController;
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// The stamp: after the window's show time it falls from 8 times its size while fading in, then shakes the
// window with "QuestCompleteMarked". Its steps are timed calls bound to the window's object.
class CompletedMarkAnimation {
public:
    CompletedMarkAnimation(engine::ui::UISprite* completed, engine::ui::UISprite* completedMark,
                           engine::GameObject* effect, engine::GameObject* host);
    void ShowMark();
    void ShakeWindow();

    engine::Ref<engine::ui::UISprite> completed, completedMark;
    engine::Ref<engine::GameObject> effect, fx, host;
};

class ConditionGUI : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> message;
    engine::ui::ObjectRef<engine::ui::UISprite> completed;      // the mark's frame, shown while met
    engine::ui::ObjectRef<engine::ui::UISprite> completedMark;  // the stamp inside it
    engine::ui::ObjectRef<engine::GameObject> effect;           // the stamp's effect template
    engine::ui::ObjectRef<engine::GameObject> findButton;       // bound to FindClick; none in the base pad

    std::shared_ptr<BasicQuestCondition> condition;
    engine::Ref<QuestViewController> hostView;
    std::shared_ptr<QuestModel::QuestData> data;
    int index = -1;  // the condition's position in its quest's conditions
    std::shared_ptr<CompletedMarkAnimation> markAnimation;

    virtual void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                          QuestViewController* window);
    virtual void ShowComplete();
    virtual void Find() {}
    // Closes the window, makes the quest current, then runs Find.
    virtual void FindClick(engine::GameObject* sender);
    virtual void OnQuestCompleted() {}

    static void Describe(engine::Schema<ConditionGUI>& s);

private:
    bool findHooked_ = false;
};
