/*
 * Runs the start-up of the game: core and base stage, login, save load, synchronisation and
 * version checks. LoadGame hooks LoadQueue_OnUpdate to the update event, and each update runs one
 * step from the front of loadingQueue; a wait step puts itself back there until its flag clears or
 * its time is up. The flags playfabInitInProgress and syncInProgress link a step that starts work
 * with the one that waits for it, and both waits share timeStarted. Started outside the first
 * scene, the same queue runs to its end inside OnBaseInit.
 */
#include "QuillmereGameSettings.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "content/bundles/AssetBundlesManager.h"
#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/save/QuillmereSyncAlgorithm.h"
#include "core/startup/BaseLogicController.h"
#include "core/startup/GameEntry.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LoadingCover.h"
#include "core/startup/Platformer.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/text/Extensions.h"
#include "gui/common/SaveCorrector.h"
#include "online/PlayfabController.h"
#include "online/dialogs/ReplaceSaveFromServerWithVersionsViewController.h"
#include "online/storage/QuillmereFirstLoginSyncAlgorithm.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Time.h"
#include "player/GameController.h"
#include "player/PlayerHooks.h"
#include "store/ads/AdsManager.h"
#include "town/map/MapController.h"
#include "tutorial/TutorialController.h"
#include "tutorial/opening/OpeningStages.h"

namespace {
const char* kLoadingTemplate = "GUI/Loading/Loading";

std::string FormatRect(float x, float y, float w, float h) {
    // snprintf cuts the text to the buffer and still terminates it, so huge values give a
    // shortened text and no overrun.
    char buf[128];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, w, h);
    return buf;
}

// The result of one GET, filled by a worker thread.
struct FetchState {
    // Set last by the worker with release order and read with acquire order: once it reads true,
    // the plain fields ok and body are complete. Reading them earlier would be a data race.
    std::atomic<bool> done{false};
    bool ok = false;
    std::string body;
};

// libcurl may deliver the body in several pieces, so each one is appended. Returning a number
// other than the bytes received would make it abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Starts the GET on a detached thread and returns at once. The thread holds its own copy of the
// URL and a share of the state, so both live on when the caller stops waiting. A failure leaves ok
// false but still sets done, so a waiting routine goes on.
void HttpGet(const std::string& url, const std::shared_ptr<FetchState>& state) {
    static std::once_flag once;
    // The global set-up has to be finished before a handle is made; call_once also holds back a
    // second caller until the first is through.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::thread([url, state] {
        std::string body;
        bool ok = false;
        if (CURL* curl = curl_easy_init()) {
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            // Keeps libcurl from using signals for its time-outs, which does not go well with
            // threads. The limit below covers the whole transfer, so the waiting routine gets its
            // answer after about 30 seconds at the latest.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            long status = 0;
            if (curl_easy_perform(curl) == CURLE_OK) {
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
                // CURLE_OK only says that the transfer worked; a 404 page arrives that way too, so
                // the status must lie between 200 and 299.
                ok = status >= 200 && status < 300;
            }
            curl_easy_cleanup(curl);
        }
        state->body = std::move(body);
        state->ok = ok;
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
    // Called after the assignments above, so that they cannot overwrite what it sets.
    LoadConfiguration();
}

// The events outlive this object and hold handlers bound to it, so the handlers must be taken off
// before it goes.
QuillmereGameSettings::~QuillmereGameSettings() {
    InstancesManager::OnStart.Remove(this, &QuillmereGameSettings::InstancesManager_OnStart);
    InstancesManager::OnUpdate.Remove(this, &QuillmereGameSettings::LoadQueue_OnUpdate);
    // InitCGS and Sync both add this handler, so it may be listed more than once. Remove is
    // repeated until the count stops falling: with two entries of this object and one of another,
    // the count goes 3, 2, 1, and the next Remove leaves it at 1 and ends the loop.
    while (PlayersManager::OnSaveWasLoaded.Count() > 0) {
        const auto before = PlayersManager::OnSaveWasLoaded.Count();
        PlayersManager::OnSaveWasLoaded.Remove(this, &QuillmereGameSettings::OnSaveWasLoaded);
        if (PlayersManager::OnSaveWasLoaded.Count() == before) break;
    }
    BackendLoggedIn().Remove(this, &QuillmereGameSettings::OnPlayFabInitializationFinished);
}

void QuillmereGameSettings::ResetForTests() {
    SaveReplacementNeeded = false;
    UsePrefetching = true;
    Loading = false;
    ReleaseFrameCount = 45;
}

// CheckUpdateStatus stores these codes in the version records of the save. A changed code would no
// longer match the old records, and the next start would count as the first after an update. A
// platform outside the cases gets Android's 11.
int QuillmereGameSettings::PlatformCode(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android:
            return 11;
        case engine::RuntimePlatform::IPhonePlayer:
            return 8;
        case engine::RuntimePlatform::LinuxPlayer:
            return 13;
        case engine::RuntimePlatform::WindowsEditor:
            return 7;
    }
    return 11;
}

// ---- start-up stages

void QuillmereGameSettings::OnCoreInit(bool fromMainScene, bool reInit) {
    auto* app = engine::Application::Current();
    engine::DeviceInfo device = app ? app->device() : engine::DeviceInfo{};
    engine::Debug::Log("Starting Quillmere v" + ApplicationVersion());
    engine::Debug::Log("System Memory:" + std::to_string(device.systemMemorySize));

    // Both limits belong to the lower tier: 1024 gives 2 frames and no prefetching, 1025 to 2048
    // give 20, more keeps 45. The frame count starts afresh here on each call, while prefetching,
    // once off, is not switched on again by this method.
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

    // This flag and startedFromMainScene have to be set before the base stage begins, because
    // OnBaseInit picks its path by them.
    startedByReInit = reInit;
    Basalt::Settings::OnCoreInit(fromMainScene, reInit);
    startedFromMainScene = fromMainScene;

    if (fromMainScene) {
        // A new run from the first scene loads afresh.
        loadingQueue.reset();
        // The base stage waits for the core object's start step; a reloaded first scene re-arms it only once.
        InstancesManager::OnStart.Remove(this, &QuillmereGameSettings::InstancesManager_OnStart);
        InstancesManager::OnStart.Add(this, &QuillmereGameSettings::InstancesManager_OnStart);
        return;
    }
    InstancesManager::BaseInit();
}

// Takes itself off first, so that one registration leads to one BaseInit.
void QuillmereGameSettings::InstancesManager_OnStart() {
    InstancesManager::OnStart.Remove(this, &QuillmereGameSettings::InstancesManager_OnStart);
    InstancesManager::BaseInit();
}

// A re-init leaves out the resource check and the localisation. From the first scene this only
// sends the game on to the "StartUp" way, and the queue waits for LoadGame; otherwise the whole
// queue runs here.
void QuillmereGameSettings::OnBaseInit() {
    if (!startedByReInit) {
        if (!InstancesManager::AppHasResources()) {
            // The resources come in the store's expansion file: nothing else of the start-up runs until the
            // downloader reports.
            StartExpansionDownload();
            return;
        }
        InstancesManager::LocalizationInit();
        ForceLocale();
    }
    if (startedFromMainScene) {
        InstancesManager::ExecuteRoutine(GoToStartUp());
        return;
    }
    // Started outside the first scene: the whole load runs now; neither wait step waits then. The bound only
    // guards against a step that keeps re-inserting itself.
    for (int i = 0; ProcessLoadQueue() < 1.f; ++i) {
        // The queue has ten steps, or eleven with DisposeControllers, so a normal run ends far
        // below this bound.
        if (i > 1000) {
            engine::Debug::LogError("The synchronous load did not finish; the remaining steps are dropped");
            loadingQueue->clear();
            // The queue just emptied also held this step, so it is called by hand; without it
            // Loading would stay true and saving would stay off.
            EndOfLoad();
            break;
        }
    }
}

// Lets a level load that is under way finish, checking once a frame, before it takes the next way.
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
    if (!engine::Application::isPlaying() || !HasUniqueUserID()) return nullptr;
    return std::make_shared<QuillmereFirstLoginSyncAlgorithm>(
        PlayfabController::IsExists() ? PlayfabController::Instance()->playFabID : std::string());
}

// Gives the id only while the backend is logged in; an empty string means no user, even when
// playFabID still holds a value.
std::string QuillmereGameSettings::GetUniqueUserID() {
    if (!PlayfabController::IsExists()) return {};
    auto* backend = PlayfabController::Instance();
    return backend->Logged() ? backend->playFabID : std::string();
}

// The plain fade stands in only for a missing template. A template without a cover is logged, its
// instance destroyed so that it does not stay in the scene, and null returned, so callers must be
// ready for null.
LoadingCover* QuillmereGameSettings::GetLoadingScreen() {
    engine::Transform* parent = nullptr;
    if (auto* core = InstancesManager::Container()->instancesManager.Get()) parent = core->transform();
    if (auto tpl = engine::Resources::LoadTemplate(kLoadingTemplate)) {
        engine::GameObject* go = engine::Resources::Instantiate(*tpl, parent);
        LoadingCover* cover = go ? go->GetComponentInChildren<LoadingCover>(true) : nullptr;
        if (!cover) {
            engine::Debug::LogError(std::string("The loading screen template ") + kLoadingTemplate +
                                    " has no loading cover");
            if (go) engine::GameObject::Destroy(go);
        }
        return cover;
    }
    // No loading window in this build yet: a plain fade stands in.
    auto* go = engine::GameObject::Create("Loading", parent);
    // Without the core object as its parent, the cover has to outlast a scene change on its own.
    if (!parent) engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<LoadingCover>();
}

// ---- versions

bool QuillmereGameSettings::IsUpdateAvailable() {
    // Both values stand for "no version known" and are sorted out here, so that they do not log a
    // parse warning.
    if (versionOnStore.empty() || versionOnStore == "-1") return false;
    auto store = Basalt::AppVersionNumber::Parse(versionOnStore);
    auto running = Basalt::AppVersionNumber::Parse(ApplicationVersion());
    if (!store || !running) {
        engine::Debug::LogWarning("Failed to parse version: " + versionOnStore);
        return false;
    }
    // Parsed versions are compared because text order misleads: as text, "1.10.0" comes before
    // "1.9.0".
    return *store > *running;
}

// Copies the saved records into a plain list, lets the other overload update it and refills the
// saved list in place. Without a storage, sessionVersions_ serves as the list, so the outcome is
// remembered only as long as this object lives.
void QuillmereGameSettings::CheckUpdateStatus(const std::shared_ptr<CurrentGameState>& state) {
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    const auto saved = storage ? storage->GetSafeData<AppVersionList>(CurrentAppVersionKey,
                                                                      [] { return std::make_shared<AppVersionList>(); })
                               : nullptr;
    if (!saved) {
        CheckUpdateStatus(sessionVersions_);
        return;
    }
    std::vector<AppVersion> versions;
    for (const auto& record : *saved)
        if (record) versions.push_back(*record);  // a null record in a damaged save is dropped
    CheckUpdateStatus(versions);
    saved->clear();
    for (auto& record : versions) saved->push_back(std::make_shared<AppVersion>(std::move(record)));
}

// Finds this platform's record and sets firstStartAfterUpdate. Stored 1.2 and running 1.3 give
// true, and the record becomes 1.3, so the next start gives false. After a step back from 1.3 to
// 1.2 the flag is false and the record follows down to 1.2. With no record for the platform, as in
// a new save, one is added and the flag is true.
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
        // If the stored version could be read, the running one must have failed, so that is the
        // one named.
        engine::Debug::LogWarning("Current version compare failed:'" + (stored ? current : record.Version) +
                                  "' is not a version");
        break;
    }
    versions.push_back(AppVersion{platform, current});
    firstStartAfterUpdate = true;
}

// Ends without a request when there is no application, network or URL. The known store version is
// replaced only after a successful GET, so a failure keeps the earlier value.
engine::Routine QuillmereGameSettings::FetchVersion() {
    auto* app = engine::Application::Current();
    if (!app || !app->device().internetReachable || storeVersionURL.empty()) co_return;
    auto state = std::make_shared<FetchState>();
    HttpGet(storeVersionURL, state);
    // The wait holds a plain pointer: `state` lives in this frame until the routine ends.
    FetchState* pending = state.get();
    co_await engine::WaitUntil{[pending] { return pending->done.load(std::memory_order_acquire); }};
    if (state->ok) versionOnStore = state->body;
}

// ---- the staged load

void QuillmereGameSettings::LoadGame(std::function<void(float)> onProgress) {
    onLoadProgress = std::move(onProgress);
    // Taking the handler off first means that a second call swaps the progress callback but does
    // not run two steps per update.
    InstancesManager::OnUpdate.Remove(this, &QuillmereGameSettings::LoadQueue_OnUpdate);
    InstancesManager::OnUpdate.Add(this, &QuillmereGameSettings::LoadQueue_OnUpdate);
}

void QuillmereGameSettings::LoadQueue_OnUpdate() {
    const float progress = ProcessLoadQueue();
    if (onLoadProgress) {
        // Running the copy keeps the function object alive even if the callback calls LoadGame,
        // which assigns onLoadProgress.
        auto callback = onLoadProgress;  // the callback may start the next scene
        callback(progress);
    }
    if (progress >= 1.f) {
        InstancesManager::OnUpdate.Remove(this, &QuillmereGameSettings::LoadQueue_OnUpdate);
        onLoadProgress = nullptr;
        SaveReplacementNeeded = false;
    }
}

// The order carries dependencies: the old controllers go before the new save is loaded, the login
// ends or times out before the load, and InitGameController needs the state that InitCGS loads.
// Each wait step must directly follow the step that starts its work.
void QuillmereGameSettings::BuildLoadQueue() {
    std::deque<LoadStep> q;
    q.push_back(&QuillmereGameSettings::StartOfLoad);
    q.push_back(&QuillmereGameSettings::FetchVersionOnStore);
    if (SaveReplacementNeeded) q.push_back(&QuillmereGameSettings::DisposeControllers);
    q.push_back(&QuillmereGameSettings::InitPlayFab);
    q.push_back(&QuillmereGameSettings::InitPlayfabStub);
    q.push_back(&QuillmereGameSettings::InitCGS);
    q.push_back(&QuillmereGameSettings::InitAdditionalManagers);
    q.push_back(&QuillmereGameSettings::InitGameController);
    q.push_back(&QuillmereGameSettings::Sync);
    q.push_back(&QuillmereGameSettings::SyncStub);
    q.push_back(&QuillmereGameSettings::EndOfLoad);
    startCount = static_cast<float>(q.size());
    loadingQueue = std::move(q);
}

float QuillmereGameSettings::ProcessLoadQueue() {
    // No queue and an empty queue differ: a missing one is built now, an empty one means that the
    // load is finished and keeps answering 1 until OnCoreInit resets it for a new run from the
    // first scene.
    if (!loadingQueue) BuildLoadQueue();
    if (loadingQueue->empty()) return 1.f;
    LoadStep step = loadingQueue->front();
    // The step leaves the queue before it runs; otherwise a wait step that puts itself back would
    // be listed twice.
    loadingQueue->pop_front();
    (this->*step)();
    // With ten steps, seven left after the third give 0.3. If the fourth is a wait step that goes
    // back to the front, seven are left again and the progress stays at 0.3.
    return (startCount - static_cast<float>(loadingQueue->size())) / startCount;
}

// Saving stays off from here until EndOfLoad, so a step that gives up early must still let the
// queue run on to that last step.
void QuillmereGameSettings::StartOfLoad() {
    Loading = true;
    // The headless engine has no screen sleep timeout to hold.
    InstancesManager::ShouldSave = false;
}

// Only starts the request; the load does not wait for it, so the store version may arrive after
// the load has ended.
void QuillmereGameSettings::FetchVersionOnStore() { InstancesManager::ExecuteRoutine(FetchVersion()); }

void QuillmereGameSettings::DisposeControllers() {
    CurrentGameState::Dispose();
    // The players manager must not keep the disposed state: the save step then loads the replacement.
    if (auto* players = InstancesManager::PlayersManager()) players->Clear();
    TutorialController::Dispose();
    LogicControllersList::DisposeAll();
}

// Flag, start time and handler are in place before the login starts, so that an answer given
// inside that call is not missed. Remove before Add keeps one handler when the load runs again.
// Outside the first scene there is no login, and InitPlayfabStub passes straight through.
void QuillmereGameSettings::InitPlayFab() {
    if (!startedFromMainScene) return;
    playfabInitInProgress = true;
    timeStarted = engine::Time::time();
    BackendLoggedIn().Remove(this, &QuillmereGameSettings::OnPlayFabInitializationFinished);
    BackendLoggedIn().Add(this, &QuillmereGameSettings::OnPlayFabInitializationFinished);
    StartBackendLogin(true);
}

// The result is ignored: a failed login ends the wait like a successful one. The time-out calls
// this too, and with the handler removed a late login event no longer gets here.
void QuillmereGameSettings::OnPlayFabInitializationFinished(bool) {
    BackendLoggedIn().Remove(this, &QuillmereGameSettings::OnPlayFabInitializationFinished);
    playfabInitInProgress = false;
}

void QuillmereGameSettings::InitPlayfabStub() {
    if (!playfabInitInProgress) return;
    if (engine::Time::time() - timeStarted > LoginTimeoutSeconds) {
        engine::Debug::Log("PlayFab initialization timeout");
        OnPlayFabInitializationFinished(false);
        return;
    }
    // It has to go to the front: at the back, the save would be loaded while the login is still
    // running.
    loadingQueue->push_front(&QuillmereGameSettings::InitPlayfabStub);
}

void QuillmereGameSettings::InitCGS() {
    // Added before Load, so that an event raised during the call finds its handler.
    PlayersManager::OnSaveWasLoaded.Add(this, &QuillmereGameSettings::OnSaveWasLoaded);
    if (auto* players = InstancesManager::PlayersManager())
        players->Load(true);
    else
        engine::Debug::LogError("Load: there is no players manager; the save was not loaded");
}

void QuillmereGameSettings::InitAdditionalManagers() {
    InstancesManager::PushManager();
    // The priority lists are set before InitProviders is called; the one for plain banners is left
    // empty.
    if (auto* ads = InstancesManager::AdsManager()) {
        ads->VideoProvidersPriority = {QuickSDKManager::ProviderName};
        ads->InterstitialBannerProvidersPriority = {QuickSDKManager::ProviderName};
        ads->BannerProvidersPriority.clear();
        ads->InitProviders();
    }
}

void QuillmereGameSettings::InitGameController() {
    auto* players = InstancesManager::PlayersManager();
    std::shared_ptr<CurrentGameState> state = players ? players->SaveData() : nullptr;
    // This comes first because it sets firstStartAfterUpdate, which the asset bundles and the
    // player hook take over below. It also runs without a state, so that the bundles get a flag
    // worked out for this start.
    CheckUpdateStatus(state);
    AssetBundlesManager::Instance().Init(firstStartAfterUpdate);
    if (!state) {
        engine::Debug::LogError("Load: there is no game state to correct");
        return;
    }
    // A new game is recognised by the text of the load outcome, so a change of that wording would
    // quietly switch the skip off. CompleteAll runs inside the log expression: removing the log
    // line would remove the skip with it.
    if (SkipOpeningTutorial && PlayersManager::LastOutcome().loaded.starts_with("new game started"))
        engine::Debug::Log("Tutorial: the opening is skipped (" + std::to_string(OpeningStages::CompleteAll()) +
                           " stages completed)");
    SaveCorrector corrector(state);
    // The hook captures a copy, so it keeps this start's answer and does not reach into the
    // settings object later.
    const bool afterUpdate = firstStartAfterUpdate;
    PlayerHooks::firstStartAfterUpdate = [afterUpdate] { return afterUpdate; };
    auto* gc = GameController::Instance();
    // The corrections are split around InitStoryline: the first pass works before the storyline is
    // set up, the second after it. Keep this order.
    corrector.Correct();
    gc->InitStoryline();
    corrector.CorrectStageTwo();
    QuillmereSyncAlgorithm::ForceReplaceOnServer = false;
    MapController::Instance()->Init();
}

void QuillmereGameSettings::Sync() {
    auto* players = InstancesManager::PlayersManager();
    if (!Extensions::CheckInternet() || !startedFromMainScene || !players) {
        // With nothing to synchronise, the handler is called directly; it clears syncInProgress,
        // so SyncStub does not wait.
        OnSaveWasLoaded();
        return;
    }
    // Handler, flag and start time are set before Sync is called; set afterwards, the flag could
    // stay up for a synchronisation that had already ended inside the call.
    PlayersManager::OnSaveWasLoaded.Add(this, &QuillmereGameSettings::OnSaveWasLoaded);
    syncInProgress = true;
    timeStarted = engine::Time::time();
    players->Sync();
}

// Serves both the load in InitCGS and the synchronisation. It takes itself off when called, so
// each use has to add it again.
void QuillmereGameSettings::OnSaveWasLoaded() {
    PlayersManager::OnSaveWasLoaded.Remove(this, &QuillmereGameSettings::OnSaveWasLoaded);
    syncInProgress = false;
}

void QuillmereGameSettings::SyncStub() {
    if (!syncInProgress) return;
    // A question for the player ends the wait: the load goes on with the device save and the choice window
    // comes after it; the synchronisation stays in progress until the choice is carried out.
    if (QuillmereFirstLoginSyncAlgorithm::QuestionPending() ||
        ReplaceSaveFromServerWithVersionsViewController::Instance()) {
        engine::Debug::Log("Sync waits for the player's choice; the load goes on with the device save");
        return;
    }
    // Below the limit the step goes back to the front and holds up EndOfLoad. At the limit the
    // load goes on, but the flag and the handler stay, so a synchronisation that ends later still
    // clears them through OnSaveWasLoaded.
    if (engine::Time::time() - timeStarted < SyncTimeoutSeconds) {
        loadingQueue->push_front(&QuillmereGameSettings::SyncStub);
        return;
    }
    engine::Debug::Log("Sync timeout: the load goes on with the local save");
}

void QuillmereGameSettings::EndOfLoad() {
    Loading = false;
    startedByReInit = false;
    InstancesManager::ShouldSave = true;
}

// The error names both the locale asked for and the one that stays, or None when no localisation
// is loaded. A refusal does not stop the start-up.
void QuillmereGameSettings::ForceLocale() {
    if (auto* m = InstancesManager::LocalizationManager())
        if (!m->SetLocalization(ForcedLocale, true))
            engine::Debug::LogError("The locale " + LocalizationManager::GetLocaleName(ForcedLocale) +
                                    " ships no tables; the locale stays " +
                                    LocalizationManager::GetLocaleName(m->CurLocalization()
                                                                           ? m->CurLocalization()->Language()
                                                                           : LocalizationManager::Locale::None));
}

// The product decides its settings class.
namespace {
// The constant exists for its initialiser, which installs the factory during static
// initialisation; the comma expression then yields true as its value. The order between source
// files is not fixed, so settingsFactory must not get an initialiser that could run later and
// overwrite this.
const bool kQuillmereGameSettingsInstalled = (
    GameEntry::settingsFactory =
        [] { return std::shared_ptr<Basalt::Settings>(std::make_shared<QuillmereGameSettings>()); },
    true);
}  // namespace

QM_SERIALIZABLE(QuillmereGameSettings::AppVersion, "QuillmereGameSettings+AppVersion, Quillmere");

void QuillmereGameSettings::AppVersion::Describe(engine::Schema<AppVersion>& s) {
    // The strings name the fields in the stored records, so they must stay as they are even when a
    // member is renamed.
    s.Field("Platform", &AppVersion::Platform).Field("Version", &AppVersion::Version);
}
