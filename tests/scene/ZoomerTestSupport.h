#pragma once
// An orthographic zoomer on the input fixture's scene camera (1024x768 screen, size 384: one world unit per
// screen pixel, world (0, 0) at screen (512, 384)). Frames are a twentieth of a second so tween ends land on
// whole frames.
#include <functional>

#include "InputTestSupport.h"
#include "core/startup/BatteryManager.h"
#include "platform/tween/TweenEngine.h"
#include "scene/OrthoCameraZoomer.h"

namespace zoomtest {

using engine::Vector2;
using engine::Vector3;
using inputtest::InputFixture;
using O = DeviceScreenOrientation;
using P = CameraZoomer::ZoomProfile;

inline CameraZoomer::OrientationSetting Entry(O orientation, P profile, Vector2 content) {
    CameraZoomer::OrientationSetting e;
    e.Mobile = true;
    e.Orientation = orientation;
    e.Profile = profile;
    e.ContentArea = content;
    e.IsFullScreen = true;
    return e;
}

class ZoomerFixture : public InputFixture {
protected:
    static constexpr float kFrame = 0.05f;
    explicit ZoomerFixture(int screenWidth = 1024, int screenHeight = 768) : InputFixture(screenWidth, screenHeight) {}
    ~ZoomerFixture() override { CameraZoomer::FollowID = -1; }

    // A zoomer fitted at its first frame; `setup` changes the template values before it wakes. Custom keeps
    // the camera's size, so the content area is in world units too.
    OrthoCameraZoomer* MakeZoomer(Vector2 content, float targetZoom = 100, P profile = P::Custom,
                                  const std::function<void(OrthoCameraZoomer&)>& setup = {},
                                  engine::Camera* cam = nullptr) {
        auto* go = (cam ? cam : Cam(scene))->gameObject();
        go->SetActive(false);
        auto* z = go->AddComponent<OrthoCameraZoomer>();
        z->contentAreasOrientations = {Entry(O::Landscape, profile, content), Entry(O::Portrait, profile, content)};
        z->targetZoom = targetZoom;
        if (setup) setup(*z);
        go->SetActive(true);
        Frames(1, kFrame);
        return z;
    }
    engine::Camera* SceneCam() { return Cam(scene); }
    Vector3 CamPos() { return SceneCam()->transform()->position(); }
    // The world point under a screen point.
    Vector2 WorldAt(Vector2 screen) { return SceneCam()->ScreenToWorldPoint({screen.x, screen.y, 0}).xy(); }
    int Boosts() { return InstancesManager::BatteryManager()->PerformanceRefCounter(); }
    // Puts the camera at world (x, y), clamped.
    void Place(OrthoCameraZoomer* z, float x, float y) { z->MoveToPoint(Vector3{x, y, 0}); }
    // A one-finger pan through the screen points, started past the dead zone, then released.
    void Pan(OrthoCameraZoomer* z, std::initializer_list<Vector2> points, bool release = true) {
        Vector2 last{};
        for (Vector2 p : points) {
            z->Move(p, true);
            last = p;
        }
        if (release) z->ResetMove(last);
    }
};

}  // namespace zoomtest
