#pragma once
// The quest balance simulation's snapshot: copies of what quests change (the profile, the inventory, the
// monster kill counts, the hidden-object completion counts) before and after one quest is simulated, the
// difference of the two, and the log the conditions write about steps that could not be taken.
#include <map>
#include <memory>
#include <string>

#include "platform/serial/OrderedMap.h"

class HOStatisticsData;
class InventoryModel;
class KillStat;
class PlayerInfoModel;
class SimulationContext;

class SimulationDiff {
public:
    struct InventoryItemDiff {
        bool WasAdded = false;  // the key did not exist before
        int Count = 0;          // the change, or the whole amount when WasAdded
    };
    using Entries = std::map<std::string, InventoryItemDiff>;

    int Level = 0;
    int Experience = 0;
    int Coins = 0;
    int Crystals = 0;
    int Coupons = 0;
    int Energy = 0;                  // spent energy
    float EnergyRecoveryTime = 0.f;  // seconds the spending added to the refill
    Entries Inventory;               // per item held after the quest
    Entries NPCKills;                // per kill record after the quest
    Entries HOCompletes;             // per location path with a completion record after the quest

    float EnergyRecoveryTimeSec() const { return EnergyRecoveryTime; }
    float EnergyRecoveryTimeMin() const { return EnergyRecoveryTime / 60.f; }
    float EnergyRecoveryTimeHours() const { return EnergyRecoveryTime / 3600.f; }

    // After minus before; entries only before are left out, unchanged ones are listed with Count 0. A
    // missing copy on either side leaves that part empty (zero).
    void TakeDiff(const SimulationContext& before, const SimulationContext& after);
};

class SimulationContext {
public:
    using KillCounts = engine::OrderedMap<std::string, std::shared_ptr<KillStat>>;

    explicit SimulationContext(std::string questName = {});
    virtual ~SimulationContext();
    SimulationContext(const SimulationContext&) = delete;
    SimulationContext& operator=(const SimulationContext&) = delete;

    std::string QuestName;
    std::shared_ptr<PlayerInfoModel> playerInfo;
    std::shared_ptr<InventoryModel> inventory;
    std::shared_ptr<KillCounts> NPCList;  // the saved monster data's kill counts
    std::shared_ptr<HOStatisticsData> HOStatistics;
    std::string DebugLog;  // lines the conditions append, each beginning with "\n"
    bool Valid = false;
    SimulationDiff Diff;
    std::unique_ptr<SimulationContext> before;

    // A snapshot into `before` unless one was taken already.
    void TakeSnapshotBefore();
    // Copies of the live state into this context; Valid := true. A part without a live owner stays empty.
    void TakeSnapshot();
    void TakeSnapshotAfter() { TakeSnapshot(); }
    // Diff := the change from `before` to this one; zero without `before`.
    void TakeDiff();
    // Drops the copies, `before` and the log.
    void Invalidate();
    // Also invalidates `before` first.
    void InvalidateAll();
};
