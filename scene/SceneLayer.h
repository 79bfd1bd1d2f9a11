#pragma once
// The script at the root of every scene, window and effects hierarchy: owns the hierarchy's cameras, gives
// them uniform settings, shows and hides them through their culling masks, switches the hierarchy's
// colliders off and on, and registers with the scene-layers manager, which stacks the layers along z.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/serial/Schema.h"

class SceneLayer : public SceneBehaviourEx {
public:
    enum class LayerType { Scene = 0, Normal = 1, TopMost = 2, GUI = 3, Loading = 4, Borders = 5 };

    engine::Event<SceneLayer*> OnSceneLayerCreated;
    engine::Event<SceneLayer*, bool> OnSceneLayerVisible;

    LayerType style = LayerType::Normal;
    std::vector<engine::Ref<engine::Camera>> cameras;  // ascending world z
    bool visible = true;
    engine::Ref<engine::Camera> mainCamera;
    bool useCulling = true;
    // Cameras that keep their own settings and culling mask.
    std::vector<engine::Ref<engine::Camera>> doesNotApplySettings;
    std::vector<std::pair<engine::Ref<engine::Camera>, int>> cullingMasks;
    bool activated = true;
    bool isUI = false;
    // Colliders already off at the last deactivation; none before the first.
    std::optional<std::vector<engine::Ref<engine::Collider>>> deactivatedColliders;

    void Init();
    void Load();
    void AttachPreloadedObjects();
    void ProcessAttachedObjects(engine::GameObject* parent);
    void AddCamera(engine::Camera* cam);
    // Re-parents obj under the layer (or parent), gives it the layer's render layer, and takes in its camera.
    void AddNewSceneObject(engine::GameObject* obj);
    void AddNewSceneObject(engine::GameObject* parent, engine::GameObject* obj);
    // The first camera tagged "MainCamera", else the first camera; none without cameras.
    engine::Camera* GetMainCamera() const;
    void InternalShow();
    void InternalHide();
    void Show() { Show(true); }
    void Show(bool callback);
    void Hide() { Hide(true); }
    void Hide(bool callback);
    void DeactivateLayer();
    void ActivateLayer();
    bool IsUI() const { return isUI; }
    static int CompareCameras(const engine::Camera* cx, const engine::Camera* cy);
    void SortCameras();
    // Render depths startDepth + 1, + 2, ... in camera order; returns startDepth + the number of cameras.
    float SetCameraDepths(float startDepth);
    // (far, near) of the cameras' clip ranges relative to the layer's own z; (0, 0) without cameras.
    engine::Vector2 GetDepth() const;
    static void GetMinMaxObjectsZ(const engine::Transform* parent, float& res, bool min);

    static void Describe(engine::Schema<SceneLayer>& s);
    // The template's style: a type name or its number.
    nlohmann::ordered_json StyleValue() const { return static_cast<int>(style); }
    void SetStyleValue(nlohmann::ordered_json value);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void ApplyCommonSettings(engine::Camera* cam) const;
    int OwnMask() const { return 1 << gameObject()->layer(); }
    std::string badStyle_;  // an unknown template style, logged once the object is known
};
