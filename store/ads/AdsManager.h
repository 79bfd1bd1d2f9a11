#pragma once
// The ad facade: providers picked by priority lists of names; while an ad runs the game is muted and input
// is locked behind the activity view; every ad sends a design event ("Ads:Video:QuickSDK:LowEnergy"); the
// end of any ad is raised once as OnInterstitialAdEnded (true: watched). An ad still open when the game
// resumes from a pause ends as not watched, so that the game is never left muted and locked.
#include <memory>
#include <string>
#include <vector>

#include "AdsProvider.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"

class AdsManager : public SceneBehaviourEx, public ICoreManager {
public:
    using BannerAdPosition = ::BannerAdPosition;
    static inline engine::Event<bool> OnInterstitialAdEnded;

    std::vector<std::string> VideoProvidersPriority, InterstitialBannerProvidersPriority, BannerProvidersPriority;
    std::vector<std::shared_ptr<AdsProvider>> Providers;

    // The first call makes the six providers; later calls do nothing.
    bool Init() override;
    // Initialises each provider named in the lists (video, interstitial, banner) once.
    void InitProviders();
    // The first provider of that name, or null.
    AdsProvider* GetProvider(const std::string& name) const;
    bool IsVideoAdsAvailable() const;
    bool IsInterstitialAdsAvailable() const;
    bool IsBannerAdsAvailable() const;
    // Nothing happens (and no end is raised) when no listed provider has one.
    void ShowAvailableVideoAd(bool incentivized, const std::string& location);
    void ShowAvailableInterstitialBanner(const std::string& location);
    void ShowAvailableBanner(BannerAdPosition position);
    void HideAvailableBanner();
    // Every provider's end of an ad: the view hidden, audio as the player's options say, the event raised.
    void OnAdEnded(bool result);
    bool AdRunning() const { return adRunning; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    AdsProvider* FirstAvailable(const std::vector<std::string>& list, bool (AdsProvider::*available)() const) const;
    void Begin(const std::string& event, const std::string& provider, const std::string& location);
    bool initialized = false;
    bool adRunning = false;
};
