/*
 * Converts a world point through two cameras so that the object stays over it on screen, each
 * LateUpdate or at once when Follow is called.
 */
#include "player/drops/DropFollower.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

void DropFollower::Follow() {
    // Without an anchor the offset is itself the world point.
    const engine::Vector3 anchor = attach ? attach->transform()->position() : engine::Vector3{};
    const engine::Vector3 world = anchor + offset;
    engine::Camera* scene = mainCamera.Get();
    // The camera that draws this object's layer, other than the scene's, turns the screen point back.
    engine::Camera* ui = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c != scene && (c->cullingMask() & (1 << gameObject()->layer()))) {
            ui = c;
            break;
        }
    if (!scene || !ui) {
        transform()->SetPosition(world);
        return;
    }
    engine::Vector3 screen = scene->WorldToScreenPoint(world);
    const engine::Vector3 placed = ui->ScreenToWorldPoint(screen);
    // Only x and y come from the conversion; z stays as it was.
    transform()->SetPosition({placed.x, placed.y, transform()->position().z});
}

QM_COMPONENT(DropFollower, "DropFollower");
