#pragma once
// What a miracle's map object does to the model: the build hands in the items and attaches the record, a
// production run is a timer "<node>_Production" linked to the node, a finished run leaves the reward waiting
// until it is collected, and an upgrade carries the time already run over to the next level's run.
#include <cstdint>
#include <memory>

#include "core/timers/Timer.h"
#include "town/miracles/MiracleOfTheWorldModel.h"

class InventoryModel;

class MiracleProduction {
public:
    // True when every build item is owned in its count (an empty list is always enough).
    static bool CanBuild(const MiracleOfTheWorldModel& miracle, const InventoryModel& inventory);
    // Attaches a fresh record, spends the build items and reports the build; false, changing nothing, when
    // the miracle is built already or an item is short.
    static bool Build(MiracleOfTheWorldModel& miracle, InventoryModel& inventory);
    // The run of the current level, `elapsedMs` of it already run; null when one runs already, the record or
    // the levels are missing, the reward waits, or the run was over at once (the reward is then ready).
    static std::shared_ptr<Timer> StartProduction(MiracleOfTheWorldModel& miracle, std::int64_t elapsedMs = 0);
    // The live run; null when none runs. A link left by a run that ended while nobody listened marks the
    // reward ready.
    static std::shared_ptr<Timer> RunningTimer(MiracleOfTheWorldModel& miracle);
    static void FinishProduction(MiracleOfTheWorldModel& miracle);
    // The product of the current level, or null while no reward waits; clears the flag. The caller hands it
    // to the player and starts the next run.
    static std::shared_ptr<InventoryModel::Item> TakeReward(MiracleOfTheWorldModel& miracle);
    // Raises the level by one (not past the last), spends the new level's items and starts its run with the
    // time already run carried over; false, changing nothing, at the last level or with an item short.
    static bool Upgrade(MiracleOfTheWorldModel& miracle, InventoryModel& inventory);
};
