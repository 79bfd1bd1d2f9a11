#pragma once
// Met once the room slot at SlotPath is bought: at registration when bought before, else by its purchase.
#include <memory>
#include <string>

#include "quests/BasicQuestCondition.h"

class OpenPlayerRoomSlotCondition : public BasicQuestCondition {
public:
    std::string SlotPath;

    // A path naming no slot leaves Completed as it was.
    bool Init() override;
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    std::string GetGUIType() const override { return "OpenPlayerRoomSlot"; }
    std::string ClassName() const override { return "OpenPlayerRoomSlotCondition"; }
    // The slot's path only: the condition's text is not searched.
    bool ContainsText(const std::string& text) const override;
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    std::shared_ptr<BasicQuestCondition> InitClone(std::shared_ptr<BasicQuestCondition> clone) const override;

    // Buys the slot with coupons.
    bool Simulate(SimulationContext& context) override;

    static void Describe(engine::Schema<OpenPlayerRoomSlotCondition>& s);
};
