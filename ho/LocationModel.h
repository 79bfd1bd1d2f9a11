#pragma once
// A place on the town map that opens a game: a static node "Locations." + its name. Only its attached
// records are saved, never the node.
#include "core/state/DataNode.h"

enum class GameType { MiniGame = 0, HO = 1, None = 2, PlayerRoom = 3 };
enum class MiniGameType { None = 0, Mahjong = 1, Words = 2, MemoryCards = 3, Pairs = 4, Bingo = 5, Puzzle = 6, Flow = 7 };

class LocationModel : public DataNode {
public:
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    int neededLevel = 1;
    float NeededEnergyPortion = 0.15f;
    ::GameType GameType = ::GameType::HO;
    ::MiniGameType MiniGameType = ::MiniGameType::None;
    bool IgnoreHOItemsSettings = true;

    static void Describe(engine::Schema<LocationModel>& s) {
        s.Base<DataNode>()
            .Field("neededLevel", &LocationModel::neededLevel)
            .Field("NeededEnergyPortion", &LocationModel::NeededEnergyPortion)
            .Field("GameType", &LocationModel::GameType)
            .Field("MiniGameType", &LocationModel::MiniGameType)
            .Field("IgnoreHOItemsSettings", &LocationModel::IgnoreHOItemsSettings);
    }
};

QM_SERIALIZABLE(LocationModel, "LocationModel, Quillmere");
