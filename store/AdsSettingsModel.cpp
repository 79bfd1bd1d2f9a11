/*
 * Gives the ad tuning node its serialized fields and lets player code read three of its values
 * through PlayerHooks. Each hook looks the node up again at every call, so installing them during
 * static initialization needs no game state.
 */
#include "AdsSettingsModel.h"

#include "core/state/CurrentGameState.h"
#include "player/PlayerHooks.h"

std::shared_ptr<AdsSettingsModel> AdsSettingsModel::Get() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<AdsSettingsModel>(Path) : nullptr;
}

namespace {
[[maybe_unused]] const bool adsSettingsModelInstalled = [] {
    PlayerHooks::maxVideoAdsPerDay = [] {
        const auto s = AdsSettingsModel::Get();
        // Without a game state or node the answer is 0, not the member's default: this hook gives
        // 0 then, though MaxVideoAdsPerDay starts at 3.
        return s ? s->MaxVideoAdsPerDay : 0;
    };
    PlayerHooks::maxVideoAdsHODoubleRewardsPerDay = [] {
        const auto s = AdsSettingsModel::Get();
        return s ? s->MaxVideoAdsHODoubleRewardsPerDay : 0;
    };
    PlayerHooks::rateMeStartLevel = [] {
        const auto s = AdsSettingsModel::Get();
        return s ? s->RateMeStartLevel : 0;
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(AdsSettingsModel, "AdsSettingsModel, Quillmere");

void AdsSettingsModel::Describe(engine::Schema<AdsSettingsModel>& s) {
    // The strings are the names in the serialized data, so renaming a member is harmless while
    // changing its string is not.
    s.Base<DataNode>()
        .Field("MaxVideoAdsPerDay", &AdsSettingsModel::MaxVideoAdsPerDay)
        .Field("MaxVideoAdsHODoubleRewardsPerDay", &AdsSettingsModel::MaxVideoAdsHODoubleRewardsPerDay)
        .Field("HOCompleteCountForInterstitial", &AdsSettingsModel::HOCompleteCountForInterstitial)
        .Field("HOInterstitialStartLevel", &AdsSettingsModel::HOInterstitialStartLevel)
        .Field("AppStoreReviewLink", &AdsSettingsModel::AppStoreReviewLink)
        .Field("AppStoreLink", &AdsSettingsModel::AppStoreLink)
        .Field("CrossPlatformLink", &AdsSettingsModel::CrossPlatformLink)
        .Field("RateMeStartLevel", &AdsSettingsModel::RateMeStartLevel)
        .Field("EnergyReplenishStartLevel", &AdsSettingsModel::EnergyReplenishStartLevel);
}
