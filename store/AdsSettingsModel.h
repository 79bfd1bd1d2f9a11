#pragma once
// The ad tuning node "Settings.AdsSettings": rewarded videos allowed per day, the levels from which the
// rate-me prompt and the low-energy video open, and the store links. The interstitial counts and the
// other stores' links are carried for the content; nothing reads them yet.
#include <functional>
#include <string>

#include "core/state/DataNode.h"

class AdsSettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.AdsSettings";

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    int MaxVideoAdsPerDay = 3;
    int MaxVideoAdsHODoubleRewardsPerDay = 6;
    int HOCompleteCountForInterstitial = 3;
    int HOInterstitialStartLevel = 15;
    std::string AppStoreReviewLink, AppStoreLink;
    std::string CrossPlatformLink;  // shared with the invite code
    int RateMeStartLevel = 0;
    int EnergyReplenishStartLevel = 15;

    // The store page of this application: "market://details?id=" + the package name.
    static std::string GooglePlayReviewLink() { return "market://details?id=" + (packageName ? packageName() : ""); }
    static std::string GooglePlayLink() { return GooglePlayReviewLink(); }
    // The package name, as the native bridge reports it (installed by the online services).
    static inline std::function<std::string()> packageName;

    // The shipped node, or null.
    static std::shared_ptr<AdsSettingsModel> Get();

    static void Describe(engine::Schema<AdsSettingsModel>& s);
};
