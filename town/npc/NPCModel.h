#pragma once
// A monster kind of the town (a node of the group "NPC.Enemies" with the rewards a kill yields), or, as a node
// of its own outside the game state, a townsfolk look.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "town/npc/NPCData.h"

class NPCModel : public DataNode {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    static inline const std::string EnemiesGroupPath = "NPC.Enemies";
    enum class NPCType { Enemy = 0, Friend = 1 };

    NPCModel() = default;
    // A transient node (a townsfolk look), named and outside the game-state tree.
    explicit NPCModel(std::string name) { SetName(std::move(name)); }

    NPCType Type = NPCType::Friend;  // monsters are Enemy
    std::vector<std::string> Skins;  // skeleton skins the figure wears, in order

    std::string NameID;                          // localisation id of its name
    std::string HelloTextID;                     // its greeting in the quest window
    std::vector<ItemPtr> ItemsNeeded;            // weapons spent to fight it
    std::vector<ItemPtr> ItemsReward;            // guaranteed rewards of a kill
    std::vector<ItemPtr> AdditionalItemsReward;  // chance rewards of a kill

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // The quest window's portrait template: the node name, + "_gui" for a monster.
    std::string AssetNameGUI() const { return Type == NPCType::Enemy ? Name() + "_gui" : Name(); }
    // The kind's and the state's guaranteed rewards, then the kind's and the state's chance rewards.
    std::vector<ItemPtr> GetAllRewards(const NPCData::NPCState* state) const;
    ModelLinks GetLinks() override;

    static void Describe(engine::Schema<NPCModel>& s) {
        s.Base<DataNode>()
            .Field("Type", &NPCModel::Type)
            .Field("NameID", &NPCModel::NameID)
            .Field("HelloTextID", &NPCModel::HelloTextID)
            .Field("ItemsNeeded", &NPCModel::ItemsNeeded)
            .Field("ItemsReward", &NPCModel::ItemsReward)
            .Field("AdditionalItemsReward", &NPCModel::AdditionalItemsReward)
            .Field("Skins", &NPCModel::Skins);
    }
};

QM_SERIALIZABLE(NPCModel, "NPCModel, Quillmere");
