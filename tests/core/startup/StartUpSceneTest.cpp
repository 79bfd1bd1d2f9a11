/*
 * Plays the start-up in an app stepped frame by frame, from MainScene through consent, download
 * and load to the play button and the Map scene. Tests set static flags or device data before
 * Begin, step until a condition holds, and then click, press back or close a window. The analytics
 * names sent on the way show, by their order and count, which path was taken. The managers live in
 * static state, which the fixture clears before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/AudioManager.h"
#include "content/audio/Playlist.h"
#include "content/audio/SoundObject.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Platformer.h"
#include "core/state/CurrentGameState.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "gui/common/DownloadProgressViewController.h"
#include "gui/common/MessageBox.h"
#include "gui/common/PlayButtonViewController.h"
#include "gui/common/StartUpProgressViewController.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "gui/windows/WindowsQueue.h"
#include "online/PlayfabController.h"
#include "online/QuillmereGameSettings.h"
#include "online/StartUpScene.h"
#include "online/dialogs/GDPRView.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UICamera.h"
#include "scene/InputManager.h"
#include "support/TestSupport.h"

using engine::services::Analytics;

namespace {

// The whole start-up from the first scene on the shipped resources and demo bundles.
class StartUp : public qmtest::AppTest {
protected:
    StartUp() {
        Reset();
        Analytics::ClearSent();
    }
    ~StartUp() override {
        app_.reset();
        // Saves may still be running on other threads once the app is gone. They have to finish
        // before the state they work on is reset and disposed of.
        CurrentGameState::WaitForAsyncSaves();
        Reset();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
    }
    // Runs in the constructor, so a flag that a test body sets before Begin comes after it and
    // holds for that test.
    static void Reset() {
        LogicControllersList::DisposeAll();
        PlayfabController::ResetForTests();
        PlayersManager::ResetForTests();
        InstancesManager::ResetForTests();
        QuillmereGameSettings::ResetForTests();
        StartUpScene::ResetForTests();
        LevelsManager::ResetForTests();
        WindowsManager::ResetForTests();
        WindowsQueue::ResetForTests();
        Platformer::ResetForTests();
        LogThread::ResetForTests();
        ViewController::inputBlockerTemplate.reset();
        ViewController::windowBackgroundTemplate.reset();
        engine::ui::UICamera::ResetState();
        engine::TweenEngine::reset();
    }
    void Begin() { ASSERT_NE(app().LoadSceneNow("MainScene"), nullptr); }
    // Looked up afresh on each call, because the object goes when the scene changes. Null until
    // StartUpRoot exists, hence the check in front of each use inside a condition.
    StartUpScene* Scene() {
        auto* go = engine::GameObject::Find("StartUpRoot");
        return go ? go->GetComponent<StartUpScene>() : nullptr;
    }
    template <typename P>
    bool StepUntil(P pred, int maxFrames = 3000) {
        // The loads run on worker threads: on a loaded machine they may want more real time than the frames
        // take, so stepping goes on for a while after the frames are spent.
        const auto start = std::chrono::steady_clock::now();
        const auto spent = [&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(30); };
        // Gives up only when both the frames and the 30 seconds are used up. The condition is
        // tested once before each step, so a lambda that records values sees every frame.
        for (int i = 0; i < maxFrames || !spent(); ++i) {
            if (pred()) return true;
            app().Step(1.f / 30.f);
            // A quit ends the stepping at once; the condition is then tested a last time, as it
            // may have come true in that step.
            if (app().QuitRequested()) break;
        }
        return pred();
    }
    // Matches part of the name, so a scene counts as soon as its name contains the text.
    bool InScene(const std::string& name) {
        auto* s = app().activeScene();
        return s && s->name().find(name) != std::string::npos;
    }
    // The names sent so far that start with "StartUp:".
    static std::vector<std::string> StartUpEvents() {
        std::vector<std::string> out;
        // With position 0, rfind can match only at the start of a name, so AppStart is left out.
        for (auto& n : Analytics::SentNames())
            if (n.rfind("StartUp:", 0) == 0) out.push_back(n);
        return out;
    }
};

TEST_F(StartUp, FromTheFirstSceneThroughDownloadAndLoadToThePlayButtonAndTheTown) {
    Begin();
    // The play button appears only when the load is done, which makes it the point to check the
    // state that loading leaves behind.
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->playButtonView; }));
    EXPECT_EQ(StartUpProgressViewController::Instance(), nullptr) << "the progress window made way";
    EXPECT_FALSE(Scene()->downloadProgress);
    EXPECT_TRUE(InstancesManager::ShouldSave);
    EXPECT_FALSE(QuillmereGameSettings::Loading);
    EXPECT_FALSE(InScene("Map"));
    Scene()->playButtonView->OnPlayButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return InScene("Map"); }));
    EXPECT_EQ(StartUpEvents(), (std::vector<std::string>{"StartUp:Enter", "StartUp:Download", "StartUp:LoadGame",
                                                         "StartUp:LoadComplete", "StartUp:Play"}));
}

// The host asks at a first start: the load goes on beneath the view, analytics keeps nothing until the player
// accepts, and a recorded answer is not asked for again.
TEST_F(StartUp, AFirstStartAsksConsentBeforeAnalyticsStartsAndRemembersTheAnswer) {
    InstancesManager::AskConsent = true;
    // A missing key is what makes this a first start; an answer left from an earlier run would
    // suppress the question.
    engine::PlayerPrefs::DeleteKey(InstancesManager::ConsentKey);
    Begin();
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->playButtonView; }));
    auto* view = Scene()->consentView.Get();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Analytics::SentNames().empty()) << "nothing before the answer";
    EXPECT_TRUE(Analytics::Held());
    engine::ui::UICamera::Click(view->acceptButton.Get(view));
    // One step lets the click take effect and the view go away.
    app().Step();
    EXPECT_FALSE(Scene()->consentView);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(InstancesManager::ConsentKey), 1);
    EXPECT_FALSE(Analytics::Held());
    const auto names = Analytics::SentNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "AppStart") << "analytics starts with the answer";
    Scene()->playButtonView->OnPlayButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return InScene("Map"); }));
    // Enter, Download, LoadGame and LoadComplete happened before the answer. They are dropped and
    // not sent later, so Play is the only one of them left.
    EXPECT_EQ(StartUpEvents(), std::vector<std::string>{"StartUp:Play"}) << "events flow once accepted";
}

TEST_F(StartUp, AConsentGivenAtAnEarlierStartIsNotAskedAgain) {
    InstancesManager::AskConsent = true;
    engine::PlayerPrefs::SetInt(InstancesManager::ConsentKey, 1);
    Begin();
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->playButtonView; }));
    EXPECT_FALSE(Scene()->consentView);
    const auto names = Analytics::SentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "AppStart"), names.end());
    EXPECT_EQ(StartUpEvents().front(), "StartUp:Enter");
    // Removes the recorded answer, so a later start does not take it for the player's.
    engine::PlayerPrefs::DeleteKey(InstancesManager::ConsentKey);
}

TEST_F(StartUp, TheLoadProgressWindowFollowsTheQueue) {
    Begin();
    std::vector<float> seen;
    ASSERT_TRUE(StepUntil([&] {
        if (auto* w = StartUpProgressViewController::Instance()) {
            // Records a value only when it differs from the last one. Together with the sorted
            // check, more than three entries mean at least four different, rising values.
            if (seen.empty() || seen.back() != w->LoadingProgress()) seen.push_back(w->LoadingProgress());
        }
        return Scene() && Scene()->playButtonView;
    }));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), 3u) << "the bar moves step by step";
}

TEST_F(StartUp, TheBackKeyQuitsDuringTheDownload) {
    Begin();
    // The back key quits only while the download window is up, so the test waits for exactly that
    // window.
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->downloadProgress; }));
    InputManager::OnBackButtonPressed.Raise();
    EXPECT_TRUE(app().QuitRequested());
}

TEST_F(StartUp, TheBackKeyDoesNothingHereOnceTheLoadRuns) {
    Begin();
    // This window comes with the load, after the download, and from then on the same key press no
    // longer quits.
    ASSERT_TRUE(StepUntil([&] { return StartUpProgressViewController::Instance() != nullptr; }));
    InputManager::OnBackButtonPressed.Raise();
    EXPECT_FALSE(app().QuitRequested());
}

TEST_F(StartUp, WithASaveReplacementTheTownIsEnteredWithoutThePlayWindow) {
    QuillmereGameSettings::SaveReplacementNeeded = true;
    Begin();
    bool playWindowSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        // Checked in each frame, since a play window that opened and closed on the way would be
        // gone by the end.
        if (Scene() && Scene()->playButtonView) playWindowSeen = true;
        return InScene("Map");
    }));
    EXPECT_FALSE(playWindowSeen);
    // The request is used up by this start, so it does not skip the play window a second time.
    EXPECT_FALSE(QuillmereGameSettings::SaveReplacementNeeded);
    const auto events = StartUpEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartUp:LoadComplete"), 0);
}

// Offline the player is told once; closing the message starts the game on its shipped content (asking again
// looped for ever). A connection back by then downloads first.
MessageBoxViewController* VisibleMessageBox() {
    // There is no windows manager until the base stage has run, so null is normal early on. A box
    // that is still opening does not count, so a caller closes only one that is fully shown.
    if (auto* wm = InstancesManager::WindowsManager())
        for (auto* w : wm->GetAllWindows("Common_MessageBox", true))
            if (auto* b = dynamic_cast<MessageBoxViewController*>(w);
                b && b->State() == ViewController::WindowState::Visible)
                return b;
    return nullptr;
}

TEST_F(StartUp, OfflineTheNoInternetBoxIsShownOnceThenTheShippedContentLoads) {
    app().device().internetReachable = false;
    Begin();
    ASSERT_TRUE(StepUntil([] { return VisibleMessageBox() != nullptr; }));
    EXPECT_EQ(StartUpEvents(), (std::vector<std::string>{"StartUp:Enter", "StartUp:NoInternet"}));
    // The device is still offline here, so closing the box leads straight to the load: no second
    // box and no download.
    VisibleMessageBox()->Close();
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->playButtonView; }));
    const auto events = StartUpEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartUp:NoInternet"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartUp:Download"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartUp:LoadGame"), 1);
}

TEST_F(StartUp, BackOnlineWhenTheNoInternetBoxClosesTheContentIsDownloadedFirst) {
    app().device().internetReachable = false;
    Begin();
    ASSERT_TRUE(StepUntil([] { return VisibleMessageBox() != nullptr; }));
    // Set before the close, because the connection is looked at again when the box closes.
    app().device().internetReachable = true;
    VisibleMessageBox()->Close();
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->playButtonView; }));
    const auto events = StartUpEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartUp:NoInternet"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartUp:Download"), 1);
}

TEST_F(StartUp, AutoPlayPressesPlayOnceTheLoadIsDone) {
    StartUpScene::AutoPlay = true;
    Begin();
    ASSERT_TRUE(StepUntil([&] { return InScene("Map"); }));
    // Play was sent although no test code touched the button, so the start-up pressed it itself.
    EXPECT_EQ(StartUpEvents().back(), "StartUp:Play");
}

TEST_F(StartUp, TheStartUpMusicGivesWayToTheTownsFirstTrack) {
    StartUpScene::AutoPlay = true;
    // Any link of this chain can be missing while scenes change; the name is then empty and the
    // caller skips it.
    auto playing = [] {
        auto* audio = AudioManager::Instance();
        auto* list = audio ? audio->CurrentPlayList() : nullptr;
        auto* voice = list ? list->CurPlaying().Reference() : nullptr;
        return voice && voice->GetSound() ? voice->GetSound()->name : std::string();
    };
    std::vector<std::string> heard;
    Begin();
    ASSERT_TRUE(StepUntil([&] {
        const std::string now = playing();
        // Only changes are recorded, so the exact list below also rules out a third track or a
        // return to the first.
        if (!now.empty() && (heard.empty() || heard.back() != now)) heard.push_back(now);
        return InScene("Map") && now == "town_1";
    }));
    EXPECT_EQ(heard, (std::vector<std::string>{"startup_theme", "town_1"}));
    float peak = 0;
    // Listens for 30 steps, one second of game time, and keeps the loudest sample, since a single
    // block may fall into a quiet spot.
    for (int f = 0; f < 30; ++f) {
        app().Step(1.f / 30.f);
        const auto& mix = engine::AudioMixer::Instance();
        // A frame of the block holds two samples, one per channel, hence twice the frame count.
        for (int i = 0; i < 2 * mix.BlockFrames(); ++i) peak = std::max(peak, std::abs(mix.Block()[i]));
    }
    EXPECT_GT(peak, 0.1f);  // the town's music is in the mix
}

}  // namespace
