/*
 * Gives the simulation tests a world they can bend and leaves no trace of it for the next test.
 * The search routes and the budget live in static hooks and counters, so the fixture copies the
 * hooks and clears the counters before a test, then puts the hooks back after it. Time comes from
 * a clock that moves only when a test advances it. StartWorld has to run before the helpers for
 * the inventory and the profile are of use.
 */
#pragma once
// The shipped world with a storyline of only "Root", a stepped clock for the search budget, and the
// simulation's hooks and statics restored after each test.
#include <chrono>

#include "../QuestTestSupport.h"
#include "player/PlayerInfoModifiers.h"
#include "quests/FindItemCondition.h"
#include "quests/conditions/TownConditionHooks.h"
#include "quests/simulation/SimulationHooks.h"

namespace simtest {

// Stands in for real time, so a test reaches the budget's edge to the millisecond without waiting.
class ManualClock : public SimulationClock {
public:
    TimePoint Now() const override { return now; }
    void Advance(std::chrono::milliseconds by) { now += by; }
    // Starts an hour past zero, so a start time taken from it differs from a default time point.
    TimePoint now{std::chrono::hours(1)};
};

class SimulationWorld : public questtest::QuestWorld {
protected:
    // The members are initialised before this body runs, so `saved_` already holds the hooks as
    // they were.
    SimulationWorld() {
        SimulationHooks::clock = clock;
        FindItemCondition::startTime.reset();
        FindItemCondition::craftLevel = 0;
        FindItemCondition::collectionSearchInProgress = false;
    }
    // Runs while `saved_` is still alive. Test lambdas may capture the fixture or a test's local
    // variables, so none may stay in a hook. The clock is not among the saved values; its hook is
    // simply emptied.
    ~SimulationWorld() override {
        SimulationHooks::locationsWithItem = saved_.locations;
        SimulationHooks::findRecipe = saved_.recipe;
        SimulationHooks::findCollection = saved_.collection;
        SimulationHooks::findMonsterWithItem = saved_.monster;
        SimulationHooks::unlockSlot = saved_.unlockSlot;
        SimulationHooks::miracleItemsNeeded = saved_.miracleItems;
        SimulationHooks::attackMonster = saved_.attack;
        SimulationHooks::monsterItemsNeeded = saved_.monsterItems;
        TownConditionHooks::slotInfo = saved_.slotInfo;
        TownConditionHooks::aliveMonsters = saved_.alive;
        SimulationHooks::clock.reset();
    }
    void StartWorld() {
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        Start();
    }

    InventoryModel& Inv() { return *PlayerController::Instance()->Inventory(); }
    PlayerInfoModel& Profile() { return *PlayerController::Instance()->PlayerInfo(); }
    PlayerInfoModifiers& Modifiers() { return *PlayerController::Instance()->Modifiers(); }
    // An absent entry counts as 0, so a test need not tell "none left" from "never held".
    int Held(const std::string& path) {
        const auto entry = Inv().GetInventoryItem(path);
        return entry ? entry->Count : 0;
    }
    // Brings the entry to exactly `count` (0 removes it).
    void SetHeld(const std::string& path, int count) {
        // Adding raises an existing count, so the old entry goes first: from 2, asking for 5 gives
        // 5 and not 7.
        if (Inv().GetInventoryItem(path)) Inv().RemoveInventoryItem(path, -1, ResourceAnalytics::ItemSpentType::Other);
        if (count > 0) Inv().AddInventoryItem(state_->GetModel<ItemModel>(path), count, false);
    }
    // The analytics' spend actions of the item's model name, in order.
    std::vector<std::string> SpendActions(const std::string& modelName) {
        std::vector<std::string> actions;
        for (const auto& e : engine::services::Analytics::Sent()) {
            if (e.name != "ItemSpend") continue;
            std::string name, action;
            for (const auto& p : e.parameters)
                if (const auto* s = std::get_if<std::string>(&p.value)) {
                    if (p.key == "Name") name = *s;
                    if (p.key == "Action") action = *s;
                }
            if (name == modelName) actions.push_back(action);
        }
        return actions;
    }
    static int Occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        // Counts matches that do not overlap. `part` must not be empty, since the search moves on
        // by its length.
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
        return n;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();

private:
    // The initialisers copy the hooks as the fixture is built. A further hook that tests replace
    // needs a field here and a line in the destructor.
    struct Saved {
        decltype(SimulationHooks::locationsWithItem) locations = SimulationHooks::locationsWithItem;
        decltype(SimulationHooks::findRecipe) recipe = SimulationHooks::findRecipe;
        decltype(SimulationHooks::findCollection) collection = SimulationHooks::findCollection;
        decltype(SimulationHooks::findMonsterWithItem) monster = SimulationHooks::findMonsterWithItem;
        decltype(SimulationHooks::unlockSlot) unlockSlot = SimulationHooks::unlockSlot;
        decltype(SimulationHooks::miracleItemsNeeded) miracleItems = SimulationHooks::miracleItemsNeeded;
        decltype(SimulationHooks::attackMonster) attack = SimulationHooks::attackMonster;
        decltype(SimulationHooks::monsterItemsNeeded) monsterItems = SimulationHooks::monsterItemsNeeded;
        decltype(TownConditionHooks::slotInfo) slotInfo = TownConditionHooks::slotInfo;
        decltype(TownConditionHooks::aliveMonsters) alive = TownConditionHooks::aliveMonsters;
    } saved_;
};

}  // namespace simtest
