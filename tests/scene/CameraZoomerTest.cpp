/*
 * Checks the camera zoomer from its first fit to its saved state: fitting content to the screen,
 * refusing bad settings, scripted zooms, resource boosts, delayed switching, rotation and split
 * view. MakeZoomer puts a zoomer on the scene camera, with an optional setup callback for its
 * fields. That camera outlives the zoomer, so tests that build several in a row destroy the old
 * one and put the camera's size, position or viewport back before the next. Touches and animations
 * advance only as frames are run.
 */
#include <cmath>

#include "ZoomerTestSupport.h"
#include "core/startup/Platformer.h"
#include "core/state/QuillmereCGS.h"
#include "gui/windows/WindowsManager.h"
#include "platform/tween/TweenEngine.h"

using namespace zoomtest;
using inputtest::Events;

namespace {

// The game state is optional: only the saved-state test calls UseGameState, and the destructor
// disposes of the current state only in that case.
class Zoomer : public ZoomerFixture {
protected:
    ~Zoomer() override {
        if (game) CurrentGameState::Dispose();
        Platformer::ResetForTests();
    }
    void UseGameState() {
        game = std::make_shared<QuillmereCGS>();
        game->Init(false);
    }
    std::shared_ptr<QuillmereCGS> game;
};

// ---- fitting

TEST_F(Zoomer, FitMaxContainsTheContent) {
    struct Case {
        int w, h;
        float size;
        Vector2 area;
    };
    // 2048x1536: the width fit (its height 1536 is the screen's); 2048x1000: the height fit.
    for (const Case& c : {Case{2048, 1536, 384, {2048, 1536}}, Case{2048, 1000, 384, {2048, 1000}}}) {
        // The screen's size must be set before the zoomer is made, because the fit reads it at
        // start-up.
        app().device().screenWidth = c.w;
        app().device().screenHeight = c.h;
        // The camera stays at 384, so 768 units fill the height in both cases. At h = 1536 the
        // width shows 2048 * 768 / 1536 = 1024 units, just the content; at h = 1000 it shows about
        // 1573, so the content fits with room at the sides.
        auto* z = MakeZoomer({1024, 768}, 100, P::FitMax);
        EXPECT_FLOAT_EQ(SceneCam()->orthographicSize(), c.size) << c.h;
        EXPECT_EQ(z->curContentArea, c.area) << c.h;
        EXPECT_FLOAT_EQ(z->screenRatio, 1) << c.h;
        // The fitted content spans 1024 world units across.
        // The content area spans the whole width: 2048 pixels of 768 / h world units each.
        EXPECT_NEAR(z->RightTopPoint.x - z->LeftTopPoint.x, 2048 * 768.f / c.h, 0.01) << c.h;
        engine::GameObject::DestroyImmediate(z);
        // The next case's zoomer starts from the camera's present size, so it has to be 384 again.
        SceneCam()->SetOrthographicSize(384);
    }
}

TEST_F(Zoomer, BadTemplateValuesAreRefusedWithTheObjectsName) {
    struct Case {
        const char* name;
        std::function<void(OrthoCameraZoomer&)> setup;
        const char* logged;
    };
    for (const Case& c : {
             Case{"content side 0", [](OrthoCameraZoomer& z) { z.contentAreasOrientations[0].ContentArea.x = 0; },
                  "content area"},
             Case{"camera size 0",
                  [](OrthoCameraZoomer& z) { z.GetComponent<engine::Camera>()->SetOrthographicSize(0); },
                  "camera size"},
             Case{"viewport side 0",
                  [](OrthoCameraZoomer& z) {
                      z.GetComponent<engine::Camera>()->SetRect({0, 0, 0, 1});
                  },
                  "viewport"},
             Case{"target zoom 0", [](OrthoCameraZoomer& z) { z.targetZoom = 0; }, "targetZoom"},
             Case{"target zoom below 0", [](OrthoCameraZoomer& z) { z.targetZoom = -50; }, "targetZoom"},
             Case{"spring target 0", [](OrthoCameraZoomer& z) { z.SpringTargetVal = 0; }, "spring values"},
             Case{"spring calm below 0", [](OrthoCameraZoomer& z) { z.SpringCalmVal = -1; }, "spring values"},
         }) {
        qmtest::QuietLog quiet;
        log_.Clear();
        // The callback spoils one value before the zoomer starts. Such a zoomer must log its
        // camera's name and the bad value, and stay out of the input manager's list.
        auto* z = MakeZoomer({2048, 1536}, 100, P::FitWidth, c.setup);
        EXPECT_TRUE(log_.Contains("CameraZoomer SceneCamera: ")) << c.name;
        EXPECT_TRUE(log_.Contains(c.logged)) << c.name;
        EXPECT_FALSE(z->IsUsable()) << c.name;
        EXPECT_FALSE(IM().ZoomObjectIsContains(z)) << c.name;
        // Each way in is tried on the refused zoomer: a zoom about a point, a pinch that spreads
        // from 200 to 400 pixels, and a drag. Position and zoom must not change, and no division
        // by the bad value may leave an infinite or NaN size.
        z->Zoom(150.f, Vector2{512, 384});
        z->Zoom(Vector2{412, 384}, Vector2{612, 384});
        z->Zoom(Vector2{312, 384}, Vector2{712, 384});
        z->Move({600, 384}, true);
        z->Move({400, 384}, true);
        // A size of 0 is allowed here because one case sets it itself.
        const float size = SceneCam()->orthographicSize();
        EXPECT_TRUE(std::isfinite(size) && size >= 0) << c.name;
        EXPECT_EQ(CamPos(), (Vector3{0, 0, -10})) << c.name;
        EXPECT_FLOAT_EQ(z->currentZoom, 100) << c.name;
        engine::GameObject::DestroyImmediate(z);
        SceneCam()->SetOrthographicSize(384);
        // The viewport case leaves a rect of width 0, which would make the cases after it fail for
        // the wrong reason.
        SceneCam()->SetRect({0, 0, 1, 1});
    }
}

TEST_F(Zoomer, UpdateViewportWithoutAnEntrySetsTheViewportOnly) {
    qmtest::QuietLog quiet;
    auto* z = MakeZoomer({2048, 1536});
    // With no entry for the present orientation there is no content area to fit. The camera's rect
    // still changes, but the move area and the screen width of 1024 stay as they were.
    z->contentAreasOrientations.clear();
    const engine::Rect area = z->MoveArea();
    z->UpdateViewport({0.25f, 0, 0.5f, 1});
    EXPECT_EQ(SceneCam()->rect(), (engine::Rect{0.25f, 0, 0.5f, 1}));
    EXPECT_TRUE(log_.Contains("CameraZoomer SceneCamera: no entry for orientation Landscape"));
    EXPECT_EQ(z->MoveArea(), area) << "not fitted again";
    EXPECT_EQ(z->screenWidth, 1024);

    // With an entry the zoomer is fitted to the new viewport: half of 1024 pixels is 512, and the
    // touch area starts at 0.25 * 1024 = 256.
    z->contentAreasOrientations = {Entry(O::Landscape, P::Custom, {2048, 1536})};
    z->UpdateViewport({0.25f, 0, 0.5f, 1});
    EXPECT_EQ(z->screenWidth, 512);
    EXPECT_EQ(z->SensitiveAreaRect, (engine::Rect{256, 0, 512, 768}));
}

// ---- scripted zooms

TEST_F(Zoomer, SettingThePresentZoomDoesNothing) {
    auto* z = MakeZoomer({2048, 1536}, 50);
    int zooms = 0;
    z->OnZoom.Add([&](float, float, float) { ++zooms; });
    const int before = Boosts();
    int peak = before;
    // The boost is taken and given back within SetCurrentZoom, so it can be seen only from a
    // listener that runs in the middle of the call.
    z->OnZoom.Add([&](float, float, float) { peak = std::max(peak, Boosts()); });
    z->SetCurrentZoom(100);
    EXPECT_EQ(zooms, 0);
    EXPECT_EQ(peak, before) << "no boost taken";
    // A real change raises OnZoom once, holds exactly one boost meanwhile and returns to the count
    // from before.
    z->SetCurrentZoom(75);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(peak, before + 1);
    EXPECT_NEAR(z->currentZoom, 75, 1e-3);
    EXPECT_EQ(Boosts(), before);
}

TEST_F(Zoomer, ZoomOutAtOneHundredStartsNothingAndLeavesTouchesAlone) {
    Target("A", {0, 0});
    auto* z = MakeZoomer({2048, 1536}, 50);
    int finished = 0;
    z->OnZoomOutFinished.Add([&] { ++finished; });
    // A fresh zoomer is already at 100, so there is no way to go: the time is 0, no zoom is
    // started and the finished event stays silent even after 12 frames.
    EXPECT_EQ(z->ZoomOut(0.5f), 0);
    EXPECT_FALSE(z->IsZooming());
    EXPECT_FALSE(z->IsZoomingOut());
    Frames(12, kFrame);
    EXPECT_EQ(finished, 0);
    // Had the call marked a zoom as running, this touch would be withheld from the object under
    // it.
    Touch(0, {0, 0}, engine::TouchPhase::Began);
    EXPECT_EQ(Frame(), (Events{"Enter:A", "Down:A"})) << "the next touch is not swallowed";
    Touch(0, {0, 0}, engine::TouchPhase::Ended);
    Frame();

    z->SetCurrentZoom(75);
    engine::Tween tween;
    // From 75 there is something to do, so the same call returns the full 0.5 seconds and hands
    // out the tween. The count of 1 afterwards comes from this zoom alone.
    EXPECT_EQ(z->ZoomOut(tween, 0.5f), 0.5f);
    EXPECT_TRUE(tween);
    EXPECT_TRUE(z->IsZooming());
    Frames(11, kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(z->currentZoom, 100, 1e-3);
}

TEST_F(Zoomer, ZoomOutInPointTimes) {
    // From zoom 200 (half a world unit per pixel) a screen offset of 2d pixels is d world units away.
    struct Case {
        float startZoom, distance, seconds;
    };
    // The time is the longer of the zoom and the scroll. At 640 units a second, 800 units take
    // 1.25 s; 300 units would need only 0.47 s, so the zoom's 0.5 s decides. At zoom 100 and
    // distance 0 neither has work to do, and the time is 0.
    for (const Case& c : {Case{200, 300, 0.5f}, Case{200, 800, 1.25f}, Case{100, 0, 0}}) {
        // The content is far larger than the view, so the scroll of up to 800 units does not run
        // into the edge.
        auto* z = MakeZoomer({8192, 6144}, 400, P::Custom, [](OrthoCameraZoomer& o) {
            o.SpringCalmVal = 400;  // no spring-back from the start zoom
            o.SpringTargetVal = 480;
        });
        int finished = 0;
        z->OnZoomOutFinished.Add([&] { ++finished; });
        z->SetCurrentZoom(c.startZoom);
        const Vector3 start = CamPos();
        const float t = z->ZoomOutInPoint({512 + 2 * c.distance, 384}, 0.5f, 2);
        EXPECT_NEAR(t, c.seconds, 1e-3) << c.distance;
        // Rounded up plus one frame, so the case with time 0 also gets a frame. Its finished event
        // is expected once, unlike that of ZoomOut at 100.
        Frames(static_cast<int>(std::ceil(t / kFrame)) + 1, kFrame);
        EXPECT_EQ(finished, 1) << c.distance;
        EXPECT_NEAR(z->currentZoom, 100, 1e-3) << c.distance;
        EXPECT_NEAR(CamPos().x, start.x + c.distance, 1) << c.distance;
        EXPECT_NEAR(CamPos().y, start.y, 1) << c.distance;
        EXPECT_EQ(CamPos().z, -10) << c.distance;
        EXPECT_FALSE(z->IsZoomingOut() || z->IsZoomingInPoint()) << c.distance;
        engine::GameObject::DestroyImmediate(z);
        SceneCam()->SetOrthographicSize(384);
        SceneCam()->transform()->SetPosition({0, 0, -10});
    }
}

// The zoomer gives back only what it took, so another holder's boost survives every gesture.
TEST_F(Zoomer, BoostsAreGivenBackOnlyByTheirTaker) {
    auto* z = MakeZoomer({2048, 1536}, 50);
    auto* battery = InstancesManager::BatteryManager();
    battery->AcquireResources();  // someone else's, as the input manager's while a finger is down
    // The count is taken with the foreign boost included. A zoomer that released more than it took
    // would bring it below this value.
    const int held = Boosts();
    z->MoveRelative({40, 0});
    EXPECT_EQ(CamPos().x, 40);
    z->ResetMove({0, 0});
    EXPECT_EQ(Boosts(), held) << "a relative move took none";
    // The point is 700 - 512 = 188 pixels right of the screen's middle, at one unit per pixel, and
    // the camera stands at 40: 40 + 188 = 228.
    EXPECT_EQ(z->ZoomOutInPoint({700, 384}, 0.5f, 0), 0) << "no scroll time: moved at once";
    EXPECT_EQ(CamPos().x, 228);
    EXPECT_EQ(Boosts(), held);
    Pan(z, {{600, 384}, {580, 384}, {560, 384}, {560, 384}}, false);  // ends at rest: no fling
    // A single two-finger call begins a pinch, and BreakZoomOut then interrupts it; whatever was
    // taken on the way must be back.
    z->Zoom(Vector2{412, 384}, Vector2{612, 384});
    z->BreakZoomOut();
    EXPECT_EQ(Boosts(), held);
    battery->ReleaseResources();
}

// ---- delayed switches

TEST_F(Zoomer, DelayedSwitchesCancelEachOther) {
    auto* z = MakeZoomer({2048, 1536});
    z->DisableWork();
    z->EnableWork(0.5f);
    // This comes before the pending enable and must drop it. If both ran, the enable at 0.5 s
    // would come last and leave the zoomer on; the 20 frames cover both delays.
    z->DisableWork(0.25f);
    Frames(20, kFrame);
    EXPECT_FALSE(z->IsEnabled()) << "the pending enable was cancelled";
    z->DisableWork(0.25f);
    z->EnableWork(0.5f);
    Frames(20, kFrame);
    EXPECT_TRUE(z->IsEnabled());
}

// ---- current zoomer, holders, orientation

TEST_F(Zoomer, ASecondZoomerDoesNotTakeOver) {
    auto* first = MakeZoomer({2048, 1536});
    auto* other = MakeLayer("Other", SceneLayer::LayerType::Normal, false);
    // The first zoomer stays the current one. The second is not even fitted, which is why its
    // screenWidth is still 0, and it receives no input.
    auto* second = MakeZoomer({2048, 1536}, 100, P::Custom, {}, Cam(other));
    EXPECT_EQ(CameraZoomer::Instance(), first);
    EXPECT_EQ(second->screenWidth, 0);
    EXPECT_FALSE(IM().ZoomObjectIsContains(second));
    EXPECT_TRUE(IM().ZoomObjectIsContains(first));
}

TEST_F(Zoomer, RunZoomDropsGoneHoldersEvenForAStranger) {
    auto* z = MakeZoomer({2048, 1536});
    auto* hint = engine::GameObject::Create("Hint");
    auto* stranger = engine::GameObject::Create("Stranger");
    CameraZoomer::StopZoom(hint);
    // Holders are kept without duplicates, so stopping twice for the same object needs only one
    // release.
    CameraZoomer::StopZoom(hint);
    EXPECT_EQ(CameraZoomer::ZoomHolders.size(), 1u);
    EXPECT_FALSE(z->IsEnabled());
    // A destroyed holder can no longer call RunZoom itself. Unless any call clears out such
    // entries, the zoomer would stay off for good.
    engine::GameObject::DestroyImmediate(hint);
    CameraZoomer::RunZoom(stranger);
    EXPECT_TRUE(CameraZoomer::ZoomHolders.empty());
    EXPECT_TRUE(z->IsEnabled());
}

// Not 4:3, so the window manager follows the rotation; one world unit per pixel at size 360.
class Rotating : public ZoomerFixture {
protected:
    Rotating() : ZoomerFixture(1280, 720) {
        SceneCam()->SetOrthographicSize(360);
        // The game's settings lock the orientation; a window manager of its own follows the screen.
        settings_.blockOrientation = false;
        // The manager gets a pointer to this fixture's own settings, so blockOrientation must be
        // set before Init.
        auto wm = std::make_shared<WindowsManager>(&settings_);
        InstancesManager::Container()->windowsManager = wm;
        wm->Init();
    }
    // The container must let go of the manager here: it points to settings_, which is destroyed
    // right after this body.
    ~Rotating() override { InstancesManager::Container()->windowsManager = std::shared_ptr<WindowsManager>(); }
    Basalt::Settings settings_;
};

TEST_F(Rotating, OrientationChangeFitsTheNewEntryAndKeepsThePositionClamped) {
    auto* wm = InstancesManager::WindowsManager();
    Frames(1, kFrame);
    ASSERT_EQ(wm->CurrentOrientation(), O::Landscape);
    // Entry 1 is the portrait one; the size passed to MakeZoomer serves landscape.
    auto* z = MakeZoomer({2560, 1440}, 100, P::Custom, [](OrthoCameraZoomer& o) {
        o.contentAreasOrientations[1].ContentArea = {1440, 2560};
    });
    // Inside the landscape limits, (2560 - 1280) / 2 = 640 and (1440 - 720) / 2 = 360, so the
    // position is taken as given.
    Place(z, 600, 300);
    EXPECT_EQ(CamPos().xy(), (Vector2{600, 300}));
    app().device().screenWidth = 720;
    app().device().screenHeight = 1280;
    Frames(2, kFrame);
    ASSERT_EQ(wm->CurrentOrientation(), O::Portrait);
    EXPECT_EQ(z->curContentArea, (Vector2{1440, 2560}));
    EXPECT_EQ(z->screenWidth, 720);
    // Portrait view of 720x1280 pixels at 0.5625 units per pixel: 405 x 720 units inside 1440 x 2560.
    EXPECT_NEAR(z->MoveArea().xMax(), (1440 - 405) / 2.f, 0.01);
    // The x limit is 517.5, which nearbyint rounds to the even 518. In y the limit is (2560 - 720)
    // / 2 = 920, so 300 stays.
    EXPECT_EQ(CamPos().xy(), (Vector2{std::nearbyint((1440 - 405) / 2.f), 300})) << "kept, clamped in x";
}

// ---- split view

TEST_F(Zoomer, SplitShowsTheSceneTwiceAndZoomsBothHalves) {
    auto* z = MakeZoomer({2048, 1536}, 50);
    z->SplitZoomer();
    auto* left = z->transform()->Find("CameraLeft");
    auto* right = z->transform()->Find("CameraRight");
    ASSERT_TRUE(left && right);
    auto* main = z->GetComponent<engine::Camera>();
    auto* l = left->gameObject()->GetComponent<engine::Camera>();
    auto* r = right->gameObject()->GetComponent<engine::Camera>();
    EXPECT_EQ(l->rect(), (engine::Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(r->rect(), (engine::Rect{0.5f, 0, 0.5f, 1}));
    // The main camera draws no layers any more; the two children show the scene. It keeps a
    // viewport half the screen wide, the same shape as each child's.
    EXPECT_EQ(main->cullingMask(), 0);
    EXPECT_EQ(main->rect(), (engine::Rect{0.25f, 0, 0.5f, 1}));
    EXPECT_EQ(left->localPosition(), (Vector3{0, 0, -1}));
    z->Zoom(80.f, Vector2{512, 384});
    // The size grows as the zoom falls: 384 * 100 / 80 = 480, and both children must follow or the
    // halves would differ from the main camera's view.
    EXPECT_FLOAT_EQ(main->orthographicSize(), 480);
    EXPECT_FLOAT_EQ(l->orthographicSize(), 480);
    EXPECT_FLOAT_EQ(r->orthographicSize(), 480);
}

// ---- saved state

TEST_F(Zoomer, SavedStateComesBackAtTheNextStart) {
    UseGameState();
    // Builds the setup callback for a zoomer with the id "Map"; only the save switch differs
    // between the starts below.
    auto withState = [](bool save) {
        return [save](OrthoCameraZoomer& o) {
            o.ID = "Map";
            o.saveState = save;
        };
    };
    auto* z = MakeZoomer({2048, 1536}, 50, P::Custom, withState(true));
    z->SetCurrentZoom(75);
    Pan(z, {{600, 384}, {580, 384}, {480, 300}});
    Frames(40, kFrame);  // the fling settles
    const Vector3 panned = CamPos();
    // If the pan had ended at the origin, a restored view could not be told from a freshly fitted
    // one.
    ASSERT_NE(panned.xy(), (Vector2{0, 0}));
    InstancesManager::SaveCameraZoomer();
    engine::GameObject::DestroyImmediate(z);
    // Back to the starting view, so that the zoom of 75 and the panned position can come only from
    // the record.
    SceneCam()->SetOrthographicSize(384);
    SceneCam()->transform()->SetPosition({0, 0, -10});

    std::vector<bool> completions;
    // The flag tells whether a saved state was applied. The listener is added anew before each
    // start, and each start is expected to leave exactly one entry, so an earlier listener must
    // not fire again.
    auto listen = [&] { CameraZoomer::OnZoomInitializationComplete.Add([&](bool r) { completions.push_back(r); }); };
    listen();
    z = MakeZoomer({2048, 1536}, 50, P::Custom, withState(true));
    EXPECT_NEAR(z->currentZoom, 75, 1e-3);
    EXPECT_EQ(CamPos(), panned);
    EXPECT_EQ(completions, std::vector<bool>{true});
    engine::GameObject::DestroyImmediate(z);
    SceneCam()->SetOrthographicSize(384);
    SceneCam()->transform()->SetPosition({0, 0, -10});

    // Without saveState the record is neither read nor written.
    listen();
    completions.clear();
    z = MakeZoomer({2048, 1536}, 50, P::Custom, withState(false));
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(z->currentZoom, 100);
    EXPECT_EQ(CamPos(), (Vector3{0, 0, -10}));
    // The view is moved away and saved once more; the record must still hold the earlier position,
    // since this zoomer has saving off.
    Place(z, 100, 100);
    InstancesManager::SaveCameraZoomer();
    auto record = game->GenericDataStorage()->GetData<CameraState>("CameraState_Map");
    EXPECT_EQ(record->Position(), panned.xy());
    engine::GameObject::DestroyImmediate(z);
    SceneCam()->transform()->SetPosition({0, 0, -10});

    // A damaged record is refused: the view stays as fitted.
    qmtest::QuietLog quiet;
    // The record is the stored object itself, so this changes what the next start reads. A zoom
    // below 0 makes the whole state invalid, its intact position included.
    record->currentZoom = -5;
    listen();
    completions.clear();
    z = MakeZoomer({2048, 1536}, 50, P::Custom, withState(true));
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(z->currentZoom, 100);
    EXPECT_EQ(CamPos(), (Vector3{0, 0, -10}));
    EXPECT_TRUE(log_.Contains("CameraState_Map is damaged"));
}

}  // namespace
