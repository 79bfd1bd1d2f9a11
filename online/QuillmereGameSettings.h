#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/AssetBundlesManager.h"
#include "content/bundles/DynamicResourcesManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/Settings.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Device.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Serial.h"

// The product's settings: its switch values, the device-memory tuning, the start-up from the core stage to the
// start-up scene, the store-version check and the first start after an update.
class QuillmereGameSettings : public Basalt::Settings {
public:
    // This edition shows Chinese whatever the device language; the desktop host may name another shipped locale.
    static void ForceLocale();
    static inline LocalizationManager::Locale ForcedLocale = LocalizationManager::Locale::Chinese;
    // One saved record of the generic-data list "CurrentAppVersion": the version last run on a platform.
    struct AppVersion {
        int Platform = 11;  // the engine's platform code (11: Android)
        std::string Version;
        bool operator==(const AppVersion&) const = default;
        static void Describe(engine::Schema<AppVersion>& s);
    };
    using AppVersionList = std::vector<std::shared_ptr<AppVersion>>;
    static inline const std::string CurrentAppVersionKey = "CurrentAppVersion";

    static inline const std::string ID_HO_Prefix = "ID_Text_HO_Item_";
    // The next load replaces the game state by a save taken from the server.
    static inline bool SaveReplacementNeeded = false;
    // The asset loader may run several loads at once (the loader's own setting, set from here).
    static inline bool& UsePrefetching = AssetBundlesManager::UsePrefetching;
    // The staged load is running.
    static inline bool Loading = false;
    // A new game starts with the first session's tutorial already done (host runs about other things).
    static inline bool SkipOpeningTutorial = false;
    // Frames an unreferenced atlas stays loaded; tuned to the device memory at the core stage and read by the
    // dynamic-resources manager.
    static inline int& ReleaseFrameCount = DynamicResourcesManager::DeviceReleaseFrameCount;

    std::string versionOnStore;
    bool startedFromMainScene = false;
    bool startedByReInit = false;

    // ---- the staged load: one step per frame so that the progress window keeps moving
    using LoadStep = void (QuillmereGameSettings::*)();
    static constexpr float LoginTimeoutSeconds = 30.f;
    static constexpr float SyncTimeoutSeconds = 20.f;

    // The steps still to run, head first; none until the first ProcessLoadQueue (and after a core
    // initialisation from the main scene).
    std::optional<std::deque<LoadStep>> loadingQueue;
    float startCount = 0;
    std::function<void(float)> onLoadProgress;
    bool playfabInitInProgress = false;
    bool syncInProgress = false;
    // Game time at which the login, later the sync, was started.
    float timeStarted = 0;

    QuillmereGameSettings();
    ~QuillmereGameSettings() override;

    void ApplyDefaults() override {}
    LoadingCover* GetLoadingScreen() override;
    bool IsUpdateAvailable() override;
    void OnCoreInit(bool fromMainScene, bool reInit) override;
    void OnBaseInit() override;
    std::shared_ptr<CurrentGameState> GetCGS() override;
    // While the game runs and the player has a unique id: the local algorithm (the cloud ones replace it).
    std::shared_ptr<SyncAlgorithm> GetDefaultSyncAlgorithm() override;
    // The backend id once logged in; "" before (no cloud synchronisation then).
    std::string GetUniqueUserID() override;

    // Sets firstStartAfterUpdate from the saved version list and records the running version in it.
    void CheckUpdateStatus(std::vector<AppVersion>& versions);
    // The same on the list "CurrentAppVersion" of the game state's generic data (made when missing), which
    // is saved with the game; without a game state on a list kept for the session.
    void CheckUpdateStatus(const std::shared_ptr<CurrentGameState>& state);
    // Subscribes to the expansion-file bridge's first report and starts the store's downloader; the handler
    // goes on with the base stage when the file is present, else shows the main scene's "DownloaderView".
    // Both are defined beside the native-plugin calls (online/).
    void StartExpansionDownload();
    void ObbDownloaderBridge_OnInitGUI(bool obbDoesNotExist);
    // GET of the store-version address; on success versionOnStore := the whole body. Not awaited by the load.
    engine::Routine FetchVersion();
    engine::Routine GoToStartUp();

    // Keeps onProgress and runs the queue from the core object's frame event, one step per frame.
    void LoadGame(std::function<void(float)> onProgress);
    // Builds the queue on the first call, runs one step; the progress in 0..1 (1 once the queue is empty).
    float ProcessLoadQueue();

    // The steps of the queue.
    void StartOfLoad();
    void FetchVersionOnStore();
    void DisposeControllers();
    void InitPlayFab();
    void InitPlayfabStub();
    void InitCGS();
    void InitAdditionalManagers();
    void InitGameController();
    void Sync();
    void SyncStub();
    void EndOfLoad();

    void OnPlayFabInitializationFinished(bool success);
    void OnSaveWasLoaded();

    // The backend facade, defined beside it (online/): starts its device login; its login outcome event.
    static void StartBackendLogin(bool autoLogin);
    static engine::Event<bool>& BackendLoggedIn();

    // The engine's code of a platform (Android 11, iOS 8, Linux 13, Windows editor 7).
    static int PlatformCode(engine::RuntimePlatform platform);
    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

private:
    void InstancesManager_OnStart();
    void BuildLoadQueue();
    void LoadQueue_OnUpdate();
    // The version list when there is no game state to keep it.
    std::vector<AppVersion> sessionVersions_;
};
