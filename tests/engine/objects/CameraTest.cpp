/*
 * Checks the camera's mapping between world, viewport and screen on a fixed 1000 by 500 screen, so
 * expected points can be worked out by hand. Further tests cover which camera counts as the main
 * one, the culling of boxes against the view planes, and cameras built from JSON templates. Screen
 * and viewport points start at the lower left, and their z is the distance in front of the camera
 * in world units. The last test checks the world boxes of renderers and colliders that culling
 * works with.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/resources/Resources.h"
#include "support/TestSupport.h"

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

class CameraTest : public qmtest::AppTest {
protected:
    CameraTest() {
        // A 2:1 screen gives width and height different scales, so swapped axes cannot go
        // unnoticed.
        app().device().screenWidth = 1000;
        app().device().screenHeight = 500;
    }
    Camera* Make(const std::string& name, Vector3 position = {0, 0, -10}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        // The component is added by its type name, the same name that templates use, so this also
        // relies on Camera being registered under it.
        return static_cast<Camera*>(go->AddComponent("Camera"));
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ViewportFollowsTheDeviceScreen) {
    Camera* cam = Make("Cam");
    EXPECT_EQ(cam->pixelRect(), (engine::Rect{0, 0, 1000, 500}));
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    // Starting at 0.5, a width of 0.8 would end at 1.3; it is cut to 0.5, which is 500 pixels.
    cam->SetRect({0.5f, 0, 0.8f, 0.5f});  // clamped to the screen
    EXPECT_EQ(cam->pixelRect(), (engine::Rect{500, 0, 500, 250}));
    EXPECT_EQ(cam->pixelWidth(), 500);
    EXPECT_EQ(cam->pixelHeight(), 250);
    cam->SetAspect(1.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // An aspect that was set stays until it is reset; after that it follows the viewport again,
    // 500 / 250 = 2.
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    cam->SetRect({0, 0, 0, 1});
    // A viewport without width falls back to 1, so projections never work with an aspect of 0.
    EXPECT_FLOAT_EQ(cam->aspect(), 1);  // empty viewport
}

TEST_F(CameraTest, OrthographicPointsMapLinearlyOntoTheScreen) {
    Camera* cam = Make("Cam", {10, 5, -10});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);  // 10 units high, 20 wide on a 2:1 screen
    // The camera at (10, 5) sees x 0 to 20 and y 0 to 10, so its own position lands in the middle
    // of the screen. The z of 10 is the way from the camera at -10 to the point at 0.
    ExpectNear(cam->WorldToScreenPoint({10, 5, 0}), {500, 250, 10});
    ExpectNear(cam->WorldToScreenPoint({20, 10, 3}), {1000, 500, 13});
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0, 0, 10});
    // A quarter of the screen each way: 250 / 1000 * 20 = 5 and 125 / 500 * 10 = 2.5, at depth -10
    // + 4 = -6.
    ExpectNear(cam->ScreenToWorldPoint({250, 125, 4}), {5, 2.5f, -6});
    ExpectNear(cam->ViewportToWorldPoint({1, 0, 10}), {20, 0, 0});
    // The second point lies far off the screen; the mapping must invert there too, without
    // clamping.
    for (Vector3 p : {Vector3{3, -7, 2}, Vector3{-40, 12, 100}})
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);

    const engine::Ray ray = cam->ScreenPointToRay({0, 500, 0});
    // Rays start on the near plane, not at the camera. In an orthographic view they all run
    // straight ahead, and the pixel moves the origin instead.
    ExpectNear(ray.origin, {0, 10, -10 + cam->nearClipPlane()});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, PerspectivePointsShrinkWithDistance) {
    Camera* cam = Make("Cam", {0, 0, -10});
    // At distance 10 the view reaches 10 up and, at 2:1, 20 sideways, so (20, 10, 0) is its upper
    // right corner.
    cam->SetFieldOfView(90);  // half height equals the distance
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectNear(cam->WorldToViewportPoint({20, 10, 0}), {1, 1, 10});
    // Twice as far away the half width is 40, so x 20 is only half of the way out from the middle:
    // 0.5 + 0.25.
    ExpectNear(cam->WorldToViewportPoint({20, 10, 10}), {0.75f, 0.75f, 20});
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 5}), {-10, -5, -5});
    for (Vector3 p : {Vector3{3, -7, 2}, Vector3{-40, 12, 100}})
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);

    const engine::Ray centre = cam->ScreenPointToRay({500, 250, 0});
    ExpectNear(centre.direction, {0, 0, 1});
    // The corner ray goes 2 right and 1 up for each unit forward, divided by its length, the root
    // of 6.
    const engine::Ray corner = cam->ScreenPointToRay({1000, 500, 0});
    const float len = std::sqrt(4.f + 1 + 1);
    ExpectNear(corner.direction, {2 / len, 1 / len, 1 / len});
    // A point at the camera itself stays finite.
    EXPECT_TRUE(std::isfinite(cam->WorldToScreenPoint({1, 1, -10}).x));
}

TEST_F(CameraTest, TurningTheObjectTurnsTheView) {
    Camera* cam = Make("Cam", {0, 0, -10});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->transform()->SetLocalEulerAngles({0, 0, 90});
    // The camera's right now points up the world's y axis.
    ExpectNear(cam->WorldToViewportPoint({0, 10, 0}), {1, 0.5f, 10});
    // The half width is 10, so the right edge of the turned view lies at y 10.
    ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 10}), {0, 10, 0});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* a = Make("A");
    Camera* b = Make("B");
    EXPECT_EQ(Camera::main(), nullptr);
    // B is tagged first, yet A must win: the order in which cameras were enabled decides, not the
    // order of tagging.
    b->gameObject()->SetTag("MainCamera");
    a->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b}));
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    a->SetEnabled(true);
    // A camera that is enabled again joins at the end of the list, which makes B the main camera
    // although A was created first.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
    // Deactivating the object takes its camera out of the running just as disabling the component
    // does.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    GameObject::Destroy(a->gameObject());
    // Destroy takes effect when the frame is stepped, so the list is checked after that.
    app().Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

// Bounds takes a centre and full sizes, and the view spans x -10 to 10, y -5 to 5 and z up to 90.
// A unit box at x 10.4 reaches in to 9.9 and is seen; at 10.6 it ends at 10.1 and is not. The box
// at z 95 starts at 85. The last box is larger than the view and has no corner inside it, so
// testing corners alone would miss it.
TEST_F(CameraTest, FrustumHoldsBoxesInsideOrTouchingIt) {
    Camera* ortho = Make("Ortho", {0, 0, -10});
    ortho->SetOrthographic(true);
    ortho->SetOrthographicSize(5);
    ortho->SetFarClipPlane(100);
    const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*ortho);
    struct Case {
        Bounds box;
        bool seen;
    };
    for (const Case& c : {Case{Bounds({0, 0, 0}, {1, 1, 1}), true}, Case{Bounds({10.4f, 0, 0}, {1, 1, 1}), true},
                          Case{Bounds({10.6f, 0, 0}, {1, 1, 1}), false}, Case{Bounds({0, 5.4f, 0}, {1, 1, 1}), true},
                          Case{Bounds({0, 0, -11}, {1, 1, 1}), false}, Case{Bounds({0, 0, 95}, {20, 20, 20}), true},
                          Case{Bounds({0, 0, 150}, {1, 1, 1}), false}, Case{Bounds({0, 0, 0}, {100, 100, 0}), true}})
        EXPECT_EQ(engine::GeometryUtility::TestPlanesAABB(planes, c.box), c.seen)
            << c.box.center.x << "," << c.box.center.y << "," << c.box.center.z;

    Camera* persp = Make("Persp", {0, 0, -10});
    persp->SetFieldOfView(90);
    const auto pp = engine::GeometryUtility::CalculateFrustumPlanes(*persp);
    // At distance 10 the half width is 20, so 19 is inside and 21 outside; at distance 20 it is
    // 40, so 39 is inside again.
    EXPECT_TRUE(engine::GeometryUtility::TestPlanesAABB(pp, Bounds({19, 0, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(engine::GeometryUtility::TestPlanesAABB(pp, Bounds({21, 0, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_TRUE(engine::GeometryUtility::TestPlanesAABB(pp, Bounds({39, 0, 10}, {0.1f, 0.1f, 0.1f})));
}

TEST_F(CameraTest, TemplatesConfigureCamerasAndRefuseBadFields) {
    auto tpl = engine::Resources::ParseTemplate(R"({"name": "UICam", "tag": "MainCamera", "components": [{
        "type": "Camera", "orthographic": true, "orthographicSize": 384, "depth": 3, "cullingMask": 32,
        "clearFlags": 3, "nearClipPlane": -10, "farClipPlane": 10, "rect": [0, 0, 0.5, 1],
        "backgroundColor": [0, 0, 0, 1]}]})",
                                                "test");
    ASSERT_NE(tpl, nullptr);
    auto* go = engine::Resources::Instantiate(*tpl);
    ASSERT_NE(go, nullptr);
    auto* cam = go->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->orthographicSize(), 384);
    EXPECT_EQ(cam->depth(), 3);
    EXPECT_EQ(cam->cullingMask(), 32);
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Depth);
    // An orthographic camera may have a near plane behind it, so the negative value must be kept
    // as given.
    EXPECT_EQ(cam->nearClipPlane(), -10);
    EXPECT_EQ(cam->rect(), (engine::Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(cam->backgroundColor(), (engine::Color{0, 0, 0, 1}));
    // The tag from the template has to be in effect on the new object for its camera to be found
    // as the main one.
    EXPECT_EQ(Camera::main(), cam);

    for (const char* bad : {R"("rect": [0, 0, 1])", R"("rect": "full")", R"("clearFlags": 9)",
                            R"("orthographicSize": "big")", R"("backgroundColor": [0, 0, "x", 1])"}) {
        // The log is emptied for each case, so a message from an earlier bad field cannot satisfy
        // the check below.
        log_.Clear();
        auto t = engine::Resources::ParseTemplate(
            std::string(R"({"name": "C", "components": [{"type": "Camera", )") + bad + "}]}", "test");
        // Parsing accepts the template because its JSON is well formed; the field is judged when
        // the camera is built, and one bad field refuses the whole object.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(engine::Resources::Instantiate(*t), nullptr) << bad;
        EXPECT_TRUE(log_.Contains("Camera")) << bad;
    }
}

TEST_F(CameraTest, RendererAndColliderBoxesFollowTheTransform) {
    auto* go = GameObject::Create("Box");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->localBounds = Bounds({1, 0, 0}, {2, 2, 0});
    // The local centre is scaled and then moved, 1 * 2 + 10 = 12, and the width doubles from 2 to
    // 4.
    EXPECT_EQ(r->bounds(), Bounds({12, 0, 0}, {4, 2, 0}));
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    const Bounds turned = r->bounds();
    // A quarter turn swings the offset of 2 from x to y and swaps width and height; the box stays
    // aligned with the world axes.
    ExpectNear(turned.center, {10, 2, 0});
    ExpectNear(turned.size(), {2, 4, 0});

    auto* c = GameObject::Create("Col")->AddComponent<engine::BoxCollider>();
    c->SetCenter({0, 1, 0});
    c->SetSize({2, 2, 2});
    EXPECT_EQ(c->bounds(), Bounds({0, 1, 0}, {2, 2, 2}));

    auto tpl = engine::Resources::ParseTemplate(
        R"({"name": "R", "components": [{"type": "MeshRenderer", "center": [0, 0, 0], "size": [3, 4]}]})", "test");
    ASSERT_NE(tpl, nullptr);
    // A size of two numbers is refused outright, with no third value filled in.
    EXPECT_EQ(engine::Resources::Instantiate(*tpl), nullptr);
    EXPECT_TRUE(log_.Contains("'size' must be an array of 3 numbers"));
}

}  // namespace
