/*
 * Configures the product and drives its start-up in stages. OnCoreInit sets memory-dependent
 * limits and leads to the base stage, at once or, from the main scene, when
 * InstancesManager::OnStart fires. OnBaseInit prepares localisation, loads the save if none is
 * held and, after a main-scene start, launches the routine that takes the "StartUp" way. The
 * startedByReInit and startedFromMainScene flags carry the choice between stages. The class also
 * supplies the game state, sync algorithm and loading cover, and compares the running version with
 * stored and fetched ones.
 */
#include "QuillmereGameSettings.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "InstancesManager.h"
#include "LevelsManager.h"
#include "LoadingCover.h"
#include "LocalSyncAlgorithm.h"
#include "Platformer.h"
#include "PlayersManager.h"
#include "QuillmereCGS.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace {
const char* kLoadingTemplate = "GUI/Loading/Loading";

std::string FormatRect(float x, float y, float w, float h) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, w, h);
    return buf;
}

// The result of one GET, filled by a worker thread.
struct FetchState {
    // The worker sets this last and the reader checks it first; ok and body are plain fields and
    // may be read only once it is true.
    std::atomic<bool> done{false};
    bool ok = false;
    std::string body;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // libcurl treats any other return value as a write error and aborts the transfer.
    return size * count;
}

void HttpGet(const std::string& url, const std::shared_ptr<FetchState>& state) {
    static std::once_flag once;
    // Concurrent first calls wait here until the one global libcurl initialisation has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The thread holds its own copies of url and state, so it can outlive the caller; nobody joins
    // it.
    std::thread([url, state] {
        std::string body;
        bool ok = false;
        if (CURL* curl = curl_easy_init()) {
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            // Keeps libcurl from using signals for timeouts, which do not mix with several
            // threads.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            // Limits the whole transfer to 30 seconds, which also bounds how long FetchVersion
            // waits for it.
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            long status = 0;
            if (curl_easy_perform(curl) == CURLE_OK) {
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
                // libcurl does not follow redirects by default, so a 302 counts as a failure,
                // while a 204 passes with an empty body.
                ok = status >= 200 && status < 300;
            }
            curl_easy_cleanup(curl);
        }
        state->body = std::move(body);
        state->ok = ok;
        // The release store pairs with the acquire load in FetchVersion and makes body and ok
        // visible there.
        state->done.store(true, std::memory_order_release);
    }).detach();
}
}  // namespace

QuillmereGameSettings::QuillmereGameSettings() {
    productName = "Quillmere";
    gameReferenceResolution = {1024, 768, 60};
    useWebStorage = true;
    useSharedWebStorage = true;
    blockOrientation = true;
    useLocalNotifications = true;
    useRemoteNotifications = true;
    useBatteryOptimization = true;
    LoadConfiguration();
}

void QuillmereGameSettings::ResetForTests() {
    SaveReplacementNeeded = false;
    UsePrefetching = true;
    Loading = false;
    ReleaseFrameCount = 45;
}

int QuillmereGameSettings::PlatformCode(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android: return 11;
        case engine::RuntimePlatform::IPhonePlayer: return 8;
        case engine::RuntimePlatform::LinuxPlayer: return 13;
        case engine::RuntimePlatform::WindowsEditor: return 7;
    }
    return 11;
}

// ---- start-up stages

void QuillmereGameSettings::OnCoreInit(bool fromMainScene, bool reInit) {
    auto* app = engine::Application::Current();
    engine::DeviceInfo device = app ? app->device() : engine::DeviceInfo{};
    engine::Debug::Log("Starting Quillmere v" + ApplicationVersion());
    engine::Debug::Log("System Memory:" + std::to_string(device.systemMemorySize));

    // The highest value comes first and is lowered by memory size: 3072 keeps 45, 2048 gives 20,
    // and 1024 gives 2 with prefetching off.
    ReleaseFrameCount = 45;
    if (device.systemMemorySize <= 1024) {
        engine::Debug::Log("Disabling prefetch");
        UsePrefetching = false;
        ReleaseFrameCount = 2;
    } else if (device.systemMemorySize <= 2048) {
        ReleaseFrameCount = 20;
    }

    engine::Debug::Log("Screen: " + std::to_string(device.screenWidth) + "x" + std::to_string(device.screenHeight) +
                       ", Platform: " + Platformer::CurRetinaType());
    engine::Debug::Log("Safe area: " + FormatRect(0, 0, static_cast<float>(device.screenWidth),
                                                  static_cast<float>(device.screenHeight)));

    startedByReInit = reInit;
    Basalt::Settings::OnCoreInit(fromMainScene, reInit);
    startedFromMainScene = fromMainScene;

    if (fromMainScene) {
        // The base stage waits for the core object's start step; a reloaded first scene re-arms it only once.
        InstancesManager::OnStart.Remove(this, &QuillmereGameSettings::InstancesManager_OnStart);
        InstancesManager::OnStart.Add(this, &QuillmereGameSettings::InstancesManager_OnStart);
        return;
    }
    InstancesManager::BaseInit();
}

void QuillmereGameSettings::InstancesManager_OnStart() {
    // Unsubscribing first makes this a one-shot: a later OnStart does not run the base stage
    // again.
    InstancesManager::OnStart.Remove(this, &QuillmereGameSettings::InstancesManager_OnStart);
    InstancesManager::BaseInit();
}

void QuillmereGameSettings::OnBaseInit() {
    // A re-initialisation skips the resource check and the localisation set-up, but still goes
    // through the save check and the scene change below.
    if (!startedByReInit) {
        if (!InstancesManager::AppHasResources()) {
            // The expansion-file download is not part of this build: the start-up cannot go on.
            engine::Debug::LogError("The application's resources are missing; the start-up stops here");
            return;
        }
        InstancesManager::LocalizationInit();
        ForceLocale();
    }
    // Until the staged load queue exists the save is loaded here, once per run: a re-run of this stage keeps
    // the game state in use.
    if (auto* players = InstancesManager::PlayersManager(); players && !players->SaveData()) players->Load(true);
    if (startedFromMainScene) {
        InstancesManager::ExecuteRoutine(GoToStartUp());
        return;
    }
}

engine::Routine QuillmereGameSettings::GoToStartUp() {
    while (LevelsManager::isLevelLoading) co_await engine::WaitForEndOfFrame{};
    auto* levels = InstancesManager::LevelsManager();
    if (!levels) {
        engine::Debug::LogError("GoToStartUp: there is no scene manager");
        co_return;
    }
    levels->useFading = false;
    if (!levels->GoByWay("StartUp")) engine::Debug::LogError("GoToStartUp: the way \"StartUp\" could not be taken");
}

std::shared_ptr<CurrentGameState> QuillmereGameSettings::GetCGS() { return std::make_shared<QuillmereCGS>(); }

std::shared_ptr<SyncAlgorithm> QuillmereGameSettings::GetDefaultSyncAlgorithm() {
    // On null, PlayersManager::Sync skips the shared sync and reports completion straight away.
    if (!engine::Application::isPlaying() || !HasUniqueUserID()) return nullptr;
    return std::make_shared<LocalSyncAlgorithm>();
}

LoadingCover* QuillmereGameSettings::GetLoadingScreen() {
    engine::Transform* parent = nullptr;
    if (auto* core = InstancesManager::Container()->instancesManager.Get()) parent = core->transform();
    if (auto tpl = engine::Resources::LoadTemplate(kLoadingTemplate)) {
        engine::GameObject* go = engine::Resources::Instantiate(*tpl, parent);
        LoadingCover* cover = go ? go->GetComponentInChildren<LoadingCover>(true) : nullptr;
        if (!cover) {
            engine::Debug::LogError(std::string("The loading screen template ") + kLoadingTemplate +
                                    " has no loading cover");
            // Without a cover the caller gets null and could not remove this instance itself.
            if (go) engine::GameObject::Destroy(go);
        }
        return cover;
    }
    // No loading window in this build yet: a plain fade stands in.
    auto* go = engine::GameObject::Create("Loading", parent);
    // With no core object as parent, the cover would be destroyed by the very scene change it
    // hides.
    if (!parent) engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<LoadingCover>();
}

// ---- versions

bool QuillmereGameSettings::IsUpdateAvailable() {
    // An empty string or "-1" counts as no known store version: the answer is no, without a parse
    // warning.
    if (versionOnStore.empty() || versionOnStore == "-1") return false;
    auto store = Basalt::AppVersionNumber::Parse(versionOnStore);
    auto running = Basalt::AppVersionNumber::Parse(ApplicationVersion());
    if (!store || !running) {
        engine::Debug::LogWarning("Failed to parse version: " + versionOnStore);
        return false;
    }
    return *store > *running;
}

// Sets firstStartAfterUpdate from the first record of this platform: true if its version is lower
// than the running one, false if equal or higher. That record then takes the running version, so
// the next start of the same version yields false. With no record for the platform one is added
// and the flag is true, so a first install counts too.
void QuillmereGameSettings::CheckUpdateStatus(std::vector<AppVersion>& versions) {
    firstStartAfterUpdate = false;
    auto* app = engine::Application::Current();
    const int platform = PlatformCode(app ? app->device().platform : engine::RuntimePlatform::Android);
    const std::string& current = ApplicationVersion();
    for (auto& record : versions) {
        if (record.Platform != platform) continue;
        auto stored = Basalt::AppVersionNumber::Parse(record.Version);
        auto running = Basalt::AppVersionNumber::Parse(current);
        if (stored && running) {
            firstStartAfterUpdate = *stored < *running;
            record.Version = current;
            return;
        }
        engine::Debug::LogWarning("Current version compare failed:'" + (stored ? current : record.Version) +
                           "' is not a version");
        break;
    }
    versions.push_back(AppVersion{platform, current});
    firstStartAfterUpdate = true;
}

engine::Routine QuillmereGameSettings::FetchVersion() {
    auto* app = engine::Application::Current();
    if (!app || !app->device().internetReachable || storeVersionURL.empty()) co_return;
    // Shared with the worker thread: if this routine is dropped while waiting, the worker still
    // writes to live memory.
    auto state = std::make_shared<FetchState>();
    HttpGet(storeVersionURL, state);
    // The wait holds a plain pointer: `state` lives in this frame until the routine ends.
    FetchState* pending = state.get();
    co_await engine::WaitUntil{[pending] { return pending->done.load(std::memory_order_acquire); }};
    // A failed request keeps the previous versionOnStore; the body is stored as received and
    // parsed only in IsUpdateAvailable.
    if (state->ok) versionOnStore = state->body;
}
