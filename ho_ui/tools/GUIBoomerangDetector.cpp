/*
 * Turns the zoomer's area, or the whole screen, into one border line per side for the boomerang.
 */
#include "GUIBoomerangDetector.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/CameraZoomer.h"

QM_COMPONENT(GUIBoomerangDetector, "GUIBoomerangDetector");

void GUIBoomerangDetector::SetUpMoveAreas(engine::Vector2 size, engine::Vector3) {
    engine::Rect r;
    // An area without width counts as no zoomer.
    if (auto* zoom = CameraZoomer::Instance(); zoom && zoom->SensitiveAreaRect.width > 0) {
        r = zoom->SensitiveAreaRect;
    } else {
        const engine::Vector2 screen = engine::ui::UIRoot::screenSize();
        r = {0, 0, screen.x, screen.y};
    }
    MOVE_AREAS.clear();
    // Each line fills only its own axis: x from 100 to 900 with size.x 50 gives 150 and 850.
    MOVE_AREAS[WorldSide::Left] = {r.xMin() + size.x, 0};
    MOVE_AREAS[WorldSide::Right] = {r.xMax() - size.x, 0};
    MOVE_AREAS[WorldSide::Top] = {0, r.yMax() - size.y};
    MOVE_AREAS[WorldSide::Bottom] = {0, size.y};
}
