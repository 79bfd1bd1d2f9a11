/*
 * Publishes the detector, limits the mover to the move areas and then drags the lit hole along in
 * a frame step. In differences the same step first asks the flashlight whether its areas changed
 * and, if so, mounts the mover on the running tool's object. Init starts this and Deinit ends it;
 * Deinit is reached from both the level's end and the destruction, so it has to bear being called
 * twice.
 */
#include "GUIFlashLightDetector.h"

#include "HOFlashLightHint.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "ho/HOGame.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "ho_ui/tools/steering/HOManuallyHint.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/panels/UIRoot.h"

QM_COMPONENT(GUIFlashLightDetector, "GUIFlashLightDetector");

void GUIFlashLightDetector::OnCreate() {
    GUIDetector::OnCreate();
    cachedTransform = transform();
}

// A null hole clears the cached transform too, and OnUpdate then does nothing.
void GUIFlashLightDetector::SetSceneDetector(engine::GameObject* hole) {
    sceneDetector = hole;
    sceneDetectorTransform = hole ? hole->transform() : nullptr;
}

void GUIFlashLightDetector::SetUpMoveAreas(engine::Vector2 size, engine::Vector3 position) {
    engine::Bounds box;
    if (auto* light = HOFlashLightHint::Instance()) {
        box = light->GetSuitableBoundsArea(position);
    } else {
        const engine::Vector2 screen = engine::ui::UIRoot::screenSize();
        box = engine::Bounds({screen.x * 0.5f, screen.y * 0.5f, 0}, {screen.x, screen.y, 0});
    }
    // Sizes and offsets are divided by this factor, so a value that is not positive is replaced by
    // 1.
    float a = engine::ui::UIRoot::GetPixelSizeAdjustment(gameObject());
    if (a <= 0) a = 1;
    // The drawn flashlight stands off its detector by the local offset: it keeps that much clear at the top
    // and the bottom instead of the HUD's barrier.
    const engine::Vector3 local = transform()->localPosition();
    MOVE_AREAS.clear();
    MOVE_AREAS[WorldSide::Left] = {box.min().x + size.x / a, 0};
    MOVE_AREAS[WorldSide::Right] = {box.max().x - size.x / a, 0};
    // The local x serves as the top inset and the local y as the bottom one. With an upper edge of
    // 800, size.y 100, local x 20 and a factor of 2, the top line is 800 - 50 - 10 = 740.
    MOVE_AREAS[WorldSide::Top] = {0, box.max().y - size.y / a - local.x / a};
    MOVE_AREAS[WorldSide::Bottom] = {0, box.min().y + size.y / a + local.y / a};
}

bool GUIFlashLightDetector::Init() {
    // A failed base Init returns before Instance() is set or the frame step is added.
    if (!GUIDetector::Init()) return false;
    instance = this;
    if (auto* mover = Mover()) mover->CalculateClampPositions(MOVE_AREAS);
    isAssignMoveAreasInDynamic = HOManuallyHint::InDifferencesMode();
    StartRoutine(AssignAfterFrame());
    // Init can run again through OnEnableManual; removing the old connection first keeps the frame
    // step from running twice a frame.
    InstancesManager::OnUpdate.Remove(update_);
    update_ = InstancesManager::OnUpdate.Add([this] { OnUpdate(); });
    return true;
}

engine::Routine GUIFlashLightDetector::AssignAfterFrame() {
    // A tool started in the same frame has its object only by then.
    co_await engine::WaitForEndOfFrame{};
    UtiliteAssignMoveAreasInDynamic(PointerPosition());
}

void GUIFlashLightDetector::AssignMoveAreasInDynamic(engine::Vector3 position) {
    auto* light = HOFlashLightHint::Instance();
    if (light && light->AssignMoveAreasByTouchPosition(this, position)) UtiliteAssignMoveAreasInDynamic(position);
}

// Does nothing outside differences. The flashlight itself is left out as a tool, so it is not
// mounted on its own object, and so is a tool that has no object yet. The point is not used.
void GUIFlashLightDetector::UtiliteAssignMoveAreasInDynamic(engine::Vector3) {
    if (!isAssignMoveAreasInDynamic) return;
    auto* game = Game();
    auto* hm = game ? game->HintManager().get() : nullptr;
    auto* tool = hm ? dynamic_cast<HOManuallyHint*>(hm->CurrentHint()) : nullptr;
    if (!tool || tool == HOFlashLightHint::Instance() || !tool->SelfObject()) return;
    if (auto* mover = Mover()) mover->MountMover(tool->SelfObject());
}

void GUIFlashLightDetector::OnUpdate() {
    auto* hole = sceneDetectorTransform.Get();
    if (!hole) return;
    // Done before the position is read, so the hole is placed from where the flashlight stands
    // after any mounting.
    if (isAssignMoveAreasInDynamic) AssignMoveAreasInDynamic(PointerPosition());
    const engine::Vector3 at =
        Extensions::CamToCam_ConvertPosition(transform()->position(), GUICamera(), SuitableCamera(), HoleDepth);
    hole->SetPosition(at);
}

void GUIFlashLightDetector::OnLevelEnding() {
    // The scene takes the hole with it; gone now, it cannot outlive a scene that is kept.
    if (auto* hole = sceneDetector.Get()) engine::GameObject::Destroy(hole);
    // Objects that are already gone resolve to null and are skipped.
    for (auto& ref : levelObjects_)
        if (auto* go = ref.Get()) engine::GameObject::Destroy(go);
    levelObjects_.clear();
    GUIDetector::OnLevelEnding();
    Deinit();
}

void GUIFlashLightDetector::Deinit() {
    // Only the current detector clears the shared pointer; one that has been replaced leaves its
    // successor in place.
    if (instance == this) instance = nullptr;
    InstancesManager::OnUpdate.Remove(update_);
    update_ = {};
}

void GUIFlashLightDetector::OnDestroyed() {
    GUIDetector::OnDestroyed();
    Deinit();
}

void GUIFlashLightDetector::Describe(engine::Schema<GUIFlashLightDetector>& s) { s.Base<GUIDetector>(); }
