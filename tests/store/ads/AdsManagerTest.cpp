// The ads manager over the start-up's lists: availability, the muted and locked game while a video runs,
// the design events, the end of an ad and the providers made and initialised once.
#include <gtest/gtest.h>

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/OptionsData.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/PublisherBridge.h"
#include "player/economy/StoreHooks.h"
#include "quests/QuestTestSupport.h"
#include "scene/InputHelper.h"
#include "store/ads/AdsManager.h"
#include "store/ads/AdsProviderSettings.h"

namespace {

using engine::services::Analytics;
using engine::services::PublisherBridge;

// Shows ads through AdsManager and checks the sound, the input lock, the analytics events and the
// signal that ends an ad. The constructor loads the manager from copied templates, sets the
// provider lists, initialises the providers and only then subscribes and clears the sent events.
// Publisher bridge, analytics and the end signal are static, so the fixture resets or leaves them
// around each test. Videos end when frames run or the game resumes, while interstitials end inside
// the call.
class Ads : public questtest::QuestWorld {
protected:
    Ads() {
        PublisherBridge::Reset();
        // The templates have to be in place before Load starts the world that makes the managers
        // from them.
        for (const char* f : {"CoreManagers/AdsManager.json", "CoreManagers/AudioManager.json"}) Copy(f);
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        ads_ = InstancesManager::AdsManager();
        // Without a manager the rest of the setup is skipped, and the first test reports it
        // through its assertion.
        if (!ads_) return;
        // The start-up step that sets the lists.
        ads_->VideoProvidersPriority = {"QuickSDK"};
        ads_->InterstitialBannerProvidersPriority = {"QuickSDK"};
        ads_->BannerProvidersPriority.clear();
        ads_->InitProviders();
        connection_ = AdsManager::OnInterstitialAdEnded.Add([this](bool r) { ended_.push_back(r); });
        Analytics::ClearSent();
    }
    ~Ads() override {
        // The signal is static and the handler captures this fixture, so it is removed before the
        // fixture goes.
        AdsManager::OnInterstitialAdEnded.Remove(connection_);
        PublisherBridge::Reset();
    }
    bool Locked() { return InputHelper::State() == InputHelper::StateOfInput::OFF; }
    std::vector<std::string> Events() { return Analytics::SentNames(); }

    AdsManager* ads_ = nullptr;
    std::vector<bool> ended_;
    engine::Connection connection_{};
};

}  // namespace

TEST_F(Ads, VideosAndInterstitialsAreAvailableBannersNot) {
    ASSERT_TRUE(ads_) << "the manager's template";
    EXPECT_TRUE(ads_->IsVideoAdsAvailable());
    EXPECT_TRUE(ads_->IsInterstitialAdsAvailable());
    EXPECT_FALSE(ads_->IsBannerAdsAvailable());
    // With an empty banner list, showing and hiding do nothing, and no event is sent.
    ads_->ShowAvailableBanner(AdsManager::BannerAdPosition::Top);
    ads_->HideAvailableBanner();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(ads_->Providers.size(), 6u);
    EXPECT_EQ(ads_->GetProvider("QuickSDK"), ads_->Providers.back().get());
    // A name that no provider carries gives null.
    EXPECT_FALSE(ads_->GetProvider("Nobody"));
}

TEST_F(Ads, AVideoMutesAndLocksUntilTheBridgeAnswersThenRestoresTheOptions) {
    auto* audio = InstancesManager::AudioManager();
    ASSERT_TRUE(audio);
    struct Case {
        const char* answer;
        const char* location;
        const char* event;
        bool music, sound;
    };
    // Each case turns on just one of music and sound, and the second case swaps them. Restoring
    // both as on, or both as off, would therefore fail. The first case also shows that a failed
    // video restores the options.
    for (const Case& c : {Case{"Fail", "LowEnergy", "Ads:Video:QuickSDK:LowEnergy", true, false},
                          Case{"Success", "", "Ads:Video:QuickSDK", false, true}}) {
        // The options are stored before the ad starts, since their values are what must be in
        // force after it ends.
        engine::PlayerPrefs::SetInt(OptionsData::musicEnabledKey, c.music ? 1 : 0);
        engine::PlayerPrefs::SetInt(OptionsData::soundEnabledKey, c.sound ? 1 : 0);
        PublisherBridge::SetVideoAnswer(c.answer);
        Analytics::ClearSent();
        ended_.clear();
        ads_->ShowAvailableVideoAd(true, c.location);
        EXPECT_FALSE(audio->MusicEnabled()) << c.answer;
        EXPECT_FALSE(audio->SoundEnabled()) << c.answer;
        EXPECT_TRUE(Locked()) << c.answer;
        // The location becomes the last part of the event's name, and an empty one leaves no
        // trailing colon.
        EXPECT_EQ(Events(), std::vector<std::string>{c.event});
        // A video is sent to the bridge as message 2; the interstitial test below sees 3.
        EXPECT_EQ(PublisherBridge::Sent().back(), (std::pair<int, std::string>{2, ""}));
        // The answer arrives only as frames run, so the muted and locked state could be checked
        // before this step.
        Step(2);
        EXPECT_EQ(ended_, std::vector<bool>{std::string(c.answer) == "Success"}) << c.answer;
        EXPECT_FALSE(Locked()) << c.answer;
        EXPECT_EQ(audio->MusicEnabled(), c.music) << c.answer;
        EXPECT_EQ(audio->SoundEnabled(), c.sound) << c.answer;
    }
}

// The game's windows reach the videos through the store hook: the place they name ends the event's name.
TEST_F(Ads, TheStoreHooksVideoCarriesItsPlaceIntoTheEvent) {
    ASSERT_TRUE(StoreHooks::showRewardedVideo);
    PublisherBridge::SetVideoAnswer("Success");
    std::vector<bool> watched;
    StoreHooks::showRewardedVideo("HODoubleReward", [&](bool w) { watched.push_back(w); });
    EXPECT_EQ(Events(), std::vector<std::string>{"Ads:Video:QuickSDK:HODoubleReward"});
    Step(2);
    EXPECT_EQ(watched, std::vector<bool>{true});
}

TEST_F(Ads, AnInterstitialSucceedsAtOnce) {
    ads_->ShowAvailableInterstitialBanner("Level");
    // No step is run first: the interstitial reports success and input is unlocked before the call
    // returns.
    EXPECT_EQ(ended_, std::vector<bool>{true});
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Events(), std::vector<std::string>{"Ads:Interstitial:QuickSDK:Level"});
    EXPECT_EQ(PublisherBridge::Sent().back().first, 3);
}

TEST_F(Ads, AVideoNeverAnsweredEndsUnwatchedWhenTheGameResumes) {
    PublisherBridge::SetVideoAnswer("");
    ads_->ShowAvailableVideoAd(true, "HODoubleReward");
    Step(5);
    // Frames alone do not end an unanswered video, and input stays locked until the game resumes.
    EXPECT_TRUE(ended_.empty());
    EXPECT_TRUE(Locked());
    // Pausing and then resuming ends the open video as unwatched, which also releases the input
    // lock.
    app().RaisePause(true);
    app().RaisePause(false);
    EXPECT_EQ(ended_, std::vector<bool>{false});
    EXPECT_FALSE(Locked());
}

TEST_F(Ads, InitAndInitProvidersActOnce) {
    // A copy of the list taken beforehand. The comparison below is of pointers, so it also fails
    // if the providers were made anew.
    const auto providers = ads_->Providers;
    EXPECT_TRUE(ads_->Init());
    EXPECT_EQ(ads_->Providers, providers);
    // A second InitProviders keeps the first callback: one end per ad.
    ads_->InitProviders();
    ads_->ShowAvailableInterstitialBanner("");
    // A second callback would have put two entries here for the one interstitial.
    EXPECT_EQ(ended_.size(), 1u);
}

TEST_F(Ads, TheAppLovinSettingsObjectTakesItsNameAndRelaysTheNetworksEvents) {
    auto* go = engine::GameObject::Create("Settings");
    auto* settings = go->AddComponent<AppLovinSettings>();
    ASSERT_TRUE(settings);
    // A frame is run before the name is checked, to give the component its start.
    Step(1);
    EXPECT_EQ(go->name(), "AppLovinSettings");
    EXPECT_TRUE(settings->sdkKey.empty());
    std::vector<std::string> heard;
    auto c = AppLovinSettings::OnAppLovinEvent.Add([&](std::string e) { heard.push_back(e); });
    settings->onAppLovinEventReceived("sdkInitialized");
    // Removed by hand because the signal is static and the handler refers to the local list.
    AppLovinSettings::OnAppLovinEvent.Remove(c);
    EXPECT_EQ(heard, std::vector<std::string>{"sdkInitialized"});
    engine::GameObject::Destroy(go);
}
