#pragma once
// What the quest tasks ask of the features built above them (the town's monsters and map sectors, the
// collections, the balance simulation). Each feature installs its answers when its library is linked in;
// until then the defaults answer: no simulation, no monsters, nothing to re-evaluate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/InventoryModel.h"

struct QuestTaskHooks {
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    // Fills a new monster's reward lists (guaranteed, chance) from a task.
    using AddMonsterItems = std::function<void(std::vector<ItemPtr>& itemsReward, std::vector<ItemPtr>& additional)>;

    // The balance simulation is running: tasks touch only saved records, never the map.
    static inline std::function<bool()> isSimulation = [] { return false; };

    // ---- monsters (the town)
    // The map holds a living monster of the kind at npcPath, named `name` when that is not empty.
    static inline std::function<bool(const std::string& npcPath, const std::string& name)> hasLivingMonster =
        [](const std::string&, const std::string&) { return false; };
    // A new monster of the kind named `name` (the kind's name when empty); `addItems` fills its rewards
    // before its state resolves them. False when the path names no monster kind.
    static inline std::function<bool(const std::string& npcPath, const std::string& name, const AddMonsterItems&)>
        createMonster;
    // Every monster named `name`: on the map hidden with removal; in the simulation its saved state is marked
    // to be removed and dropped.
    static inline std::function<void(const std::string& name, bool simulation)> removeMonsters;

    // ---- the map sector holding the location re-evaluates its lock
    static inline std::function<void(const std::string& locationPath)> updateSectorLock;

    // ---- collections: the saved completion count of the collection at the path := 0; false when none
    static inline std::function<bool(const std::string& collectionPath)> resetCollectionCounters =
        [](const std::string&) { return false; };

    static bool Simulation() { return isSimulation && isSimulation(); }
};
