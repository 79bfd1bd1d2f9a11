// The conditions' forms inside the balance simulation: the item search of FindItemCondition with its
// routes, and the scene, unlock, kill, miracle and room-slot forms that call it. It works on the live state;
// the snapshots around it measure what it changed.
//
// Index: ---- helpers, ---- the item search, ---- monsters, ---- crafting, ---- collections, ---- scenes,
// ---- the other kinds.
#include <algorithm>

#include "core/state/CurrentGameState.h"
#include "core/text/IndexFinder.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Math.h"
#include "player/PlayerController.h"
#include "quests/CompleteHOCondition.h"
#include "quests/FindItemCondition.h"
#include "quests/KillMonsterCondition.h"
#include "quests/conditions/MiracleOfTheWorldBuildCondition.h"
#include "quests/conditions/OpenPlayerRoomSlotCondition.h"
#include "quests/conditions/TownConditionHooks.h"

namespace {
using Item = InventoryModel::Item;
using ItemPtr = std::shared_ptr<Item>;
using Spent = ResourceAnalytics::ItemSpentType;

// ---- helpers

PlayerController* Player() { return PlayerController::IsExists() ? PlayerController::Instance() : nullptr; }

InventoryModel* Inventory() {
    auto* player = Player();
    return player ? player->Inventory().get() : nullptr;
}

PlayerInfoModel* Profile() {
    auto* player = Player();
    return player ? player->PlayerInfo().get() : nullptr;
}

// Resources are counted from the player's balance and everything else from its inventory entry.
// The entry's name is compared again, so an entry stored under another name counts as zero, as
// does a missing player.
int HeldCount(const std::string& path) {
    if (PlayerController::IsItemResource(path)) return Player() ? Player()->GetResourceValueByItem(path) : 0;
    const auto* inventory = Inventory();
    const auto entry = inventory ? inventory->GetInventoryItem(path) : nullptr;
    return entry && entry->ItemName == path ? entry->Count : 0;
}

// Reaching the count is enough: for a count of 3, holding 3 passes and holding 2 does not.
bool HasEnough(const Item& item) { return FindItemCondition::IsItemEnough(item.ItemName, item.Count); }

void Remove(const Item& item, Spent how) {
    if (auto* inventory = Inventory()) inventory->RemoveInventoryItem(item.ItemName, item.Count, how);
}

// The item's own model wins; otherwise the name is looked up in the game state. Null when there is
// no state, no name or no such model.
std::shared_ptr<ItemModel> ModelOf(const Item& item) {
    if (item.Model) return item.Model;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state && !item.ItemName.empty() ? state->GetModel<ItemModel>(item.ItemName) : nullptr;
}

// An item whose model can't be found is dropped without a log line, so the inventory stays
// unchanged.
void Add(const ItemPtr& item) {
    if (!item) return;
    const auto model = ModelOf(*item);
    auto* inventory = Inventory();
    if (model && inventory) inventory->AddInventoryItem(model, item->Count, false);
}

// The energy a start costs at the player's price factor, rounded halves to even, spent in simulation.
void ConsumeEnergy(int neededEnergy) {
    auto* profile = Profile();
    if (!profile) return;
    // A profile is only returned when there is a player, so Player() can be dereferenced here.
    const auto& modifiers = Player()->Modifiers();
    const float factor = modifiers ? modifiers->EnergyPrice : 1.f;
    // At a factor of 0.5, 5 energy gives 2.5 and costs 2, while 7 gives 3.5 and costs 4. A
    // negative result costs nothing.
    profile->SimulateEnergyConsuming(std::max(0, engine::mathf::RoundToInt(static_cast<float>(neededEnergy) * factor)));
}

void Log(SimulationContext& context, const std::string& line) { context.DebugLog += "\n" + line; }

// Nothing interrupts a search from outside, so the search and its long loops call this themselves
// and return false once it is true.
bool LogTimeoutWhenSpent(SimulationContext& context) {
    if (!FindItemCondition::IsBudgetSpent()) return false;
    Log(context, "TIMEOUT!");
    return true;
}

// Logs each key the player lacks; whether all are held.
bool CheckRequiredItems(const std::vector<ItemPtr>& items, SimulationContext& context) {
    // The loop goes on after a missing key so that the log names them all. An empty list passes
    // and null entries are skipped.
    bool all = true;
    for (const auto& key : items) {
        if (!key) continue;
        const auto* inventory = Inventory();
        const auto entry = inventory ? inventory->GetInventoryItem(key->ItemName) : nullptr;
        if (!entry) {
            Log(context, "There is no required item " + key->ItemName);
            all = false;
        } else if (entry->Count < key->Count) {
            Log(context, "There is not enough required items\nNeeded:" + key->ItemName + ", count " +
                             std::to_string(key->Count) + "\nIn Inventory: " + std::to_string(entry->Count) + "\n");
            all = false;
        }
    }
    return all;
}

std::string LevelLine(LocationModel& location) {
    auto* profile = Profile();
    const int level = profile ? profile->Level() : 0;
    const int needed = location.NeededLevel();
    const auto& settings = profile ? profile->Settings() : nullptr;
    return "Location " + location.Name() + " is unavailable by level(" + std::to_string(needed) +
           "). Current Player Level: " + std::to_string(level) +
           " XP: " + std::to_string(profile ? profile->Experience() : 0) +
           ", XP needed: " + std::to_string(settings ? settings->GetXPForLevel(needed) : 0);
}

// Without a profile no location is held back by its level.
bool LevelTooLow(LocationModel& location) {
    auto* profile = Profile();
    return profile && profile->Level() < location.NeededLevel();
}

// This is the live list, not a copy: whatever OpenByKeys and SimulateCompleteHO take out of it
// stays out for the later steps of the simulation.
std::vector<ItemPtr>* KeysOf(LocationModel& location) {
    const auto data = location.LocationData();
    return data ? &data->ItemsNeeded : nullptr;
}

// A list that is empty or holds only null entries counts as open.
bool IsLocked(LocationModel& location) {
    const auto* keys = KeysOf(location);
    return keys && std::any_of(keys->begin(), keys->end(), [](const ItemPtr& k) { return k != nullptr; });
}

bool RewardsHold(const std::shared_ptr<LocationModel>& location, const std::string& path) {
    for (const auto& reward : UniversalController::GetPossibleRewards(location))
        if (reward && reward->ItemName == path) return true;
    return false;
}

std::string PriceName(ItemModel::PriceType type) {
    switch (type) {
        case ItemModel::PriceType::Coins:
            return "Coins";
        case ItemModel::PriceType::Crystals:
            return "Crystals";
        case ItemModel::PriceType::Money:
            return "Money";
        case ItemModel::PriceType::Free:
            return "Free";
        case ItemModel::PriceType::Coupons:
            return "Coupons";
        case ItemModel::PriceType::Ads:
            return "Ads";
        default:
            return "None";
    }
}

// Checks both lists against the actual holdings and logs nothing. SimulateFindItem uses it to tell
// parts really held from parts merely counted as obtainable.
bool Holds(const SimulationHooks::Collection& collection) {
    for (const auto* list : {&collection.ItemsNeeded, &collection.AdditionalItemsNeeded})
        for (const auto& item : *list)
            if (item && !HasEnough(*item)) return false;
    return true;
}

// Obtains every key of the location in list order; a key obtained leaves the inventory and the list.
// Whether every key was obtained.
bool OpenByKeys(LocationModel& location, SimulationContext& context) {
    auto* keys = KeysOf(location);
    if (!keys) return true;
    bool opened = true;
    std::size_t i = 0;
    // The index moves only past a key that could not be obtained, because an erase brings the next
    // key to the same position. With keys A, B and C where only B fails, A is erased at 0, B moves
    // the index to 1, C is erased there, and B is left in the list.
    while (i < keys->size()) {
        const ItemPtr key = (*keys)[i];
        if (!key) {
            keys->erase(keys->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A failed key does not end the loop; the others are still obtained and taken off, so a
        // later attempt has fewer to find.
        if (!FindItemCondition::SimulateFindItem(*key, context)) {
            opened = false;
            ++i;
            continue;
        }
        // A key counted as obtainable without entering the inventory (bought for money) is taken as held.
        if (HasEnough(*key)) Remove(*key, Spent::Unknown);
        keys->erase(keys->begin() + static_cast<std::ptrdiff_t>(i));
    }
    return opened;
}
}  // namespace

// ---- the item search

bool FindItemCondition::IsItemEnough(const std::string& itemPath, int needCount) {
    return HeldCount(itemPath) >= needCount;
}

// An unset start time counts as spent, so no search gets anywhere until one has been set. Using
// exactly the whole budget is still within it.
bool FindItemCondition::IsBudgetSpent() { return !startTime || SimulationHooks::Now() - *startTime > SearchBudget; }

bool FindItemCondition::Simulate(SimulationContext& context) {
    // The craft depth and the start time are shared by all the nested searches, so both are reset
    // here, before the first one. Without an item to find the condition is simply not completed.
    craftLevel = 0;
    startTime = SimulationHooks::Now();
    Completed = ItemToFind && SimulateFindItem(*ItemToFind, context);
    return Completed;
}

// Tries scenes first, then monsters, then a purchase and at last crafting; a collection is
// considered only when no scene is known and the monsters failed. The routes call back into this
// method for keys, parts and ingredients. True means the item is held or counts as obtainable, so
// a caller that needs it in the inventory has to check.
bool FindItemCondition::SimulateFindItem(const InventoryModel::Item& item, SimulationContext& context) {
    // The budget comes before the holdings: after a timeout even a held item is reported as not
    // found, which makes the nested searches unwind quickly.
    if (LogTimeoutWhenSpent(context)) return false;
    if (HasEnough(item)) return true;
    const std::string& path = item.ItemName;

    std::vector<std::shared_ptr<LocationModel>> usable;
    // The first pass keeps only scenes that can be played right now and logs why each of the
    // others was left out.
    for (const auto& location : SimulationHooks::locationsWithItem(path, true)) {
        if (!location) continue;
        if (LevelTooLow(*location)) {
            Log(context, LevelLine(*location));
        } else if (IsLocked(*location)) {
            std::string keys;
            // IsLocked was true, so the key list exists and can be dereferenced.
            for (const auto& key : *KeysOf(*location))
                if (key) keys += key->ToString() + " ";
            Log(context, "Location " + location->Name() + " locked by items(" + keys + ")");
        } else {
            usable.push_back(location);
        }
    }
    // With nothing playable at once the second list is taken unfiltered, so locked scenes reach
    // the loop below, where their keys are searched for.
    if (usable.empty()) usable = SimulationHooks::locationsWithItem(path, false);

    bool lastLockedForKey = false;
    for (const auto& location : usable) {
        if (!location) continue;
        // Reset for each scene, so after the loop the flag speaks only of the last one examined.
        // If a locked scene is followed by one that lacks the item, it ends up false.
        lastLockedForKey = false;
        if (LevelTooLow(*location)) {
            Log(context, LevelLine(*location));
            continue;
        }
        if (IsLocked(*location)) {
            // Once the keys are off the list the scene is no longer locked, so the search starts
            // over and can pick it up as playable.
            if (OpenByKeys(*location, context)) return SimulateFindItem(item, context);
            Log(context, "Location " + location->GetFullPath() + " is locked.");
            lastLockedForKey = true;
            continue;
        }
        bool next = false;
        // The same scene is played until the count is reached. It is left early when its rewards
        // don't include the item, when a play fails or when the budget is spent.
        while (!HasEnough(item) && !next) {
            if (LogTimeoutWhenSpent(context)) return false;
            // Asked before every play, so a scene that stops offering the item is not repeated
            // until the budget runs out.
            if (!RewardsHold(location, path)) {
                Log(context, "Location " + location->GetFullPath() + " does not contain " + path);
                next = true;
                continue;
            }
            std::vector<ItemPtr> won;
            if (!CompleteHOCondition::SimulateCompleteHO(location, &won, context)) {
                next = true;
                continue;
            }
            if (won.empty()) Log(context, "Complete HO " + location->GetFullPath() + ", got NO items");
            for (const auto& w : won)
                if (w) Log(context, "Complete HO " + location->GetFullPath() + ", got item " + w->ItemName);
        }
        if (HasEnough(item)) break;
    }

    const bool monstersTried = usable.empty();
    // The monster hunt runs first here, and the collection is looked up only if it fails. When
    // there were scenes to try, this whole block is skipped and the hunt waits until after the
    // holdings check.
    if (monstersTried && !SimulateFindItemInMonster(item, context)) {
        if (const auto collection = SimulationHooks::findCollection(path)) {
            if (IsCollectionCompleted(*collection, context)) {
                // Using the collection adds its reward to the inventory; whether that covers the
                // wanted count is decided by the check after this block.
                UseCollection(*collection);
            } else {
                Log(context, "Collection " + collection->Name + " is incomplete");
                // Items counted as obtainable without entering the inventory leave it incomplete: searching
                // again would only repeat this.
                if (SearchForCollectionItems(*collection, context) && Holds(*collection))
                    return SimulateFindItem(item, context);
            }
        } else {
            Log(context, "Can not find container with " + path);
        }
    }
    if (HasEnough(item)) return true;
    // The hunt is left out if it already ran above, or if the last scene examined stayed locked
    // for want of a key.
    if (!monstersTried && !lastLockedForKey && SimulateFindItemInMonster(item, context)) return true;

    Log(context, "Failed to retrieve item " + path);
    // The caller's item is const and may lack a model, so a copy is given one for the price lookup
    // and the purchase. Without a model the price kind is None.
    Item bound = item;
    bound.Model = ModelOf(item);
    const auto price = bound.Model ? bound.GetRealPriceResource() : ItemModel::PriceType::None;
    // Something sold for money or ads counts as obtainable, yet nothing is added to the inventory.
    // This is the case in which true does not mean held.
    if (price == ItemModel::PriceType::Money || price == ItemModel::PriceType::Ads) return true;
    // The flag is read as soon as BuyItem returns, so only an answer given during the call counts
    // as a purchase.
    bool bought = false;
    if (auto* player = Player())
        player->BuyItem(
            bound, [&bought](bool ok) { bought = ok; }, nullptr, 1);
    if (bought) {
        Log(context, "Item was bought " + path);
        return true;
    }
    const int have = Player() ? Player()->GetResourceValueByItem(PlayerController::GetResourceItemName(price)) : 0;
    Log(context, "Failed to buy item " + path + " Price resource:" + PriceName(price) + ", Price:" +
                     std::to_string(bound.Model ? bound.GetRealPrice() : 0) + ", Player have: " + std::to_string(have));
    // Crafting is the last resort, reached only after the purchase failed, and its result is the
    // result of the whole search.
    return SimulateFindInCraft(item, context);
}

// ---- monsters

bool FindItemCondition::SimulateFindItemInMonster(const InventoryModel::Item& item, SimulationContext& context) {
    auto monster = SimulationHooks::findMonsterWithItem(item.ItemName);
    if (!monster) {
        Log(context, "Failed to find Monster with item " + item.ItemName);
        return false;
    }
    // The kills are bounded: a monster whose drops never include the item would be hunted for ever.
    for (int kills = 0;;) {
        // A monster without state has to be spawned first, as SimulateMonsterKill refuses when
        // none is alive.
        if (!monster->HasState) {
            SimulationHooks::spawnMonster(monster->Path);
            Log(context, "Spawn Monster " + monster->Path);
        }
        if (!KillMonsterCondition::SimulateMonsterKill(monster->Path, context)) return false;
        // The holdings are checked before the kill limit, so a drop from the last permitted kill
        // still counts.
        if (HasEnough(item)) return true;
        if (++kills >= MaxMonsterKills) {
            Log(context, "Stopped hunting " + monster->Path + " for " + item.ItemName + " after " +
                             std::to_string(kills) + " kills");
            return false;
        }
        if (LogTimeoutWhenSpent(context)) return false;
        // Refreshed from the number alive, so that the next round spawns a new monster if the last
        // one has died.
        monster->HasState = TownConditionHooks::aliveMonsters(monster->Path) > 0;
    }
}

// Needs a living monster and everything required to attack it. Missing items are searched for with
// the full item search, which may itself lead to other monsters; energy is spent only once all of
// them are found.
bool KillMonsterCondition::SimulateMonsterKill(const std::string& npcPath, SimulationContext& context) {
    if (TownConditionHooks::aliveMonsters(npcPath) <= 0) {
        Log(context, "There is no " + npcPath + " at the moment");
        return false;
    }
    bool all = true;
    for (const auto& needed : SimulationHooks::monsterItemsNeeded(npcPath)) {
        if (!needed) continue;
        // The search stands on the left of the && so that it still runs for later items after one
        // has failed.
        if (!CheckRequiredItems({needed}, context)) all = FindItemCondition::SimulateFindItem(*needed, context) && all;
    }
    if (!all) return false;
    Log(context, "Attacking Monster " + npcPath);
    ConsumeEnergy(SimulationHooks::monsterEnergy(npcPath));
    return SimulationHooks::attackMonster(npcPath);
}

bool KillMonsterCondition::Simulate(SimulationContext& context) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto model = state && !NPCPath.empty() ? state->GetModel(NPCPath) : nullptr;
    // Stops at the first failed kill, after Count kills, or as soon as the condition is completed,
    // whichever comes first.
    for (int i = 0; i < Count && !Completed; ++i) {
        if (!SimulateMonsterKill(NPCPath, context)) break;
        if (model) {
            // With a model the kill is reported through the condition's own event handler; without
            // one the condition checks the kill statistics instead.
            OnNotify(engine::serial::Any(model), GameEventType::MonsterKilled);
        } else {
            CheckMonsterStat();
        }
    }
    return Completed;
}

// ---- crafting

bool FindItemCondition::SimulateFindInCraft(const InventoryModel::Item& item, SimulationContext& context) {
    const auto recipe = SimulationHooks::findRecipe(item.ItemName);
    if (!recipe) return false;
    Log(context, "Trying to craft item " + item.ItemName);
    // Ingredients are found by the full search, which may craft again, so recipes that need each
    // other could recurse without end. The level counts the crafts now nested and refuses one more
    // at the limit.
    if (craftLevel >= MaxCraftLevel) {
        Log(context, "Craft recursion level is " + std::to_string(craftLevel) + ". Breaking!");
        return false;
    }
    ++craftLevel;
    // Lowers the level on every way out below, including the early returns, so that sibling
    // ingredients start from the same depth.
    struct Depth {
        ~Depth() { --craftLevel; }
    } depth;
    // A recipe that yields nothing would never make the item.
    if (!recipe->ItemReward || recipe->ItemReward->Count <= 0) return false;
    // Each round makes one reward. If 5 are needed, none is held and a recipe yields 2, the
    // holdings go 2, 4, 6 and the loop ends after three rounds.
    while (!HasEnough(item)) {
        bool all = true;
        for (const auto& ingredient : recipe->ItemsNeeded)
            if (ingredient) all = SimulateFindItem(*ingredient, context) && all;
        // Ingredients are removed only after all were found, so a failed round takes none of them
        // for the recipe.
        if (!all) return false;
        for (const auto& ingredient : recipe->ItemsNeeded)
            if (ingredient) Remove(*ingredient, Spent::Unknown);
        Add(recipe->ItemReward);
        if (LogTimeoutWhenSpent(context)) return false;
    }
    return true;
}

// ---- collections

bool FindItemCondition::IsCollectionCompleted(const SimulationHooks::Collection& collection,
                                              SimulationContext& context) {
    // Goes through both lists to the end so that the log names everything missing. Chargers are
    // measured by IsAdditionalEnough, not by the plain item count.
    bool complete = true;
    for (const auto& needed : collection.ItemsNeeded)
        if (needed && !IsItemEnough(needed->ItemName, needed->Count)) {
            Log(context, "Collection " + collection.Name + ": item needed " + needed->ItemName);
            complete = false;
        }
    for (const auto& charger : collection.AdditionalItemsNeeded)
        if (charger && !IsAdditionalEnough(charger->ItemName, charger->Count)) {
            Log(context, "Collection " + collection.Name + ": charger needed " + charger->ItemName);
            complete = false;
        }
    return complete;
}

bool FindItemCondition::SearchForCollectionItems(const SimulationHooks::Collection& collection,
                                                 SimulationContext& context) {
    // Searching for a part can lead to a collection again, the same one or another. The shared
    // flag allows one collection search at a time and makes the inner one fail instead of
    // recursing.
    if (collectionSearchInProgress) return false;
    collectionSearchInProgress = true;
    bool all = true;
    // Only the missing parts are searched for, and a failure does not stop the search for the
    // rest.
    for (const auto& needed : collection.ItemsNeeded)
        if (needed && !IsItemEnough(needed->ItemName, needed->Count)) all = SimulateFindItem(*needed, context) && all;
    for (const auto& charger : collection.AdditionalItemsNeeded)
        if (charger && !IsAdditionalEnough(charger->ItemName, charger->Count)) {
            Log(context, "Collection " + collection.Name + ": charger needed " + charger->ItemName + " x " +
                             std::to_string(charger->Count));
            all = SimulateFindItem(*charger, context) && all;
        }
    // Must be cleared before returning, or every later collection search would be refused.
    collectionSearchInProgress = false;
    return all;
}

// Expects a collection already found complete, since the parts are removed here without a check.
void FindItemCondition::UseCollection(const SimulationHooks::Collection& collection) {
    for (const auto* list : {&collection.ItemsNeeded, &collection.AdditionalItemsNeeded})
        for (const auto& item : *list)
            if (item) Remove(*item, Spent::Collection);
    Add(collection.ItemReward);
    if (collection.AdditionalItemReward && ModelOf(*collection.AdditionalItemReward))
        Add(collection.AdditionalItemReward);
    if (collection.CountCompletion) collection.CountCompletion();
    if (auto* profile = Profile()) profile->SetCollectionsNum(profile->CollectionsNum() + 1);
}

// ---- scenes

bool CompleteHOCondition::SimulateCompleteHO(const std::shared_ptr<LocationModel>& location,
                                             std::vector<std::shared_ptr<InventoryModel::Item>>* result,
                                             SimulationContext& context) {
    if (!location) return false;
    ConsumeEnergy(location->NeededEnergy());
    // Keys are paid for once: they leave the inventory and the list is emptied, so later plays of
    // this scene need none. If one is missing, none is taken.
    if (auto* keys = KeysOf(*location); keys && !keys->empty()) {
        if (!CheckRequiredItems(*keys, context)) return false;
        for (const auto& key : *keys)
            if (key) Remove(*key, Spent::Unknown);
        keys->clear();
    }
    auto won = UniversalController::Instance()->SimulateGameComplete(location, true);
    // Winnings are appended, so entries already in the caller's list are kept. The caller may pass
    // null when it doesn't need them.
    if (result) result->insert(result->end(), won.begin(), won.end());
    return true;
}

bool CompleteHOCondition::Simulate(SimulationContext& context) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto location = state && !LocationPath.empty() ? state->GetModel<LocationModel>(LocationPath) : nullptr;
    if (!location) {
        Log(context, "There is no location " + LocationPath);
        return false;
    }
    return SimulateCompleteHO(location, nullptr, context);
}

bool UnlockLocationCondition::Simulate(SimulationContext& context) {
    // The data bound to the condition is preferred; the path is looked up only when there is none.
    auto data = locationData;
    if (!data) {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto location = state && !LocationPath.empty() ? state->GetModel<LocationModel>(LocationPath) : nullptr;
        data = location ? location->LocationData() : nullptr;
    }
    if (!data) {
        Log(context, "There is no location " + LocationPath);
        Completed = false;
        return false;
    }
    bool all = true;
    const auto keys = data->ItemsNeeded;  // a search may open the location and empty the live list
    for (const auto& key : keys)
        if (key) all = FindItemCondition::SimulateFindItem(*key, context) && all;
    // Keys are taken only if every one was found; otherwise those already gathered stay with the
    // player.
    if (all)
        for (const auto& key : keys)
            if (key) Remove(*key, Spent::Unknown);
    Completed = all;
    return Completed;
}

// ---- the other kinds

bool MiracleOfTheWorldBuildCondition::Simulate(SimulationContext& context) {
    // Null means there is no such miracle, while an empty list means one that needs nothing and is
    // built at once.
    const auto items = SimulationHooks::miracleItemsNeeded(MiraclePath);
    if (!items) {
        Log(context, "Trying to build non existing miracle: " + MiraclePath);
        return false;
    }
    for (const auto& needed : *items) {
        if (!needed || FindItemCondition::IsItemEnough(needed->ItemName, needed->Count)) continue;
        Log(context, "Not enough item " + needed->ItemName + " to build miracle " + MiraclePath);
        // Gives up at the first item that can't be found, before anything is removed for the
        // miracle.
        if (!FindItemCondition::SimulateFindItem(*needed, context)) return false;
    }
    for (const auto& needed : *items)
        if (needed) Remove(*needed, Spent::Unknown);
    // Marked as built before the model is linked and Check runs, so that both come after the
    // change.
    SimulationHooks::markMiracleBuilt(MiraclePath);
    if (CurrentGameState::IsExist()) SetLinkedModel(CurrentGameState::Instance()->GetModel(MiraclePath));
    Check();
    return true;
}

bool OpenPlayerRoomSlotCondition::Simulate(SimulationContext& context) {
    const auto slot = TownConditionHooks::slotInfo(SlotPath);
    if (!slot) {
        Log(context, "Trying to unlock non existing slot: " + SlotPath);
        return false;
    }
    // A successful unlock is reported through the condition's event handler if the slot has a
    // model, and the handler's answer is returned. Without a model the condition is completed
    // directly.
    if (SimulationHooks::unlockSlot(SlotPath)) {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto model = state ? state->GetModel(SlotPath) : nullptr;
        if (model) return OnNotify(engine::serial::Any(model), GameEventType::PlayerRoomSlotWasOpened);
        Completed = true;
        return Completed;
    }
    // Reached only when the unlock was refused, so the log sets the price beside the player's
    // coupons.
    auto* profile = Profile();
    Log(context, "Failed to unlock slot " + SlotPath + ", price:" + std::to_string(slot->Price) +
                     ", player:" + std::to_string(profile ? profile->Coupons() : 0));
    return false;
}
