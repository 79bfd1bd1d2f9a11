#pragma once
// The bulb: points the player at one object still to find without finding it. It brings the scene camera to
// the object when it is off screen, flies a spark from the bulb button's "LightBulb" widget to it over the
// find panel's flying overlay, and bursts on it, lifting it in front of the scene for three seconds. The
// object stays the target of later bulbs until the player starts finding it (every bulb draws anew in
// morph plays). Pan and zoom are off from the press to the end of the flight.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ho/tools/HOHint.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class HOGame;
class HOVisualObject;
class OrthoCameraZoomer;
namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine

class HOBulbHint : public HOHint, public std::enable_shared_from_this<HOBulbHint> {
public:
    static inline const std::string Path = "Items.HOTools.LightBulb";
    static inline const std::string StartParticles = "Particles/HiddenObject/Bulb/BulbStartParticles";
    static inline const std::string FlyParticles = "Particles/HiddenObject/Bulb/BulbParticles";
    static inline const std::string BoomParticles = "Particles/HiddenObject/Bulb/HOBulbParticlesBoom";
    static constexpr float MoveSeconds = 0.5f;   // camera move to an off-screen target, linear
    static constexpr float FlashSeconds = 0.5f;  // life of the start flash
    static constexpr float FlySeconds = 0.5f;    // the spark's flight, linear
    static constexpr float BoomSeconds = 3.f;    // the burst, and the target held in front

    engine::Event<HOVisualObject*> StartShoot;   // the target, as the tool starts
    engine::Event<HOVisualObject*> FinishShoot;  // the target, as the spark sets off
    engine::Ref<engine::ParticleSystem> ps;      // the flying spark of the last use
    engine::Ref<engine::Camera> suitCamera, mainSceneCamera, guiCamera;
    int boomEffectCounter = 0;  // bursts still on screen

    using HOHint::HOHint;
    ~HOBulbHint() override;

    // The target; none until a bulb draws one, and again once the player starts finding it.
    HOVisualObject* SelectObject() const { return selectObject_.Get(); }
    // Presets the target (a tutorial shows its own object); null forgets it.
    void SetSelectObject(HOVisualObject* target);

    void StartHint(Finish finish) override;
    // Nothing: the bulb ends through its own finish.
    void FinishHint() override {}
    void Dispose() override;

private:
    HOGame* Game() const;
    OrthoCameraZoomer* Zoomer() const;
    // A particle template made under `layer`'s root at `at` with local scale one; null (logged once) without it.
    engine::GameObject* MakeEffect(const std::string& path, ::SceneLayer* layer, engine::Vector3 at);
    // The world position of the bulb button's "LightBulb" widget; false (logged once) without one.
    bool FlightOrigin(engine::Vector3& origin);
    void LogMissingOnce(const std::string& what);
    void FinishMoveHint();
    void FinishBomb();
    void PutBack(HOVisualObject* target);
    void End();
    template <class F>
    auto Guarded(F f) {
        return [w = weak_from_this(), f] {
            if (auto self = w.lock()) f(*self);
        };
    }

    engine::Ref<HOVisualObject> selectObject_;
    engine::Connection selectWatch_;      // forgets the target when it starts being found
    engine::Ref<HOVisualObject> shot_;    // the target of the running flight
    engine::Ref<HOVisualObject> lifted_;  // in front of the scene while bursts are on screen
    engine::Connection liftWatch_;
    Finish finish_;
    engine::Ref<OrthoCameraZoomer> zoomer_;  // its pan and zoom are off while the bulb runs
    int moveTween_ = -1;
    int flyTween_ = -1;
    std::set<std::string> missing_;  // content already named as missing
};
