#pragma once
// The saved records of the town's monsters: one state per monster on the map (or waiting to be removed),
// and the kill counters per monster path, which the hidden-object statistics share (defined with them,
// below the town in the build).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ho/HOStatisticsData.h"
#include "platform/base/Math.h"
#include "platform/serial/MathTypes.h"
#include "player/InventoryModel.h"

class NPCModel;

// A monster's life on the map; saved as its number.
enum class MonsterState { Idle = 0, UnderAttack = 1, Dead = 2, ShouldBeRemoved = 3 };

class NPCData {
public:
    using KillStat = ::KillStat;
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;

    struct DropData {
        std::string Type;  // item path
        int Count = 0;
        static void Describe(engine::Schema<DropData>& s) {
            s.Field("Type", &DropData::Type).Field("Count", &DropData::Count);
        }
    };

    // One monster of the map.
    class NPCState {
    public:
        std::string NPCPath;  // its kind's node ("NPC.Enemies.Grumbler")
        std::string NPCName;
        int ID = 0;
        bool IsRespawned = false;
        ::MonsterState MonsterState = ::MonsterState::Idle;
        std::string LifeTimerLink;
        std::vector<DropData> DropList;
        std::vector<ItemPtr> ItemsReward;            // guaranteed rewards beyond its kind's
        std::vector<ItemPtr> AdditionalItemsReward;  // chance rewards beyond its kind's
        engine::Vector3 Position;

        bool IsAlive() const {
            return MonsterState != ::MonsterState::Dead && MonsterState != ::MonsterState::ShouldBeRemoved;
        }
        // The kind's node; null when the path names no monster kind.
        std::shared_ptr<NPCModel> Model() const;

        static void Describe(engine::Schema<NPCState>& s) {
            s.Field("NPCPath", &NPCState::NPCPath)
                .Field("NPCName", &NPCState::NPCName)
                .Field("ID", &NPCState::ID)
                .Field("IsRespawned", &NPCState::IsRespawned)
                .Field("MonsterState", &NPCState::MonsterState)
                .Field("LifeTimerLink", &NPCState::LifeTimerLink)
                .Field("DropList", &NPCState::DropList)
                .Field("ItemsReward", &NPCState::ItemsReward)
                .Field("AdditionalItemsReward", &NPCState::AdditionalItemsReward)
                .Field("Position", &NPCState::Position);
        }
    };

    std::vector<std::shared_ptr<NPCState>> NPCList;
    engine::OrderedMap<std::string, std::shared_ptr<KillStat>> KillsCounts;

    // Drops the states marked to be removed.
    void CleanUp() {
        std::erase_if(NPCList, [](const auto& s) { return !s || s->MonsterState == ::MonsterState::ShouldBeRemoved; });
    }

    static void Describe(engine::Schema<NPCData>& s) {
        s.Field("NPCList", &NPCData::NPCList).Field("KillsCounts", &NPCData::KillsCounts);
    }
};

QM_SERIALIZABLE(NPCData::DropData, "NPCData+DropData, Quillmere");
QM_SERIALIZABLE(NPCData::NPCState, "NPCData+NPCState, Quillmere");
QM_SERIALIZABLE(NPCData, "NPCData, Quillmere");
