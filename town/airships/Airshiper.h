#pragma once
// One airship crossing the town map: after `timeDelay` seconds it moves along the spline through the points
// of `path` (the path object's children, in order) over `time` seconds. A tap while it flies pays once: the
// ship and its decorations fade out and stop taking taps, but it goes on moving unseen, so its flight still
// ends on time and the next ship starts then.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

class AirshipDecoration;
namespace engine {
class AtlasSpriteAnimator;
class Collider;
class ParticleSystem;
}  // namespace engine

class Airshiper : public SceneBehaviourEx {
public:
    enum class FlightState { Idle, Waiting, Flying, Hidden };

    engine::Event<Airshiper*> OnHide;    // tapped during a flight
    engine::Event<Airshiper*> OnEndFly;  // the flight reached its path's end (tapped or not)

    engine::ui::ObjectRef<engine::GameObject> ship;  // moves; carries the ship's sprite, collider and input sink
    engine::ui::ObjectRef<engine::ParticleSystem> shipParticles;
    engine::ui::ObjectRef<engine::AtlasSpriteAnimator> shipFanAnimator;  // the propeller, on its own sprite
    engine::ui::ObjectRef<engine::GameObject> path;                      // its children are the flight's points
    float time = 10;                                                     // seconds of one flight
    float timeDelay = 0;                                                 // seconds of waiting before each flight
    std::vector<engine::ui::ObjectRef<AirshipDecoration>> airshipDecorations;
    float hideTime = 0.5f;    // seconds of the fade-out after a tap
    bool isStartPath = true;  // each flight's start restores the ship's look

    // Starts the wait and the flight; false (logged) when the path has fewer than two points or no ship.
    bool StartFly();
    void EndFly();
    void OnClick(engine::GameObject* sender);

    FlightState State() const { return state_; }
    // World points of the path; empty without a path object.
    std::vector<engine::Vector3> PathPoints();
    engine::GameObject* Ship() { return ship.Get(this); }
    // The ship's collider, taken once found.
    engine::Collider* Collider();

    static void Describe(engine::Schema<Airshiper>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnStartFly();
    void Listen(bool on);
    engine::Ref<engine::Collider> airshipCollider;
    engine::Connection click_{};
    FlightState state_ = FlightState::Idle;
};
