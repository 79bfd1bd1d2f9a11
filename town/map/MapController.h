#pragma once
// The town map's logic controller: where an item can be found (locations, monsters, miracles), the map's
// sectors, monsters and miracles by name, the operations that show one of them on the map, and the start and
// end of a monster battle.
//
// The live lists hold the map objects of the loaded town: each object adds itself when created and leaves when
// destroyed, and every list is emptied when a scene load starts, so every show operation answers false outside
// the town. The node lists are read once per controller and hold the game state's own nodes. The searches and
// show operations answer nothing (null, empty, false) for missing or mistyped nodes; a name that should have
// named a node is logged once.
//
// Index: ---- item sources, ---- sectors, nodes and objects, ---- show operations, ---- battle, ---- friends and
// simulated kills (MapControllerTown.cpp), ---- lifecycle.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "ho/SceneAndGUIModifier.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "player/InventoryModel.h"
#include "town/npc/NPCData.h"

class FriendCitizen;
struct FriendDataForCitizen;
class ItemModel;
class LocationModel;
class MapMiracle;
class MapSector;
class MiracleOfTheWorldModel;
class Monster;
class NPCModel;
class SectorModel;
namespace engine {
class Behaviour;
}

class MapController : public LogicControllerSingleton<MapController> {
public:
    using LocationPtr = std::shared_ptr<LocationModel>;
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    using StatePtr = std::shared_ptr<NPCData::NPCState>;
    static constexpr int NoSectorLevel = 2147483647;  // the level of a sector without locations

    MapController();

    // ---- live map objects of the loaded town
    std::vector<engine::Ref<MapSector>> mapSectors;
    std::vector<engine::Ref<Monster>> npcs;
    std::vector<engine::Ref<engine::Behaviour>> friendCitizens;  // the friends' walkers
    std::vector<engine::Ref<MapMiracle>> mapMiracles;
    StatePtr attackedMonster;  // the monster of the running or last battle
    // The location chosen per item name by searches that use the cache; kept across scene loads.
    static inline std::map<std::string, LocationPtr> randomLocationsCache;

    static bool IsExist() { return IsExists(); }
    // The node lists, read on first use.
    const std::vector<LocationPtr>& Locations();
    const std::vector<std::shared_ptr<SectorModel>>& Sectors();
    const std::vector<std::shared_ptr<MiracleOfTheWorldModel>>& Miracles();
    engine::Ref<Monster> AttackedMonster() const;

    // ---- item sources (item names are dotted data paths, e.g. "Items.Resources.Coins")
    // Locations whose possible rewards hold the item: prioritized entries win; with none prioritized, the plain
    // ones answer. A location above the player's level is left out unless `ignoreLevel`.
    static std::vector<LocationPtr> FindLocationsContainingItem(const std::string& itemName, bool ignoreLevel,
                                                                bool ignorePriority);
    // One of them; with `useCache` the same choice while it stays a candidate without key items.
    static LocationPtr FindLocationContainingItem(const std::string& itemName, bool selectRandom, bool ignoreLevel,
                                                  bool useCache);
    static LocationPtr FindLocationContainingItem(const std::string& itemName, bool selectRandom, bool useCache) {
        return FindLocationContainingItem(itemName, selectRandom, false, useCache);
    }
    static LocationPtr FindLocationContainingItem(const std::string& itemName) {
        return FindLocationContainingItem(itemName, false, false, false);
    }
    // The kind of a living monster that yields the item, with its state in `state`; both null when none.
    static std::shared_ptr<NPCModel> FindExistingNPCContainingItem(const std::string& itemName, StatePtr& state);
    static std::shared_ptr<NPCModel> FindExistingNPCContainingItem(const std::string& itemName);
    // A monster kind of the quest monster history that yields the item, or null.
    static std::shared_ptr<NPCModel> FindNonExistingNPCContainingItem(const std::string& itemName);
    // The living monster first, else the history's kind with `state` null.
    static std::shared_ptr<NPCModel> FindAnyNPCContainingItem(const std::string& itemName, StatePtr& state);
    // The first monster object on the map that yields the item, or null.
    Monster* FindNPCContainingItem(const std::string& itemName);
    // The miracle whose build or an upgrade level needs that very item node, or null.
    static std::shared_ptr<MiracleOfTheWorldModel> FindMiracleContainingItem(const std::shared_ptr<ItemModel>& item);
    static MapMiracle* FindMapMiracleContainingItem(const std::shared_ptr<ItemModel>& item);

    // ---- sectors, nodes and objects
    static std::shared_ptr<SectorModel> FindSectorModelContainingLocation(const std::string& locationPath);
    static MapSector* FindMapSectorContainingLocation(const std::string& locationPath);
    static MapSector* FindMapSectorContainingLocation(const LocationModel& location);
    MapSector* GetSector(const std::string& name);
    static std::shared_ptr<SectorModel> GetSectorModel(const std::string& sectorName);
    // The smallest needed level of the sector's locations; NoSectorLevel without any.
    static int GetSectorLevel(const SectorModel& sector);
    static std::shared_ptr<NPCModel> GetNPCModel(const std::string& group, const std::string& name);
    static std::shared_ptr<ItemModel> GetItemModel(const InventoryModel::Item& item);
    std::vector<Monster*> GetMonsters(const std::string& name);
    std::vector<Monster*> GetMonsters(const NPCModel& model);
    // id -1: the first; else the first of that id; null when none.
    Monster* GetMonster(const std::string& name, int id);
    // id -1: the first; else the first with that name (the kind's when empty) and id.
    Monster* GetMonster(const NPCModel& model, const std::string& name, int id);
    MapMiracle* GetMiracle(const MiracleOfTheWorldModel& model);

    // ---- show operations: true when something was found to show
    bool ShowLocation(const LocationPtr& loc);
    bool ShowLocation(const std::string& path);
    bool ShowLocationWithItem(const std::string& itemID, bool showRandom);
    bool ShowLocationWithHOMode(SceneAndGUIModifier::GUIModifier guiModifier);
    bool ShowSector(const std::string& sectorName);
    bool ShowNPCWithItem(const std::string& itemID);
    bool ShowNPC(Monster* npc);
    bool ShowNPC(const NPCModel& npc, const std::string& npcName, int id);
    bool ShowNPC(const std::string& npcPath, const std::string& npcName, int id);
    bool ShowNPCByName(const std::string& name, int id);
    bool ShowMiracle(const MiracleOfTheWorldModel& model);

    // ---- battle
    // Keeps the state and starts the memory-card battle against it; false when the launch is refused.
    bool StartMonsterBattle(StatePtr monster);
    bool ReStartMonsterBattle();
    // Disposes the running mini-game and goes back to the map.
    void ExitMonsterBattle();
    // What the attack took (energy, weapons), given back by RefundMonsterBattle when the battle cannot be
    // played; set by the attack, cleared by the refund.
    int attackEnergySpent = 0;
    std::vector<std::pair<std::string, int>> attackItemsSpent;
    void RefundMonsterBattle();

    // ---- friends and simulated kills
    // Destroys at once, walking from the last, every friend citizen whose record (by identity) is not listed.
    void UpdateFriendCitizens(const std::vector<std::shared_ptr<FriendDataForCitizen>>& friends);
    // Wakes, without a confirmation, every friend citizen with the sleep mark; each leaves the live list.
    void WakeUpAllFriendCitizens();
    // The quest simulator's instant kill of the monster's first living record: weapons spent, rewards paid
    // (one of each reward item), the record removed and the kill reported. False when no record lives.
    static bool SimulateMonsterAttack(const std::shared_ptr<NPCModel>& model);

    // ---- lifecycle
    // Once, when the start-up builds the game controller: an added item clears its cached location.
    void Init();
    void OnLevelEnding();
    void Inventory_OnInventoryItemAdded(const ItemPtr& item, int count, bool fromShop);

protected:
    void InternalDispose() override;

private:
    // Logs a missing node's name the first time only.
    static void ReportMissing(const std::string& what, const std::string& name);
    static bool Yields(const std::vector<ItemPtr>& rewards, const std::string& itemName);
    static std::shared_ptr<NPCModel> MonsterNode(const std::string& path);

    bool listsRead_[3] = {false, false, false};
    std::vector<LocationPtr> locations_;
    std::vector<std::shared_ptr<SectorModel>> sectors_;
    std::vector<std::shared_ptr<MiracleOfTheWorldModel>> miracles_;
    std::weak_ptr<InventoryModel> inventory_;
    engine::Connection itemAdded_{};
    bool levelHooked_ = false;
};
