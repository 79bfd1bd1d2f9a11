// The town's answers to the town quest conditions: the monster generator's kill records, living monsters and
// new monster states, the room controller's slots, and the map's shows for the pads' find buttons.
#include "core/state/CurrentGameState.h"
#include "quests/conditions/TownConditionHooks.h"
#include "town/map/MapController.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/npc/NPCAbsenceMessageBox.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/rooms/PlayerRoomController.h"

namespace {
// Initializing this constant runs the lambda that fills the hooks; its value is not read, hence
// maybe_unused. The controllers are looked up inside the hooks at call time, so installing them
// touches none.
[[maybe_unused]] const bool questConditionsTownInstalled = [] {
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
    // Callers must keep three answers apart: nullopt for a slot that is unknown or has no record,
    // false for a slot not bought yet, and true for a bought one.
    TownConditionHooks::slotUnlocked = [](const std::string& slotPath) -> std::optional<bool> {
        const auto slot = PlayerRoomController::Instance()->GetSlot(slotPath);
        const auto data = slot ? slot->Data() : nullptr;
        if (!data) return std::nullopt;
        return data->IsUnlocked;
    };
    // Only an unknown slot gives nullopt. A slot without a room is still described, with an empty
    // location.
    TownConditionHooks::slotInfo = [](const std::string& slotPath) -> std::optional<TownConditionHooks::SlotInfo> {
        const auto slot = PlayerRoomController::Instance()->GetSlot(slotPath);
        if (!slot) return std::nullopt;
        auto* rooms = PlayerRoomController::Instance();
        const auto room = rooms->GetSlotRoom(slot);
        return TownConditionHooks::SlotInfo{slot->SpriteName, slot->Price, room ? room->Location : std::string(),
                                            rooms->IsSlotAvailable(slot)};
    };
    // IsExist is tested first, so Instance is not reached without a map and the answer is then
    // false.
    TownConditionHooks::showMonster = [](const std::string& npcPath) {
        return MapController::IsExist() && MapController::Instance()->ShowNPC(npcPath, "", -1);
    };
    // False tells the caller that no message box was requested, because there is no game state or
    // the path names no NPCModel.
    TownConditionHooks::showMonsterAbsence = [](const std::string& npcPath, ViewController* window) {
        const auto kind =
            CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(npcPath) : nullptr;
        if (!kind) return false;
        NPCAbsenceMessageBox::ShowMessageBox(kind, window);
        return true;
    };
    // Both singletons are needed: the game state resolves the path and the map does the showing.
    // The miracle is tested before it is dereferenced, so an unknown path gives false.
    TownConditionHooks::showMiracle = [](const std::string& miraclePath) {
        if (!MapController::IsExist() || !CurrentGameState::IsExist()) return false;
        const auto miracle = CurrentGameState::Instance()->GetModel<MiracleOfTheWorldModel>(miraclePath);
        return miracle && MapController::Instance()->ShowMiracle(*miracle);
    };
    return true;
}();
}  // namespace
