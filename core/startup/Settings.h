#pragma once
// The application settings object: the build's switches, endpoints and credentials, and the hooks through
// which the core asks the product for its concrete classes and runs the product's start-up stages.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProductsManager;
class LoadingCover;
class CurrentGameState;
class SyncAlgorithm;

namespace Basalt {

// A dotted version of two to four non-negative components; a missing component is -1 and counts as less than 0.
struct AppVersionNumber {
    int major = 0, minor = 0, build = -1, revision = -1;
    // None when the text is not such a version (blanks around the components are allowed).
    static std::optional<AppVersionNumber> Parse(const std::string& text);
    auto operator<=>(const AppVersionNumber&) const = default;
};

class Settings {
public:
    struct Resolution {
        int width = 1024;
        int height = 768;
        int refreshRate = 60;
    };

    Settings();
    virtual ~Settings() = default;

    std::string companyName = "Basalt";
    std::string productName = "Small Game";
    std::string productVersion = "1.0.0.0";
    Resolution gameReferenceResolution;
    std::string paymentsURL;
    bool useWebStorage = false;
    bool useSharedWebStorage = false;
    // Endpoints and credentials come from the configuration (see LoadConfiguration); never logged.
    std::string mainStorageURL;
    std::string sharedStorageURL;
    std::string webStorageUser;
    std::string webStoragePassword;
    float windowShowHideTime = 0.5f;  // seconds
    std::string cheaterUserName;
    bool blockOrientationOn43 = false;
    bool blockOrientation = false;
    bool useLocalNotifications = false;
    bool useRemoteNotifications = false;
    std::string androidPublicKey;
    bool useBatteryOptimization = true;
    std::string corruptedSavesStorageURL;
    std::string storeVersionURL;
    // Where the options window sends the player: the support mail and the game's pages; empty unless configured.
    std::string supportMail;
    std::string facebookPageURL;
    std::string instagramPageURL;
    std::string twitterPageURL;
    bool firstStartAfterUpdate = false;

    // Reference height / width (0.75 for 1024 x 768).
    float gameReferenceRatio() const;

    // The application's version ("2.9.0"); the host or a test may set it.
    static const std::string& ApplicationVersion();
    static void SetApplicationVersion(std::string version);

    // Reads endpoint and credential settings: first the JSON object in <data folder>/settings.json, then the
    // environment (QM_WEB_HOST, QM_WEB_STORAGE_USER, QM_WEB_STORAGE_PASSWORD, QM_MAIN_STORAGE_URL,
    // QM_SHARED_STORAGE_URL, QM_CORRUPTED_SAVES_STORAGE_URL, QM_STORE_VERSION_URL, QM_ANDROID_PUBLIC_KEY,
    // QM_PAYMENTS_URL), which wins. Addresses must be https; with only a web host the addresses are built on it.
    // A bad file is logged and ignored; values are never logged.
    void LoadConfiguration();

    virtual void ApplyDefaults();
    // The loading cover for scene changes; none when the build has none.
    virtual LoadingCover* GetLoadingScreen() { return nullptr; }
    virtual bool HasUniqueUserID() { return !GetUniqueUserID().empty(); }
    virtual std::string GetUniqueUserID() { return ""; }
    // The products manager this build uses (made by the service locator on first use). By default the store
    // subsystem's, through the maker it installs; none without one.
    virtual ProductsManager* GetProductsManager() {
        return defaultProductsManager ? defaultProductsManager() : nullptr;
    }
    static inline ProductsManager* (*defaultProductsManager)() = nullptr;
    // A new, uninitialised game state of the class this build saves.
    virtual std::shared_ptr<CurrentGameState> GetCGS();
    // The algorithm that synchronises the save; none when the build has no way to synchronise.
    virtual std::shared_ptr<SyncAlgorithm> GetDefaultSyncAlgorithm() { return nullptr; }
    virtual bool IsUpdateAvailable() { return false; }
    virtual void SetupLockedOrientation() {}
    // fromMainScene: the active scene's name begins with "MainScene".
    virtual void OnCoreInit(bool fromMainScene, bool reInit) {}
    virtual void OnBaseInit() {}
    virtual void OnFullInit() {}

private:
    static std::string& VersionStore();
};

}  // namespace Basalt
