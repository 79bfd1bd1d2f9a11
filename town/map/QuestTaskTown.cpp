// The town's answers to the quest tasks: living monsters by kind and name (from the saved monster states),
// removing monsters by name, and the lock of the map sector holding a location. New monsters are the
// generator's (town/npc/NPCGenerator.cpp installs that hook).
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "quests/QuestTaskHooks.h"
#include "quests/ui/QuestHintHooks.h"
#include "town/map/MapArrow.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCGenerator.h"

namespace {
[[maybe_unused]] const bool questTaskTownInstalled = [] {
    QuestTaskHooks::hasLivingMonster = [](const std::string& npcPath, const std::string& name) {
        return NPCGenerator::Instance()->GetAliveData(npcPath, name, -1) != nullptr;
    };
    QuestTaskHooks::removeMonsters = [](const std::string& name, bool simulation) {
        if (!simulation && MapController::IsExists()) {
            // Collected first: destroying a monster takes it out of the map's list.
            const std::vector<Monster*> shown = MapController::Instance()->GetMonsters(name);
            for (auto* monster : shown) monster->HideMonster(true);  // off the list now, gone after its fade
        }
        const auto data = NPCGenerator::Instance()->npcData();
        for (const auto& state : data->NPCList)
            if (state && state->NPCName == name) state->MonsterState = MonsterState::ShouldBeRemoved;
        data->CleanUp();
    };
    // The quest hint arrow waits while a location menu is open or a monster's arrow points somewhere.
    QuestHintHooks::locationMenuOpen = [] {
        if (!MapController::IsExists()) return false;
        for (const auto& sector : MapController::Instance()->mapSectors)
            if (auto* s = sector.Get(); s && s->LocationMenu()) return true;
        return false;
    };
    QuestHintHooks::monsterArrowShown = [] {
        if (!MapController::IsExists()) return false;
        for (const auto& npc : MapController::Instance()->npcs) {
            auto* monster = npc.Get();
            auto* arrow = monster ? monster->arrow.Get(monster) : nullptr;
            if (arrow && arrow->IsShowArrow()) return true;
        }
        return false;
    };
    QuestTaskHooks::updateSectorLock = [](const std::string& locationPath) {
        if (auto* sector = MapController::FindMapSectorContainingLocation(locationPath)) sector->UpdateLockState();
    };
    return true;
}();
}  // namespace
