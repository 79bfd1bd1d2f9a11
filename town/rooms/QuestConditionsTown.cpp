// The town's answers to the town quest conditions: the monster generator's kill records, living monsters and
// new monster states, and the room controller's slots.
#include "quests/conditions/TownConditionHooks.h"
#include "town/npc/NPCGenerator.h"
#include "town/rooms/PlayerRoomController.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    TownConditionHooks::killRecord = [](const std::string& npcPath) -> std::shared_ptr<KillStat> {
        const auto data = NPCGenerator::Instance()->npcData();
        return data ? data->GetMonsterKillCount(npcPath) : nullptr;
    };
    TownConditionHooks::aliveMonsters = [](const std::string& npcPath) {
        return static_cast<int>(NPCGenerator::Instance()->GetAliveData(npcPath).size());
    };
    TownConditionHooks::createMonster = [](const std::string& npcPath) {
        return NPCGenerator::Instance()->CreateNewState(npcPath, "") != nullptr;
    };
    TownConditionHooks::slotUnlocked = [](const std::string& slotPath) -> std::optional<bool> {
        const auto slot = PlayerRoomController::Instance()->GetSlot(slotPath);
        const auto data = slot ? slot->Data() : nullptr;
        if (!data) return std::nullopt;
        return data->IsUnlocked;
    };
    TownConditionHooks::slotInfo = [](const std::string& slotPath) -> std::optional<TownConditionHooks::SlotInfo> {
        const auto slot = PlayerRoomController::Instance()->GetSlot(slotPath);
        if (!slot) return std::nullopt;
        return TownConditionHooks::SlotInfo{slot->SpriteName, slot->Price};
    };
    return true;
}();
}  // namespace
