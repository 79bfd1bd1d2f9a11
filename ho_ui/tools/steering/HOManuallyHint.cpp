/*
 * Runs the shared life of hand-steered tools: it keeps the finish callback, creates the hint-area
 * panels on first need, and maps screen points to a panel, its pixel box and its scene camera. The
 * detector's limits are derived from those boxes, copied into its mover, and the mover is hung
 * under the matching panel. That order matters, because the camera and limits must belong to the
 * half the detector is about to enter. At night the flashlight's mover is attached to the tool at
 * the start and released again in Dispose.
 */
#include "HOManuallyHint.h"

#include <cmath>
#include <utility>

#include "ADetector.h"
#include "DetectorMover.h"
#include "content/bundles/LoadableResources.h"
#include "ho/SceneAndGUIModifier.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/CameraZoomer.h"
#include "scene/SceneLayer.h"

namespace {

// Without a controller or a modifier no special mode holds, so tools then behave as in an ordinary
// play.
bool ManualModeHolds(SceneAndGUIModifier::SceneModifier m) {
    if (!UniversalController::IsExists()) return false;
    const auto& mode = UniversalController::Instance()->HOSceneAndGUIModifier();
    return mode && mode->Contains(m);
}

// Nearest integer, halves to the even one.
float PanelRoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

HOManuallyHint::HOManuallyHint(HOHintManager* hm) : HOHint(hm) {}

HOManuallyHint::~HOManuallyHint() = default;

bool HOManuallyHint::InDifferencesMode() { return ManualModeHolds(SceneAndGUIModifier::SceneModifier::HODiffGame); }

bool HOManuallyHint::InNightMode() { return ManualModeHolds(SceneAndGUIModifier::SceneModifier::HONightGame); }

bool HOManuallyHint::IsAssignMoveAreasInDynamic() { return InDifferencesMode(); }

// A derived tool sets selfObject before calling this, or the flashlight is not mounted. The
// comparison with this keeps the flashlight tool from being mounted on itself.
void HOManuallyHint::StartHint(Finish finish) {
    finish_ = std::move(finish);
    running_ = true;
    auto* light = HOFlashLightHint::Instance();
    if (InNightMode() && light && light != this)
        if (auto* mover = light->Mover(); mover && selfObject) mover->MountMover(selfObject.Get());
}

void HOManuallyHint::FinishHint() { Dispose(); }

void HOManuallyHint::Dispose() {
    running_ = false;
    // Dropped without being called: disposing is silent, and a tool that has to report its end
    // goes through CallFinish first.
    finish_ = nullptr;
    auto* light = HOFlashLightHint::Instance();
    if (InNightMode() && light != this) {
        // The flashlight's mover has to leave before selfObject is destroyed, as it hangs under it
        // and would be destroyed with it.
        if (auto* mover = light ? light->Mover() : nullptr) mover->UnMountMover();
        if (auto* self = selfObject.Get()) engine::GameObject::Destroy(self);
    } else {
        if (!panels.empty() && panels.front())
            if (auto* parent = panels.front()->transform()->parent()) engine::GameObject::Destroy(parent->gameObject());
        // Usually under the hint area already; not when no panel took it.
        if (auto* self = selfObject.Get()) engine::GameObject::Destroy(self);
    }
    selfObject = {};
    panels.clear();
    // Boxes of destroyed panels would be kept for ever otherwise.
    bounds.clear();
}

void HOManuallyHint::CallFinish() {
    // Moved out before the call, so a callback that disposes this tool, or a second finish event,
    // cannot run it twice.
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish();
}

const std::vector<engine::Ref<engine::ui::UIPanel>>& HOManuallyHint::Panels() {
    // Created on first use. If the template was missing the list stays empty, and the next call
    // tries again.
    if (panels.empty()) panels = CreatePanels();
    return panels;
}

std::vector<engine::Ref<engine::ui::UIPanel>> HOManuallyHint::CreatePanels() {
    const std::string& path =
        InDifferencesMode() ? LoadableResources::HintAreaTwoPanel : LoadableResources::HintAreaOnePanel_;
    const auto tpl = engine::Resources::LoadTemplate(path);
    auto* area = tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
    std::vector<engine::Ref<engine::ui::UIPanel>> out;
    if (!area) {
        engine::Debug::LogError("Hint area template missing: " + path);
        return out;
    }
    if (auto* gui = GUILayer()) gui->AddNewSceneObject(area);
    area->transform()->SetLocalScale({1, 1, 1});
    area->transform()->SetLocalPosition({});
    auto found = area->GetComponentsInChildren<engine::ui::UIPanel>(true);
    bool fakeDropped = false;
    for (auto* panel : found) {
        // The search also returns a panel on the area's root, which is the container and not a
        // place for a detector.
        if (panel->gameObject() == area) continue;
        // Only the first panel of this name is dropped; another one would be kept as a normal
        // panel.
        if (!fakeDropped && panel->gameObject()->name() == "FakePanel") {
            fakeDropped = true;
            continue;
        }
        out.emplace_back(panel);
    }
    for (auto& panel : out) {
        // Anchors are refreshed first, since the box below is computed from the panel's clip
        // region.
        panel->ResetAndUpdateAnchors();
        AddPanelBounds(panel.Get());
    }
    return out;
}

// Converts a clip region (centre x, y, width, height) to screen pixels, taking its height as the
// full screen height. On a 1920 by 1080 screen the clip (-240, 0, 480, 540) has a factor of 2, a
// centre x of 480 and a width of 960, so its box covers the left half.
void HOManuallyHint::AddPanelBounds(engine::ui::UIPanel* panel) {
    if (!panel) return;
    const auto clip = panel->finalClipRegion();
    const engine::Vector2 screen = engine::ui::UIRoot::screenSize();
    // Avoids dividing by zero. Such a panel gets no box, and GetSuitableBoundsArea answers with
    // the whole screen for it.
    if (clip.w <= 0) return;
    const float k = screen.y / clip.w;
    const float cx = std::trunc(screen.x * 0.5f + k * clip.x);
    const float cy = PanelRoundHalfEven(screen.y * 0.5f + k * clip.y);
    const float w = std::trunc(k * clip.z);
    const float h = PanelRoundHalfEven(k * clip.w);
    bounds.push_back({panel, engine::Bounds({cx, cy, 0}, {w, h, 0})});
}

engine::ui::UIPanel* HOManuallyHint::GetSuitablePanel(engine::Vector3 position, engine::Camera** camera) {
    if (camera) *camera = nullptr;
    const auto& list = Panels();
    if (list.empty()) return nullptr;
    auto* first = list.front().Get();
    auto* zoomer = CameraZoomer::Instance();
    // Panels and cameras are paired by index, which makes sense only when their counts agree;
    // otherwise the first panel serves for any point and no camera is reported.
    if (list.size() == 1 || !zoomer || zoomer->copyToCameras.empty() || zoomer->copyToCameras.size() != list.size())
        return first;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* cam = zoomer->copyToCameras[i].Get();
        if (camera) *camera = cam;
        if (cam && cam->pixelRect().Contains({position.x, position.y})) return list[i].Get();
    }
    return first;
}

engine::Bounds HOManuallyHint::GetSuitableBoundsArea(engine::Vector3 position) {
    // Looked up before the boxes are read, because this call may be the one that creates the
    // panels and fills bounds.
    auto* panel = GetSuitablePanel(position);
    for (const auto& b : bounds)
        if (b.panel.Get() == panel && panel) return b.box;
    const engine::Vector2 screen = engine::ui::UIRoot::screenSize();
    return engine::Bounds({screen.x * 0.5f, screen.y * 0.5f, 0}, {screen.x, screen.y, 0});
}

void HOManuallyHint::MountUnderPanel(ADetector* detector, engine::Vector3 position) {
    auto* mover = detector ? detector->Mover() : nullptr;
    auto* panel = GetSuitablePanel(position);
    if (!mover || !panel) return;
    // The world position is kept so the detector does not jump on screen, while the scale is reset
    // because keeping the world transform can change it.
    mover->transform()->SetParent(panel->transform(), true);
    mover->transform()->SetLocalScale({1, 1, 1});
    // The widgets cache which panel they belong to and have to be told that it changed.
    for (auto* w : mover->gameObject()->GetComponentsInChildren<engine::ui::UIRect>(true)) w->ParentHasChanged();
}

bool HOManuallyHint::AssignStartingMoveAreas(ADetector* detector) {
    if (!detector) return true;
    auto* zoomer = CameraZoomer::Instance();
    engine::Camera* cam = nullptr;
    if (zoomer && !zoomer->copyToCameras.empty()) {
        // With copied cameras the tool starts in the last one's half; its camera is set before the
        // limits are computed.
        cam = zoomer->copyToCameras.back().Get();
        detector->SetSceneCamera(cam);
    } else if (zoomer) {
        cam = zoomer->GetComponent<engine::Camera>();
    }
    engine::Vector3 start;
    if (cam) {
        const engine::Rect r = cam->pixelRect();
        start = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0};
    } else {
        const engine::Vector2 screen = engine::ui::UIRoot::screenSize();
        start = {screen.x * 0.5f, screen.y * 0.5f, 0};
    }
    detector->SetUpMoveAreas(detector->HalfSize(), start);
    // The mover clamps against its own copy of the limits, so it has to be refreshed after each
    // change of MOVE_AREAS.
    if (auto* mover = detector->Mover()) mover->CalculateClampPositions(detector->MOVE_AREAS);
    MountUnderPanel(detector, start);
    return true;
}

// Returns true only when the limits were assigned again. With two or more cameras that happens
// just on a crossing into another camera's view; a point outside them all, or still in the current
// one, changes nothing.
bool HOManuallyHint::AssignMoveAreasByTouchPosition(ADetector* detector, engine::Vector3 position) {
    if (!detector) return false;
    auto* zoomer = CameraZoomer::Instance();
    if (zoomer && zoomer->copyToCameras.size() >= 2) {
        engine::Camera* under = nullptr;
        for (const auto& cam : zoomer->copyToCameras)
            if (cam && cam->pixelRect().Contains({position.x, position.y})) {
                under = cam.Get();
                break;
            }
        if (!under || under == detector->SceneCamera()) return false;
        detector->SetSceneCamera(under);
    }
    detector->SetUpMoveAreas(detector->HalfSize(), position);
    auto* mover = detector->Mover();
    if (mover) mover->CalculateClampPositions(detector->MOVE_AREAS);
    MountUnderPanel(detector, position);
    // A finger that crossed into the other half takes the detector with it, inside that half's limits.
    if (mover && mover->IsDrag) {
        // Done after the new limits and parent are in place, since Clamp would otherwise push the
        // detector back into the half it has left.
        mover->MoveTo(position);
        mover->Clamp();
    }
    return true;
}
