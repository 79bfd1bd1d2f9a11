/*
 * Relays ads to the bridge hooks and reports each outcome through the callback kept by the first
 * Init: a video when the bridge answers, an interstitial as soon as it has been requested.
 */
#include "AdsProvider.h"

#include "platform/base/Log.h"
#include "store/bank/BridgeHooks.h"

void QuickSDKManager::Init(AdEnded ended) {
    if (initialized) return;
    onAdEnded = std::move(ended);
    initialized = true;
}

bool QuickSDKManager::ShowVideoAd(bool, const std::string&) {
    engine::Debug::Log("ShowVideoAd enter");
    engine::Debug::Log("ShowVideoAd enter 1");
    // The answer holds its own copy of the callback, so it needs nothing of this provider when it
    // comes.
    const AdEnded ended = onAdEnded;
    const auto answer = [ended](bool success) {
        engine::Debug::Log(std::string("ShowVideoAd result:") + (success ? "Success" : "Fail"));
        if (ended) ended(success);
    };
    if (BridgeHooks::showVideoAd)
        BridgeHooks::showVideoAd(answer);
    else
        answer(false);
    engine::Debug::Log("ShowVideoAd exit 1");
    return true;
}

bool QuickSDKManager::ShowInterstitialAd(const std::string&) {
    if (BridgeHooks::showInterstitialAd) BridgeHooks::showInterstitialAd();
    if (onAdEnded) onAdEnded(true);
    return true;
}
