#pragma once
// The running application: scenes, the frame loop, routines, deferred destroys and the process notifications.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/scenes/Device.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/engine/scenes/Time.h"
#include "platform/base/Event.h"

namespace engine {

struct FrameTime {
    double time = 0;
    float deltaTime = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;              // game time the fixed steps have reached
    float maximumDeltaTime = 1.f / 3;  // at most this much game time is caught up in fixed steps per frame
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

enum class LoadSceneMode { Single, Additive };

struct AppOptions {
    std::string dataDir;           // persistent data folder; empty keeps the current setting
    std::string resourcesDir;      // empty keeps the current setting
    std::unique_ptr<Clock> clock;  // default: a manual clock stepped with the frames
};

class Application {
public:
    explicit Application(AppOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // One frame of `dt` seconds: pending scene load, Start of new behaviours, the fixed steps the frame's time
    // allows (each FixedUpdate), Update, routines,
    // LateUpdate, end-of-frame waits, deferred destroys.
    void Step(float dt = 1.f / 60.f);
    void RunFrames(int frames, float dt = 1.f / 60.f);
    void RunSeconds(float seconds, float dt = 1.f / 60.f);

    // Process notifications.
    void RaisePause(bool paused);
    void RaiseQuitting();
    void RaiseLowMemory();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // True from the start of the destructor: the world is being taken down and nothing new may join it.
    bool TearingDown() const { return tearingDown_; }
    // A failure the run cannot go on from (a scene replacing the world cannot be built, the start-up cannot
    // read its data), with the file and the reason: the first one is kept and the frame loop is asked to end.
    void Fail(const std::string& reason);
    // The first failure; empty when there was none.
    const std::string& Failure() const { return failure_; }
    static inline Event<> quitting;
    static inline Event<> lowMemory;
    // The log of a scene load or another engine step that an observer wants to follow.
    static inline Event<Scene*, LoadSceneMode> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;

    Clock& clock() { return *clock_; }
    FrameTime& frameTime() { return time_; }
    DeviceInfo& device() { return device_; }
    // True while an application runs the game; a test sets it false to take the paths of a tool run.
    static bool isPlaying() { return playing_ && Current() != nullptr; }
    static void SetPlaying(bool playing) { playing_ = playing; }

    // Scenes. A load by name reads the scene file "Scenes/<name>" from the resources and happens at the
    // start of the next frame; an unknown scene is logged and yields null.
    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    // The open scenes, then the persistent one; the list is kept (no copy per call) and changes when a scene
    // opens or closes, so a walk over it must not load or unload scenes.
    const std::vector<Scene*>& loadedScenes() const { return loaded_; }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads a scene at once (the host's first scene, tests).
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool SceneExists(const std::string& name);
    Scene* CreateScene(const std::string& name);  // an empty scene, made active
    void SetActiveScene(Scene* scene) { active_ = scene; }

    // Routines (used by Behaviour).
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Behaviour* host);
    bool IsRoutineRunning(RoutineHandle handle) const { return routines_.count(handle.id) != 0; }
    std::size_t RoutineCount() const { return routines_.size(); }
    std::uint64_t StartChildRoutine(std::uint64_t parent, Routine child);

    // Object lifecycle (used by GameObject).
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueDestroy(Object* obj);
    void DestroyNow(Object* obj);
    void AwakeTree(GameObject* go);
    void ActivateBehaviour(Behaviour* b);
    void DeactivateBehaviour(Behaviour* b);

private:
    static inline bool playing_ = true;
    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Behaviour> host;
        const Behaviour* hostPtr = nullptr;  // identity only; may dangle once the host is gone
        bool running = false;
        bool cancelled = false;
    };
    void PerformSceneLoad(const std::string& name, LoadSceneMode mode, const std::shared_ptr<AsyncOperation>& op);
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadScene(Scene* scene);
    void ResumeRoutine(std::uint64_t id);
    bool RoutineReady(const RoutineEntry& e) const;
    void DestroyRoutine(std::uint64_t id);
    void FlushDestroys();
    void DestroyObjectTree(GameObject* go);
    void RelistScenes();
    void RunFixedSteps();
    void ForEachBehaviour(const std::function<void(Behaviour*)>& fn);

    std::unique_ptr<Clock> clock_;
    FrameTime time_;
    DeviceInfo device_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Scene*> loaded_;  // scenes_ then persistent_, rebuilt by RelistScenes after each change
    Scene* active_ = nullptr;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Object>> destroyQueue_;
    std::map<std::uint64_t, RoutineEntry> routines_;
    std::uint64_t nextRoutineId_ = 1;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
    };
    std::vector<PendingLoad> pendingLoads_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::string failure_;
    std::string sceneError_;  // why the last scene build failed
};

}  // namespace engine
