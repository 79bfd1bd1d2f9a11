#pragma once
// Reference-screen pixels and world units at a camera depth. Pixel values are offsets from the camera's
// centre in pixels of the reference screen height; "u" is returnPPUFromDepth, world units per pixel.
#include "platform/base/Math.h"

namespace engine {
class Camera;
}

class VXHelper {
public:
    // The reference screen height in pixels; -1 until first needed, then read once from the game settings.
    static inline int targetHeight = -1;

    // Orthographic size, or the half view height at world z `Depth`; 1 (logged with a stack trace) without a camera.
    static float returnScaleFromDepth(const engine::Camera* cam, float Depth);
    static float returnPPUFromDepth(const engine::Camera* cam, float Depth);

    static engine::Vector3 returnUnitsFromPixelsInDepth(const engine::Camera* cam, float x, float y, float z);
    static engine::Vector3 returnUnitsFromPixelsInDepth(const engine::Camera* cam, engine::Vector2 xy, float z);
    static float returnUnitsFromPixelsInDepth(const engine::Camera* cam, float val, float z);
    static engine::Vector3 returnSizeInUnitsFromPixelsInDepth(const engine::Camera* cam, float x, float y, float z);
    static engine::Vector3 returnSizeInUnitsFromPixelsInDepth(const engine::Camera* cam, engine::Vector2 xy, float z);

    // Rounded halves to even.
    static engine::Vector2 returnPixelsFromUnitsInDepth(const engine::Camera* cam, float x, float y, float depth);
    static engine::Vector2 returnPixelsFromUnitsInDepth(const engine::Camera* cam, engine::Vector2 xy, float depth);
    static float returnPixelsFromUnitsInDepth(const engine::Camera* cam, float val, float depth);
    static engine::Vector2 returnSizeInPixelsFromUnitsInDepth(const engine::Camera* cam, float x, float y, float depth);
    static engine::Vector2 returnSizeInPixelsFromUnitsInDepth(const engine::Camera* cam, engine::Vector2 xy,
                                                              float depth);
    // Unrounded.
    static engine::Vector2 returnPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, float x, float y,
                                                               float depth);
    static engine::Vector2 returnPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, engine::Vector2 xy,
                                                               float depth);
    static float returnPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, float val, float depth);
    static engine::Vector2 returnSizeInPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, float x, float y,
                                                                     float depth);
    static engine::Vector2 returnSizeInPixelsFromUnitsInDepthPrecise(const engine::Camera* cam, engine::Vector2 xy,
                                                                     float depth);

    static engine::Vector3 returnSourceBoundsSize(float targetHeight, float targetOrthoSize);

private:
    static int TargetHeight();
};
