#pragma once
// Rewarded videos through the local video provider: whether one is ready, showing it, and the end of a
// shown video raised once, on a later frame, as OnInterstitialAdEnded (true when it was watched to the end).
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"

class AdsManager : public SceneBehaviourEx, public ICoreManager {
public:
    static inline engine::Event<bool> OnInterstitialAdEnded;

    bool Init() override { return true; }
    bool IsVideoAdsAvailable() const;
    // Nothing is shown (logged) while no video is ready; no end is raised then.
    void ShowAvailableVideoAd(bool incentivized, const std::string& location);
    void Update() override;
};
