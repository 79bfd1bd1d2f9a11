#pragma once
// One source of ads behind the ads manager. A provider that shows a video or an interstitial calls the
// manager's ad-ended callback exactly once with the outcome (true: watched). The base shows nothing.
#include <functional>
#include <string>

enum class BannerAdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

class AdsProvider {
public:
    using AdEnded = std::function<void(bool)>;
    virtual ~AdsProvider() = default;
    bool Initialized() const { return initialized; }

    virtual std::string Name() const { return {}; }
    virtual bool VideoAdsAvailable() const { return false; }
    virtual bool BannerAdsAvailable() const { return false; }
    virtual bool InterstitialAdsAvailable() const { return false; }
    virtual void Init(AdEnded) {}
    virtual bool ShowBannerAd(BannerAdPosition) { return false; }
    virtual void HideBannerAd() {}
    virtual bool ShowVideoAd(bool, const std::string&) { return false; }
    virtual bool ShowInterstitialAd(const std::string&) { return false; }

protected:
    bool initialized = false;
};

// The networks of other builds: names without function here.
class VungleAdsManager : public AdsProvider {
public:
    std::string Name() const override { return "Vungle"; }
};

class EngineAdsManager : public AdsProvider {
public:
    std::string Name() const override { return "EngineAds"; }
};

class AdMobAdsManager : public AdsProvider {
public:
    std::string Name() const override { return "AdMob"; }
    bool BannerAdsAvailable() const override { return false; }
    bool InterstitialAdsAvailable() const override { return BannerAdsAvailable(); }
    void Init(AdEnded) override { initialized = true; }
    std::string curLocation;
};

class AppLovinManager : public AdsProvider {
public:
    std::string Name() const override { return "AppLovin"; }
};

// Says it has videos and interstitials but shows nothing; no build names it.
class AppodealManager : public AdsProvider {
public:
    std::string Name() const override { return "Appodeal"; }
    bool VideoAdsAvailable() const override { return true; }
    bool InterstitialAdsAvailable() const override { return true; }
};

// Rewarded videos and interstitials through the publisher bridge; always available.
class QuickSDKManager : public AdsProvider {
public:
    static inline const std::string ProviderName = "QuickSDK";
    std::string Name() const override { return ProviderName; }
    bool VideoAdsAvailable() const override { return true; }
    bool InterstitialAdsAvailable() const override { return true; }
    // The first call keeps the callback; later calls change nothing.
    void Init(AdEnded onAdEnded) override;
    // Message 2; the bridge's answer ends it.
    bool ShowVideoAd(bool incentivized, const std::string& location) override;
    // Message 3; reported watched at once.
    bool ShowInterstitialAd(const std::string& location) override;

private:
    AdEnded onAdEnded;
};
