#pragma once
// The start-up scene's script: makes sure the content bundles are on the device (downloading them with a
// progress window), runs the staged load with its progress window, then shows the play window whose play
// button takes the way "StartGame" into the town.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/IWindowStarter.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UISprite.h"

namespace AssetBundlesProvider {
class AssetsPreloader;
}
class DownloadProgressViewController;
class GDPRView;
class StartUpProgressViewController;
class PlayButtonViewController;
class ViewController;

class PlayButtonStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "Loading"; }
    std::string GetName() const override { return "PlayButtonView"; }
    void SetupModels(ViewController*) override {}
};

class StartUpScene : public SceneBehaviourEx {
public:
    static inline const std::string BackgroundSuffix = "_CN";
    static inline const std::string NoInternetTextId = "ID_Text_NoInternet";
    // Makes the content preloader; the default checks the shipped or configured bundles.
    static inline std::function<std::shared_ptr<AssetBundlesProvider::AssetsPreloader>()> PreloaderFactory;
    // The host presses "Play" itself once the play window is up (headless runs have no player).
    static inline bool AutoPlay = false;
    // The developer host's start scene ("Editor" for "Scenes/Editor"): after the load the game goes there at
    // once instead of showing "Play" and going to the town. Empty: the town.
    static inline std::string StartScene;

    engine::ui::ObjectRef<engine::ui::UISprite> background;
    std::shared_ptr<AssetBundlesProvider::AssetsPreloader> assetsPreloader;
    engine::Ref<StartUpProgressViewController> startUpProgress;
    engine::Ref<DownloadProgressViewController> downloadProgress;
    engine::Ref<PlayButtonViewController> playButtonView;
    engine::Ref<GDPRView> consentView;  // shown at the first start until the player accepts; then none

    void OnDownloadSizeRetrieved(std::int64_t size);
    void OnDownloadProgress(std::int64_t bytes);
    void OnDownloadComplete(bool completed);
    void OnDownloadError(const std::string& error);
    void OnLoadProgress(float value);
    void OnPlayButtonClick();
    void OnFacebookButtonClick();
    void OnAppleButtonClick();
    void OnNoInternetWindowClosed(ViewController* window);
    void OnBackButtonPressed();

    void StartUpSequence();
    void DownloadSequence();
    void LoadGame();
    void ShowPlayButton();
    void StartGame();

    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

    static void Describe(engine::Schema<StartUpScene>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    // Shows the consent view (the first start): the player's answer starts analytics.
    void AskConsent();
    engine::Routine GoToStartScene();
    void SendEvent(const std::string& name);
};
