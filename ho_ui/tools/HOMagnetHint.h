#pragma once
// The magnet (item "Items.HOTools.Magnet"): it shows up on the GUI layer and pulls up to three listed
// objects, which stop taking taps at once. Each in turn is taken as found and a copy of its picture flies to
// a random sticking point of the magnet and sticks there with an elastic wobble. After the last copy has
// arrived the magnet leaves (its "Out" clip) and the tool ends; the play is not won while it runs. Each pull
// holds a frame-rate boost from its start to its copy's arrival.
#include <memory>
#include <string>
#include <vector>

#include "ho/tools/HOHint.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class GUIMagnetDetector;
class HOGame;
class HOVisualObject;
class OrthoCameraZoomer;
namespace engine {
class GameObject;
}

class HOMagnetHint : public HOHint, public std::enable_shared_from_this<HOMagnetHint> {
public:
    static inline const std::string Path = "Items.HOTools.Magnet";
    // The magnet's template; tests may point it elsewhere.
    static inline std::string TemplatePath = "GUI/HO/Hint/Magnet";
    static inline const std::string TrailPath = "Particles/HiddenObject/Magnet/Magnet_HO_Trail";
    static constexpr float ZoomOutSeconds = 0.5f;
    static constexpr float FirstPullSeconds = 1.f;         // from the start to the first pull
    static constexpr float PullStepSeconds = 0.75f;        // between pulls
    static constexpr float FlySeconds = 2.f;               // toward the sticking point, ease-in elastic...
    static constexpr float StickSeconds = 1.f;             // ...cut short here: stuck to it from then on
    static constexpr float WobbleSeconds = 1.f;            // to its place by the point, ease-out elastic
    static constexpr int WobbleFrom = -10, WobbleTo = 10;  // its place: a whole offset in [from, to) per axis
    static constexpr float HideSeconds = 1.5f;             // after the last arrival, the magnet leaves
    static constexpr float FinishSeconds = 2.3f;           // after the last arrival, the tool ends
    static constexpr int CopyDepth = 2;                    // a stuck copy's widget depth
    static constexpr float FrontDepth = 1;                 // a target's z in front of its camera's

    engine::Event<> OnFinishEvent;
    std::vector<engine::Ref<HOVisualObject>> MagnetObjects;  // still being pulled
    int maxHOCountForMagnet = 3;
    engine::Ref<engine::GameObject> magnet;
    engine::Ref<GUIMagnetDetector> magnetDetector;
    std::vector<engine::Ref<engine::GameObject>> effects;  // copies stuck to the magnet

    using HOHint::HOHint;
    ~HOMagnetHint() override;

    bool IsLockWin() const override { return true; }
    // No listed object, or a template without its magnet detector: logged, and ended through finish at once.
    void StartHint(Finish finish) override;
    void FinishHint() override;
    void Dispose() override;
    // Boosts held by pulls that have not arrived yet.
    int HeldBoosts() const;

private:
    struct Pull {
        int id = 0;
        engine::Ref<HOVisualObject> visual;
        engine::Ref<engine::GameObject> copy;
        bool boosted = false;
    };
    HOGame* Game() const;
    void AddMoveToMagnet(int pull);
    void Stick(int pull);
    void MoveComplete(int pull);
    void PullEnded(int pull);
    Pull* PullOf(int pull);
    void GesturesBack();
    template <class F>
    auto Guarded(F f) {
        return [w = weak_from_this(), run = run_, f] {
            if (auto self = w.lock(); self && self->run_ == run) f(*self);
        };
    }

    std::vector<Pull> pulls_;
    engine::Ref<OrthoCameraZoomer> zoomer_;
    bool gesturesOff_ = false;
    int nextPull_ = 0;
    int run_ = 0;  // late callbacks of an earlier use leave a later one alone
};
