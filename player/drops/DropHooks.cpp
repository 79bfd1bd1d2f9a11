/*
 * Reads the drop source position afresh from the live camera zoomer on each call.
 */
#include "player/drops/DropHooks.h"

#include "platform/engine/objects/GameObject.h"
#include "scene/CameraZoomer.h"

engine::Vector3 DropHooks::DropSourcePosition() {
    if (CameraZoomer* zoomer = CameraZoomer::Instance()) return zoomer->transform()->position();
    return {};
}
