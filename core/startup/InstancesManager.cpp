/*
 * Keeps one core object alive across scenes and drives start-up, saving, clean-up and quitting
 * from it. Container() is the way in: it creates the container on first use and, while an
 * application runs, the object that carries this component. OnCreate then starts the log and runs
 * CoreInit, whose Init hooks the quit, low-memory and level-ending handlers once a process. Frame,
 * pause and quit callbacks are passed on as static events, with a save on pause and on quit.
 * Delayed actions become routines run by whichever component RoutineHost finds.
 */
#include "core/startup/InstancesManager.h"

#include "core/cameras/CameraState.h"
#include "core/save/PlayersManager.h"
#include "core/startup/BaseLogicController.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/PluginSettingsPaths.h"
#include "core/startup/Settings.h"
#include "core/text/Randomizer.h"
#include "platform/base/Threads.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"

namespace {
// Reached from Init when no consent is outstanding, or from GiveConsent later. The template is
// optional: without it no object is made, but analytics is still initialised, and that has to
// precede the AppStart event.
void StartAnalytics() {
    if (auto tpl = engine::Resources::LoadTemplate(PluginSettingsPaths::Current().GameAnalyticsSettings)) {
        if (auto* go = engine::Resources::Instantiate(*tpl)) go->SetName("GameAnalytics");
    }
    engine::services::Analytics::Initialize("GameAnalytics");
    engine::services::Analytics::NewDesignEvent("AppStart");
}

const char* kFirstSession = "FirstSession";
}  // namespace

InstancesContainer* InstancesManager::Container() {
    if (!container_) container_ = new InstancesContainer();
    // The core object comes with the container, and again when an application that ended took it along (the
    // manager is initialised once a process: the new object's component then hosts routines only). There is no
    // object to make without a running application, nor while one is taken down.
    auto* app = engine::Application::Current();
    if (!container_->instancesManager && app && !app->TearingDown()) {
        engine::GameObject* go = engine::GameObject::Find(objName);
        if (!go) go = engine::GameObject::Create(objName);
        if (go) {
            // The reference is stored before the component is added, because OnCreate compares it
            // with its own object and destroys itself on a mismatch.
            container_->instancesManager = engine::Ref<engine::GameObject>(go);
            if (!go->GetComponent<InstancesManager>()) go->AddComponent<InstancesManager>();
        }
    }
    return container_;
}

// Does nothing when there is no container. The next call of Container() builds a fresh one.
void InstancesManager::SetContainer(std::nullptr_t) {
    if (!container_) return;
    container_->Reset();
    delete container_;
    container_ = nullptr;
}

bool InstancesManager::AppHasResources() { return engine::Resources::LoadTemplate("Dummy") != nullptr; }

// A preference not stored yet reads as 1, so a new installation counts as a first session. Save
// and SaveAsync write 0, so the prefix is gone after the first save, even within the same run.
std::string InstancesManager::FirstSessionAnalyticsPrefix() {
    return engine::PlayerPrefs::GetInt(kFirstSession, 1) == 1 ? "FirstSession:" : "";
}

void InstancesManager::CreateInstanceManager() { Container(); }

// ---- creation and start

void InstancesManager::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (instance_) {
        // A duplicate from a reload of the first scene: refresh the existing core object; Start destroys this one.
        instance_->CoreInit(true);
        return;
    }
    // Container(), called below through CoreInit, looks the object up by this name; under another
    // name it could miss this object and create a second one.
    gameObject()->SetName(objName);
    MainThreadID = engine::CurrentThreadId();
    auto writer = LogThread::Instance();
    // If logging does not start, logger_ stays empty and neither the hook nor the bridge is
    // installed; the later uses of logger_ test for that.
    if (writer->StartLogging()) {
        logger_ = writer;
        // The hook keeps its own copy: it runs on worker threads while the quit may reset logger_.
        logHook_ = engine::Debug::AddListener(
            [writer](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
                writer->AddLogItem(condition, stackTrace, type);
            });
        InstallLogBridge();
    }
    // The container already refers to another object, so this one goes before it is made
    // persistent or runs CoreInit. With no container yet, CoreInit creates it and finds this
    // object by name.
    if (container_ && container_->instancesManager.Get() != gameObject()) {
        engine::GameObject::DestroyImmediate(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    CoreInit(false);
}

// With reInit true, as for a reloaded first scene, Init is skipped and just the container and the
// settings are refreshed. The container goes first because Init already needs the settings it
// hands out.
void InstancesManager::CoreInit(bool reInit) {
    Container()->CoreInit();
    if (!reInit) Init();
    auto* app = engine::Application::Current();
    // rfind with position 0 is a prefix test: "MainScene2" matches, "OldMainScene" does not.
    const bool fromMainScene = app && app->activeScene() && app->activeScene()->name().rfind("MainScene", 0) == 0;
    Settings()->OnCoreInit(fromMainScene, reInit);
}

void InstancesManager::Init() {
    if (Initialized) return;
    // The mask keeps the low 31 bits of the clock, so the seed fits an int and is not negative.
    Randomizer::InitState(static_cast<int>(engine::DateTime::NowMs() & 0x7fffffff));
    if (!quitHooked_) {
        engine::Application::quitting.Add(&InstancesManager::QuitSequence);
        quitHooked_ = true;
    }
    Settings()->ApplyDefaults();
    if (AppHasResources()) {
        // The hold has to be in place before anything sends an event; GiveConsent lifts it.
        if (ConsentPending())
            engine::services::Analytics::Hold(true);
        else
            StartAnalytics();
        // These two are added without a flag of their own; the Initialized test at the top keeps
        // them from being added twice.
        LevelsManager::OnLevelEnding.Add(&InstancesManager::OnLevelEnding);
        engine::Application::lowMemory.Add(&InstancesManager::OnLowMemory);
    }
    instance_ = engine::Ref<InstancesManager>(this);
    Initialized = true;
}

bool InstancesManager::ConsentPending() { return AskConsent && engine::PlayerPrefs::GetInt(ConsentKey) != 1; }

// A second call returns at once, since the stored 1 ends the pending state. The hold is lifted
// before StartAnalytics, or its AppStart event would still fall under it.
void InstancesManager::GiveConsent() {
    if (!ConsentPending()) return;
    engine::PlayerPrefs::SetInt(ConsentKey, 1);
    engine::PlayerPrefs::Save();
    engine::Debug::Log("InstancesManager: the player consented; analytics starts");
    engine::services::Analytics::Hold(false);
    if (AppHasResources()) StartAnalytics();
}

// A duplicate raises OnStart too before it destroys itself, so listeners hear of a reload of the
// first scene.
void InstancesManager::Start() {
    OnStart.Raise();
    if (instance_ && instance_.Get() != this) engine::GameObject::DestroyImmediate(gameObject());
}

void InstancesManager::BaseInit() {
    Container()->BaseInit();
    Settings()->OnBaseInit();
}

void InstancesManager::FullInit() {
    Container()->FullInit();
    Settings()->OnFullInit();
}

void InstancesManager::LocalizationInit() { Container()->LocalizationInit(); }

// ---- frame, pause and quit

void InstancesManager::Update() {
    firstUpdate_ = true;
    OnUpdate.Raise();
}

void InstancesManager::LateUpdate() { OnLateUpdate.Raise(); }

// A pause reported before the first Update is logged and otherwise ignored. Listeners of OnPause
// run before the save, so what they change is still stored.
void InstancesManager::OnApplicationPause(bool paused) {
    engine::Debug::Log(std::string("OnApplicationPause: ") + (paused ? "True" : "False"));
    if (!firstUpdate_) return;
    engine::services::Analytics::NewDesignEvent(std::string("Session:") + (paused ? "End" : "Start"));
    OnPause.Raise(paused);
    if (paused) Save(true);
    if (logger_) logger_->Flush();
}

// Runs from Quit and from the engine's quitting event; Exited turns the later call into a no-op.
// The save comes before the log is closed so that its messages are still written, and the listener
// is removed before the writer stops.
void InstancesManager::QuitSequence() {
    if (Exited) return;
    OnStartQuit.Raise();
    Save(true);
    if (logger_) {
        engine::Debug::RemoveListener(logHook_);
        logHook_ = 0;
        logger_->StopLogging();
        logger_.reset();
    }
    OnQuit.Raise();
    Exited = true;
}

void InstancesManager::Quit() {
    // Set first, so that listeners of OnStartQuit and the save can already see it.
    ApplicationIsExiting = true;
    QuitSequence();
    if (auto* app = engine::Application::Current()) app->Quit();
}

// Progress is stored before resources are dropped. Running tweens go on, as the scene stays.
void InstancesManager::OnLowMemory() {
    engine::Debug::Log("LOW MEMORY!");
    Save(false);
    CleanUp(true, false);
}

// Here the full dynamic clean-up runs first; CleanUp then repeats that step with false. Unused
// assets are not unloaded on this path.
void InstancesManager::OnLevelEnding() {
    CleanUpDynamicResources(true);
    CleanUp(false, true);
}

// ---- memory

// A scene load cancels running tweens without their completion actions.
void InstancesManager::CancelAllTweens() { engine::TweenEngine::cancelAll(false); }
void InstancesManager::CleanUpLocalization() {
    if (hooks.cleanUpLocalization) hooks.cleanUpLocalization();
}
void InstancesManager::CleanUpAudio() {
    if (hooks.cleanUpAudio) hooks.cleanUpAudio();
}
void InstancesManager::CleanUpDynamicResources(bool full) {
    if (hooks.cleanUpDynamicResources) hooks.cleanUpDynamicResources(full);
}
void InstancesManager::CleanUpSocial() {
    if (hooks.cleanUpSocial) hooks.cleanUpSocial();
}
void InstancesManager::InstallLogBridge() {
    if (hooks.installLogBridge) hooks.installLogBridge();
}

void InstancesManager::CleanUp(bool unloadResources, bool cancelTweens) {
    if (cancelTweens) CancelAllTweens();
    CleanUpLocalization();
    CleanUpAudio();
    CleanUpDynamicResources(false);
    CleanUpSocial();
    // Last, so that assets released by the steps above already count as unused.
    if (unloadResources) UnloadResources();
}

void InstancesManager::UnloadResources() {
    CollectMemory();
    engine::Resources::UnloadUnusedAssets();
}

void InstancesManager::CollectMemory() {}

// ---- saves

void InstancesManager::SaveCameraZoomer() {
    if (auto* zoomer = ICameraStateOwner::Current()) zoomer->Save();
}

// OnPreSave lets listeners hand over their state before the players are saved. The preferences are
// flushed at the very end, which also covers values set by OnPostSave listeners.
void InstancesManager::Save(bool fromPause) {
    if (!ShouldSave) return;
    OnPreSave.Raise();
    SaveCameraZoomer();
    PlayersManager()->Save(fromPause);
    OnPostSave.Raise();
    engine::PlayerPrefs::SetInt(kFirstSession, 0);
    engine::PlayerPrefs::Save();
}

// The players' save may still be running on return, and no OnPostSave is raised here.
void InstancesManager::SaveAsync() {
    OnPreSave.Raise();
    SaveCameraZoomer();
    PlayersManager()->SaveAsync();
    engine::PlayerPrefs::SetInt(kFirstSession, 0);
    engine::PlayerPrefs::Save();
}

// ---- delayed actions and routines

engine::Routine InstancesManager::DelaySeconds(float seconds, std::function<void()> action) {
    if (seconds == 0)
        co_await engine::WaitForEndOfFrame{};
    else
        co_await engine::WaitSeconds{seconds};
    if (action) action();
}

// With frames = 2 the loop waits twice, counting 2, 1, 0, and the action runs after the second
// wait.
engine::Routine InstancesManager::DelayFrames(int frames, std::function<void()> action) {
    while (frames > 0) {
        --frames;
        co_await engine::WaitForEndOfFrame{};
    }
    if (action) action();
}

void InstancesManager::ExecuteMethodDelayed(float seconds, std::function<void()> action) {
    ExecuteRoutine(DelaySeconds(seconds, std::move(action)));
}

// The argument's type picks the overload: 1 means one frame, 1.0f one second. The immediate case
// needs no host and works without an application.
void InstancesManager::ExecuteMethodDelayed(int frames, std::function<void()> action) {
    if (frames <= 0) {
        if (action) action();
        return;
    }
    ExecuteRoutine(DelayFrames(frames, std::move(action)));
}

// The component that runs routines: the initialised instance, or, once that one's object is gone (the manager is
// initialised once a process), the container's manager object. Starting and cancelling look it up alike, or a
// routine started on the container's object outlives its cancel.
static InstancesManager* RoutineHost(InstancesManager* instance, InstancesContainer* container) {
    if (instance) return instance;
    if (container && container->instancesManager) return container->instancesManager->GetComponent<InstancesManager>();
    return nullptr;
}

// Container() is called for its side effect of creating a missing core object. If there is still
// no host, an empty handle comes back.
engine::RoutineHandle InstancesManager::ExecuteRoutine(engine::Routine routine) {
    Container();
    InstancesManager* host = RoutineHost(instance_.Get(), container_);
    if (!host) return {};
    return host->StartRoutine(std::move(routine));
}

// Does not call Container(), so a cancel cannot bring a core object into being.
void InstancesManager::CancelRoutine(engine::RoutineHandle handle) {
    if (auto* host = RoutineHost(instance_.Get(), container_)) host->StopRoutine(handle);
}

void InstancesManager::ResetForTests() {
    for (auto* ev : {&OnStart, &OnUpdate, &OnLateUpdate, &OnStartQuit, &OnQuit, &OnPreSave, &OnPostSave}) ev->Clear();
    OnPause.Clear();
    // Has to follow the clearing above, which would wipe whatever it adds to these events.
    LogicControllersList::Rehook();
    delete container_;
    container_ = nullptr;
    if (logHook_) engine::Debug::RemoveListener(logHook_);
    logHook_ = 0;
    if (logger_) logger_->StopLogging();
    logger_.reset();
    instance_.Reset();
    MainThreadID = -1;
    Exited = Initialized = ApplicationIsExiting = false;
    ShouldSave = true;
    AskConsent = false;
    engine::services::Analytics::Hold(false);
    if (quitHooked_) engine::Application::quitting.Remove(&InstancesManager::QuitSequence);
    quitHooked_ = false;
    // With Initialized false again, the next Init adds both handlers anew; left in place, they
    // would run twice.
    LevelsManager::OnLevelEnding.Remove(&InstancesManager::OnLevelEnding);
    engine::Application::lowMemory.Remove(&InstancesManager::OnLowMemory);
}

QM_COMPONENT(InstancesManager, "InstancesManager");
