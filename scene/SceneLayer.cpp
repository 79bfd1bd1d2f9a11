/*
 * Runs a layer from template to teardown: the schema fills in style and flags, then OnCreate
 * collects the cameras under the object, sets them up, applies the shown or hidden state and
 * registers the layer. Visibility works only through culling masks; activation is a separate
 * switch for colliders, which Show may turn back on. Cameras in doesNotApplySettings get their own
 * mask back from cullingMasks, while the others draw just the layer's own render layer. AddCamera
 * only appends, so its callers sort afterwards to keep the z order that GetMainCamera and
 * SetCameraDepths depend on.
 */
#include "SceneLayer.h"

#include <algorithm>

#include "ColliderWorker.h"
#include "SceneLayersManager.h"
#include "core/text/Extensions.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/Messages.h"
#include "platform/ui/panels/UIRoot.h"

using engine::Camera;

namespace {
// Names match exactly, including case. Numbers are checked against 0 to Borders in SetStyleValue,
// so a new type needs an entry here and that check must still end at the highest value.
constexpr std::pair<const char*, SceneLayer::LayerType> kStyles[] = {
    {"Scene", SceneLayer::LayerType::Scene},     {"Normal", SceneLayer::LayerType::Normal},
    {"TopMost", SceneLayer::LayerType::TopMost}, {"GUI", SceneLayer::LayerType::GUI},
    {"Loading", SceneLayer::LayerType::Loading}, {"Borders", SceneLayer::LayerType::Borders}};

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

// Normal is set first, so unusable input still leaves a valid style: 4 gives Loading and "GUI"
// gives GUI, while 9 or 1.5 gives Normal and its text waits in badStyle_ for OnCreate to log.
void SceneLayer::SetStyleValue(nlohmann::ordered_json value) {
    style = LayerType::Normal;
    badStyle_.clear();
    if (value.is_number_integer()) {
        const int v = value.get<int>();
        if (v >= 0 && v <= static_cast<int>(LayerType::Borders))
            style = static_cast<LayerType>(v);
        else
            badStyle_ = value.dump();
        return;
    }
    if (value.is_string())
        for (auto& [name, type] : kStyles)
            if (value.get<std::string>() == name) {
                style = type;
                return;
            }
    badStyle_ = value.dump();
}

void SceneLayer::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (!badStyle_.empty()) {
        engine::Debug::LogError("SceneLayer of " + gameObject()->name() + ": unknown style " + badStyle_ +
                                "; Normal used");
        badStyle_.clear();
    }
    // Must precede the event, so that listeners receive a layer whose cameras are already
    // collected.
    Init();
    OnSceneLayerCreated.Raise(this);
}

void SceneLayer::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (auto* manager = SceneLayersManager::Existing()) manager->RemoveLayer(this, false);
}

void SceneLayer::Init() {
    isUI = gameObject()->GetComponentInChildren<engine::ui::UIRoot>(true) != nullptr;
    // Must precede AddLayer, which restacks the layers using GetDepth; with the camera list still
    // empty that would be (0, 0).
    Load();
    if (auto* manager = InstancesManager::SceneLayersManager()) manager->AddLayer(this);
    if (!mainCamera) mainCamera = GetMainCamera();
    Camera* cam = mainCamera.Get();
    if (!cam) return;
    // AddCamera skips these settings for cameras in doesNotApplySettings, and a mainCamera set
    // beforehand need not be in the list, so they are applied here as well.
    cam->SetUseOcclusionCulling(useCulling);
    cam->SetAllowHDR(false);
    cam->SetAllowMSAA(false);
    cam->SetEventMask(0);
    if (style == LayerType::Scene) {
        // Load may just have changed this camera's clear flags to Depth, so the solid clear has to
        // come after it. The entry in doesNotApplySettings keeps a later AttachPreloadedObjects
        // from changing it back.
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        if (!Contains(doesNotApplySettings, cam)) doesNotApplySettings.emplace_back(cam);
    }
}

void SceneLayer::Load() {
    AttachPreloadedObjects();
    // Show and Hide would return early, since visible already holds the wanted state; the internal
    // versions write the masks regardless and raise no event.
    if (visible)
        InternalShow();
    else
        InternalHide();
}

void SceneLayer::AttachPreloadedObjects() {
    cameras.clear();
    ProcessAttachedObjects(gameObject());
    SortCameras();
}

void SceneLayer::ProcessAttachedObjects(engine::GameObject* parent) {
    if (!parent) return;
    for (Camera* cam : parent->GetComponentsInChildren<Camera>()) AddCamera(cam);
}

void SceneLayer::ApplyCommonSettings(Camera* cam) const {
    cam->SetUseOcclusionCulling(useCulling);
    cam->SetAllowHDR(false);
    cam->SetAllowMSAA(false);
    const auto flags = cam->clearFlags();
    // A camera that clears colour would wipe what cameras before it have drawn, so anything other
    // than Depth or Nothing becomes Depth.
    if (flags != engine::CameraClearFlags::Depth && flags != engine::CameraClearFlags::Nothing)
        cam->SetClearFlags(engine::CameraClearFlags::Depth);
    // A camera joining a hidden layer must not draw until InternalShow gives it a mask.
    if (!visible) cam->SetCullingMask(0);
}

void SceneLayer::AddCamera(Camera* cam) {
    if (!cam || Contains(cameras, cam)) return;
    if (Contains(doesNotApplySettings, cam)) {
        // Remembers the camera's own mask for InternalShow, because InternalHide overwrites it
        // with 0.
        auto it =
            std::find_if(cullingMasks.begin(), cullingMasks.end(), [cam](auto& e) { return e.first.Get() == cam; });
        if (it != cullingMasks.end())
            it->second = cam->cullingMask();
        else
            cullingMasks.emplace_back(cam, cam->cullingMask());
    } else {
        ApplyCommonSettings(cam);
    }
    cam->SetEventMask(0);
    cameras.emplace_back(cam);
}

void SceneLayer::AddNewSceneObject(engine::GameObject* obj) { AddNewSceneObject(gameObject(), obj); }

// A null parent puts obj at the root. Only a camera on obj itself is taken in, not one on its
// children, and the manager's stacking is not refreshed.
void SceneLayer::AddNewSceneObject(engine::GameObject* parent, engine::GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetParent(parent ? parent->transform() : nullptr);
    Extensions::SetSceneLayerRecursively(obj);
    if (auto* cam = obj->GetComponent<Camera>()) {
        AddCamera(cam);
        SortCameras();
    }
}

Camera* SceneLayer::GetMainCamera() const {
    Camera* first = nullptr;
    for (auto& c : cameras) {
        Camera* cam = c.Get();
        if (!cam) continue;
        if (cam->gameObject()->CompareTag("MainCamera")) return cam;
        if (!first) first = cam;
    }
    return first;
}

void SceneLayer::InternalShow() {
    visible = true;
    for (auto& c : cameras) {
        Camera* cam = c.Get();
        if (!cam) continue;
        auto it =
            std::find_if(cullingMasks.begin(), cullingMasks.end(), [cam](auto& e) { return e.first.Get() == cam; });
        // OwnMask has a single bit set: render layer 5 gives 1 << 5 = 32.
        cam->SetCullingMask(it != cullingMasks.end() ? it->second : OwnMask());
    }
}

void SceneLayer::InternalHide() {
    visible = false;
    for (auto& c : cameras)
        if (Camera* cam = c.Get()) cam->SetCullingMask(0);
}

void SceneLayer::Show(bool callback) {
    if (visible) return;
    // Hide leaves colliders alone, but a layer deactivated while hidden gets them back before it
    // becomes visible.
    if (deactivatedColliders && !activated) ActivateLayer();
    InternalShow();
    if (callback) OnSceneLayerVisible.Raise(this, true);
}

void SceneLayer::Hide(bool callback) {
    if (!visible) return;
    InternalHide();
    if (callback) OnSceneLayerVisible.Raise(this, false);
}

void SceneLayer::DeactivateLayer() {
    // A second pass would find every collider off, record them all as already off, and leave
    // ActivateLayer nothing to turn on.
    if (!activated) return;
    deactivatedColliders.emplace();
    for (auto* col : gameObject()->GetComponentsInChildren<engine::Collider>())
        if (!col->enabled()) deactivatedColliders->emplace_back(col);
    ColliderWorker::UnActivateRecursivilityColliders(gameObject());
    engine::BroadcastMessage(gameObject(), "OnDeactivateWindow");
    activated = false;
}

void SceneLayer::ActivateLayer() {
    if (activated) return;
    // Only colliders missing from the recorded list are turned on: with A on and B off at
    // deactivation, the list holds B, so A comes back and B stays off.
    for (auto* col : gameObject()->GetComponentsInChildren<engine::Collider>())
        if (!col->enabled() && !(deactivatedColliders && Contains(*deactivatedColliders, col))) col->SetEnabled(true);
    engine::BroadcastMessage(gameObject(), "OnActivateWindow");
    activated = true;
}

int SceneLayer::CompareCameras(const Camera* cx, const Camera* cy) {
    const float x = cx->transform()->position().z, y = cy->transform()->position().z;
    return x < y ? -1 : (x > y ? 1 : 0);
}

void SceneLayer::SortCameras() {
    // Dead references go first because CompareCameras dereferences both sides.
    std::erase_if(cameras, [](auto& c) { return !c; });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](auto& a, auto& b) { return CompareCameras(a.Get(), b.Get()) < 0; });
}

// With startDepth 10 and three live cameras the depths are 11, 12 and 13, and 13 is returned; dead
// references use up no number.
float SceneLayer::SetCameraDepths(float startDepth) {
    int i = 0;
    for (auto& c : cameras)
        if (Camera* cam = c.Get()) cam->SetDepth(startDepth + static_cast<float>(++i));
    return startDepth + static_cast<float>(i);
}

// A layer at z -5 with one camera at z -15, near 1 and far 21 gives far = -15 + 21 + 5 = 11 and
// near = -15 + 1 + 5 = -9. The first camera seeds both values, so the initial zeros never take
// part in the comparison.
engine::Vector2 SceneLayer::GetDepth() const {
    const float layerZ = transform()->position().z;
    bool any = false;
    float far = 0, near = 0;
    for (auto& c : cameras) {
        const Camera* cam = c.Get();
        if (!cam) continue;
        const float z = cam->transform()->position().z;
        const float f = z + cam->farClipPlane() - layerZ, n = z + cam->nearClipPlane() - layerZ;
        far = any ? std::max(far, f) : f;
        near = any ? std::min(near, n) : n;
        any = true;
    }
    return {far, near};
}

// Walks parent and all its descendants. res is both input and result, so the caller must seed it:
// searching for the minimum from 0 over z values 4 and -3 leaves -3. A null parent leaves it
// unchanged.
void SceneLayer::GetMinMaxObjectsZ(const engine::Transform* parent, float& res, bool min) {
    if (!parent) return;
    const float z = parent->position().z;
    if (min ? z < res : z > res) res = z;
    for (int i = 0; i < parent->childCount(); ++i) GetMinMaxObjectsZ(parent->GetChild(i), res, min);
}

QM_COMPONENT(SceneLayer, "SceneLayer");

void SceneLayer::Describe(engine::Schema<SceneLayer>& s) {
    s.Property("style", &SceneLayer::StyleValue, &SceneLayer::SetStyleValue)
        .Field("visible", &SceneLayer::visible)
        .Field("useCulling", &SceneLayer::useCulling);
}
