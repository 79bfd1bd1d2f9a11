/*
 * Answers where on the town map an item, location, monster or miracle is to be found, and brings
 * the answer into view. Searches run over nodes of the game state, whose lists are read once and
 * kept; the result is then matched to a scene object in mapSectors, npcs or mapMiracles, which
 * does the showing. The scene lists are emptied whenever a level ends, while the node lists stay
 * until InternalDispose. The controller also remembers the attacked monster and what the attack
 * cost, so that a battle can be restarted or refunded. Init has to succeed once before new items
 * clear the location cache.
 */
#include "town/map/MapController.h"

#include <algorithm>
#include <set>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/map/MapMiracle.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/npc/Monster.h"

namespace {

std::shared_ptr<CurrentGameState> State() {
    return CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
}

int CurrentPlayerLevel() {
    const auto state = State();
    const auto profile = state ? state->GetModel<PlayerInfoModel>(PlayerInfoModel::Path) : nullptr;
    // Without a state or a profile the player counts as level 1, so level checks still have a
    // number to compare with.
    return profile ? profile->Level() : 1;
}

// Gives null when there is no game state or the path is empty, so callers test one result instead
// of three conditions.
template <class T>
std::shared_ptr<T> Node(const std::string& path) {
    const auto state = State();
    return state && !path.empty() ? state->GetModel<T>(path) : nullptr;
}

}  // namespace

MapController::MapController() {
    LevelsManager::OnLevelEnding.Add(this, &MapController::OnLevelEnding);
    levelHooked_ = true;
}

void MapController::ReportMissing(const std::string& what, const std::string& name) {
    static std::set<std::string> reported;
    // The set is static and is not cleared, so a missing node is logged once per kind and name,
    // however often a search meets it.
    if (reported.insert(what + ":" + name).second) engine::Debug::LogError("MapController: no " + what + " " + name);
}

// ---- node lists

const std::vector<MapController::LocationPtr>& MapController::Locations() {
    // The flag is set only once a state exists. A call before that returns the empty list and the
    // next call tries again; an empty group read from a real state is not read a second time.
    if (!listsRead_[0] && State()) {
        locations_ = State()->GetAllModelsInGroup<LocationModel>(LocationModel::GroupPath);
        listsRead_[0] = true;
    }
    return locations_;
}

const std::vector<std::shared_ptr<SectorModel>>& MapController::Sectors() {
    if (!listsRead_[1] && State()) {
        sectors_ = State()->GetAllModelsInGroup<SectorModel>(SectorModel::GroupPath);
        listsRead_[1] = true;
    }
    return sectors_;
}

const std::vector<std::shared_ptr<MiracleOfTheWorldModel>>& MapController::Miracles() {
    if (!listsRead_[2] && State()) {
        miracles_ = State()->GetAllModelsInGroup<MiracleOfTheWorldModel>(MiracleOfTheWorldModel::MiraclesGroupName);
        listsRead_[2] = true;
    }
    return miracles_;
}

engine::Ref<Monster> MapController::AttackedMonster() const {
    // Compares the state pointers, not names or ids, so it finds the one object that carries the
    // state stored by StartMonsterBattle. Without an attacked monster the result is null.
    for (const auto& m : npcs)
        if (m && attackedMonster && m->state == attackedMonster) return m;
    return nullptr;
}

// ---- item sources

std::vector<MapController::LocationPtr> MapController::FindLocationsContainingItem(const std::string& itemName,
                                                                                   bool ignoreLevel,
                                                                                   bool ignorePriority) {
    // Collects the locations in the order of the node list. Locations above the player's level are
    // left out unless ignoreLevel is set, and the first pass takes only entries marked
    // Prioritized.
    std::vector<LocationPtr> out;
    const int level = ignoreLevel ? 0 : CurrentPlayerLevel();
    auto* history = GameController::Instance();
    for (const auto& loc : Instance()->Locations()) {
        if (!loc || (!ignoreLevel && loc->NeededLevel() > level)) continue;
        const auto data = loc->LocationData();
        if (!data) continue;
        // The possible rewards are the candidates in the quest item history; entries of one name share that
        // answer, so the first candidate of the name decides.
        const auto entry = data->ContainsItem(itemName);
        if (!entry || !history->ContainsItemsHistory(*entry)) continue;
        if (entry->Prioritized || ignorePriority) out.push_back(loc);
    }
    // If no prioritized entry was found, one more pass accepts the others as well. It runs with
    // ignorePriority set, so it cannot call itself again.
    if (out.empty() && !ignorePriority) return FindLocationsContainingItem(itemName, ignoreLevel, true);
    return out;
}

MapController::LocationPtr MapController::FindLocationContainingItem(const std::string& itemName, bool selectRandom,
                                                                     bool ignoreLevel, bool useCache) {
    // Picks one location from the candidates. With useCache the pick is kept per item name, so
    // repeated questions get the same location for as long as it qualifies.
    const auto candidates = FindLocationsContainingItem(itemName, ignoreLevel, false);
    if (candidates.empty()) {
        // An old pick must not outlive its candidates, so it is dropped along with the empty
        // answer.
        if (useCache) randomLocationsCache.erase(itemName);
        return nullptr;
    }
    const auto needsKeys = [](const LocationPtr& l) {
        const auto data = l->LocationData();
        return data && !data->ItemsNeeded.empty();
    };
    if (useCache) {
        if (auto it = randomLocationsCache.find(itemName); it != randomLocationsCache.end()) {
            const auto cached = it->second;
            // A cached pick is returned only while it asks for no items and is still among the
            // candidates; the player's level or the item history may have changed since it was
            // stored.
            if (cached && !needsKeys(cached) &&
                std::find(candidates.begin(), candidates.end(), cached) != candidates.end())
                return cached;
            randomLocationsCache.erase(it);
        }
    }
    const auto choose = [selectRandom](const std::vector<LocationPtr>& list) {
        return list[selectRandom ? static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(list.size())))
                                 : 0];
    };
    LocationPtr choice = choose(candidates);
    // Locations that ask for items are avoided where possible, but only if the name belongs to an
    // ItemModel node. With candidates A (asks for items), B and C and a first choice of A, the
    // choice is made again between B and C; if all of them ask for items, A stays.
    if (Node<ItemModel>(itemName) && needsKeys(choice)) {
        std::vector<LocationPtr> open;
        for (const auto& c : candidates)
            if (!needsKeys(c)) open.push_back(c);
        if (!open.empty()) choice = choose(open);
    }
    // emplace does not overwrite an existing key. It works here because a pick that no longer
    // qualifies was erased above.
    if (useCache) randomLocationsCache.emplace(itemName, choice);
    return choice;
}

bool MapController::Yields(const std::vector<ItemPtr>& rewards, const std::string& itemName) {
    return std::any_of(rewards.begin(), rewards.end(), [&](const ItemPtr& r) { return r && r->ItemName == itemName; });
}

std::shared_ptr<NPCModel> MapController::MonsterNode(const std::string& path) {
    auto node = Node<NPCModel>(path);
    if (!node) ReportMissing("monster", path);
    return node;
}

std::shared_ptr<NPCModel> MapController::FindExistingNPCContainingItem(const std::string& itemName, StatePtr& state) {
    // The out parameter is cleared first, so a caller never sees a state left from an earlier
    // search when nothing is found.
    state = nullptr;
    if (!NPCGenerator::IsExists() && !State()) return nullptr;
    for (const auto& s : NPCGenerator::Instance()->npcData()->NPCList) {
        // Only living monsters count. The rewards are asked for together with the state, so the
        // answer is about this one monster and not just its kind.
        if (!s || !s->IsAlive()) continue;
        const auto node = MonsterNode(s->NPCPath);
        if (node && Yields(node->GetAllRewards(s.get()), itemName)) {
            state = s;
            return node;
        }
    }
    return nullptr;
}

std::shared_ptr<NPCModel> MapController::FindExistingNPCContainingItem(const std::string& itemName) {
    StatePtr state;
    return FindExistingNPCContainingItem(itemName, state);
}

std::shared_ptr<NPCModel> MapController::FindNonExistingNPCContainingItem(const std::string& itemName) {
    // These monsters need not be on the map, so there is no state to ask and the node's own two
    // reward lists are searched.
    for (const auto& path : GameController::Instance()->QuestMonstersHistory()) {
        const auto node = MonsterNode(path);
        if (node && (Yields(node->ItemsReward, itemName) || Yields(node->AdditionalItemsReward, itemName))) return node;
    }
    return nullptr;
}

std::shared_ptr<NPCModel> MapController::FindAnyNPCContainingItem(const std::string& itemName, StatePtr& state) {
    if (auto node = FindExistingNPCContainingItem(itemName, state)) return node;
    // A result with a null state tells the caller that the node comes from the quest history and
    // not from a living monster.
    state = nullptr;
    return FindNonExistingNPCContainingItem(itemName);
}

Monster* MapController::FindNPCContainingItem(const std::string& itemName) {
    // Works on the monster objects of the scene, unlike the searches above, which go through
    // generator states and history and return nodes.
    for (const auto& m : npcs)
        if (auto* monster = m.Get();
            monster && monster->model && Yields(monster->model->GetAllRewards(monster->state.get()), itemName))
            return monster;
    return nullptr;
}

std::shared_ptr<MiracleOfTheWorldModel> MapController::FindMiracleContainingItem(
    const std::shared_ptr<ItemModel>& item) {
    if (!item) return nullptr;
    const auto needs = [&item](const std::vector<ItemPtr>& list) {
        // Items are matched by node pointer, so an entry whose Model is not set does not match.
        return std::any_of(list.begin(), list.end(), [&](const ItemPtr& e) { return e && e->Model == item; });
    };
    for (const auto& miracle : Instance()->Miracles()) {
        if (!miracle) continue;
        // The miracle's own needs are looked at before those of its upgrade levels, and the first
        // miracle that fits ends the search.
        if (needs(miracle->ItemsNeeded)) return miracle;
        for (const auto& level : miracle->UpgradeLevels)
            if (needs(level.ItemsNeeded)) return miracle;
    }
    return nullptr;
}

MapMiracle* MapController::FindMapMiracleContainingItem(const std::shared_ptr<ItemModel>& item) {
    const auto miracle = FindMiracleContainingItem(item);
    return miracle ? Instance()->GetMiracle(*miracle) : nullptr;
}

// ---- sectors, nodes and objects

std::shared_ptr<SectorModel> MapController::FindSectorModelContainingLocation(const std::string& locationPath) {
    for (const auto& sector : Instance()->Sectors())
        if (sector &&
            std::find(sector->Locations.begin(), sector->Locations.end(), locationPath) != sector->Locations.end())
            return sector;
    return nullptr;
}

MapSector* MapController::FindMapSectorContainingLocation(const std::string& locationPath) {
    // Goes in two steps: the node that lists the path, then the scene object of that name. The
    // result is null if either is absent, for instance after a level end has emptied mapSectors.
    const auto sector = FindSectorModelContainingLocation(locationPath);
    return sector ? Instance()->GetSector(sector->Name()) : nullptr;
}

MapSector* MapController::FindMapSectorContainingLocation(const LocationModel& location) {
    return FindMapSectorContainingLocation(location.GetFullPath());
}

MapSector* MapController::GetSector(const std::string& name) {
    for (const auto& s : mapSectors)
        if (auto* sector = s.Get(); sector && sector->SectorName == name) return sector;
    return nullptr;
}

std::shared_ptr<SectorModel> MapController::GetSectorModel(const std::string& sectorName) {
    return Node<SectorModel>(SectorModel::GroupPath + "." + sectorName);
}

int MapController::GetSectorLevel(const SectorModel& sector) {
    int level = NoSectorLevel;
    for (const auto& path : sector.Locations) {
        const auto location = Node<LocationModel>(path);
        if (!location) {
            ReportMissing("location", path + " (listed by the sector " + sector.Name() + ")");
            continue;
        }
        level = std::min(level, location->NeededLevel());
    }
    return level;
}

std::shared_ptr<NPCModel> MapController::GetNPCModel(const std::string& group, const std::string& name) {
    return Node<NPCModel>(NPCModel::EnemiesGroupPath + "." + group + "." + name);
}

std::shared_ptr<ItemModel> MapController::GetItemModel(const InventoryModel::Item& item) {
    return Node<ItemModel>(item.ItemName);
}

std::vector<Monster*> MapController::GetMonsters(const std::string& name) {
    std::vector<Monster*> out;
    for (const auto& m : npcs)
        if (auto* monster = m.Get(); monster && monster->npcName == name) out.push_back(monster);
    // Several monsters can share a name, so all of them are returned, in the order of npcs.
    return out;
}

std::vector<Monster*> MapController::GetMonsters(const NPCModel& model) {
    std::vector<Monster*> out;
    // Kinds are compared by full path, so equal nodes match even if they are different objects.
    const std::string path = model.GetFullPath();
    for (const auto& m : npcs)
        if (auto* monster = m.Get(); monster && monster->model && monster->model->GetFullPath() == path)
            out.push_back(monster);
    return out;
}

Monster* MapController::GetMonster(const std::string& name, int id) {
    // An id of -1 takes the first monster of that name; otherwise the state's ID has to match, and
    // a monster without a state is passed over.
    for (auto* monster : GetMonsters(name))
        if (id == -1 || (monster->state && monster->state->ID == id)) return monster;
    return nullptr;
}

Monster* MapController::GetMonster(const NPCModel& model, const std::string& name, int id) {
    const auto all = GetMonsters(model);
    // With -1 the first monster of the kind is taken and the name is not looked at.
    if (id == -1) return all.empty() ? nullptr : all.front();
    // An empty name stands for the node's own. Name and ID must both match below, so a monster
    // whose state carries another name needs that name passed in.
    const std::string wanted = name.empty() ? model.Name() : name;
    for (auto* monster : all)
        if (monster->state && monster->state->NPCName == wanted && monster->state->ID == id) return monster;
    return nullptr;
}

MapMiracle* MapController::GetMiracle(const MiracleOfTheWorldModel& model) {
    for (const auto& m : mapMiracles)
        if (auto* miracle = m.Get(); miracle && miracle->miracleName == model.Name()) return miracle;
    return nullptr;
}

// ---- show operations

bool MapController::ShowLocation(const LocationPtr& loc) {
    if (!loc) return false;
    auto* sector = FindMapSectorContainingLocation(*loc);
    if (!sector) return false;
    // A location the player may not enter yet is not selected itself; its sector gets the general
    // hint. At level 5 a location needing 5 is selected by its path, one needing 8 gives
    // SectorHint. Both cases return true.
    sector->ShowSelection(CurrentPlayerLevel() >= loc->NeededLevel() ? loc->GetFullPath() : MapSector::SectorHint);
    return true;
}

bool MapController::ShowLocation(const std::string& path) {
    const auto location = Node<LocationModel>(path);
    // An empty path is a quiet false, while a path that leads to no node is logged.
    if (!location && !path.empty()) ReportMissing("location", path);
    return ShowLocation(location);
}

bool MapController::ShowLocationWithItem(const std::string& itemID, bool showRandom) {
    // The level is ignored here, so the item can lead to a location that is still locked;
    // ShowLocation then shows the hint of its sector.
    return ShowLocation(FindLocationContainingItem(itemID, showRandom, true));
}

bool MapController::ShowLocationWithHOMode(SceneAndGUIModifier::GUIModifier guiModifier) {
    const int level = CurrentPlayerLevel();
    for (const auto& loc : Locations()) {
        if (!loc || loc->NeededLevel() > level) continue;
        const auto data = loc->LocationData();
        // Locations that ask for items are skipped, so the one shown can be entered without them.
        if (data && !data->ItemsNeeded.empty()) continue;
        const auto ho = loc->HOData();
        const auto& mode = ho ? ho->CurrentMode : nullptr;
        if (!mode) continue;
        const auto& mods = mode->GUIModifiers();
        // The first location whose current mode has the modifier decides the result, even if its
        // sector is not on the map and ShowLocation returns false.
        if (std::find(mods.begin(), mods.end(), guiModifier) != mods.end()) return ShowLocation(loc);
    }
    return false;
}

bool MapController::ShowSector(const std::string& sectorName) {
    auto* sector = GetSector(sectorName);
    if (!sector) {
        // Logged only if the sector has no node either; a known sector that is not in the current
        // scene just gives false.
        if (!GetSectorModel(sectorName)) ReportMissing("sector", sectorName);
        return false;
    }
    sector->ShowSelection(MapSector::SectorHint);
    return true;
}

bool MapController::ShowNPCWithItem(const std::string& itemID) {
    StatePtr state;
    const auto node = FindExistingNPCContainingItem(itemID, state);
    if (!node || !state) return false;
    // The name and ID of the state pick out the very monster that yields the item among others of
    // the same kind.
    return ShowNPC(GetMonster(*node, state->NPCName, state->ID));
}

bool MapController::ShowNPC(Monster* npc) { return npc && npc->ScrollCameraToShow(); }

bool MapController::ShowNPC(const NPCModel& npc, const std::string& npcName, int id) {
    return ShowNPC(GetMonster(npc, npcName, id));
}

bool MapController::ShowNPC(const std::string& npcPath, const std::string& npcName, int id) {
    const auto node = MonsterNode(npcPath);
    return node && ShowNPC(*node, npcName, id);
}

bool MapController::ShowNPCByName(const std::string& name, int id) { return ShowNPC(GetMonster(name, id)); }

bool MapController::ShowMiracle(const MiracleOfTheWorldModel& model) {
    auto* miracle = GetMiracle(model);
    return miracle && miracle->ScrollCameraToShow();
}

// ---- battle

bool MapController::StartMonsterBattle(StatePtr monster) {
    // Stored before the launch, because ReStartMonsterBattle and AttackedMonster work from it
    // later. The parameter has been moved from after this line, so the code below reads the
    // member.
    attackedMonster = std::move(monster);
    const auto node = attackedMonster ? MonsterNode(attackedMonster->NPCPath) : nullptr;
    return UniversalController::Instance()->LaunchBattle(node, false);
}

bool MapController::ReStartMonsterBattle() {
    // Uses the monster kept from the last start; the true passed on marks the launch as a repeat.
    const auto node = attackedMonster ? MonsterNode(attackedMonster->NPCPath) : nullptr;
    return UniversalController::Instance()->LaunchBattle(node, true);
}

void MapController::ExitMonsterBattle() {
    // The battle's controller is disposed of before the level changes or reloads.
    UniversalController::Instance()->DisposeMiniGameController();
    // A battle played over the map itself comes back by a reload.
    if (auto* levels = InstancesManager::LevelsManager(); levels && !levels->GoTo(UniversalController::MapLevel))
        levels->ReloadLevel();
}

void MapController::RefundMonsterBattle() {
    // Without a player controller nothing is given back and the spent amounts are kept, so a later
    // call can still return them.
    if (!PlayerController::IsExists()) return;
    auto* player = PlayerController::Instance();
    if (const auto& info = player->PlayerInfo(); info && attackEnergySpent > 0)
        info->SetEnergy(PlayerController::AddSaturated(info->Energy(), attackEnergySpent, "Energy"));
    for (const auto& [path, count] : attackItemsSpent) player->AddBoughtItemToInventory(path, count, false);
    // Has to be logged before the reset below, as it prints the amounts. The second number counts
    // kinds, not pieces: 3 of one weapon and 2 of another are logged as 2.
    engine::Debug::Log("MapController: the attack is given back (" + std::to_string(attackEnergySpent) + " energy, " +
                       std::to_string(attackItemsSpent.size()) + " kinds of weapons)");
    // Clearing both records keeps a second call from giving the same attack back twice.
    attackEnergySpent = 0;
    attackItemsSpent.clear();
}

// ---- lifecycle

void MapController::Init() {
    // A set id means the handler is already attached, so repeated calls add no second one. After
    // an early return below the id stays 0 and Init can be called again.
    if (itemAdded_.id != 0) return;
    // Without a player profile there is no inventory to listen to (and no player controller can be made).
    const auto state = State();
    if (!PlayerController::IsExists() && !(state && state->GetModel<PlayerInfoModel>(PlayerInfoModel::Path))) {
        engine::Debug::LogWarning("MapController: no player profile; the location cache is not cleared by new items");
        return;
    }
    const auto inventory = PlayerController::Instance()->Inventory();
    if (!inventory) return;
    // InternalDispose locks this reference before it unsubscribes, so an inventory that is gone by
    // then is left alone.
    inventory_ = inventory;
    itemAdded_ = inventory->OnInventoryItemAdded.Add(
        [this](std::shared_ptr<InventoryModel::Item> item, int count, bool fromShop) {
            Inventory_OnInventoryItemAdded(item, count, fromShop);
        });
}

void MapController::Inventory_OnInventoryItemAdded(const ItemPtr& item, int, bool) {
    // A new item of this name can change which location suits it, so its cached pick is dropped
    // and the next search chooses afresh. Picks for other items stay.
    if (item) randomLocationsCache.erase(item->ItemName);
}

void MapController::OnLevelEnding() {
    // These lists refer to objects of the ending scene, so they are emptied before the next one.
    // The node lists belong to the game state and are kept.
    mapSectors.clear();
    npcs.clear();
    mapMiracles.clear();
    friendCitizens.clear();
}

void MapController::InternalDispose() {
    // The flag keeps the handler from being removed twice if this runs again.
    if (levelHooked_) LevelsManager::OnLevelEnding.Remove(this, &MapController::OnLevelEnding);
    levelHooked_ = false;
    OnLevelEnding();
    if (auto inventory = inventory_.lock(); inventory && itemAdded_.id != 0)
        inventory->OnInventoryItemAdded.Remove(itemAdded_);
    // With the id back at 0, a later Init would subscribe again.
    itemAdded_ = {};
    randomLocationsCache.clear();
    locations_.clear();
    sectors_.clear();
    miracles_.clear();
    // The flags must be reset with the lists; otherwise the accessors would go on returning the
    // emptied lists instead of reading the state again.
    std::fill(std::begin(listsRead_), std::end(listsRead_), false);
    // Comes last, since no member may be touched once the instance has been let go.
    DropInstance();
}
