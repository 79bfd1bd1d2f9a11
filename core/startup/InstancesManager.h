#pragma once
// The persistent core object: application-wide events, the start-up stages, save entry points, a host for
// routines and delayed actions of objects without a scene presence, and the getters of the core managers.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/InstancesContainer.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"

class LogThread;

class InstancesManager : public SceneBehaviourEx {
public:
    static inline engine::Event<> OnStart;
    static inline engine::Event<> OnUpdate;
    static inline engine::Event<> OnLateUpdate;
    static inline engine::Event<bool> OnPause;  // true: paused
    static inline engine::Event<> OnStartQuit;
    static inline engine::Event<> OnQuit;
    static inline engine::Event<> OnPreSave;
    static inline engine::Event<> OnPostSave;

    // Id (engine::CurrentThreadId) of the thread that created the core object; -1 before that.
    static inline int MainThreadID = -1;
    static inline bool Exited = false;
    static inline std::string objName = "InstancesManager";
    static inline bool Initialized = false;
    // While false, Save does nothing (cleared during the staged load).
    static inline bool ShouldSave = true;
    static inline bool ApplicationIsExiting = false;

    static InstancesContainer* Container();
    // Only none is accepted: it resets the container and forgets it.
    static void SetContainer(std::nullptr_t);
    static InstancesManager* Instance() { return instance_.Get(); }

    static Basalt::Settings* Settings() { return Container()->Settings(); }
    static ::PlayersManager* PlayersManager() { return Container()->PlayersManager(); }
    static ::AudioManager* AudioManager() { return Container()->AudioManager(); }
    static ::LocalizationManager* LocalizationManager() { return Container()->LocalizationManager(); }
    static ::LevelsManager* LevelsManager() { return Container()->LevelsManager(); }
    static ::InputManager* InputManager() { return Container()->InputManager(); }
    static ::WindowsManager* WindowsManager() { return Container()->WindowsManager(); }
    static ::SceneLayersManager* SceneLayersManager() { return Container()->SceneLayersManager(); }
    static ::AchievementsManager* AchievementsManager() { return Container()->AchievementsManager(); }
    static ::SocialManager* SocialManager() { return Container()->SocialManager(); }
    static ::ProductsManager* ProductsManager() { return Container()->ProductsManager(); }
    static ::AdsManager* AdsManager() { return Container()->AdsManager(); }
    static ::PushManager* PushManager() { return Container()->PushManager(); }
    static ::BatteryManager* BatteryManager() { return Container()->BatteryManager(); }

    // True when the built-in resource "Dummy" loads as a template (the resources are installed).
    static bool AppHasResources();
    // "FirstSession:" while preference "FirstSession" is 1, else "".
    static std::string FirstSessionAnalyticsPrefix();

    // The host asks the player's consent before analytics starts; until it is given (preference
    // ConsentKey = 1, kept from the first start on) analytics is held and sends nothing. Off: analytics starts
    // with the core object (tests, tools).
    static inline bool AskConsent = false;
    static inline const std::string ConsentKey = "GDPRAccepted";
    // Asked and not given yet.
    static bool ConsentPending();
    // Records the consent (saved at once) and starts analytics.
    static void GiveConsent();

    void CoreInit(bool reInit);
    static void BaseInit();
    static void FullInit();
    static void LocalizationInit();
    static void CreateInstanceManager();
    static void Reset() { SetContainer(nullptr); }

    static void Save(bool fromPause);
    static void SaveAsync();
    static void CleanUp(bool unloadResources, bool cancelTweens);
    static void UnloadResources();
    static void CollectMemory();

    // 0 seconds: at the end of the current frame; otherwise after that much game time.
    static void ExecuteMethodDelayed(float seconds, std::function<void()> action);
    // 0 frames or less: during the call; n frames: at the end of the n-th frame from now.
    static void ExecuteMethodDelayed(int frames, std::function<void()> action);
    static engine::RoutineHandle ExecuteRoutine(engine::Routine routine);
    static void CancelRoutine(engine::RoutineHandle handle);
    static void Quit();
    // Returns every static of the core object to its start value (test isolation within one process).
    static void ResetForTests();

    // Clean-up steps of the subsystems that build on this one, which install them (beside the classes they
    // call) when their libraries are linked; a step not installed does nothing.
    struct Hooks {
        void (*cleanUpLocalization)();
        void (*cleanUpAudio)();
        void (*cleanUpDynamicResources)(bool full);
        void (*cleanUpSocial)();
        void (*installLogBridge)();
    };
    static inline Hooks hooks{};  // every step empty until installed
    static void CancelAllTweens();
    static void CleanUpLocalization();
    static void CleanUpAudio();
    static void CleanUpDynamicResources(bool full);
    static void CleanUpSocial();
    static void SaveCameraZoomer();
    // Routes log items of other threads to the analytics log bridge.
    static void InstallLogBridge();

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void Init();
    static void QuitSequence();
    static void OnLowMemory();
    static void OnLevelEnding();
    static engine::Routine DelaySeconds(float seconds, std::function<void()> action);
    static engine::Routine DelayFrames(int frames, std::function<void()> action);

    // Lives until the process ends (not destroyed at exit, when the events it touches may be gone).
    static inline InstancesContainer* container_ = nullptr;
    static inline std::shared_ptr<LogThread> logger_;
    static inline int logHook_ = 0;
    static inline engine::Ref<InstancesManager> instance_;
    static inline bool quitHooked_ = false;
    bool firstUpdate_ = false;
};
