#pragma once
// Watches which of a play's objects are outside the camera's view, frame by frame, and says when one
// leaves the view and when it comes back.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class HOGame;
class HOVisualObject;
namespace engine {
class Camera;
}

class HOVisualObjectPositionObserver : public SceneBehaviourEx {
public:
    engine::Event<HOVisualObject*> CatchedObject;  // it left the view
    engine::Event<HOVisualObject*> LostObject;     // it came back

    HOGame* GetHOGame() const { return hoGame; }
    void SetHOGame(HOGame* game) { hoGame = game; }
    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    void SetMainCamera(engine::Camera* cam) { mainCamera = cam; }
    const std::vector<engine::Ref<HOVisualObject>>& CatchedObjects() const { return catchedObjects; }
    bool IfCan() const { return hoGame != nullptr; }
    // One watch: the objects that left the view are raised first, then those back in it.
    void Watch();

    static void Describe(engine::Schema<HOVisualObjectPositionObserver>&) {}

protected:
    void Update() override { Watch(); }
    void OnDestroyed() override;

private:
    HOGame* hoGame = nullptr;
    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<HOVisualObject>> catchedObjects;
};
