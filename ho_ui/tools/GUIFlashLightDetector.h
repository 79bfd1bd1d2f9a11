#pragma once
// The night flashlight's detector: it keeps the lit hole in the scene under the flashlight the player drags on
// the GUI layer, every frame, and in differences re-mounts the flashlight on a running hand-steered tool when
// the finger crosses into the other half. Its move areas come from the flashlight's panels, with its own local
// offset as the top (x) and bottom (y) insets. Only one exists at a time (Instance()).
#include <vector>

#include "ho_ui/tools/steering/GUIDetector.h"
#include "platform/engine/scenes/Routine.h"

class HOFlashLightHint;

class GUIFlashLightDetector : public GUIDetector {
public:
    static constexpr float HoleDepth = 20;  // world z of the lit hole

    // The current flashlight's detector; none outside a night play and after its end.
    static GUIFlashLightDetector* Instance() { return instance; }

    GUIFlashLightDetector() { RadiusInPixels = 100; }

    engine::GameObject* SceneDetector() const { return sceneDetector.Get(); }
    // Also caches the hole's transform.
    void SetSceneDetector(engine::GameObject* hole);
    engine::GameObject* SceneDarkArea() const { return sceneDarkArea.Get(); }
    void SetSceneDarkArea(engine::GameObject* area) { sceneDarkArea = area; }
    HOFlashLightHint* FlashLightHint() const { return hoFlashLightHint; }
    void SetFlashLightHint(HOFlashLightHint* hint) { hoFlashLightHint = hint; }

    bool IsAssignMoveAreasInDynamic() const override { return isAssignMoveAreasInDynamic; }
    // When the flashlight moved its areas to the point's half (or there is one camera only), re-mounts it.
    void AssignMoveAreasInDynamic(engine::Vector3 position) override;
    // In differences, rides again on the running hand-steered tool's object.
    void UtiliteAssignMoveAreasInDynamic(engine::Vector3 position);
    void SetUpMoveAreas(engine::Vector2 size, engine::Vector3 position) override;
    bool Init() override;
    bool OnEnableManual() override { return Init(); }
    void OnLevelEnding() override;
    // Instance() becomes none and the frame step stops.
    void Deinit();
    // The frame step: the hole follows the flashlight.
    void OnUpdate();
    // Destroyed with the detector at the scene's end (the flashlight's root and hint area).
    void TakeDownAtLevelEnd(engine::GameObject* go) { levelObjects_.emplace_back(go); }

    static void Describe(engine::Schema<GUIFlashLightDetector>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine AssignAfterFrame();

    static inline GUIFlashLightDetector* instance = nullptr;
    engine::Ref<engine::GameObject> sceneDetector;
    engine::Ref<engine::Transform> sceneDetectorTransform;
    engine::Ref<engine::GameObject> sceneDarkArea;  // nothing reads or fills it yet
    HOFlashLightHint* hoFlashLightHint = nullptr;   // the owner; it outlives the detector's use
    bool isAssignMoveAreasInDynamic = false;
    engine::Ref<engine::Transform> cachedTransform;
    engine::Connection update_{};
    std::vector<engine::Ref<engine::GameObject>> levelObjects_;
};
