#pragma once
// Met once `Count` monsters of the kind at NPCPath were defeated since the quest was first registered. The
// kills are counted in the kind's saved kill record, in a custom counter named after the quest; each
// registration tops the living monsters of the kind up to the kills still missing.
#include <string>

#include "BasicQuestCondition.h"
#include "platform/base/Strings.h"

class KillMonsterCondition : public BasicQuestCondition {
public:
    std::string NPCPath;
    int Count = 1;

    void Register() override;
    bool Init() override;
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    void OnQuestCompleted(bool completed) override;
    // Completed := the quest's counter reached Count; the kills still missing (0 or less when met).
    int CheckMonsterStat();
    // The quest's counter, else the record's Relative; 0 without a record.
    int KillsDone() const;
    std::string CounterName() const;

    std::string GetGUIType() const override { return "KillMonster"; }
    std::string ClassName() const override { return "KillMonsterCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override {
        auto clone = std::make_shared<KillMonsterCondition>();
        clone->NPCPath = NPCPath;
        clone->Count = Count;
        return InitClone(clone);
    }
    // Also the monster kind's path.
    bool ContainsText(const std::string& text) const override {
        return BasicQuestCondition::ContainsText(text) ||
               engine::str::ToLower(NPCPath).find(engine::str::ToLower(text)) != std::string::npos;
    }

    // Up to Count kills, stopping at the first that fails.
    bool Simulate(SimulationContext& context) override;
    // One instant kill of a living monster of the kind, after finding the items the attack needs.
    static bool SimulateMonsterKill(const std::string& npcPath, SimulationContext& context);

    static void Describe(engine::Schema<KillMonsterCondition>& s);
};
