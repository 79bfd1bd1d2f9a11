#pragma once
// A detector that lives on the GUI layer and looks at the scene through one scene camera (SuitableCamera). While
// it is enabled the scene cannot be panned by touch; it can again once it is disabled or destroyed, except
// while the night flashlight lives. The scene's end destroys it with its mover.
#include <limits>
#include <vector>

#include "ADetector.h"
#include "platform/base/Event.h"
#include "platform/ui/widgets/UIWidget.h"

class HOGame;
class HOObject;
class HOManuallyHint;
class HOVisualObject;

class GUIDetector : public ADetector {
public:
    // GUI units kept clear at the top (x) and the bottom (y) of the screen.
    static inline const engine::Vector2 GUIBarrier{0, 110};

    float RadiusInPixels = 100;
    engine::Ref<HOVisualObject> ChoseObject;
    engine::ui::ObjectRef<engine::ui::UIWidget> Widget;  // its width and height are the detector's size
    HOManuallyHint* Tool = nullptr;                      // the tool that made it; none for the flashlight

    engine::Vector2 Size() const override;
    bool IsAssignMoveAreasInDynamic() const override;
    void AssignMoveAreasInDynamic(engine::Vector3 position) override;
    // The tool's panel box of `position` shrunk by `size` on every side and by GUIBarrier at the bottom.
    void SetUpMoveAreas(engine::Vector2 size, engine::Vector3 position) override;
    bool Init() override;
    virtual void SetSuitableCamera(engine::Camera* cam) { sceneCamera = cam; }
    engine::Camera* SuitableCamera() const { return sceneCamera.Get(); }
    void SetSceneCamera(engine::Camera* cam) override { SetSuitableCamera(cam); }
    // Starts the detector; false when it cannot work (no scene layer), the tool then ends at once.
    virtual bool OnEnableManual() { return Init(); }
    // Destroys the detector and then its mover's object.
    virtual void OnLevelEnding();
    // The running hidden-object play, or none.
    static HOGame* Game();
    // The pointer: the first touch, else the mouse (screen pixels).
    static engine::Vector3 PointerPosition();

    static void Describe(engine::Schema<GUIDetector>& s);

protected:
    // The one of `objects` on scene camera `cam` whose collider lies nearest the detector's point on that camera.
    struct Nearest {
        engine::Vector3 point;  // the detector's position seen on the scene camera
        HOObject* object = nullptr;
        float distance = std::numeric_limits<float>::infinity();
        engine::Bounds bounds;  // the object's collider's
    };
    Nearest NearestDetectedObject(const std::vector<engine::Ref<HOObject>>& objects, engine::Camera* cam);
    // Only a finger on the scene moves the detector to the other half: with none down there is no pointer to follow.
    void FollowFingerAcrossHalves();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    engine::Connection levelEnding_{};
    bool initialized_ = false;
};
