#pragma once
// The ad tuning node "Settings.AdsSettings": rewarded videos allowed per day and the level of the rate-me
// prompt.
#include <functional>
#include <string>

#include "core/state/DataNode.h"

class AdsSettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.AdsSettings";

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    int MaxVideoAdsPerDay = 0;
    int MaxVideoAdsHODoubleRewardsPerDay = 0;
    int RateMeStartLevel = 0;

    // The store page of this application: "market://details?id=" + the package name.
    static std::string GooglePlayReviewLink() { return "market://details?id=" + (packageName ? packageName() : ""); }
    // The package name, as the native bridge reports it (installed by the online services).
    static inline std::function<std::string()> packageName;

    // The shipped node, or null.
    static std::shared_ptr<AdsSettingsModel> Get();

    static void Describe(engine::Schema<AdsSettingsModel>& s) {
        s.Base<DataNode>()
            .Field("MaxVideoAdsPerDay", &AdsSettingsModel::MaxVideoAdsPerDay)
            .Field("MaxVideoAdsHODoubleRewardsPerDay", &AdsSettingsModel::MaxVideoAdsHODoubleRewardsPerDay)
            .Field("RateMeStartLevel", &AdsSettingsModel::RateMeStartLevel);
    }
};

QM_SERIALIZABLE(AdsSettingsModel, "AdsSettingsModel, Quillmere");
