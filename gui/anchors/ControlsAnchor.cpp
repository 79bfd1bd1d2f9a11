/*
 * Computes a position inside the camera's view from the chosen corner, edge or centre, the
 * object's half size and a pixel offset. Awake places at once when immediate is set; Start and
 * Place go through a routine that waits for the end of the frame. Each path ends in
 * UpdateTransform, which destroys the script.
 */
#include "ControlsAnchor.h"

#include <cmath>

#include "core/text/Extensions.h"
#include "core/cameras/CameraUnits.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"

void ControlsAnchor::Awake() {
    if (immediate) UpdateTransform();
}

void ControlsAnchor::Start() {
    // An immediate placement in Awake has already destroyed the script, and then no routine may
    // start.
    if (IsAlive()) StartRoutine(PlaceAtEndOfFrame());
}

void ControlsAnchor::Place() { StartRoutine(PlaceAtEndOfFrame()); }

engine::Routine ControlsAnchor::PlaceAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    UpdateTransform();
}

void ControlsAnchor::UpdateTransform() {
    engine::Camera* cam = viewCamera.Get();
    auto* sprite = GetComponent<engine::AtlasSprite>();
    auto* collider = GetComponent<engine::Collider>();
    if (cam && (sprite || collider)) {
        engine::Transform* t = transform();
        const engine::Vector3 camPos = cam->transform()->position();
        // Depth from the camera, kept unchanged by the placement and used for the pixel scale.
        const float d = t->position().z - camPos.z;
        const float halfH = cam->orthographicSize();
        const float halfW = halfH * cam->aspect();

        const bool wasOn = collider && collider->enabled();
        // The collider is switched on while the bounds are read and then put back as it was.
        if (collider) collider->SetEnabled(true);
        engine::Vector3 ext;
        // A sprite takes precedence over a collider. Its extents are multiplied by the lossy
        // scale, while the collider's are used as they are.
        if (sprite) {
            const engine::Vector3 s = t->lossyScale();
            const engine::Vector3 e = sprite->GetBounds().extents;
            ext = {e.x * s.x, e.y * s.y, e.z * s.z};
        } else {
            ext = collider->bounds().extents;
        }
        if (collider) collider->SetEnabled(wasOn);
        const float ex = std::fabs(ext.x), ey = std::fabs(ext.y);

        const int a = static_cast<int>(anchor);
        // MiddleRight is 5, giving column 2 and row 1.
        const int column = a % 3, row = a / 3;  // column 0 left, row 0 upper
        // In the left column a sprite of odd width moves one more pixel left: offset.x of 10
        // becomes 9.
        if (column == 0 && sprite)
            if (const auto* def = sprite->CurrentSprite(); def && def->width % 2 != 0) offset.x -= 1;
        // The half size keeps the edge inside the view: with halfW 10 and ex 1, the left column
        // gives -9 and the right column 9.
        const float x = column == 0 ? ex - halfW : column == 1 ? 0.f : halfW - ex;
        const float y = row == 0 ? halfH - ey : row == 1 ? 0.f : ey - halfH;

        const float u = CameraUnits::UnitsPerPixel(CameraUnits::ScaleFromDepth(cam, d, "ControlsAnchor"),
                                                   CameraUnits::ReferenceHeight());
        const engine::Vector3 target{camPos.x + x + offset.x * u, camPos.y + y + offset.y * u, camPos.z + d};
        // An object already in place is neither moved nor resized.
        if (target != t->position()) {
            t->SetPosition(target);
            if (makePixelPerfect) {
                if (sprite)
                    sprite->MakePixelPerfect();
                else
                    Extensions::MakePixelPerfect(gameObject());
            }
        }
    }
    // Reached without a camera, sprite or collider too, so the script goes even when nothing was
    // placed.
    engine::GameObject::Destroy(this);
}

QM_COMPONENT(ControlsAnchor, "ControlsAnchor");

void ControlsAnchor::Describe(engine::Schema<ControlsAnchor>& s) {
    s.Field("anchor", &ControlsAnchor::anchor).Field("offset", &ControlsAnchor::offset);
    s.Field("immediate", &ControlsAnchor::immediate).Field("makePixelPerfect", &ControlsAnchor::makePixelPerfect);
}
