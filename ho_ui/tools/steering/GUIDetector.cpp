/*
 * Ties a GUI detector to the scene camera it looks through, to the tool's hint-area panels and to
 * the lock on touch panning. Init picks the camera first, then computes the move areas from the
 * detector's half size, and finally locks the zoomer; the lock follows the enabled state after
 * that. Subclasses can use NearestDetectedObject to find what lies under the detector and
 * FollowFingerAcrossHalves to let it change halves. The end of the level destroys the detector
 * together with its mover.
 */
#include "GUIDetector.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "DetectorMover.h"
#include "HOManuallyHint.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/Extensions.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/Input.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/InputManager.h"
#include "scene/OrthoCameraZoomer.h"

HOGame* GUIDetector::Game() {
    if (!UniversalController::IsExists()) return nullptr;
    // A play of another kind gives null through the cast, so callers have to check the result even
    // while the controller exists.
    return dynamic_cast<HOGame*>(UniversalController::Instance()->Game.get());
}

engine::Vector3 GUIDetector::PointerPosition() {
    if (engine::Input::touchCount() > 0) {
        const auto p = engine::Input::GetTouch(0).position;
        return {p.x, p.y, 0};
    }
    const auto m = engine::Input::mousePosition();
    return {m.x, m.y, 0};
}

engine::Vector2 GUIDetector::Size() const {
    auto* w = Widget.Get(this);
    return w ? engine::Vector2{static_cast<float>(w->width()), static_cast<float>(w->height())} : engine::Vector2{};
}

// Limits follow the finger only in the differences mode and only while the tool runs; a detector
// without a tool keeps the limits it was given.
bool GUIDetector::IsAssignMoveAreasInDynamic() const {
    return HOManuallyHint::InDifferencesMode() && Tool && Tool->Running();
}

void GUIDetector::AssignMoveAreasInDynamic(engine::Vector3 position) {
    if (Tool) Tool->AssignMoveAreasByTouchPosition(this, position);
}

// Dividing by the pixel size adjustment turns GUI units into screen pixels. On a 1000 by 800 box
// with half sizes of 100 and an adjustment of 0.5, left is 200, right 800, top 600, and bottom
// 420, of which 220 is the barrier. A box that is too small yields crossed limits, which
// DetectorMover resolves to their middle.
void GUIDetector::SetUpMoveAreas(engine::Vector2 size, engine::Vector3 position) {
    engine::Bounds box;
    if (Tool) {
        box = Tool->GetSuitableBoundsArea(position);
    } else {
        const engine::Vector2 screen = engine::ui::UIRoot::screenSize();
        box = engine::Bounds({screen.x * 0.5f, screen.y * 0.5f, 0}, {screen.x, screen.y, 0});
    }
    float a = engine::ui::UIRoot::GetPixelSizeAdjustment(gameObject());
    // Guards the divisions below when no usable adjustment is reported.
    if (a <= 0) a = 1;
    MOVE_AREAS.clear();
    MOVE_AREAS[WorldSide::Left] = {box.min().x + size.x / a, 0};
    MOVE_AREAS[WorldSide::Right] = {box.max().x - size.x / a, 0};
    MOVE_AREAS[WorldSide::Top] = {0, box.max().y - size.y / a - GUIBarrier.x / a};
    MOVE_AREAS[WorldSide::Bottom] = {0, box.min().y + size.y / a + GUIBarrier.y / a};
}

bool GUIDetector::Init() {
    if (!ADetector::Init()) return false;
    // Goes through the virtual setter so that a subclass which overrides it also learns of the
    // starting camera.
    SetSuitableCamera(SceneLayer ? sceneCamera.Get() : nullptr);
    SetUpMoveAreas(HalfSize(), PointerPosition());
    if (auto* zoom = cameraZoom.Get()) zoom->SetCanMove(false);
    // Init can run more than once, and the flag keeps the level's end from being subscribed to
    // twice.
    if (!initialized_) levelEnding_ = LevelsManager::OnLevelEnding.Add([this] { OnLevelEnding(); });
    initialized_ = true;
    return true;
}

void GUIDetector::OnLevelEnding() {
    LevelsManager::OnLevelEnding.Remove(levelEnding_);
    levelEnding_ = {};
    auto* mover = Mover();
    // Fetched while the detector still exists, since the mover is reached through it. The
    // reference is tested again before each use because the first Destroy may already have taken
    // the mover along.
    engine::Ref<engine::GameObject> moverObject = mover ? mover->gameObject() : nullptr;
    // Tweens are cancelled before the objects go, so none is left running on a destroyed target.
    engine::TweenEngine::cancel(gameObject());
    if (auto* m = moverObject.Get()) engine::TweenEngine::cancel(m);
    engine::GameObject::Destroy(gameObject());
    if (auto* m = moverObject.Get()) engine::GameObject::Destroy(m);
}

void GUIDetector::OnEnable() {
    ADetector::OnEnable();
    if (auto* zoom = cameraZoom.Get()) zoom->SetCanMove(false);
}

void GUIDetector::OnDisable() {
    ADetector::OnDisable();
    if (auto* zoom = cameraZoom.Get()) zoom->SetCanMove(true);
}

void GUIDetector::OnDestroyed() {
    ADetector::OnDestroyed();
    // The night flashlight keeps the scene from being panned by touch while it lives.
    auto* light = HOFlashLightHint::Instance();
    if (auto* zoom = cameraZoom.Get(); zoom && !(light && light->Detector())) zoom->SetCanMove(true);
    LevelsManager::OnLevelEnding.Remove(levelEnding_);
    levelEnding_ = {};
}

void GUIDetector::Describe(engine::Schema<GUIDetector>& s) {
    s.Field("GUIDetectorMover", &GUIDetector::GUIDetectorMover)
        .Field("RadiusInPixels", &GUIDetector::RadiusInPixels)
        .Field("Widget", &GUIDetector::Widget);
}

void GUIDetector::FollowFingerAcrossHalves() {
    auto* im = InstancesManager::InputManager();
    // A touch over the interface must not pull the detector into the other half.
    if (!(im && im->IsOverUI()) && engine::Input::touchCount() > 0 && IsAssignMoveAreasInDynamic())
        AssignMoveAreasInDynamic(PointerPosition());
}

GUIDetector::Nearest GUIDetector::NearestDetectedObject(const std::vector<engine::Ref<HOObject>>& objects,
                                                        engine::Camera* cam) {
    Nearest n;
    // Objects are measured on the scene camera, so the detector's GUI position is first converted
    // to that camera's space.
    n.point = Extensions::CamToCam_ConvertPosition(transform()->position(), GUICamera(), cam, 1);
    for (const auto& ref : objects) {
        auto* o = ref.Get();
        auto* v = o ? o->VisualObject.Get() : nullptr;
        auto* collider = v ? v->gameObject()->GetComponent<engine::Collider>() : nullptr;
        // Objects shown by another camera are skipped, as their coordinates cannot be compared
        // with this point.
        if (!collider || o->SuitableCamera() != cam) continue;
        const engine::Bounds b = collider->bounds();
        // Clamping the point to the box gives the nearest spot on it, ignoring depth. For the
        // point (5, 3) and a box from 0 to 2 on both axes that spot is (2, 2), at a distance of
        // about 3.16; a point inside the box gets 0.
        const float cx = std::clamp(n.point.x, b.min().x, b.max().x), cy = std::clamp(n.point.y, b.min().y, b.max().y);
        const float d = std::hypot(cx - n.point.x, cy - n.point.y);
        // On equal distances the earlier object wins, so among overlapping objects under the point
        // the list's order decides. With no candidate the object stays null and the distance
        // infinite.
        if (d < n.distance) {
            n.distance = d;
            n.object = o;
            n.bounds = b;
        }
    }
    return n;
}
