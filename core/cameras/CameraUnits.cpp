/*
 * Works out how many world units one reference pixel covers. ScaleFromDepth gives half the view
 * height, and UnitsPerPixel divides twice that by the reference height: scale 5 at height 1000
 * gives 0.01.
 */
#include "core/cameras/CameraUnits.h"

#include <cmath>
#include <string>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"

namespace CameraUnits {
namespace {
constexpr int kFallbackReferenceHeight = 768;
}

int ReferenceHeight() {
    const Basalt::Settings* s = InstancesManager::Settings();
    // Missing settings count as height 0 and take the fallback, so the result is always positive
    // and can be divided by.
    const int h = s ? s->gameReferenceResolution.height : 0;
    if (h > 0) return h;
    engine::Debug::LogError("The game settings' reference height is not positive; using " +
                            std::to_string(kFallbackReferenceHeight));
    return kFallbackReferenceHeight;
}

float ScaleFromDepth(const engine::Camera* cam, float depth, std::string_view whereMissing,
                     std::string_view stackTrace) {
    if (!cam) {
        engine::Debug::Write(engine::LogType::Error, "Camera is not found : " + std::string(whereMissing), stackTrace);
        return 1;
    }
    if (cam->orthographic()) return cam->orthographicSize();
    const float camZ = cam->transform()->position().z;
    // Half the view angle in radians gives the slope: 90 degrees, camera z -10 and depth 0 give
    // tan 45° × 10 = 10. fabs keeps the result positive on either side of the camera.
    return std::fabs(std::tan(cam->fieldOfView() * engine::mathf::PI / 180.f * 0.5f) * (depth - camZ));
}

float UnitsPerPixel(float scale, int referenceHeight) { return scale * (2.f / static_cast<float>(referenceHeight)); }

}  // namespace CameraUnits
