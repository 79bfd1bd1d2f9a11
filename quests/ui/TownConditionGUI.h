#pragma once
// The pads of the town conditions: a monster pad counting the kills, a miracle pad, and a room-slot pad showing
// the slot's coupon price. Each has a picture and a find button that shows the monster, the miracle or the
// room's location on the town map; a met condition hides the find button.
#include <memory>

#include "ConditionGUI.h"
#include "quests/KillMonsterCondition.h"
#include "quests/conditions/MiracleOfTheWorldBuildCondition.h"
#include "quests/conditions/OpenPlayerRoomSlotCondition.h"

class KillMonsterConditionGUI : public ConditionGUI {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> monster;
    engine::ui::ObjectRef<engine::ui::UILabel> count;
    engine::ui::ObjectRef<engine::GameObject> find;

    std::shared_ptr<KillMonsterCondition> killMonsterCondition;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    void Find() override;

    static void Describe(engine::Schema<KillMonsterConditionGUI>& s);
};

class MiracleOfTheWorldBuildConditionGUI : public ConditionGUI {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> miracleIcon;
    engine::ui::ObjectRef<engine::GameObject> find;

    std::shared_ptr<MiracleOfTheWorldBuildCondition> miracleCondition;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    void Find() override;

    static void Describe(engine::Schema<MiracleOfTheWorldBuildConditionGUI>& s);
};

class OpenPlayerRoomSlotConditionGUI : public ConditionGUI {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> slotIcon;
    engine::ui::ObjectRef<engine::GameObject> find;
    engine::ui::ObjectRef<engine::ui::UILabel> couponsCounter;

    std::shared_ptr<OpenPlayerRoomSlotCondition> openPlayerRoomSlotCondition;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    void Find() override;
    // The slot can be bought now: its room is not disabled.
    bool CanBeFound(const std::string& slotPath) const;

    static void Describe(engine::Schema<OpenPlayerRoomSlotConditionGUI>& s);
};
