/*
 * Ads are shown through interchangeable providers, chosen by name from a priority list for each ad
 * kind. Showing a video or interstitial goes through Begin, which mutes the game and marks an ad
 * as running; OnAdEnded undoes this and raises OnInterstitialAdEnded with the result. Banners take
 * neither step. The hooks at the end let the buying code ask for a rewarded video and get a single
 * answer.
 */
#include "AdsManager.h"

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/OptionsData.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "player/economy/StoreHooks.h"
#include "scene/InputHelper.h"

// Only builds the provider list, and keeps one that was already filled; the providers themselves
// are started by InitProviders.
bool AdsManager::Init() {
    if (initialized) return true;
    if (Providers.empty())
        Providers = {std::make_shared<VungleAdsManager>(), std::make_shared<EngineAdsManager>(),
                     std::make_shared<AdMobAdsManager>(),  std::make_shared<AppLovinManager>(),
                     std::make_shared<AppodealManager>(),  std::make_shared<QuickSDKManager>()};
    initialized = true;
    return true;
}

void AdsManager::InitProviders() {
    engine::Ref<AdsManager> self(this);
    for (const auto* list : {&VideoProvidersPriority, &InterstitialBannerProvidersPriority, &BannerProvidersPriority})
        for (const auto& name : *list)
            if (auto* p = GetProvider(name); p && !p->Initialized())
                p->Init([self](bool result) {
                    if (auto* m = self.Get()) m->OnAdEnded(result);
                });
}

AdsProvider* AdsManager::GetProvider(const std::string& name) const {
    for (const auto& p : Providers)
        if (p && p->Name() == name) return p.get();
    return nullptr;
}

// The order of the list decides, not the order of Providers: with A before B, B is chosen only
// while A is missing or not ready. The member pointer lets one loop serve all three ad kinds.
AdsProvider* AdsManager::FirstAvailable(const std::vector<std::string>& list,
                                        bool (AdsProvider::*available)() const) const {
    for (const auto& name : list)
        if (auto* p = GetProvider(name); p && (p->*available)()) return p;
    return nullptr;
}

bool AdsManager::IsVideoAdsAvailable() const {
    return FirstAvailable(VideoProvidersPriority, &AdsProvider::VideoAdsAvailable);
}
bool AdsManager::IsInterstitialAdsAvailable() const {
    return FirstAvailable(InterstitialBannerProvidersPriority, &AdsProvider::InterstitialAdsAvailable);
}
bool AdsManager::IsBannerAdsAvailable() const {
    return FirstAvailable(BannerProvidersPriority, &AdsProvider::BannerAdsAvailable);
}

void AdsManager::Begin(const std::string& event, const std::string& provider, const std::string& location) {
    // The container is checked first because ads code may run while no container exists.
    if (auto* audio = InstancesManager::Container() ? InstancesManager::AudioManager() : nullptr) {
        audio->SetMusicEnabled(false);
        audio->SetSoundEnabled(false);
    }
    InputHelper::ShowActivityView();
    adRunning = true;
    engine::services::Analytics::NewDesignEvent(event + provider + (location.empty() ? "" : ":" + location));
}

void AdsManager::ShowAvailableVideoAd(bool incentivized, const std::string& location) {
    auto* p = FirstAvailable(VideoProvidersPriority, &AdsProvider::VideoAdsAvailable);
    if (!p) {
        engine::Debug::LogWarning("No video ad is ready to show" + (location.empty() ? "" : " at " + location));
        return;
    }
    // Begin has to come before the provider's call. If the provider reported the end at once, a
    // later Begin would mute the game and set adRunning again with no end left to clear them.
    Begin("Ads:Video:", p->Name(), location);
    p->ShowVideoAd(incentivized, location);
}

void AdsManager::ShowAvailableInterstitialBanner(const std::string& location) {
    auto* p = FirstAvailable(InterstitialBannerProvidersPriority, &AdsProvider::InterstitialAdsAvailable);
    if (!p) return;
    Begin("Ads:Interstitial:", p->Name(), location);
    p->ShowInterstitialAd(location);
}

void AdsManager::ShowAvailableBanner(BannerAdPosition position) {
    auto* p = FirstAvailable(BannerProvidersPriority, &AdsProvider::BannerAdsAvailable);
    if (!p) return;
    p->ShowBannerAd(position);
    engine::services::Analytics::NewDesignEvent("Ads:Banner:" + p->Name());
}

void AdsManager::HideAvailableBanner() {
    if (auto* p = FirstAvailable(BannerProvidersPriority, &AdsProvider::BannerAdsAvailable)) p->HideBannerAd();
}

void AdsManager::OnAdEnded(bool result) {
    adRunning = false;
    InputHelper::HideActivityView();
    if (auto* audio = InstancesManager::Container() ? InstancesManager::AudioManager() : nullptr) {
        // Sound returns to the player's saved options, not simply to on; an option never saved
        // counts as on.
        audio->SetMusicEnabled(engine::PlayerPrefs::GetInt(OptionsData::musicEnabledKey, 1) != 0);
        audio->SetSoundEnabled(engine::PlayerPrefs::GetInt(OptionsData::soundEnabledKey, 1) != 0);
    }
    // Raised last, so listeners find the sound restored and adRunning cleared, and may start
    // something new from the handler.
    OnInterstitialAdEnded.Raise(result);
}

void AdsManager::OnApplicationPause(bool paused) {
    // adRunning still being set on resume means no end was reported, so the ad is closed here as
    // unwatched; otherwise the game would stay muted behind the activity view.
    if (paused || !adRunning) return;
    engine::Debug::LogWarning("The game resumed with an ad still open; it ends as not watched");
    OnAdEnded(false);
}

// ---- the buying code's way to rewarded videos
namespace {
[[maybe_unused]] const bool adsManagerInstalled = [] {
    StoreHooks::videoAdsAvailable = [] {
        auto* ads = InstancesManager::Container() ? InstancesManager::AdsManager() : nullptr;
        return ads && ads->IsVideoAdsAvailable();
    };
    StoreHooks::videoShowing = [] {
        auto* ads = InstancesManager::Container() ? InstancesManager::AdsManager() : nullptr;
        return ads && ads->AdRunning();
    };
    StoreHooks::showRewardedVideo = [](const std::string& location, std::function<void(bool)> ended) {
        auto* ads = InstancesManager::Container() ? InstancesManager::AdsManager() : nullptr;
        // Checked before subscribing, because ShowAvailableVideoAd only logs when nothing is
        // ready. A handler added anyway would stay on the event and take the result of some later
        // ad as its own.
        if (!ads || !ads->IsVideoAdsAvailable()) {
            engine::Debug::LogWarning("No video ad is ready to show; nothing was watched");
            if (ended) ended(false);
            return;
        }
        // One-shot: it leaves the event before it reports.
        auto connection = std::make_shared<engine::Connection>();
        *connection = AdsManager::OnInterstitialAdEnded.Add([connection, ended](bool watched) {
            AdsManager::OnInterstitialAdEnded.Remove(*connection);
            if (ended) ended(watched);
        });
        // Shown only after the handler is in place, so even an immediate end is reported.
        ads->ShowAvailableVideoAd(true, location);
    };
    return true;
}();
}  // namespace
