/*
 * Follows the purchase of one room slot, known only by its path. Init asks the town through
 * TownConditionHooks about an earlier purchase, and OnNotify compares the path of a slot just
 * opened with SlotPath.
 */
#include "quests/conditions/OpenPlayerRoomSlotCondition.h"

#include "core/state/DataNode.h"
#include "platform/base/Strings.h"
#include "quests/conditions/TownConditionHooks.h"

bool OpenPlayerRoomSlotCondition::Init() {
    BasicQuestCondition::Init();
    // The test is on the optional, not on the value in it: a known slot not yet bought writes
    // false.
    if (const auto unlocked = TownConditionHooks::slotUnlocked(SlotPath)) Completed = *unlocked;
    return Completed;
}

bool OpenPlayerRoomSlotCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (etype == GameEventType::PlayerRoomSlotWasOpened)
        if (const auto slot = source.As<DataNode>()) Completed = slot->GetFullPath() == SlotPath;
    return Completed;
}

bool OpenPlayerRoomSlotCondition::ContainsText(const std::string& text) const {
    // Both sides are lowered, so case does not matter; an empty text is found in any path.
    return engine::str::ToLower(SlotPath).find(engine::str::ToLower(text)) != std::string::npos;
}

std::shared_ptr<BasicQuestCondition> OpenPlayerRoomSlotCondition::Clone() const {
    return InitClone(std::make_shared<OpenPlayerRoomSlotCondition>());
}

std::shared_ptr<BasicQuestCondition> OpenPlayerRoomSlotCondition::InitClone(
    std::shared_ptr<BasicQuestCondition> clone) const {
    // SlotPath is copied before the base part; a clone of another type skips this step.
    if (auto* c = dynamic_cast<OpenPlayerRoomSlotCondition*>(clone.get())) c->SlotPath = SlotPath;
    return BasicQuestCondition::InitClone(clone);
}

QM_SERIALIZABLE(OpenPlayerRoomSlotCondition, "OpenPlayerRoomSlotCondition, Quillmere");

void OpenPlayerRoomSlotCondition::Describe(engine::Schema<OpenPlayerRoomSlotCondition>& s) {
    s.Base<BasicQuestCondition>().Field("SlotPath", &OpenPlayerRoomSlotCondition::SlotPath);
}
