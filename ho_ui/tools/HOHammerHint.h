#pragma once
// The hammer strikes the scene: every listed object jumps up and falls back with a bounce, the other scene
// pictures dip and spring back, and the camera gives a short zoom kick. Before the strike a zoomed-in view
// zooms back out and, when the place where most listed objects lie together (the mass centre) is off
// screen, the camera moves there. The tool ends when the last listed object has landed; the dip and the
// kick may still run. Pinch and pan reach the camera again only at the end.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ho/tools/HOHint.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class CameraZoomer;
class HOGame;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class HOHammerHint : public HOHint, public std::enable_shared_from_this<HOHammerHint> {
public:
    static inline const std::string Path = "Items.HOTools.Hammer";
    static inline const std::string StrikeSound = "hammer_strike";
    static constexpr float ZoomOutSeconds = 0.5f;
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float RiseMin = 30, RiseMax = 50;                     // world units
    static constexpr float RiseSecondsMin = 0.15f, RiseSecondsMax = 0.2f;  // ease-out quad
    static constexpr float FallSecondsMin = 0.5f, FallSecondsMax = 1.f;    // ease-out bounce
    static constexpr float DipDepth = 5, DipSeconds = 0.5f, DipBackSeconds = 1.f;
    static constexpr float KickSize = 5, KickSeconds = 0.5f;  // orthographic size, in and back out

    using Recorded = std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector3>>;

    engine::Event<> OnFinishEvent;  // the last listed object has landed
    Recorded BackgroundObjects;     // the pictures that dip, with their positions before the strike
    Recorded ActiveObjects;         // the listed objects' visual variants, in play order, likewise

    using HOHint::HOHint;
    ~HOHammerHint() override;

    void StartHint(Finish finish) override;
    void FinishHint() override;
    void Dispose() override;

    // The index of the point with the most points (itself included) closer than `threshold`; the first wins
    // a tie; 0 for no point.
    static std::size_t MassCentre(const std::vector<engine::Vector2>& points, float threshold);
    // Half the diagonal of the world rectangle an orthographic camera shows; 0 without a camera.
    static float Threshold(const engine::Camera* camera);
    // The atlas-sprite objects below `layer` (active ones) that dip: not listed, no camera, not the layer's
    // own object, and no atlas sprite above them.
    static std::vector<engine::GameObject*> CollectBackground(const ::SceneLayer* layer,
                                                              const std::vector<engine::GameObject*>& listed);

private:
    CameraZoomer* Zoomer() const;
    // The zoomer's copy cameras, or its own camera when it has none.
    std::vector<engine::Camera*> Cameras() const;
    void CalculateMassCentre();
    void ProcessMassCentre(engine::GameObject* centre);
    void ProcessHammer();
    void Landed(engine::GameObject* obj);
    void DropGone();
    void Unsubscribe();
    template <class F>
    auto Guarded(F f) {
        return [w = weak_from_this(), f] {
            if (auto self = w.lock()) f(*self);
        };
    }

    engine::Ref<CameraZoomer> zoomer_;
    engine::Connection zoomOutWatch_;
    bool gesturesOff_ = false;
    int run_ = 0;  // a use's late callbacks leave a later use alone
};
