#pragma once
// Scene-wide lookups and the pixel snap of world points through a camera.
#include <string_view>

#include "platform/base/Math.h"
#include "platform/engine/objects/Camera.h"

namespace engine {

class GameObject;

// The first active object with that tag among the loaded scenes' objects (depth first, in scene order); null when
// none has it.
GameObject* FindWithTag(std::string_view tag);

// The world point whose x and y land on the nearest whole screen pixel of the camera; z is kept. Without a
// camera the point is returned as it is.
Vector3 SnapToPixel(const Camera* camera, Vector3 world);
// The same through a mapping read from the camera once (many points in one frame).
Vector3 SnapToPixel(const Camera::ScreenMapping& mapping, Vector3 world);

}  // namespace engine
