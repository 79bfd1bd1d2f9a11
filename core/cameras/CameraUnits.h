#pragma once
// Reference-screen pixels and world units at a camera depth: the one computation behind the scene's unit
// helpers and the camera-to-camera conversions.
#include <string_view>

namespace engine {
class Camera;
}

namespace CameraUnits {

// The game settings' reference screen height in pixels; a height that is not positive is logged and 768 used.
int ReferenceHeight();
// Orthographic camera: its size; perspective: the half height of the view at world z `depth`. A missing
// camera logs "Camera is not found : " + `whereMissing` (with `stackTrace` as the entry's stack) and gives 1.
float ScaleFromDepth(const engine::Camera* cam, float depth, std::string_view whereMissing,
                     std::string_view stackTrace = {});
// World units per reference pixel: the scale × 2 / the reference height.
float UnitsPerPixel(float scale, int referenceHeight);

}  // namespace CameraUnits
