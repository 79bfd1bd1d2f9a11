/*
 * Answers questions about a miracle by joining its static description with the per-player record
 * attached to the node. Whether that record is present is itself the "built" state, so reading
 * goes through Data, which creates nothing, and AttachData is the call that turns a miracle into a
 * built one. The rest derives text ids, a usable level and the item links from these fields.
 */
#include "town/miracles/MiracleOfTheWorldModel.h"

#include <algorithm>

// A path "Foo" gives "ID_Text_Foo", and "ID_Text_Foo" is returned as it is.
std::string MiracleOfTheWorldModel::NameID() const {
    const std::string path = GetFullPath();
    return path.starts_with(TextIdPrefix) ? path : TextIdPrefix + path;
}

std::shared_ptr<MiracleOfTheWorldData> MiracleOfTheWorldModel::Data() const {
    return GetDynamicModelData<MiracleOfTheWorldData>(MiracleOfTheWorldData::DataTypeName);
}

std::shared_ptr<MiracleOfTheWorldData> MiracleOfTheWorldModel::AttachData() {
    return GetSafeDynamicModelData<MiracleOfTheWorldData>(MiracleOfTheWorldData::DataTypeName,
                                                          [] { return std::make_shared<MiracleOfTheWorldData>(); });
}

// With three levels a stored 7 gives 2 and a stored -1 gives 0. The empty list is handled first
// because std::clamp needs an upper bound not below the lower one. The 0 returned then is no valid
// index, so callers check for levels before indexing.
int MiracleOfTheWorldModel::ClampedLevel() const {
    const auto data = Data();
    if (!data || UpgradeLevels.empty()) return 0;
    return std::clamp(data->CurrentLevel, 0, static_cast<int>(UpgradeLevels.size()) - 1);
}

ModelLinks MiracleOfTheWorldModel::GetLinks() {
    ModelLinks links(ItemsNeeded.begin(), ItemsNeeded.end());
    for (const auto& level : UpgradeLevels) {
        // The default product names no item: it has nothing to resolve.
        if (level.ProductionResult && !level.ProductionResult->ItemName.empty())
            links.push_back(level.ProductionResult);
        links.insert(links.end(), level.ItemsNeeded.begin(), level.ItemsNeeded.end());
    }
    return links;
}

QM_SERIALIZABLE(MiracleOfTheWorldModel::UpgradeInfo, "MiracleOfTheWorldModel+UpgradeInfo, Quillmere");
QM_SERIALIZABLE(MiracleOfTheWorldModel, "MiracleOfTheWorldModel, Quillmere");

void MiracleOfTheWorldModel::UpgradeInfo::Describe(engine::Schema<UpgradeInfo>& s) {
    s.Field("Stage", &UpgradeInfo::Stage)
        .Field("SpeedUpPrice", &UpgradeInfo::SpeedUpPrice)
        .Field("SpeedUpPriceType", &UpgradeInfo::SpeedUpPriceType)
        .Field("ProductionTime", &UpgradeInfo::ProductionTime)
        .Field("ProductionResult", &UpgradeInfo::ProductionResult)
        .Field("DescriptionID", &UpgradeInfo::DescriptionID)
        .Field("ItemsNeeded", &UpgradeInfo::ItemsNeeded);
}

void MiracleOfTheWorldModel::Describe(engine::Schema<MiracleOfTheWorldModel>& s) {
    s.Base<DataNode>()
        .Field("SpriteCollectionName", &MiracleOfTheWorldModel::SpriteCollectionName)
        .Field("SpriteName", &MiracleOfTheWorldModel::SpriteName)
        .Field("ItemsNeeded", &MiracleOfTheWorldModel::ItemsNeeded)
        .Field("UpgradeLevels", &MiracleOfTheWorldModel::UpgradeLevels);
}
