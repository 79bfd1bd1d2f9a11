/*
 * Tests the orthographic camera zoomer by feeding it finger positions in screen pixels and reading
 * the camera back. Zoom is 384 / orthographic size * 100, so size 384 is a zoom of 100 and a
 * larger size is a smaller zoom. A gesture runs through Zoom or Move until ResetZoom or ResetMove
 * ends it; after that, tweens may carry the camera on, and the tests step frames of kFrame, 0.05
 * s, to follow them.
 */
#include <cmath>

#include "ZoomerTestSupport.h"

using namespace zoomtest;

namespace {

class Ortho : public ZoomerFixture {};

// ---- limits and the spring

TEST_F(Ortho, LimitsFollowTheTargetZoomAndTheSpringAllowance) {
    struct Case {
        float target;
        bool disableZoom;
        float orthoTarget, orthoMin, orthoMax, lowestZoom, highestZoom;
    };
    // Target 50 is the size 384 / 0.5 = 768, and target 200 is 192. The spring allows a fifth more
    // at the near end: 384 / 1.2 = 320 is a zoom of 120, and 192 / 1.2 = 160 one of 240. With
    // zooming disabled the three sizes collapse to 384.
    for (const Case& c : {Case{50, false, 768, 320, 768, 50, 120}, Case{200, false, 192, 160, 384, 100, 240},
                          Case{50, true, 384, 384, 384, 100, 100}}) {
        auto* z =
            MakeZoomer({4096, 3072}, c.target, P::Custom, [&](OrthoCameraZoomer& o) { o.disableZoom = c.disableZoom; });
        EXPECT_FLOAT_EQ(z->orthoTarget, c.orthoTarget) << c.target;
        EXPECT_FLOAT_EQ(z->orthoMin, c.orthoMin) << c.target;
        EXPECT_FLOAT_EQ(z->orthoMax, c.orthoMax) << c.target;
        z->Zoom(1000.f, Vector2{512, 384});
        EXPECT_NEAR(z->currentZoom, c.highestZoom, 1e-3) << c.target;
        z->Zoom(1.f, Vector2{512, 384});
        EXPECT_NEAR(z->currentZoom, c.lowestZoom, 1e-3) << c.target;
        // The next case has to start with the camera at 384 and no tween left over. The tweens go
        // first, because z is needed to name them.
        engine::TweenEngine::cancel(z->gameObject());
        engine::GameObject::DestroyImmediate(z);
        SceneCam()->SetOrthographicSize(384);
    }
}

TEST_F(Ortho, DisabledZoomIgnoresPinches) {
    auto* z = MakeZoomer({4096, 3072}, 50, P::Custom, [](OrthoCameraZoomer& o) { o.disableZoom = true; });
    z->Zoom(Vector2{412, 384}, Vector2{612, 384});
    // The first call merely starts a pinch; this one doubles the distance from 200 to 400 and
    // would change the size if zooming were on.
    z->Zoom(Vector2{312, 384}, Vector2{712, 384});
    EXPECT_FLOAT_EQ(SceneCam()->orthographicSize(), 384);
    EXPECT_FLOAT_EQ(z->currentZoom, 100);
}

TEST_F(Ortho, APinchReleasedAboveTheCalmZoomSpringsBackInAFifthOfASecond) {
    auto* z = MakeZoomer({4096, 3072}, 50);
    const int before = Boosts();
    z->Zoom(Vector2{412, 384}, Vector2{612, 384});  // 200 pixels apart: the pinch starts
    z->Zoom(Vector2{392, 384}, Vector2{632, 384});  // 240: past the dead zone
    ASSERT_GT(z->currentZoom, 110);
    z->ResetZoom();
    EXPECT_GE(z->leanTweenIDSpring, 0);
    // Two frames are 0.1 s; the three after them make 0.25 s, past the spring's 0.2.
    Frames(2, kFrame);
    EXPECT_GT(z->currentZoom, 100.5) << "still on its way after 0.1 s";
    Frames(3, kFrame);
    EXPECT_NEAR(z->currentZoom, 100, 1e-3);
    EXPECT_EQ(z->leanTweenIDSpring, -1);
    EXPECT_FALSE(z->IsZooming());
    EXPECT_EQ(Boosts(), before) << "the spring gave its boost back";
}

// ---- pinch

TEST_F(Ortho, PinchHasADeadZoneAndRestartsFromTheSmallestSize) {
    auto* z = MakeZoomer({4096, 3072}, 50);
    z->Zoom(Vector2{412, 384}, Vector2{612, 384});
    z->Zoom(Vector2{408, 384}, Vector2{616, 384});  // 208: inside the 10-pixel dead zone
    EXPECT_FLOAT_EQ(SceneCam()->orthographicSize(), 384);
    EXPECT_FALSE(z->IsZooming());

    // Going from 200 to 600 pixels asks for about 384 / 3 = 128, so the size stops at 320 and the
    // pinch restarts from this distance. Further spreading takes the start along to 800, so
    // closing the fingers acts after one dead zone instead of first undoing the overshoot.
    z->Zoom(Vector2{212, 384}, Vector2{812, 384});  // 600: past the smallest size
    EXPECT_FLOAT_EQ(z->toOrtho, 320);
    EXPECT_FLOAT_EQ(z->zoomStartDistance, 600);
    EXPECT_FLOAT_EQ(SceneCam()->orthographicSize(), 320);
    z->Zoom(Vector2{112, 384}, Vector2{912, 384});  // spreading further keeps it
    EXPECT_FLOAT_EQ(SceneCam()->orthographicSize(), 320);
    z->Zoom(Vector2{116, 384}, Vector2{908, 384});  // closed by 8 pixels: dead zone of the restart
    EXPECT_FLOAT_EQ(SceneCam()->orthographicSize(), 320);
    z->Zoom(Vector2{162, 384}, Vector2{862, 384});  // closed by 100 from the restart's 800
    EXPECT_GT(SceneCam()->orthographicSize(), 320);
}

TEST_F(Ortho, PinchKeepsTheContentUnderTheFingers) {
    auto* z = MakeZoomer({4096, 3072}, 50);
    const Vector2 mid{700, 500};
    for (float half : {100.f, 120.f, 150.f, 90.f, 60.f}) {
        const Vector2 before = WorldAt(mid);
        z->Zoom(mid - Vector2{half, 0}, mid + Vector2{half, 0});
        const Vector2 after = WorldAt(mid);
        // The camera is kept on whole units, so a step may drift by half a unit, plus float error.
        EXPECT_LE(std::abs(after.x - before.x), 0.5f + 1e-3f) << half;
        EXPECT_LE(std::abs(after.y - before.y), 0.5f + 1e-3f) << half;
    }
    EXPECT_NE(z->currentZoom, 100);
}

// ---- pan and fling

TEST_F(Ortho, ContentThatExactlyFitsCannotBePanned) {
    // At size 384 the camera sees exactly 1024 x 768, so there is no room to move, and no start of
    // a move is reported either.
    auto* z = MakeZoomer({1024, 768});
    int started = 0;
    z->OnStartMove.Add([&](Vector2) { ++started; });
    Pan(z, {{600, 384}, {500, 384}, {300, 300}});
    EXPECT_EQ(CamPos(), (Vector3{0, 0, -10}));
    EXPECT_EQ(started, 0);
}

TEST_F(Ortho, PositionsAreClampedToTheMoveAreaAndRoundedHalfToEven) {
    auto* z = MakeZoomer({2048, 1536});
    // Half of what the view leaves over on each axis: (2048 - 1024) / 2 = 512 and (1536 - 768) / 2
    // = 384.
    EXPECT_EQ(z->MoveArea(), (engine::Rect{-512, -384, 1024, 768}));
    struct Case {
        Vector2 asked, got;
    };
    // Halves go to the even neighbour, 10.5 to 10 but 11.5 to 12. The z of 99 passed below is
    // ignored and the camera keeps its own -10.
    for (const Case& c : {Case{{10.5f, 11.5f}, {10, 12}}, Case{{-2.5f, 0.4f}, {-2, 0}}, Case{{600, -500}, {512, -384}},
                          Case{{-513.5f, 384.5f}, {-512, 384}}}) {
        z->ClampCameraPosition(Vector3{c.asked.x, c.asked.y, 99});
        EXPECT_EQ(CamPos(), (Vector3{c.got.x, c.got.y, -10})) << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(Ortho, FlingContinuesTheLongestRecentStep) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // after the start at (600, 384) and the threshold step to (580, 384)
        Vector2 from;               // camera when released
        Vector2 to;                 // camera when the fling ends
    };
    // The fling aims 2.5 times the longest recent step beyond the camera, and a step of zero
    // length discards those before it. A step of 40 gives 100; one of 300 asks for 380 + 750 and
    // stops at 512; after a rest, 20 gives 50, from 60 to 110. Of two equal steps of 30 the
    // earlier wins, so x grows by 75 to 105 and y stays.
    for (const Case& c : {
             Case{"one step of 40 left aims 100 right", {{540, 384}}, {40, 0}, {140, 0}},
             Case{"clamped to the move area", {{540, 384}, {240, 384}, {200, 384}}, {380, 0}, {512, 0}},
             Case{"a rest then release: no fling", {{540, 384}, {540, 384}}, {40, 0}, {40, 0}},
             Case{"after a rest only the last step counts", {{540, 384}, {540, 384}, {520, 384}}, {60, 0}, {110, 0}},
             Case{"equal lengths keep their order", {{550, 384}, {550, 354}}, {30, 30}, {105, 30}},
         }) {
        auto* z = MakeZoomer({2048, 1536});
        const int before = Boosts();
        // The step to 580 is spent on the threshold and moves nothing, so the camera's way counts
        // from there: a finger at 540 means x = 40.
        Pan(z, {{600, 384}, {580, 384}}, false);
        for (Vector2 p : c.path) z->Move(p, true);
        EXPECT_EQ(CamPos().xy(), c.from) << c.name;
        z->ResetMove(c.path.back());
        Frames(1, kFrame);
        if (c.to != c.from) {
            EXPECT_NE(CamPos().xy(), c.to) << c.name << ": still flying";
        }
        Frames(30, kFrame);
        EXPECT_EQ(CamPos().xy(), c.to) << c.name;
        EXPECT_EQ(z->leanTweenIDInertia, -1) << c.name;
        EXPECT_EQ(Boosts(), before) << c.name;
        engine::GameObject::DestroyImmediate(z);
        SceneCam()->transform()->SetPosition({0, 0, -10});
    }
}

TEST_F(Ortho, FlingEasesOutOverOneAndAHalfSeconds) {
    auto* z = MakeZoomer({4096, 3072});
    Pan(z, {{600, 384}, {580, 384}, {480, 384}});  // one step of 100: aims 250 past the camera
    ASSERT_EQ(CamPos().x, 100);
    Frames(1, kFrame);
    // With the frame before, 0.3 s of 1.5 s have passed: 1 - 0.8^5 = 0.67 of 250 puts the camera
    // near 268, above the bound of 250.
    Frames(5, kFrame);  // a fifth of the way in time: quintic ease-out is past two thirds
    const float x = CamPos().x;
    EXPECT_GT(x, 100 + 250 * 0.6f);
    EXPECT_LT(x, 350);
    Frames(24, kFrame);
    EXPECT_EQ(CamPos().x, 350);
}

TEST_F(Ortho, ANewPanStopsARunningFling) {
    auto* z = MakeZoomer({4096, 3072});
    const int before = Boosts();
    Pan(z, {{600, 384}, {580, 384}, {480, 384}});
    Frames(3, kFrame);
    ASSERT_GE(z->leanTweenIDInertia, 0);
    z->Move({300, 300}, true);
    // The move before set the start; the 20 pixels from there begin the pan, which cancels the
    // tween.
    z->Move({300, 280}, true);  // past the dead zone: a new pan
    EXPECT_EQ(z->leanTweenIDInertia, -1);
    const Vector3 held = CamPos();
    Frames(10, kFrame);
    EXPECT_EQ(CamPos(), held) << "the fling is gone";
    z->ResetMove({300, 280});
    EXPECT_EQ(Boosts(), before);
}

// ---- moves and follows

TEST_F(Ortho, MoveToPointStartsItsTweenAFrameLater) {
    auto* z = MakeZoomer({4096, 3072});
    z->MoveToPoint(Vector3{200, 100, 0}, 0.5f);
    EXPECT_EQ(CameraZoomer::FollowID, -1);
    EXPECT_EQ(CamPos(), (Vector3{0, 0, -10}));
    Frames(1, kFrame);
    EXPECT_GE(CameraZoomer::FollowID, 0);
    EXPECT_EQ(CamPos(), (Vector3{0, 0, -10})) << "started, not yet advanced";
    Frames(11, kFrame);
    EXPECT_EQ(CamPos(), (Vector3{200, 100, -10}));
}

TEST_F(Ortho, FollowChasesUntilCancelledOrANewMove) {
    auto* z = MakeZoomer({4096, 3072});
    auto* target = engine::GameObject::Create("Target")->transform();
    target->SetPosition({100, 0, 0});
    z->FollowTransform(target, 0.25f);
    Frames(6, kFrame);
    EXPECT_EQ(CamPos().xy(), (Vector2{100, 0}));
    target->SetPosition({-300, 50, 0});
    // The follow runs in legs of 0.25 s, so 0.6 s covers the rest of the current leg and a full
    // one to the new place.
    Frames(12, kFrame);
    EXPECT_EQ(CamPos().xy(), (Vector2{-300, 50})) << "the next leg went after it";

    z->CancelFollowOrMove();
    target->SetPosition({0, 0, 0});
    Frames(12, kFrame);
    EXPECT_EQ(CamPos().xy(), (Vector2{-300, 50}));

    z->FollowTransform(target, 0.25f);
    z->MoveToPoint(Vector3{40, 40, 0});
    // Moved away again, so that a follow still running would pull the camera off (40, 40).
    target->SetPosition({500, 0, 0});
    Frames(12, kFrame);
    EXPECT_EQ(CamPos().xy(), (Vector2{40, 40})) << "a new move ends the follow";
}

}  // namespace
