/*
 * Converts between reference-screen pixels and world units through one factor, returnPPUFromDepth:
 * pixels are multiplied by it and units divided by it. Position conversions also add or subtract
 * the camera's x and y, while size and single-value conversions leave the camera's position out.
 * The overloads taking a Vector2 forward to those taking x and y, and the rounded versions build
 * on the precise ones.
 */
#include "VXHelper.h"

#include <cmath>

#include "core/cameras/CameraUnits.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/StackTrace.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
float Round(float v) { return std::nearbyint(v); }
// Without a camera the centre is the world origin, so position conversions still give a result.
engine::Vector2 CameraXY(const engine::Camera* cam) {
    if (!cam) return {};
    const Vector3 p = cam->transform()->position();
    return {p.x, p.y};
}
}  // namespace

int VXHelper::TargetHeight() {
    // Any negative value triggers the read, so resetting the field to -1 picks up a changed
    // reference height.
    if (targetHeight < 0) targetHeight = CameraUnits::ReferenceHeight();
    return targetHeight;
}

float VXHelper::returnScaleFromDepth(const engine::Camera* cam, float Depth) {
    // The stack trace is taken only when the camera is missing, which spares normal calls its
    // cost.
    return CameraUnits::ScaleFromDepth(cam, Depth, "VXHelper", cam ? std::string() : engine::CurrentStackTrace());
}

float VXHelper::returnPPUFromDepth(const engine::Camera* cam, float Depth) {
    return CameraUnits::UnitsPerPixel(returnScaleFromDepth(cam, Depth), TargetHeight());
}

// With u = 0.01 and the camera at x = 3, 100 pixels give x = 3 + 0.01 * 100 = 4. The depth is
// passed through as the result's z.
Vector3 VXHelper::returnUnitsFromPixelsInDepth(const engine::Camera* cam, float x, float y, float z) {
    const float u = returnPPUFromDepth(cam, z);
    const Vector2 c = CameraXY(cam);
    return {c.x + u * x, c.y + u * y, z};
}
Vector3 VXHelper::returnUnitsFromPixelsInDepth(const engine::Camera* cam, Vector2 xy, float z) {
    return returnUnitsFromPixelsInDepth(cam, xy.x, xy.y, z);
}
// Scales a length only; unlike the vector overloads of the same name it does not add the camera's
// centre.
float VXHelper::returnUnitsFromPixelsInDepth(const engine::Camera* cam, float val, float z) {
    return returnPPUFromDepth(cam, z) * val;
}

// The z returned is the given depth, not a size.
Vector3 VXHelper::returnSizeInUnitsFromPixelsInDepth(const engine::Camera* cam, float x, float y, float z) {
    const float u = returnPPUFromDepth(cam, z);
    return {u * x, u * y, z};
}
Vector3 VXHelper::returnSizeInUnitsFromPixelsInDepth(const engine::Camera* cam, Vector2 xy, float z) {
    return returnSizeInUnitsFromPixelsInDepth(cam, xy.x, xy.y, z);
}

// Inverse of returnUnitsFromPixelsInDepth at the same depth: x = 4 with the camera at 3 and u =
// 0.01 gives 100 pixels.
Vector2 VXHelper::returnPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, float x, float y, float depth) {
    const float u = returnPPUFromDepth(cam, depth);
    const Vector2 c = CameraXY(cam);
    return {(x - c.x) / u, (y - c.y) / u};
}
Vector2 VXHelper::returnPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, Vector2 xy, float depth) {
    return returnPixelsFromUnitsInDepthPrecise(cam, xy.x, xy.y, depth);
}
float VXHelper::returnPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, float val, float depth) {
    return val / returnPPUFromDepth(cam, depth);
}

Vector2 VXHelper::returnPixelsFromUnitsInDepth(const engine::Camera* cam, float x, float y, float depth) {
    const Vector2 p = returnPixelsFromUnitsInDepthPrecise(cam, x, y, depth);
    return {Round(p.x), Round(p.y)};
}
Vector2 VXHelper::returnPixelsFromUnitsInDepth(const engine::Camera* cam, Vector2 xy, float depth) {
    return returnPixelsFromUnitsInDepth(cam, xy.x, xy.y, depth);
}
float VXHelper::returnPixelsFromUnitsInDepth(const engine::Camera* cam, float val, float depth) {
    return Round(returnPixelsFromUnitsInDepthPrecise(cam, val, depth));
}

Vector2 VXHelper::returnSizeInPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, float x, float y, float depth) {
    const float u = returnPPUFromDepth(cam, depth);
    return {x / u, y / u};
}
Vector2 VXHelper::returnSizeInPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, Vector2 xy, float depth) {
    return returnSizeInPixelsFromUnitsInDepthPrecise(cam, xy.x, xy.y, depth);
}
// Sizes of up to half a pixel become 0: at u = 0.01, 0.004 units are 0.4 pixels and round to 0.
Vector2 VXHelper::returnSizeInPixelsFromUnitsInDepth(const engine::Camera* cam, float x, float y, float depth) {
    const Vector2 p = returnSizeInPixelsFromUnitsInDepthPrecise(cam, x, y, depth);
    return {Round(p.x), Round(p.y)};
}
Vector2 VXHelper::returnSizeInPixelsFromUnitsInDepth(const engine::Camera* cam, Vector2 xy, float depth) {
    return returnSizeInPixelsFromUnitsInDepth(cam, xy.x, xy.y, depth);
}

// World units per pixel for a view of the given orthographic size: height 1000 and size 5 give 2 *
// 5 / 1000 = 0.01 on both axes. height must not be zero.
Vector3 VXHelper::returnSourceBoundsSize(float height, float targetOrthoSize) {
    const float s = 2 * targetOrthoSize / height;
    return {s, s, 0};
}
