/*
 * Drives the start-up scene from the content check to the first playable scene. Start runs the
 * check; complete content goes straight to the staged load, otherwise a download comes first, and
 * an offline player may continue without it. The settings object runs the load and reports
 * progress back here, and at 1 either the play button appears or the game starts at once. Delayed
 * and asynchronous callbacks hold an engine::Ref to the scene or window and test it, since either
 * may be gone by the time they run.
 */
#include "StartUpScene.h"

#include "QuillmereGameSettings.h"
#include "content/bundles/AssetsPreloader.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InputEvents.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/Extensions.h"
#include "gui/common/DownloadProgressViewController.h"
#include "gui/common/MessageBox.h"
#include "gui/common/PlayButtonViewController.h"
#include "gui/common/StartUpProgressViewController.h"
#include "gui/windows/WindowsManager.h"
#include "online/dialogs/GDPRView.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Analytics.h"
#include "store/ads/QuickSDKWrapper.h"

using AssetBundlesProvider::AssetsPreloader;

namespace {
// Gives null both when there is no windows manager and when the window could not be created, so
// callers have to test the result before using it.
template <typename T>
T* OpenWindow(std::shared_ptr<IWindowStarter> starter) {
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow<T>(nullptr, std::move(starter)) : nullptr;
    return ref ? ref->View() : nullptr;
}
}  // namespace

// A null factory makes Start build the regular AssetsPreloader, and an empty StartScene means the
// way "StartGame" is taken, so these values restore the normal start.
void StartUpScene::ResetForTests() {
    PreloaderFactory = nullptr;
    AutoPlay = false;
    StartScene.clear();
}

void StartUpScene::SendEvent(const std::string& name) { engine::services::Analytics::NewDesignEvent(name); }

void StartUpScene::Start() {
    SceneBehaviourEx::Start();
    if (auto* sprite = background.Get(this)) sprite->SetSpriteName(sprite->spriteName() + BackgroundSuffix);
    assetsPreloader = PreloaderFactory ? PreloaderFactory() : std::make_shared<AssetsPreloader>();
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Economy);
    // Has to be subscribed before StartUpSequence: with complete content that call reaches
    // LoadGame at once, which removes the handler again. Subscribed afterwards, the back button
    // would still quit during the load.
    InputEvents::OnBackButtonPressed.Add(this, &StartUpScene::OnBackButtonPressed);
    // The start-up goes on beneath the consent view; analytics waits for the answer.
    if (InstancesManager::ConsentPending()) AskConsent();
    // Sent before the check: a complete content goes on to the load at once.
    SendEvent("StartUp:Enter");
    StartUpSequence();
}

// Puts the consent view under the UI root, or without a parent when there is no root, and returns
// at once. The answer arrives later through OnAccepted, and consentView keeps the view reachable
// for the autoplay and for OnDestroyed.
void StartUpScene::AskConsent() {
    auto* wm = InstancesManager::WindowsManager();
    auto* root = wm ? wm->UIRootObject() : nullptr;
    const auto tpl = engine::Resources::Exists(GDPRView::TemplatePath)
                         ? engine::Resources::LoadTemplate(GDPRView::TemplatePath)
                         : nullptr;
    auto* go = tpl ? engine::Resources::Instantiate(*tpl, root ? root->transform() : nullptr) : nullptr;
    auto* view = go ? go->GetComponentInChildren<GDPRView>(true) : nullptr;
    if (!view) {
        // Without an answer nothing is assumed: analytics stays held this run, and the view comes again.
        engine::Debug::LogError("StartUpScene: the consent view " + GDPRView::TemplatePath +
                                " could not be opened; analytics stays off");
        // The template may have been instantiated and yet contain no GDPRView; that object is
        // removed so it does not stay on the screen.
        if (go) engine::GameObject::Destroy(go);
        return;
    }
    go->SetName("GDPRView");
    consentView = view;
    view->OnAccepted.Add([] { InstancesManager::GiveConsent(); });
    engine::Debug::Log("StartUpScene: the consent view asks before analytics starts");
    if (AutoPlay) {
        engine::Ref<StartUpScene> self(this);
        engine::Debug::Log("StartUpScene: autoplay accepts the consent view");
        // The scene and the view are both looked up again when the delay ends, so nothing is
        // pressed if either has gone in the meantime.
        InstancesManager::ExecuteMethodDelayed(1, [self] {
            auto* s = self.Get();
            if (auto* v = s ? s->consentView.Get() : nullptr) v->OnAcceptClicked();
        });
    }
}

void StartUpScene::OnDestroyed() {
    InputEvents::OnBackButtonPressed.Remove(this, &StartUpScene::OnBackButtonPressed);
    // Unanswered, the view goes with the start-up and asks again at the next start.
    if (auto* view = consentView.Get()) engine::GameObject::Destroy(view->gameObject());
    // A download still running is cancelled together with the scene that started it.
    if (assetsPreloader) assetsPreloader->Cancel();
    if (auto* w = playButtonView.Get()) {
        w->OnPlayButtonClick.Remove(this, &StartUpScene::OnPlayButtonClick);
        w->OnFacebookButtonClick.Remove(this, &StartUpScene::OnFacebookButtonClick);
        w->OnAppleButtonClick.Remove(this, &StartUpScene::OnAppleButtonClick);
    }
    SceneBehaviourEx::OnDestroyed();
}

void StartUpScene::OnBackButtonPressed() { InstancesManager::Quit(); }

// ---- content

void StartUpScene::StartUpSequence() {
    // The pointer is null when PreloaderFactory returned null; the start-up then stops here,
    // because neither the check nor the download can run.
    if (!assetsPreloader) {
        engine::Debug::LogError("StartUpScene: there is no content preloader");
        return;
    }
    if (assetsPreloader->CheckContent())
        LoadGame();
    else
        DownloadSequence();
}

void StartUpScene::DownloadSequence() {
    // This method can run again after the no-internet message, through StartUpSequence, and then
    // reuses the window already open instead of stacking a second one. A window that fails to open
    // does not stop the download, as every later use tests for null.
    if (!downloadProgress) {
        downloadProgress = OpenWindow<DownloadProgressViewController>(std::make_shared<DownloadProgressStarter>());
        if (auto* w = downloadProgress.Get())
            w->Show();
        else
            engine::Debug::LogError("StartUpScene: the download window could not be opened");
    }
    if (Extensions::CheckInternet()) {
        engine::Ref<StartUpScene> self(this);
        // The four callbacks report size, progress, completion and error. Only a completed pass
        // leads on to LoadGame; an error just updates the window and is sent to analytics.
        assetsPreloader->Load(
            [self](std::int64_t size) {
                if (auto* s = self.Get()) s->OnDownloadSizeRetrieved(size);
            },
            [self](std::int64_t bytes) {
                if (auto* s = self.Get()) s->OnDownloadProgress(bytes);
            },
            [self](bool completed) {
                if (auto* s = self.Get()) s->OnDownloadComplete(completed);
            },
            [self](const std::string& error) {
                if (auto* s = self.Get()) s->OnDownloadError(error);
            });
        SendEvent("StartUp:Download");
        return;
    }
    SendEvent("StartUp:NoInternet");
    auto* box = MessageBox::ShowMessageBox(downloadProgress.Get(), NoInternetTextId);
    if (!box) {
        engine::Debug::LogError("StartUpScene: the no-internet window could not be opened");
        return;
    }
    engine::Debug::Log("StartUpScene: the no-internet message is shown");
    engine::Ref<StartUpScene> self(this);
    // The flow pauses at the message: closing it, by the player or the autoplay, is what continues
    // the start-up.
    box->OnWindowClosed.Add([self](ViewController* w) {
        if (auto* s = self.Get()) s->OnNoInternetWindowClosed(w);
    });
    if (AutoPlay) {
        // The autoplay reads it and closes it, as a player would.
        engine::Ref<ViewController> window(box);
        InstancesManager::ExecuteMethodDelayed(60, [window] {
            if (auto* w = window.Get()) w->Close();
        });
    }
}

// The connection is tested again at closing time. If it came back while the message was open, the
// whole sequence restarts with the content check, and the download then begins in the same window.
void StartUpScene::OnNoInternetWindowClosed(ViewController*) {
    // Told once: an offline player goes on with the shipped content instead of being asked again and again.
    if (!Extensions::CheckInternet()) {
        engine::Debug::LogWarning("StartUpScene: no internet; the game starts on its shipped content");
        if (auto* w = downloadProgress.Get()) w->Close();
        downloadProgress = nullptr;
        LoadGame();
        return;
    }
    StartUpSequence();
}

void StartUpScene::OnDownloadSizeRetrieved(std::int64_t size) {
    if (auto* w = downloadProgress.Get()) w->SetDownloadSize(size, true);
}

void StartUpScene::OnDownloadProgress(std::int64_t bytes) {
    if (auto* w = downloadProgress.Get()) w->SetDownloadedBytes(bytes);
}

void StartUpScene::OnDownloadComplete(bool completed) {
    // A failed pass was reported by the error handler already.
    if (!completed) return;
    // The window is closed and its reference cleared before the load, which shows a progress
    // window of its own.
    if (auto* w = downloadProgress.Get()) w->Close();
    downloadProgress = nullptr;
    LoadGame();
}

void StartUpScene::OnDownloadError(const std::string& error) {
    if (auto* w = downloadProgress.Get()) w->SetErrorStatus(error);
    engine::services::Analytics::NewDesignEvent("StartUp:Error", {}, {{"Error", error}});
}

// ---- load

void StartUpScene::LoadGame() {
    // From here on the back button no longer quits, so the staged load is not interrupted by it.
    InputEvents::OnBackButtonPressed.Remove(this, &StartUpScene::OnBackButtonPressed);
    startUpProgress = OpenWindow<StartUpProgressViewController>(std::make_shared<StartUpProgressStarter>());
    if (auto* w = startUpProgress.Get())
        w->Show();
    else
        engine::Debug::LogError("StartUpScene: the start-up progress window could not be opened");
    // The staged load belongs to QuillmereGameSettings, not to the general settings type, hence
    // the cast. When it fails, no progress is ever reported and the start-up goes no further.
    auto* settings = dynamic_cast<QuillmereGameSettings*>(InstancesManager::Settings());
    if (!settings) {
        engine::Debug::LogError("StartUpScene: the settings object cannot run the staged load");
        return;
    }
    engine::Ref<StartUpScene> self(this);
    // The settings object keeps this callback and calls it from later frames, so it must not hold
    // a plain pointer to the scene.
    settings->LoadGame([self](float value) {
        if (auto* s = self.Get()) s->OnLoadProgress(value);
    });
    SendEvent("StartUp:LoadGame");
}

void StartUpScene::OnLoadProgress(float value) {
    if (auto* w = startUpProgress.Get()) w->SetLoadingProgress(value);
    // A value of 0.5 only moves the bar; 1 means that the load queue is empty and the scene can go
    // on.
    if (value < 1.f) return;
    // A pending save replacement or a named start scene skips the play button and enters the game
    // directly.
    if (QuillmereGameSettings::SaveReplacementNeeded || !StartScene.empty())
        StartGame();
    else
        ShowPlayButton();
}

void StartUpScene::ShowPlayButton() {
    if (auto* w = startUpProgress.Get()) w->Close();
    startUpProgress = nullptr;
    playButtonView = OpenWindow<PlayButtonViewController>(std::make_shared<PlayButtonStarter>());
    auto* w = playButtonView.Get();
    if (!w) {
        engine::Debug::LogError("StartUpScene: the play window could not be opened");
        return;
    }
    // The handlers are attached before the window is shown; OnDestroyed detaches the same three if
    // the window still exists then.
    w->OnPlayButtonClick.Add(this, &StartUpScene::OnPlayButtonClick);
    w->OnFacebookButtonClick.Add(this, &StartUpScene::OnFacebookButtonClick);
    w->OnAppleButtonClick.Add(this, &StartUpScene::OnAppleButtonClick);
    w->Show();
    SendEvent("StartUp:LoadComplete");
    if (AutoPlay) {
        engine::Debug::Log("StartUpScene: autoplay presses \"Play\"");
        engine::Ref<PlayButtonViewController> window(w);
        InstancesManager::ExecuteMethodDelayed(1, [window] {
            if (auto* p = window.Get()) p->OnPlayButtonClicked();
        });
    }
}

void StartUpScene::StartGame() {
    // Set before the routine starts, so that it is in place when the scene change is requested.
    if (auto* levels = InstancesManager::LevelsManager()) levels->useFading = true;
    StartRoutine(GoToStartScene());
}

// Waits frame by frame until no level is loading, then asks for the change. A named StartScene is
// tried first, and if GoTo refuses it the routine falls through to the way "StartGame". With
// StartScene "Harbour", GoTo receives "Harbour", while the log shows "Scenes/Harbour".
engine::Routine StartUpScene::GoToStartScene() {
    while (LevelsManager::isLevelLoading) co_await engine::WaitForEndOfFrame{};
    auto* levels = InstancesManager::LevelsManager();
    if (levels && !StartScene.empty()) {
        const std::string scene = "Scenes/" + StartScene;
        if (levels->GoTo(StartScene)) {
            engine::Debug::Log("StartUpScene: going to " + scene + " instead of the town");
            co_return;
        }
        engine::Debug::LogError("StartUpScene: there is no scene " + scene + " to start in; going to the town");
    }
    // A missing levels manager ends in the same error message as a refused way.
    if (!levels || !levels->GoByWay("StartGame"))
        engine::Debug::LogError("StartUpScene: the way \"StartGame\" could not be taken");
}

void StartUpScene::OnPlayButtonClick() {
    StartGame();
    engine::Debug::Log("StartUpScene: the game was entered; the channel SDK gets the role");
    QuickSDKWrapper::EnterGame();
    SendEvent("StartUp:Play");
}

// Only logs and reports the press: the play window stays as it is and the game is not entered. The
// Apple button behaves the same way.
void StartUpScene::OnFacebookButtonClick() {
    engine::Debug::Log("StartUpScene: no social-network sign-in in this build");
    SendEvent("StartUp:Facebook");
}

void StartUpScene::OnAppleButtonClick() {
    engine::Debug::Log("StartUpScene: no Sign in with Apple in this build");
    SendEvent("StartUp:Apple");
}

QM_COMPONENT(StartUpScene, "StartUpScene");

// Only the background is described to the engine; the preloader and the window references are
// filled at run time by the methods above.
void StartUpScene::Describe(engine::Schema<StartUpScene>& s) { s.Field("background", &StartUpScene::background); }
