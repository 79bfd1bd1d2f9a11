#pragma once
// A camera when nothing else names one.
namespace engine {
class Camera;
}

class CamerasFinder {
public:
    // The first enabled camera; none when none is enabled.
    static engine::Camera* ActiveCamera();
    // The camera with the smallest z, the earlier one on a tie; none without cameras.
    static engine::Camera* FirstCamera();
};
