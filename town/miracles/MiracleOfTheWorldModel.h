#pragma once
// A miracle of the world: a static node of the group "Miracles" with the items its build needs and, per level,
// the items its upgrade needs. Production, the per-player record and the windows are not built yet.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "player/InventoryModel.h"

class MiracleOfTheWorldModel : public DataNode {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    static inline const std::string MiraclesGroupName = "Miracles";

    struct UpgradeInfo {
        int Stage = 1;
        float ProductionTime = 60;  // seconds of one production run at this level
        std::vector<ItemPtr> ItemsNeeded;
        static void Describe(engine::Schema<UpgradeInfo>& s) {
            s.Field("Stage", &UpgradeInfo::Stage)
                .Field("ProductionTime", &UpgradeInfo::ProductionTime)
                .Field("ItemsNeeded", &UpgradeInfo::ItemsNeeded);
        }
    };

    std::string SpriteCollectionName;
    std::string SpriteName;
    std::vector<ItemPtr> ItemsNeeded;  // handed in to build
    std::vector<UpgradeInfo> UpgradeLevels;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // Every build record, then each level's records, so that each resolves its item node.
    ModelLinks GetLinks() override {
        ModelLinks links(ItemsNeeded.begin(), ItemsNeeded.end());
        for (const auto& level : UpgradeLevels)
            links.insert(links.end(), level.ItemsNeeded.begin(), level.ItemsNeeded.end());
        return links;
    }

    static void Describe(engine::Schema<MiracleOfTheWorldModel>& s) {
        s.Base<DataNode>()
            .Field("SpriteCollectionName", &MiracleOfTheWorldModel::SpriteCollectionName)
            .Field("SpriteName", &MiracleOfTheWorldModel::SpriteName)
            .Field("ItemsNeeded", &MiracleOfTheWorldModel::ItemsNeeded)
            .Field("UpgradeLevels", &MiracleOfTheWorldModel::UpgradeLevels);
    }
};

QM_SERIALIZABLE(MiracleOfTheWorldModel::UpgradeInfo, "MiracleOfTheWorldModel+UpgradeInfo, Quillmere");
QM_SERIALIZABLE(MiracleOfTheWorldModel, "MiracleOfTheWorldModel, Quillmere");
