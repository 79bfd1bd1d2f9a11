/*
 * Keeps the registered layers and turns them into a stack: adding a layer drops dead entries,
 * places the layers type by type towards lower z, then ranks the active cameras by their new
 * positions. Placement reads each layer's GetDepth, so a layer needs its cameras before it
 * registers. Removing a layer leaves its gap open until the next ReorderLayers. Entries turn null
 * when their layer is destroyed, which is why the loops test each one. Existing() returns the
 * manager only once Init has run.
 */
#include "SceneLayersManager.h"

#include <algorithm>

#include "content/bundles/BasaltLoadableResources.h"
#include "core/text/Extensions.h"
#include "core/startup/LevelsManager.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/resources/Resources.h"

using engine::Camera;
using LayerType = SceneLayer::LayerType;

SceneLayersManager::~SceneLayersManager() {
    Dispose();
    // Another manager may have run Init in the meantime, and its pointer must survive.
    if (existing_ == this) existing_ = nullptr;
}

bool SceneLayersManager::Init() {
    existing_ = this;
    // The flag keeps a repeated Init from subscribing twice; Dispose must remove the handler
    // before this object goes, as the event holds a pointer to it.
    if (!subscribed_) LevelsManager::OnLevelLoaded.Add(this, &SceneLayersManager::OnLevelLoaded);
    subscribed_ = true;
    return true;
}

void SceneLayersManager::Dispose() {
    if (subscribed_) LevelsManager::OnLevelLoaded.Remove(this, &SceneLayersManager::OnLevelLoaded);
    subscribed_ = false;
}

void SceneLayersManager::OnLevelLoaded() { ClearDestroyedLayers(); }

void SceneLayersManager::AddLayer(::SceneLayer* layer) {
    // A layer already registered is ignored and causes no restacking.
    if (!layer || std::any_of(layers.begin(), layers.end(), [layer](auto& l) { return l.Get() == layer; })) return;
    layers.emplace_back(layer);
    ReorderLayers();
}

void SceneLayersManager::RemoveLayer(::SceneLayer* layer, bool destroy) {
    auto it = std::find_if(layers.begin(), layers.end(), [layer](auto& l) { return layer && l.Get() == layer; });
    if (it == layers.end()) return;
    // Erased before the object is destroyed, so the RemoveLayer call from the layer's own
    // OnDestroyed finds nothing and returns.
    layers.erase(it);
    if (destroy) engine::GameObject::Destroy(layer->gameObject());
    RemoveLayerCameras(layer);
}

void SceneLayersManager::RemoveLayer(const std::string& name, bool destroy) { RemoveLayer(GetLayer(name), destroy); }

void SceneLayersManager::RemoveLayerCameras(::SceneLayer* layer) {
    // During a level load the camera list is left as it is; the next RefreshSceneCameras rebuilds
    // it anyway.
    if (LevelsManager::isLevelLoading || !layer) return;
    for (auto& cam : layer->cameras) std::erase_if(sceneCameras, [&cam](auto& c) { return !c || c == cam; });
}

::SceneLayer* SceneLayersManager::GetLayer(LayerType layerType) const {
    // With several layers of one type, the earliest registered wins.
    for (auto& l : layers)
        if (l && l->style == layerType) return l.Get();
    return nullptr;
}

::SceneLayer* SceneLayersManager::GetLayer(const std::string& layerName) const {
    for (auto& l : layers)
        if (l && l->gameObject()->name() == layerName) return l.Get();
    return nullptr;
}

Camera* SceneLayersManager::SceneCamera() const {
    auto* layer = GetLayer(LayerType::Scene);
    return layer ? layer->GetMainCamera() : nullptr;
}

Camera* SceneLayersManager::GUICamera() const {
    auto* layer = GetLayer(LayerType::GUI);
    return layer ? layer->GetMainCamera() : nullptr;
}

::SceneLayer* SceneLayersManager::TopMostLayer() {
    if (auto* layer = GetLayer(LayerType::TopMost)) return layer;
    const std::string& path = BasaltLoadableResources::GUI_EffectsLayer;
    auto tpl = engine::Resources::LoadTemplate(path);
    if (!tpl) return nullptr;
    // The new layer registers itself through OnCreate and Init, so the lookup below can find it
    // without an explicit AddLayer.
    engine::GameObject* go = engine::Resources::Instantiate(*tpl);
    if (!go) return nullptr;
    std::string name = go->name();
    // Removes the 7 characters of the suffix, so "X(Clone)" becomes "X" and lookups by layer name
    // match the plain name.
    if (auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos, 7);
    go->SetName(name);
    engine::GameObject::DontDestroyOnLoad(go);
    if (auto* layer = GetLayer(LayerType::TopMost)) return layer;
    // Kept it would be a stray persistent object made again on every call.
    engine::Debug::LogError("SceneLayersManager: " + path + " holds no TopMost layer; the instance is destroyed");
    engine::GameObject::DestroyImmediate(go);
    return nullptr;
}

// Types listed later end up at lower z; layers of type Scene are not moved. Each group starts one
// distance below the previous end, and an empty group still uses up its distance. Cameras are
// refreshed last because their ranking depends on the new positions.
void SceneLayersManager::ReorderLayers() {
    ClearDestroyedLayers();
    const float d = distanceBetweenWindows;
    float s = ReorderLayersByStyle(0 - d, LayerType::Normal);
    s = ReorderLayersByStyle(s - d, LayerType::GUI);
    s = ReorderLayersByStyle(s - d, LayerType::TopMost);
    s = ReorderLayersByStyle(s - d, LayerType::Loading);
    ReorderLayersByStyle(s - d, LayerType::Borders);
    RefreshSceneCameras();
}

// Puts each layer's far edge at the start position and moves the start down to its near edge, with
// a gap before every layer but the first. With distance 1, start -1 and two layers of far 10 and
// near 0, the layers land at z -11 and -22, and -22 is returned.
float SceneLayersManager::ReorderLayersByStyle(float startDist, LayerType style) {
    const float d = distanceBetweenWindows;
    int placed = 0;
    for (auto& l : layers) {
        ::SceneLayer* layer = l.Get();
        if (!layer || layer->style != style) continue;
        const engine::Vector2 depth = layer->GetDepth();
        const float far = depth.x, near = depth.y;
        float span = far - near;
        if (placed == 0) {
            layer->transform()->SetPosition({0, 0, startDist - far});
        } else {
            layer->transform()->SetPosition({0, 0, startDist - d - far});
            span += d;
        }
        startDist -= span;
        ++placed;
    }
    return startDist;
}

// Rebuilds the list from the active cameras, whether or not they belong to a layer. Depths start
// at -99 for the highest z and rise as z falls: cameras at z 0, -12 and -23 get -99, -98 and -97.
// This overwrites depths set by SetCameraDepths.
const std::vector<engine::Ref<Camera>>& SceneLayersManager::RefreshSceneCameras() {
    sceneCameras.clear();
    for (Camera* cam : Camera::activeCameras()) sceneCameras.emplace_back(cam);
    std::stable_sort(sceneCameras.begin(), sceneCameras.end(),
                     [](auto& a, auto& b) { return CompareCameras(a.Get(), b.Get()) < 0; });
    float depth = -99;
    for (auto it = sceneCameras.rbegin(); it != sceneCameras.rend(); ++it) (*it)->SetDepth(depth++);
    auto* app = engine::Application::Current();
    // AddCamera already did this for layer cameras; here it also reaches active cameras outside
    // any layer.
    if (app && app->device().platform == engine::RuntimePlatform::Android)
        for (auto& cam : sceneCameras) cam->SetEventMask(0);
    return sceneCameras;
}

void SceneLayersManager::ClearDestroyedLayers() {
    std::erase_if(layers, [](auto& l) { return !l; });
}

int SceneLayersManager::CompareCameras(const Camera* cam1, const Camera* cam2) {
    return SceneLayer::CompareCameras(cam1, cam2);
}

::SceneLayer* SceneLayersManager::GetFirstLayer() const {
    ::SceneLayer* best = nullptr;
    // Scene layers count too, although ReorderLayers does not place them.
    for (auto& l : layers)
        if (l && (!best || l->transform()->position().z > best->transform()->position().z)) best = l.Get();
    return best;
}

::SceneLayer* SceneLayersManager::GetLastLayer() const {
    ::SceneLayer* best = nullptr;
    for (auto& l : layers)
        if (l && (!best || l->transform()->position().z < best->transform()->position().z)) best = l.Get();
    return best;
}

void SceneLayersManager::DestroyAllLayers() {
    // The list is emptied before anything is destroyed, so a RemoveLayer call from OnDestroyed
    // cannot erase entries from the vector being looped over.
    auto all = std::move(layers);
    layers.clear();
    for (auto& l : all)
        if (l) engine::GameObject::Destroy(l->gameObject());
}

bool SceneLayersManager::IsInterfaceVisible() const {
    return std::any_of(layers.begin(), layers.end(),
                       [](auto& l) { return l && l->style == LayerType::GUI && l->visible; });
}

std::optional<std::vector<::SceneLayer*>> SceneLayersManager::GetVisibleLayersOfType(LayerType wtype) const {
    std::vector<::SceneLayer*> out;
    for (auto& l : layers)
        if (l && l->style == wtype && l->visible) out.push_back(l.Get());
    if (out.empty()) return std::nullopt;
    return out;
}

engine::Vector3 SceneLayersManager::ConvertPosition(engine::Vector3 pos, const Camera* src, const Camera* dst,
                                                    float z) {
    return Extensions::CamToCam_ConvertPosition(pos, src, dst, z);
}
