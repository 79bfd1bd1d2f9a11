#pragma once
// The saved records of the town's monsters: one state per monster on the map (or waiting to be removed),
// and the kill counters per monster path, which the hidden-object statistics share (defined with them,
// below the town in the build).
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/timers/Timer.h"
#include "ho/HOStatisticsData.h"
#include "platform/base/Math.h"
#include "platform/serial/MathTypes.h"
#include "player/InventoryModel.h"

class NPCModel;

// A monster's life on the map; saved as its number.
enum class MonsterState { Idle = 0, UnderAttack = 1, Dead = 2, ShouldBeRemoved = 3 };

class NPCData {
public:
    static inline const std::string DataTypeName = "NPCData";
    using KillStat = ::KillStat;
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;

    struct DropData {
        std::string Type;  // item path
        int Count = 0;
        static void Describe(engine::Schema<DropData>& s);
    };

    // One monster of the map.
    class NPCState {
    public:
        std::string NPCPath;  // its kind's node ("NPC.Enemies.Grumbler")
        std::string NPCName;
        int ID = 0;  // among states of the same name, from 1
        bool IsRespawned = false;
        ::MonsterState MonsterState = ::MonsterState::Idle;
        std::shared_ptr<TimerLinkData> LifeTimerLink;
        std::optional<std::vector<DropData>> DropList;  // rolled by the battle, paid on the map
        std::vector<ItemPtr> ItemsReward;               // guaranteed rewards beyond its kind's
        std::vector<ItemPtr> AdditionalItemsReward;     // chance rewards beyond its kind's
        engine::Vector3 position;                       // where it is shown, written every frame

        bool IsAlive() const {
            return MonsterState != ::MonsterState::Dead && MonsterState != ::MonsterState::ShouldBeRemoved;
        }
        // The kind's node, fetched once; null when the path names no monster kind.
        std::shared_ptr<NPCModel> Model() const;
        engine::Vector3 Position() const { return position; }
        void SetPosition(const engine::Vector3& p) { position = p; }
        // Binds the reward entries to their item nodes again after a read.
        void Init();
        // Path, name, id, position, placement, state and copies of the reward lists; no timer link, no drops.
        std::shared_ptr<NPCState> Clone() const;

        static void Describe(engine::Schema<NPCState>& s);

    private:
        mutable std::weak_ptr<NPCModel> model_;
    };

    std::vector<std::shared_ptr<NPCState>> NPCList;
    engine::OrderedMap<std::string, std::shared_ptr<KillStat>> KillsCounts;

    // Every state's reward entries bound to their item nodes again.
    void Init() {
        for (const auto& s : NPCList)
            if (s) s->Init();
    }
    // Gives the state the next id of its name and appends it.
    std::shared_ptr<NPCState> AddState(std::shared_ptr<NPCState> state) {
        long long highest = 0;
        for (const auto& s : NPCList)
            if (s && s->NPCName == state->NPCName) highest = std::max<long long>(highest, s->ID);
        state->ID = static_cast<int>(std::min<long long>(highest + 1, std::numeric_limits<int>::max()));
        NPCList.push_back(state);
        return state;
    }
    void KillNPC(const std::string& path) { GetMonsterKillCount(path)->Inc(); }
    // The path's record, made and stored empty when missing.
    std::shared_ptr<KillStat> GetMonsterKillCount(const std::string& path) {
        auto& stat = KillsCounts[path];
        if (!stat) stat = std::make_shared<KillStat>();
        return stat;
    }
    int GetAllMonsterKillsCount() const {
        int total = 0;
        for (const auto& [path, stat] : KillsCounts)
            if (stat) total += stat->Total;
        return total;
    }
    // Drops the states marked to be removed.
    void CleanUp() {
        std::erase_if(NPCList, [](const auto& s) { return !s || s->MonsterState == ::MonsterState::ShouldBeRemoved; });
    }
    // Forgets every state; the kill records stay.
    void Clear() { NPCList.clear(); }
    // A deep copy of both members (for the quest balance simulation).
    std::shared_ptr<NPCData> Clone() const;

    static void Describe(engine::Schema<NPCData>& s);
};
