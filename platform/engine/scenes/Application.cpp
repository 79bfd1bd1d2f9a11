/*
 * Runs the engine's world: it holds the scenes, the behaviours, the coroutines and the queues of
 * scene loads and destroys, and moves them forward one frame per Step. Queued loads wait for the
 * next Step, queued destroys for the end of the frame, and Start for its own pass after Awake.
 * Callbacks may add or remove things while a loop runs, so behaviour slots are nulled instead of
 * erased, routines are looked up again by id, and objects are held through Ref. A failed Single
 * load is recorded as a failure and requests quitting.
 */
#include "platform/engine/scenes/Application.h"

#include <algorithm>

#include "platform/engine/scenes/Input.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/objects/TrailRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace engine {
namespace {
// The destructor clears this only when it still points to the dying application, so one that was
// replaced leaves its successor current.
Application* g_current = nullptr;
}

Application* Application::Current() { return g_current; }

Application::Application(AppOptions options) {
    if (g_current) Debug::LogError("A second application was created; the newest one is current");
    g_current = this;
    if (!options.dataDir.empty()) Paths::SetPersistentDataPath(options.dataDir);
    if (!options.resourcesDir.empty()) Paths::SetResourcesPath(options.resourcesDir);
    clock_ = options.clock ? std::move(options.clock) : std::make_unique<ManualClock>();
    // Kept outside scenes_, so a Single load does not unload it.
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    RelistScenes();
    // The data folder may just have changed, so values loaded from an earlier one are forgotten.
    PlayerPrefs::Reload();
    Input::Reset();
}

Application::~Application() {
    // Keeps UnloadScene from raising sceneUnloaded while the application is being taken apart.
    tearingDown_ = true;
    for (auto& s : scenes_) UnloadScene(s.get());
    scenes_.clear();
    RelistScenes();
    UnloadScene(persistent_.get());
    persistent_.reset();
    RelistScenes();
    // Unloading has already stopped the routines of the destroyed behaviours; what is left, such
    // as a routine without a host, is destroyed here.
    for (auto& [id, e] : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    Resources::UnloadUnusedAssets();
    if (g_current == this) g_current = nullptr;
}

// Rebuilds the list of raw pointers, persistent scene last. It has to follow each change to
// scenes_ or persistent_, or loaded_ would keep pointers to freed scenes.
void Application::RelistScenes() {
    loaded_.clear();
    for (auto& s : scenes_) loaded_.push_back(s.get());
    if (persistent_) loaded_.push_back(persistent_.get());
}

// The new scene becomes the active one; those already loaded stay.
Scene* Application::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    RelistScenes();
    active_ = scenes_.back().get();
    return active_;
}

// ---- frame loop

namespace {
// A behaviour's callback that throws is logged with its object and the frame goes on, as for routines: one
// faulty script (a model that cannot be made, say) never ends the whole run.
template <class F>
void Guarded(Behaviour* b, const char* callback, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Exception in ") + callback + " of " + b->gameObject()->name() + ": " +
                            e.what());
    } catch (...) {
        Debug::LogException(std::string("Exception in ") + callback + " of " + b->gameObject()->name() +
                            ": unknown error");
    }
}
}  // namespace

// Runs FixedUpdate once for each whole step that fits between fixedTime and time. With a step of
// 0.02 and both clocks level, a frame of 0.05 gives two steps and leaves 0.01 for the next frame.
void Application::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    // With a step of zero or less the loop below would never close the gap.
    if (step <= 0) return;
    // A long frame catches up at most maximumDeltaTime; the rest of the gap is dropped, not carried on.
    if (time_.time - time_.fixedTime > double(time_.maximumDeltaTime))
        time_.fixedTime = time_.time - time_.maximumDeltaTime;
    // FixedUpdate sees the fixed step as deltaTime; the frame's own value is put back after the
    // loop.
    const float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = step;
    // The small tolerance lets a step run when rounding puts the sum just past `time`.
    while (time_.fixedTime + double(step) <= time_.time + 1e-9) {
        time_.fixedTime += double(step);
        // Behaviours registered during this pass are left out of it.
        const std::size_t count = behaviours_.size();
        for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->isActiveAndEnabled()) Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
        }
    }
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
}

// One frame, in order: clocks and input, queued loads, Start, FixedUpdate, Update, ready routines,
// LateUpdate, trails and visibility, end-of-frame routines, destroys. Because loads come before
// Start, a behaviour woken by one gets its Start and first Update in the same frame.
void Application::Step(float dt) {
    if (dt < 0) dt = 0;
    clock_->Advance(dt);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // Only the scaled clock follows timeScale: at 0.5, a dt of 0.1 adds 0.05 to `time` and 0.1 to
    // unscaledTime.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    Input::BeginFrame();

    if (!pendingLoads_.empty()) {
        // Taken out first, so loads requested by callbacks during this pass wait for the next
        // Step.
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        for (auto& l : loads) {
            // A load held by its caller is put back and tried again each frame until
            // allowSceneActivation is set.
            if (!l.unload && l.op && !l.op->allowSceneActivation) {
                l.op->progress = 0.9f;
                pendingLoads_.push_back(std::move(l));
                continue;
            }
            if (l.unload) {
                // Only the first scene of that name is unloaded; when none matches, the operation
                // still completes.
                for (auto& s : scenes_)
                    if (s->name() == l.name) {
                        UnloadScene(s.get());
                        break;
                    }
                std::erase_if(scenes_, [](auto& s) { return !s->loaded_; });
                RelistScenes();
                if (!active_ || !active_->loaded_) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
                if (l.op) l.op->Complete();
            } else {
                PerformSceneLoad(l.name, l.mode, l.op);
            }
        }
    }

    // The size is read anew each round, so behaviours added by another's Start are started in this
    // same pass.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->started_ && b->isActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not tried again next frame.
            b->started_ = true;
            Guarded(b, "Start", [b] { b->Start(); });
        }
    }
    RunFixedSteps();
    // Also bounds the LateUpdate pass: a behaviour registered from here on gets neither callback
    // this frame. The list does not shrink before the end of Step, since unregistering only nulls
    // a slot.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) Guarded(b, "Update", [b] { b->Update(); });
    }

    // Ids are copied because resuming one routine can start or end others while the map would be
    // walked.
    std::vector<std::uint64_t> ids;
    ids.reserve(routines_.size());
    for (auto& [id, e] : routines_) ids.push_back(id);
    for (auto id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second.running) continue;
        if (!it->second.host) {
            DestroyRoutine(id);  // its host is gone: it never resumes
            continue;
        }
        if (it->second.handle.promise().wait == Routine::WaitKind::EndOfFrame) continue;
        if (RoutineReady(it->second)) ResumeRoutine(id);
    }

    for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    // Comes after LateUpdate, so movement made there is already included.
    TrailRenderer::UpdateAll();
    Renderer::UpdateVisibility();

    // Collected this late so that a routine which began waiting for the end of the frame during
    // this Step resumes in it. One that waits so again below is not in the list twice and resumes
    // next frame.
    ids.clear();
    for (auto& [id, e] : routines_)
        if (e.handle.promise().wait == Routine::WaitKind::EndOfFrame) ids.push_back(id);
    for (auto id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second.running) continue;
        if (!it->second.host) {
            DestroyRoutine(id);
            continue;
        }
        ResumeRoutine(id);
    }

    FlushDestroys();
    // Slots are closed up only here, after this Step's loops have ended. UnregisterBehaviour finds
    // entries by slot_, so the survivors must be renumbered at once.
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = static_cast<int>(i);
}

void Application::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

// Counts unscaled time, so timeScale does not matter. Half a step of slack absorbs rounding: 1
// second at 0.1 from zero ends at 0.95, which gives ten steps. `dt` has to be above zero for the
// end to be reached.
void Application::RunSeconds(float seconds, float dt) {
    const double end = time_.unscaledTime + seconds - dt * 0.5;
    while (time_.unscaledTime < end) Step(dt);
}

// Walks a snapshot of Refs, so `fn` may add or destroy behaviours: new ones are not visited and
// dead ones are skipped.
void Application::ForEachBehaviour(const std::function<void(Behaviour*)>& fn) {
    std::vector<Ref<Behaviour>> snapshot;
    for (auto* b : behaviours_)
        if (b) snapshot.emplace_back(b);
    for (auto& r : snapshot)
        if (auto* b = r.Get()) fn(b);
}

void Application::RaisePause(bool paused) {
    ForEachBehaviour([&](Behaviour* b) {
        if (b->awoken_ && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    });
}

// Active behaviours hear of the quit before the listeners of `quitting`.
void Application::RaiseQuitting() {
    ForEachBehaviour([&](Behaviour* b) {
        if (b->awoken_ && b->isActiveAndEnabled()) b->OnApplicationQuit();
    });
    quitting.Raise();
}

void Application::RaiseLowMemory() { lowMemory.Raise(); }

// ---- behaviours

void Application::RegisterBehaviour(Behaviour* b) {
    // A slot of zero or more means already registered, so a repeated call changes nothing.
    if (b->slot_ >= 0) return;
    b->slot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
}

// Nulling the entry keeps the indices of running loops and the slots of other behaviours true. The
// comparison with `b` prevents clearing an entry that belongs to another behaviour.
void Application::UnregisterBehaviour(Behaviour* b) {
    if (b->slot_ >= 0 && static_cast<std::size_t>(b->slot_) < behaviours_.size() && behaviours_[b->slot_] == b)
        behaviours_[b->slot_] = nullptr;
    b->slot_ = -1;
}

// Awake runs once in a behaviour's life, OnEnable each time it becomes enabled and active again.
void Application::ActivateBehaviour(Behaviour* b) {
    if (!b->IsAlive()) return;
    // Awake may destroy the behaviour; the Ref then turns null and OnEnable is not called.
    Ref<Behaviour> keep(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        Guarded(b, "Awake", [b] { b->Awake(); });
    }
    // Checked after Awake, which may have disabled the behaviour or its object. enabledCalled_
    // pairs each OnEnable with one OnDisable.
    if (keep && b->enabled_ && !b->enabledCalled_ && b->gameObject()->activeInHierarchy()) {
        b->enabledCalled_ = true;
        Guarded(b, "OnEnable", [b] { b->OnEnable(); });
    }
}

// Routines stop even when OnEnable never ran. The flag is cleared before OnDisable, so a nested
// call does not run the callback twice.
void Application::DeactivateBehaviour(Behaviour* b) {
    StopRoutinesOf(b);
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
}

void Application::AwakeTree(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return;
    go->PropagateActive(true);
}

// ---- destroy

void Application::QueueDestroy(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    }
    destroyQueue_.emplace_back(obj);
}

// Repeats because OnDisable and OnDestroy may queue more objects, which then go in the same flush.
void Application::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (auto* obj = r.Get()) DestroyNow(obj);
    }
}

// Works downwards: this object's callbacks, then the children's trees, then everything here is
// marked dead. Nothing is freed at this point; DestroyNow does that by dropping the owning
// pointer.
void Application::DestroyObjectTree(GameObject* go) {
    // Callbacks first, while everything is still alive.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        auto* b = dynamic_cast<Behaviour*>(r.Get());
        if (!b) continue;
        DeactivateBehaviour(b);
        if (b->awoken_) b->OnDestroy();
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : go->children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) DestroyObjectTree(k.Get());
    for (auto& c : go->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // Stopped a second time because OnDisable, OnDestroy or a child's callbacks may have
            // started new routines.
            StopRoutinesOf(b);
            UnregisterBehaviour(b);
        }
        c->MarkDead();
    }
    go->MarkDead();
}

// Destroys an object or a single component at once, callbacks included; a null or already dead one
// is ignored.
void Application::DestroyNow(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectTree(go);
        // The owning list is chosen only after the callbacks, which may have changed the object's
        // place.
        std::vector<std::unique_ptr<GameObject>>* list = nullptr;
        if (go->parent_)
            list = &go->parent_->children_;
        else if (go->scene_)
            list = &go->scene_->roots_;
        if (list) {
            auto it = std::find_if(list->begin(), list->end(), [go](auto& p) { return p.get() == go; });
            if (it != list->end()) {
                // Moved out before the erase, so the destructor runs when the list is already
                // whole again.
                auto owned = std::move(*it);
                list->erase(it);
            }
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* go = c->gameObject();
        if (!go || c == go->transform()) {
            Debug::LogError("Destroying the transform of an object is not allowed; destroy the object instead");
            return;
        }
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            DeactivateBehaviour(b);
            if (b->awoken_) b->OnDestroy();
            StopRoutinesOf(b);
            UnregisterBehaviour(b);
        }
        c->MarkDead();
        auto& comps = go->components_;
        auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
        if (it != comps.end()) {
            auto owned = std::move(*it);
            comps.erase(it);
        }
    }
}

// ---- scenes

bool Application::SceneExists(const std::string& name) { return Resources::FindFile("Scenes/" + name).has_value(); }

// The first reason is kept. An empty one is stored as "unknown failure", so that a non-empty
// failure_ marks every failed run.
void Application::Fail(const std::string& reason) {
    if (failure_.empty()) failure_ = reason.empty() ? "unknown failure" : reason;
    quitRequested_ = true;
}

// A missing file is reported at once with a null result, and ends the run only for a Single load.
// A file that exists can still fail when Step builds it.
std::shared_ptr<AsyncOperation> Application::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!SceneExists(name)) {
        const std::string reason = "Scene '" + name + "' couldn't be loaded: no scene file Scenes/" + name;
        Debug::LogError(reason);
        if (mode == LoadSceneMode::Single) Fail(reason);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({name, mode, op, false});
    return op;
}

// True means the load was queued, not that the scene is there yet.
bool Application::LoadScene(const std::string& name, LoadSceneMode mode) {
    return LoadSceneAsync(name, mode) != nullptr;
}

std::shared_ptr<AsyncOperation> Application::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The mode is only a filler: Step does not look at it for an unload.
    pendingLoads_.push_back({name, LoadSceneMode::Additive, op, true});
    return op;
}

Scene* Application::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!SceneExists(name)) {
        const std::string reason = "Scene '" + name + "' couldn't be loaded: no scene file Scenes/" + name;
        Debug::LogError(reason);
        if (mode == LoadSceneMode::Single) Fail(reason);
        return nullptr;
    }
    // Builds inside this call, without waiting for a Step; Start still comes with the next one.
    PerformSceneLoad(name, mode, nullptr);
    return active_ && active_->name() == name ? active_ : nullptr;
}

// Skips a scene that is already unloaded, so a second call raises no second event.
void Application::UnloadScene(Scene* scene) {
    if (!scene || !scene->loaded_) return;
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) DestroyNow(r.Get());
    scene->roots_.clear();
    // The persistent scene is emptied but stays loaded; any other is marked unloaded, and removing
    // it from scenes_ is left to the caller.
    scene->loaded_ = scene == persistent_.get();
    if (!tearingDown_) sceneUnloaded.Raise(scene);
}

// Everything that can fail comes before the old scenes are unloaded, so a bad file leaves the
// present world standing.
Scene* Application::BuildScene(const std::string& name, LoadSceneMode mode) {
    const std::string source = "Scenes/" + name;
    auto text = Resources::LoadText(source);
    if (!text) {
        sceneError_ = "Scene file " + source + " is missing";
        Debug::LogError(sceneError_);
        return nullptr;
    }
    std::vector<ObjectDesc> objects;
    std::string error;
    if (!Resources::ReadScene(*text, objects, error)) {
        // Bad text and a bad value in good text are told apart: the second names the value and its place.
        sceneError_ = "Scene file " + source + (error.starts_with("not valid JSON") ? " is " : ": ") + error;
        Debug::LogError(sceneError_);
        return nullptr;
    }
    // Owns the finished trees until a scene takes them; an early return frees them without any
    // callback, since none was woken.
    std::vector<std::unique_ptr<GameObject>> built;
    for (auto& desc : objects) {
        std::string err;
        auto go = Resources::Build(desc, source, err);
        if (!go) {
            sceneError_ = "Scene file " + source + ": " + err;
            Debug::LogError(sceneError_);
            return nullptr;
        }
        built.push_back(std::move(go));
    }
    if (mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) UnloadScene(s.get());
        scenes_.clear();
        RelistScenes();
    }
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    RelistScenes();
    // All roots are in place before the first is woken, so an Awake can already find the scene's
    // other objects.
    for (auto& go : built) {
        go->scene_ = raw;
        raw->roots_.push_back(std::move(go));
    }
    // An additive load takes over as the active scene only when there is none.
    if (mode == LoadSceneMode::Single || !active_) active_ = raw;
    // A snapshot, because an Awake may add roots to the scene or destroy some.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : raw->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) AwakeTree(r.Get());
    return raw;
}

void Application::PerformSceneLoad(const std::string& name, LoadSceneMode mode,
                                   const std::shared_ptr<AsyncOperation>& op) {
    // Cleared so that Fail cannot report the reason of an earlier load.
    sceneError_.clear();
    Scene* s = BuildScene(name, mode);
    if (s) sceneLoaded.Raise(s, mode);
    // The world it was to replace stays, and nothing would move on from it.
    else if (mode == LoadSceneMode::Single)
        Fail(sceneError_.empty() ? "Scene file Scenes/" + name + " could not be built" : sceneError_);
    // Completed after a failed build too, so a routine waiting on the operation goes on.
    if (op) op->Complete();
}

// ---- routines

RoutineHandle Application::StartRoutine(Behaviour* host, Routine routine) {
    const std::uint64_t id = nextRoutineId_++;
    auto h = routine.Release();
    h.promise().owner = id;
    // The Ref tells whether the host still lives; the raw pointer is kept beside it for
    // StopRoutinesOf to compare.
    routines_[id] = RoutineEntry{h, Ref<Behaviour>(host), host};
    ResumeRoutine(id);
    return RoutineHandle{id};
}

// The child takes over its parent's host, so it is stopped along with that behaviour. The result
// is 0 when the child finished without waiting.
std::uint64_t Application::StartChildRoutine(std::uint64_t parent, Routine child) {
    auto it = routines_.find(parent);
    Behaviour* host = it != routines_.end() ? it->second.host.Get() : nullptr;
    const std::uint64_t id = nextRoutineId_++;
    auto h = child.Release();
    h.promise().owner = id;
    routines_[id] = RoutineEntry{h, Ref<Behaviour>(host), host};
    ResumeRoutine(id);
    return routines_.count(id) ? id : 0;
}

void Application::ResumeRoutine(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // While this is set, DestroyRoutine only marks the entry, so a routine may stop itself or
    // destroy its host.
    it->second.running = true;
    it->second.handle.promise().wait = Routine::WaitKind::None;
    it->second.handle.resume();
    // Looked up again because the routine may have started or ended others while it ran.
    it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.running = false;
    if (it->second.handle.done() || it->second.cancelled) DestroyRoutine(id);
}

// Timed and conditional waits also need a later frame, so a wait of zero seconds still lasts until
// the next one. The clocks get a tolerance of 1e-6 against rounding.
bool Application::RoutineReady(const RoutineEntry& e) const {
    if (!e.host) return false;
    const auto& p = e.handle.promise();
    const int frame = time_.frameCount;
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::EndOfFrame:
            return false;
        case Routine::WaitKind::NextFrame:
            return frame > p.suspendFrame;
        case Routine::WaitKind::Frames:
            // Suspended in frame 10 for 3 frames, it resumes in frame 13.
            return frame >= p.suspendFrame + p.frames;
        case Routine::WaitKind::Seconds:
            return frame > p.suspendFrame && time_.time >= p.until - 1e-6;
        case Routine::WaitKind::RealSeconds:
            return frame > p.suspendFrame && time_.unscaledTime >= p.until - 1e-6;
        case Routine::WaitKind::Until:
            return frame > p.suspendFrame && p.predicate && p.predicate();
        case Routine::WaitKind::While:
            return frame > p.suspendFrame && (!p.predicate || !p.predicate());
        case Routine::WaitKind::Async:
            return frame > p.suspendFrame && (!p.op || p.op->isDone);
        case Routine::WaitKind::Child:
            // A child leaves the map when it finishes or is stopped. No later frame is required,
            // so the parent can go on in the same one.
            return routines_.count(p.child) == 0;
    }
    return true;
}

void Application::DestroyRoutine(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // A coroutine must not be destroyed while it executes; ResumeRoutine sees the mark and
    // destroys it once it suspends.
    if (it->second.running) {
        it->second.cancelled = true;
        return;
    }
    // Erased before the frame is destroyed, because destructors of the routine's locals may call
    // back into this map.
    auto h = it->second.handle;
    routines_.erase(it);
    if (h) h.destroy();
}

void Application::StopRoutine(RoutineHandle handle) { DestroyRoutine(handle.id); }

void Application::StopRoutinesOf(const Behaviour* host) {
    // Collected first, since DestroyRoutine erases from the map being walked.
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : routines_)
        if (e.hostPtr == host) ids.push_back(id);
    for (auto id : ids) DestroyRoutine(id);
}

}  // namespace engine
