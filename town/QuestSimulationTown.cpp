// The town's answers to the quest balance simulation: the map's locations and monsters that yield an item,
// the monster generator's kill counts, spawns and instant kills, the miracles' build lists and records, and
// the room slots bought with coupons.
#include "core/state/CurrentGameState.h"
#include "quests/simulation/SimulationHooks.h"
#include "town/map/MapController.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/rooms/PlayerRoomController.h"

namespace {
// An empty path and a missing game state both give null, so the monster hooks below need just one
// test.
std::shared_ptr<NPCModel> Kind(const std::string& npcPath) {
    return CurrentGameState::IsExist() && !npcPath.empty() ? CurrentGameState::Instance()->GetModel<NPCModel>(npcPath)
                                                           : nullptr;
}

std::shared_ptr<MiracleOfTheWorldModel> Miracle(const std::string& path) {
    return CurrentGameState::IsExist() && !path.empty()
               ? CurrentGameState::Instance()->GetModel<MiracleOfTheWorldModel>(path)
               : nullptr;
}

// The lambda runs once during static initialisation and only stores the hooks; the constant exists
// to give it a place to run. The controllers and the game state are looked up at each hook call,
// not here.
[[maybe_unused]] const bool questSimulationTownInstalled = [] {
    SimulationHooks::locationsWithItem = [](const std::string& itemPath, bool ignoreLevel) {
        return MapController::FindLocationsContainingItem(itemPath, ignoreLevel, false);
    };
    // Hands out a deep copy: a new map with a new KillStat for each entry, so counts the caller
    // changes do not reach the generator's data. Null stats are left out: entry A with a stat and
    // B without give a map of A alone. Without data the result is a null pointer, not an empty
    // map.
    SimulationHooks::killCounts = [] {
        using Counts = engine::OrderedMap<std::string, std::shared_ptr<KillStat>>;
        const auto data = NPCGenerator::Instance()->npcData();
        if (!data) return std::shared_ptr<Counts>();
        auto copy = std::make_shared<Counts>();
        for (const auto& [path, stat] : data->KillsCounts)
            if (stat) copy->insert_or_assign(path, std::make_shared<KillStat>(*stat));
        return copy;
    };
    // The kind alone decides whether there is a result; the flag beside its path tells whether the
    // search also filled in a state.
    SimulationHooks::findMonsterWithItem = [](const std::string& itemPath) -> std::optional<SimulationHooks::Monster> {
        MapController::StatePtr state;
        const auto kind = MapController::FindAnyNPCContainingItem(itemPath, state);
        if (!kind) return std::nullopt;
        return SimulationHooks::Monster{kind->GetFullPath(), state != nullptr};
    };
    SimulationHooks::spawnMonster = [](const std::string& npcPath) {
        return NPCGenerator::Instance()->CreateNewState(npcPath, "") != nullptr;
    };
    // An unknown monster reads as needing no items here, and as needing 0 energy in the next hook.
    SimulationHooks::monsterItemsNeeded = [](const std::string& npcPath) {
        const auto kind = Kind(npcPath);
        return kind ? kind->ItemsNeeded() : SimulationHooks::Items{};
    };
    SimulationHooks::monsterEnergy = [](const std::string& npcPath) {
        const auto kind = Kind(npcPath);
        return kind ? kind->NeededEnergy() : 0;
    };
    SimulationHooks::attackMonster = [](const std::string& npcPath) {
        const auto kind = Kind(npcPath);
        return kind && MapController::SimulateMonsterAttack(kind);
    };
    // nullopt means no such miracle; an empty list means a known one whose ItemsNeeded is empty.
    SimulationHooks::miracleItemsNeeded = [](const std::string& path) -> std::optional<SimulationHooks::Items> {
        const auto miracle = Miracle(path);
        if (!miracle) return std::nullopt;
        return miracle->ItemsNeeded;
    };
    SimulationHooks::markMiracleBuilt = [](const std::string& path) {
        const auto miracle = Miracle(path);
        return miracle && miracle->AttachData() != nullptr;
    };
    SimulationHooks::unlockSlot = [](const std::string& slotPath) {
        auto* rooms = PlayerRoomController::Instance();
        const auto slot = rooms->GetSlot(slotPath);
        return slot && rooms->UnlockSlot(slot);
    };
    return true;
}();
}  // namespace
