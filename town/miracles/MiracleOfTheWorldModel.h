#pragma once
// A miracle of the world: a static node of the group "Miracles" with the items its build needs and, per level,
// the items its upgrade needs, its production and its speed-up price. The per-player record exists once built.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "player/InventoryModel.h"
#include "player/ItemModel.h"
#include "town/miracles/MiracleOfTheWorldData.h"

class MiracleOfTheWorldModel : public DataNode {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    static inline const std::string MiraclesGroupName = "Miracles";

    struct UpgradeInfo {
        int Stage = 1;  // a label of the data; nothing reads it
        int SpeedUpPrice = 1;
        ItemModel::PriceType SpeedUpPriceType = ItemModel::PriceType::Crystals;
        float ProductionTime = 60;  // seconds of one production run at this level
        ItemPtr ProductionResult = std::make_shared<InventoryModel::Item>();
        std::string DescriptionID;
        std::vector<ItemPtr> ItemsNeeded;  // handed in to reach this level; level 0's list is never asked for
        static void Describe(engine::Schema<UpgradeInfo>& s);
    };

    std::string SpriteCollectionName;
    std::string SpriteName;
    std::vector<ItemPtr> ItemsNeeded;  // handed in to build
    std::vector<UpgradeInfo> UpgradeLevels;

    // "ID_Text_" + the full path, the prefix never doubled.
    std::string NameID() const;
    std::string BuildDescriptionID() const { return NameID() + ".BuildDescription"; }
    // The record; null while the miracle is not built.
    std::shared_ptr<MiracleOfTheWorldData> Data() const;
    bool WasBuild() const { return Data() != nullptr; }
    // Attaches a fresh record (replacing none that exists); null without an attachment storage.
    std::shared_ptr<MiracleOfTheWorldData> AttachData();
    std::string ProductionTimerName() const { return Name() + "_Production"; }
    // The record's level cut to the last index; 0 without a record or levels.
    int ClampedLevel() const;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // Every build record, then each level's product and records, so that each resolves its item node.
    ModelLinks GetLinks() override;

    static void Describe(engine::Schema<MiracleOfTheWorldModel>& s);
};
