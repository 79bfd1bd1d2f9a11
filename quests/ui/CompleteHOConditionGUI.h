#pragma once
// The pad of the location conditions: the location's picture (the sprite named after its node), a counter of
// completions done over needed, and a find button that shows the location on the town map. The stars variant
// shows the mastery stars reached instead of the counter.
#include <memory>

#include "ConditionGUI.h"
#include "quests/CompleteHOCondition.h"

class StarsWidget;

class CompleteHOConditionGUI : public ConditionGUI {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> location;
    engine::ui::ObjectRef<engine::GameObject> find;
    engine::ui::ObjectRef<engine::ui::UILabel> count;

    std::shared_ptr<CompleteHOCondition> completeHOCondition;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    void Find() override;
    virtual void SetupCountLabel(engine::ui::UILabel* label);

    static void Describe(engine::Schema<CompleteHOConditionGUI>& s);
};

class LocationSkillLevelConditionGUI : public CompleteHOConditionGUI {
public:
    engine::ui::ObjectRef<StarsWidget> stars;
    std::shared_ptr<LocationSkillLevelCondition> locationSkillLevelCondition;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    void SetupCountLabel(engine::ui::UILabel* label) override;

    static void Describe(engine::Schema<LocationSkillLevelConditionGUI>& s);
};
