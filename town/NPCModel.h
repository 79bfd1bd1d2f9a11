#pragma once
// A monster kind of the town: a node of the group "NPC.Enemies" with the rewards a kill yields.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "town/NPCData.h"

class NPCModel : public DataNode {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    static inline const std::string EnemiesGroupPath = "NPC.Enemies";

    std::string NameID;                          // localisation id of its name
    std::vector<ItemPtr> ItemsNeeded;            // weapons spent to fight it
    std::vector<ItemPtr> ItemsReward;            // guaranteed rewards of a kill
    std::vector<ItemPtr> AdditionalItemsReward;  // chance rewards of a kill

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // The kind's and the state's guaranteed rewards, then the kind's and the state's chance rewards.
    std::vector<ItemPtr> GetAllRewards(const NPCData::NPCState* state) const;
    ModelLinks GetLinks() override;

    static void Describe(engine::Schema<NPCModel>& s) {
        s.Base<DataNode>()
            .Field("NameID", &NPCModel::NameID)
            .Field("ItemsNeeded", &NPCModel::ItemsNeeded)
            .Field("ItemsReward", &NPCModel::ItemsReward)
            .Field("AdditionalItemsReward", &NPCModel::AdditionalItemsReward);
    }
};

QM_SERIALIZABLE(NPCModel, "NPCModel, Quillmere");
