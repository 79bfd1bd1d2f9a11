// The town's answers to the quest tasks: living monsters by kind and name (from the saved monster states),
// removing monsters by name, and the lock of the map sector holding a location. New monsters are the
// generator's (town/npc/NPCGenerator.cpp installs that hook).
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "quests/QuestTaskHooks.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCGenerator.h"

namespace {
[[maybe_unused]] const bool installed = [] {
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
    QuestTaskHooks::updateSectorLock = [](const std::string& locationPath) {
        if (auto* sector = MapController::FindMapSectorContainingLocation(locationPath)) sector->UpdateLockState();
    };
    return true;
}();
}  // namespace
