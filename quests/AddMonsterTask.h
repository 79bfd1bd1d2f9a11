#pragma once
// Monsters a quest puts on the town map or takes off it. AddMonsterTask places a monster of the kind at
// NPCPath (once: a living one of the kind, and of the name when given, is reused) with extra rewards;
// RemoveMonsterTask takes every monster of a name off the map. The town does the work through QuestTaskHooks.
#include <memory>
#include <string>
#include <vector>

#include "IQuestTask.h"
#include "player/InventoryModel.h"

class AddMonsterTask : public IQuestTask {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;

    std::string NPCPath;  // the monster kind's node path
    std::string Name;     // "": the kind's name
    std::vector<ItemPtr> itemsToAdd;
    std::vector<ItemPtr> additionalItemsToAdd;

    bool Execute() override;
    bool Simulate(SimulationContext& context) override;
    bool ContainsText(const std::string& text) const override { return Mentions(NPCPath, text); }
    std::shared_ptr<IQuestTask> Clone() const override;
    std::string ClassName() const override { return "AddMonsterTask"; }
    void CreateMonster();
    // Each task entry sets the count and chance of the reward of its item, or is appended as a copy.
    void AddItems(std::vector<ItemPtr>& itemsReward, std::vector<ItemPtr>& additionalItemsReward) const;

    static void Describe(engine::Schema<AddMonsterTask>& s);
};

class RemoveMonsterTask : public IQuestTask {
public:
    std::string Name;  // the monsters' name

    bool Execute() override;
    bool ContainsText(const std::string& text) const override { return Mentions(Name, text); }
    std::shared_ptr<IQuestTask> Clone() const override { return std::make_shared<RemoveMonsterTask>(*this); }
    std::string ClassName() const override { return "RemoveMonsterTask"; }

    static void Describe(engine::Schema<RemoveMonsterTask>& s);
};
