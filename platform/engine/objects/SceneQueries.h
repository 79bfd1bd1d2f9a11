#pragma once
// Scene-wide lookups and the pixel snap of world points through a camera.
#include <string_view>

#include "platform/base/Math.h"

namespace engine {

class Camera;
class GameObject;

// The first active object with that tag among the loaded scenes' objects (depth first, in scene order); null when
// none has it.
GameObject* FindWithTag(std::string_view tag);

// The world point whose x and y land on the nearest whole screen pixel of the camera; z is kept. Without a
// camera the point is returned as it is.
Vector3 SnapToPixel(const Camera* camera, Vector3 world);

}  // namespace engine
