#pragma once
#include <string>
#include <vector>

#include "Settings.h"
#include "platform/engine/Device.h"
#include "platform/engine/Routine.h"

// The product's settings: its switch values, the device-memory tuning, the start-up from the core stage to the
// start-up scene, the store-version check and the first start after an update.
class QuillmereGameSettings : public Basalt::Settings {
public:
    // This edition shows Chinese whatever the device language (defined with the localisation manager).
    static void ForceLocale();
    // One saved record of the generic-data list "CurrentAppVersion": the version last run on a platform.
    struct AppVersion {
        int Platform = 11;  // the engine's platform code (11: Android)
        std::string Version;
        bool operator==(const AppVersion&) const = default;
    };

    static inline const std::string ID_HO_Prefix = "ID_Text_HO_Item_";
    // The next load replaces the game state by a save taken from the server.
    static inline bool SaveReplacementNeeded = false;
    // The asset loader may run several loads at once.
    static inline bool UsePrefetching = true;
    // The staged load is running.
    static inline bool Loading = false;
    // Frames an unreferenced atlas stays loaded; tuned to the device memory at the core stage and read by the
    // dynamic-resources manager.
    static inline int ReleaseFrameCount = 45;

    std::string versionOnStore;
    bool startedFromMainScene = false;
    bool startedByReInit = false;

    QuillmereGameSettings();

    void ApplyDefaults() override {}
    LoadingCover* GetLoadingScreen() override;
    bool IsUpdateAvailable() override;
    void OnCoreInit(bool fromMainScene, bool reInit) override;
    void OnBaseInit() override;
    std::shared_ptr<CurrentGameState> GetCGS() override;
    // While the game runs and the player has a unique id: the local algorithm (the cloud ones replace it).
    std::shared_ptr<SyncAlgorithm> GetDefaultSyncAlgorithm() override;

    // Sets firstStartAfterUpdate from the saved version list and records the running version in it.
    void CheckUpdateStatus(std::vector<AppVersion>& versions);
    // GET of the store-version address; on success versionOnStore := the whole body. Not awaited by the load.
    engine::Routine FetchVersion();
    engine::Routine GoToStartUp();

    // The engine's code of a platform (Android 11, iOS 8, Linux 13, Windows editor 7).
    static int PlatformCode(engine::RuntimePlatform platform);
    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

private:
    void InstancesManager_OnStart();
};
