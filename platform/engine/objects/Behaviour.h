#pragma once
// Scripts: components with the engine's callbacks, able to host routines.
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait; it lives until it ends, is stopped, or this behaviour's
    // object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    friend class Application;
    friend class Renderer;
    friend class GameObject;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // Each fixed step of the frame (Time::fixedDeltaTime seconds of game time), before Update.
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // A reporting renderer of the object became visible to a camera, or no camera sees it any more.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    int slot_ = -1;               // index in the application's behaviour list
};

}  // namespace engine
