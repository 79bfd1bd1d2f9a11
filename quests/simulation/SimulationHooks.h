#pragma once
// What the balance simulation asks of the features built above the quests: the town answers the monster,
// miracle and room-slot routes, the inventory the craft and collection routes. Each installs its answers
// when its library is linked in; until then the defaults answer: no monster, no recipe, no collection, no
// miracle, no slot. The clock of the search budget is here too, so tests can step it.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial/OrderedMap.h"
#include "player/InventoryModel.h"

class KillStat;
class LocationModel;

// The search budget's clock; the wall clock unless a test installs its own.
class SimulationClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~SimulationClock() = default;
    virtual TimePoint Now() const = 0;
};

struct SimulationHooks {
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    using Items = std::vector<ItemPtr>;

    struct Monster {
        std::string Path;       // the kind's node
        bool HasState = false;  // a living one exists; else a kind of the quest monster history
    };
    struct Recipe {
        Items ItemsNeeded;
        ItemPtr ItemReward;
    };
    struct Collection {
        std::string Name;
        Items ItemsNeeded;
        Items AdditionalItemsNeeded;  // chargers
        ItemPtr ItemReward;
        ItemPtr AdditionalItemReward;
        std::function<void()> CountCompletion;  // the saved CollectCount += 1
    };

    // ---- the clock: null answers the wall clock
    static inline std::shared_ptr<SimulationClock> clock;
    static SimulationClock::TimePoint Now() { return clock ? clock->Now() : std::chrono::steady_clock::now(); }

    // ---- the town map's locations whose possible rewards hold the item; those above the player's level
    // only with `ignoreLevel`
    static inline std::function<std::vector<std::shared_ptr<LocationModel>>(const std::string& itemPath,
                                                                            bool ignoreLevel)>
        locationsWithItem = [](const std::string&, bool) { return std::vector<std::shared_ptr<LocationModel>>{}; };

    // ---- monsters (the town)
    // A copy of the saved kill counts; null without a monster generator.
    static inline std::function<std::shared_ptr<engine::OrderedMap<std::string, std::shared_ptr<KillStat>>>()>
        killCounts = [] { return nullptr; };
    // The monster that yields the item: a living one, else a kind of the quest monster history.
    static inline std::function<std::optional<Monster>(const std::string& itemPath)> findMonsterWithItem =
        [](const std::string&) { return std::nullopt; };
    // A new living state of the kind; false when the path names no kind.
    static inline std::function<bool(const std::string& npcPath)> spawnMonster = [](const std::string&) {
        return false;
    };
    // The items an attack on the kind needs; empty when none or no kind.
    static inline std::function<Items(const std::string& npcPath)> monsterItemsNeeded = [](const std::string&) {
        return Items{};
    };
    // The energy one attack costs before the player's price factor.
    static inline std::function<int(const std::string& npcPath)> monsterEnergy = [](const std::string&) { return 0; };
    // The instant kill of the kind's first living monster with its rewards and kill statistics; false when
    // none lives.
    static inline std::function<bool(const std::string& npcPath)> attackMonster = [](const std::string&) {
        return false;
    };

    // ---- miracles (the town): the items the build needs, none when the path names no miracle
    static inline std::function<std::optional<Items>(const std::string& miraclePath)> miracleItemsNeeded =
        [](const std::string&) { return std::nullopt; };
    // Attaches a fresh built record to the miracle; false when the path names no miracle.
    static inline std::function<bool(const std::string& miraclePath)> markMiracleBuilt = [](const std::string&) {
        return false;
    };

    // ---- room slots (the town): buys the slot with coupons; false when refused
    static inline std::function<bool(const std::string& slotPath)> unlockSlot = [](const std::string&) {
        return false;
    };

    // ---- crafting and collections (the inventory)
    static inline std::function<std::optional<Recipe>(const std::string& itemPath)> findRecipe =
        [](const std::string&) { return std::nullopt; };
    static inline std::function<std::optional<Collection>(const std::string& itemPath)> findCollection =
        [](const std::string&) { return std::nullopt; };
};
