#pragma once
// The boomerang (item "Items.HOTools.Boomerang"): it leaves its tool button and flies to up to three listed
// objects in turn, marking each with a particle marker and lifting it in front of the scene. An object off
// screen sends it first to a border point at least half a screen diagonal away while the scene camera pans
// toward the object; each arrival looks again. After the last object, or as soon as the player starts finding
// one of its targets, it drops out below the screen and the registry ends it. Meanwhile the view is zoomed
// out and pinch and pan are off; the markers stay until the end. It does not hold back the win.
#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundObjectReference.h"
#include "ho/tools/HOHint.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class DetectorMover;
class GUIBoomerangDetector;
class HOGame;
class HOObject;
class HOVisualObject;
class OrthoCameraZoomer;
namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine

class HOBoomerangHint : public HOHint, public std::enable_shared_from_this<HOBoomerangHint> {
public:
    static inline const std::string Path = "Items.HOTools.Boomerang";
    // The boomerang's template; tests may point it elsewhere.
    static inline std::string TemplatePath = "GUI/HO/Hint/Boomerang";
    static inline const std::string MarkerPath = "Particles/HiddenObject/Boomerang/BoomerangMarker";
    static constexpr int MaxTargets = 3;
    static constexpr float ZoomOutSeconds = 0.5f;
    static constexpr float PanSeconds = 1.5f;       // the camera toward an off-screen object, linear
    static constexpr float DropSeconds = 1.f;       // out below the screen, ease-in cubic
    static constexpr float DropBelowPixels = 100;   // under the screen's bottom edge
    static constexpr float LoopFadeSeconds = 1.f;   // the flight loop fades in and out
    static constexpr float MarkerEndSeconds = 1.f;  // a stopped marker is destroyed this long after the end
    static constexpr int BorderRedraws = 10;        // more draws of a border point that is too close
    static constexpr float FrontDepth = 10;         // a marked object's z in front of its camera's
    static constexpr float MarkerDepth = 1;         // a marker's z in front of its object

    engine::Event<> OnFinishEvent;                                // the boomerang has left the screen
    std::vector<engine::Ref<HOVisualObject>> destinationObjects;  // still to visit, the current one first
    std::vector<engine::Ref<engine::ParticleSystem>> markers;     // named object + "_Marker"
    std::vector<engine::Ref<HOVisualObject>> hovs;                // marked, in front until the end
    SoundObjectReference boomerangSoundObject;                    // the flight loop
    engine::Ref<engine::Camera> mainSceneCamera, guiCamera;
    engine::Ref<DetectorMover> mover;
    engine::Ref<GUIBoomerangDetector> detector;
    engine::Ref<engine::GameObject> boomerang;
    bool movingCamera = false;  // a pan toward an object runs

    using HOHint::HOHint;
    ~HOBoomerangHint() override;

    // The enumerator over the destinations: the first, or none.
    HOVisualObject* Current() const;
    bool MoveNext() const { return IsProcess(); }
    void Reset() {}
    bool IsProcess() const { return !destinationObjects.empty(); }

    // No listed object, or a template without its detector: logged, and ended through finish at once.
    void StartHint(Finish finish) override;
    void FinishHint() override { Dispose(); }
    void Dispose() override;
    // Sends the boomerang out now.
    void BoomerangDisable() { MoveToBottom(); }

    // Seconds to cross `pixels` of screen: 2 x the retina scale x pixels / the screen's diagonal in pixels.
    static float GetTimeFromDistance(float pixels);

private:
    HOGame* Game() const;
    OrthoCameraZoomer* Zoomer() const;
    engine::Vector3 BoomerangScreen() const;
    void MoveToObject();
    void MoveToBorder();
    // A random point of the detector's border lines in the GUI camera's world, at the boomerang's z.
    engine::Vector3 GenerateBorderPointWorld() const;
    void FlyTo(engine::Vector3 to, bool eased, void (HOBoomerangHint::*arrived)());
    void MoveCameraToObject();
    void CompleteMoveToObject();
    void SetMarker(HOVisualObject* object);
    void OnHOVisualObjectStartAction(HOObject* hoObject);
    void MoveToBottom();
    void GesturesBack();
    void Unsubscribe();

    struct Watch {
        engine::Ref<HOObject> object;
        engine::Connection connection;
    };
    std::vector<Watch> watches_;  // the targets whose found start sends the boomerang out
    engine::Ref<OrthoCameraZoomer> zoomer_;
    bool gesturesOff_ = false;
    int panTween_ = -1;
    int run_ = 0;  // late callbacks of an earlier use leave a later one alone
};
