/*
 * Connects the video provider to the rest of the game. Update polls the provider and raises
 * OnInterstitialAdEnded, and the StoreHooks installed during static initialization turn that event
 * into one callback per requested video. The hooks fetch the manager at each call, so they can be
 * installed before it exists.
 */
#include "AdsManager.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/services/VideoAds.h"
#include "player/economy/StoreHooks.h"

bool AdsManager::IsVideoAdsAvailable() const { return engine::services::VideoAds::IsAvailable(); }

void AdsManager::ShowAvailableVideoAd(bool incentivized, const std::string& location) {
    if (!engine::services::VideoAds::Show(incentivized, location))
        engine::Debug::LogWarning("No video ad is ready to show" + (location.empty() ? "" : " at " + location));
}

void AdsManager::Update() {
    // The test is for an answer being there, not for its value: a video left early gives false and
    // is still raised.
    if (const auto watched = engine::services::VideoAds::TakeEnded()) OnInterstitialAdEnded.Raise(*watched);
}

// ---- the buying code's way to rewarded videos
namespace {
[[maybe_unused]] const bool installed = [] {
    StoreHooks::videoAdsAvailable = [] {
        auto* ads = InstancesManager::AdsManager();
        return ads && ads->IsVideoAdsAvailable();
    };
    StoreHooks::videoShowing = [] { return engine::services::VideoAds::IsShowing(); };
    StoreHooks::showRewardedVideo = [](std::function<void(bool)> ended) {
        auto* ads = InstancesManager::AdsManager();
        if (!ads || !ads->IsVideoAdsAvailable()) {
            engine::Debug::LogWarning("No video ad is ready to show; nothing was watched");
            if (ended) ended(false);
            return;
        }
        // One-shot: it leaves the event before it reports.
        auto connection = std::make_shared<engine::Connection>();
        *connection = AdsManager::OnInterstitialAdEnded.Add([connection, ended](bool watched) {
            // The handler reads its own connection through the shared pointer, as Add returns it
            // only after the handler was built.
            AdsManager::OnInterstitialAdEnded.Remove(*connection);
            if (ended) ended(watched);
        });
        ads->ShowAvailableVideoAd(true, "");
    };
    return true;
}();
}  // namespace
