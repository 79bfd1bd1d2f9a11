/*
 * Drives the input manager with injected touches, mouse buttons and keys, one stepped frame at a
 * time, and compares the exact order in which objects and global listeners hear about them.
 * Target() places a box with a recording sink, Touch() queues a phase in world coordinates, and
 * Frame() steps once and returns what was heard in that step. Phases queued together for one
 * finger are taken in successive frames, so a press and its release need two steps. The hit tests
 * mostly ask the ray casts directly.
 */
#include "InputTestSupport.h"

#include "core/startup/BatteryManager.h"
#include "core/startup/Platformer.h"
#include "scene/CameraZoomer.h"

using namespace inputtest;

namespace {

class Dispatch : public InputFixture {};

TEST_F(Dispatch, TapOnAnObject) {
    Target("A", {0, 0});
    RecordGlobalTouches();
    Touch(0, {0, 0}, TouchPhase::Began);
    // The object's own events come before the global one. In the next frame nothing is injected,
    // and the finger still resting on A yields Hold.
    EXPECT_EQ(Frame(), (Events{"Enter:A", "Down:A", "Started:0:A"}));
    EXPECT_EQ(Frame(), (Events{"Hold:A"}));
    Touch(0, {0, 0}, TouchPhase::Ended);
    // UpOutside also follows a real click, so it marks the end of the press; Up is what tells a
    // click.
    EXPECT_EQ(Frame(), (Events{"Up:A", "Exit:A", "UpOutside:A", "Ended:0:A"}));
    EXPECT_TRUE(IM().pressedObjectsSet.empty());
    StopRecordingGlobalTouches();
}

TEST_F(Dispatch, LiftingOverAnotherObjectOrCancellingGivesNoClick) {
    Target("A", {0, 0});
    Target("B", {200, 0});
    Touch(0, {0, 0}, TouchPhase::Began);
    Frame();
    // A covers x from -50 to 50 and B from 150 to 250, so this step leaves one for the other. Drag
    // still goes to A, because the press belongs to the object it began on.
    Touch(0, {200, 0}, TouchPhase::Moved);
    EXPECT_EQ(Frame(), (Events{"Exit:A", "Enter:B", "Over:B", "Drag:A"}));
    Touch(0, {200, 0}, TouchPhase::Ended);
    EXPECT_EQ(Frame(), (Events{"Exit:B", "UpOutside:A"}));

    Touch(1, {0, 0}, TouchPhase::Began);
    Frame();
    Touch(1, {0, 0}, TouchPhase::Canceled);
    EXPECT_EQ(Frame(), (Events{"Exit:A", "UpOutside:A"}));
}

TEST_F(Dispatch, SecondFingerOnAPressedObjectSendsNoSecondDown) {
    Target("A", {0, 0});
    Touch(0, {0, 0}, TouchPhase::Began);
    Frame();
    // (10, 10) is inside the same box. A is pressed already, so this finger adds neither a Down
    // nor another entry to pressedObject.
    Touch(1, {10, 10}, TouchPhase::Began);
    EXPECT_EQ(Frame(), (Events{"Hold:A"}));
    EXPECT_EQ(IM().pressedObject.size(), 1u);
}

// Starts panning at its first move, as a zoomer past its threshold does.
class PanningZoomer : public CameraZoomer {
public:
    void Move(Vector2, bool) override { moving = true; }
    void ResetMove(Vector2) override { moving = false; }
    bool IsMoving() const override { return moving; }
    bool moving = false;
};

TEST_F(Dispatch, APanCancelsThePressWithoutClickOrExit) {
    Target("A", {0, 0});
    auto* zoomer = Cam(scene)->gameObject()->AddComponent<PanningZoomer>();
    IM().ZoomObjectRegistration(zoomer);
    Touch(0, {0, 0}, TouchPhase::Began);
    Frame();
    Touch(0, {5, 0}, TouchPhase::Moved);
    // Once the zoomer reports a pan, the press is dropped with UpOutside. The hover is forgotten
    // too, but silently: overedObjectsSet is empty although A heard no Exit.
    EXPECT_EQ(Frame(), (Events{"Over:A", "Drag:A", "UpOutside:A"}));
    EXPECT_TRUE(IM().overedObjectsSet.empty());
    Touch(0, {5, 0}, TouchPhase::Ended);
    EXPECT_EQ(Frame(), Events{}) << "the isolated zoom step sends nothing to objects";
    EXPECT_FALSE(zoomer->moving);
}

TEST_F(Dispatch, WithoutAZoomerMovesNeverCancelPresses) {
    Target("A", {0, 0});
    // The three phases are queued at once and taken one per frame, so the third Frame() holds the
    // release.
    Touch(0, {0, 0}, TouchPhase::Began);
    Touch(0, {5, 0}, TouchPhase::Moved);
    Touch(0, {5, 0}, TouchPhase::Ended);
    Frame();
    Frame();
    EXPECT_EQ(Frame(), (Events{"Up:A", "Exit:A", "UpOutside:A"}));
}

TEST_F(Dispatch, TouchOverTheInterfaceShieldsTheScene) {
    Target("A", {0, 0});
    SceneLayer* gui = MakeLayer("GUI", SceneLayer::LayerType::GUI, true);
    Target("Button", {300, 300}, 100, gui);
    RecordGlobalTouches();
    Touch(0, {0, 0}, TouchPhase::Began);
    Frame();
    // Finger 1 lands on the button. With it there, A loses even its Hold, and the button's own
    // sink hears nothing from this dispatch either.
    Touch(1, {300, 300}, TouchPhase::Began);
    EXPECT_EQ(Frame(), (Events{"Started:1:none"}));
    Touch(0, {0, 0}, TouchPhase::Ended);
    EXPECT_EQ(Frame(), (Events{"UpOutside:A", "Ended:0:none"})) << "a lifted finger's press is released, no click";
    Touch(2, {0, 0}, TouchPhase::Began);
    EXPECT_EQ(Frame(), (Events{"Started:2:none"})) << "no enter or down while a finger is over the interface";
    StopRecordingGlobalTouches();
}

// The right button reaches the object under the pointer, press and release, without pressing it as a finger
// does; over the interface, in empty space or while input is blocked it reaches nothing.
TEST_F(Dispatch, RightButtonReachesTheSceneObjectUnderThePointer) {
    Target("A", {0, 0});
    SceneLayer* gui = MakeLayer("GUI", SceneLayer::LayerType::GUI, true);
    Target("Button", {300, 300}, 100, gui);
    RightButton({10, 0}, true);
    EXPECT_EQ(Frame(), (Events{"RDown:A"}));
    EXPECT_TRUE(IM().pressedObjectsSet.empty());
    RightButton({10, 0}, false);
    EXPECT_EQ(Frame(), (Events{"RUp:A"}));
    for (const Vector2 at : {Vector2{300, 300}, Vector2{-300, -300}}) {
        RightButton(at, true);
        EXPECT_EQ(Frame(), Events{}) << at.x << ", " << at.y;
        RightButton(at, false);
        EXPECT_EQ(Frame(), Events{}) << at.x << ", " << at.y;
    }
    IM().SetBlockInputManager(true);
    RightButton({0, 0}, true);
    EXPECT_EQ(Frame(), Events{});
    IM().SetBlockInputManager(false);
}

TEST_F(Dispatch, OutOfScreenWithinTwoPixelsOfTheEdge) {
    RecordGlobalTouches();
    // At 1 and 1023 the touch is 1 pixel from a side edge of the 1024 wide screen and counts as
    // out; at 2 it no longer does. The height of 300 keeps the other edges away.
    for (float x : {1.f, 1023.f, 2.f}) {
        engine::Input::InjectTouch(0, {x, 300}, TouchPhase::Began);
        engine::Input::InjectTouch(0, {x, 300}, TouchPhase::Ended);
        Frame();
        const bool out = Frame().back().ends_with(":out");
        EXPECT_EQ(out, x != 2.f) << x;
    }
    StopRecordingGlobalTouches();
}

TEST_F(Dispatch, ObjectsWithoutSinksAreTrackedAndHearNothing) {
    auto* bare = GameObject::Create("Bare", scene->transform());
    bare->AddComponent<engine::BoxCollider>()->SetSize({50, 50, 1});
    Touch(0, {0, 0}, TouchPhase::Began);
    EXPECT_EQ(Frame(), Events{});
    // A collider is enough to be pressed: the entry names the object although it has no sink to
    // receive a Down.
    ASSERT_EQ(IM().pressedObject.size(), 1u);
    EXPECT_EQ(IM().pressedObject[0].second.Get(), bare);
}

TEST_F(Dispatch, BlockedInputReportsOnlyTheBackKeyAndKeepsTheBoost) {
    auto* battery = InstancesManager::BatteryManager();
    int backs = 0;
    // The event is static and the handler refers to the local counter, so it has to be removed
    // before the test returns.
    auto c = InputManager::OnBackButtonPressed.Add([&] { ++backs; });
    Target("A", {0, 0});
    Touch(0, {0, 0}, TouchPhase::Began);
    Frame();
    // Taken while the finger is down, so the count includes the boost that this press holds.
    const int held = battery->PerformanceRefCounter();
    EXPECT_TRUE(IM().boosted);
    IM().SetBlockInputManager(true);
    Touch(0, {0, 0}, TouchPhase::Ended);
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    EXPECT_EQ(Frame(), Events{});
    EXPECT_EQ(backs, 1);
    Frame();
    EXPECT_EQ(battery->PerformanceRefCounter(), held) << "held while blocked";
    IM().SetBlockInputManager(false);
    Frame();
    EXPECT_FALSE(IM().boosted);
    EXPECT_EQ(battery->PerformanceRefCounter(), held - 1);
    InputManager::OnBackButtonPressed.Remove(c);
}

// ---- hit tests

class HitTests : public InputFixture {
protected:
    GameObject* Find(Vector2 screen) {
        GameObject* found = nullptr;
        IM().RaysCastObject(Cam(scene), screen, found);
        return found;
    }
};

TEST_F(HitTests, OrthographicRadiusViewportAndMode) {
    Target("A", {0, 0}, 20);  // edges at +-10
    // The box ends at x = 10 and the touch radius adds r, so 9 + r is one unit inside the reach
    // and 11 + r one unit outside. In RayCast mode the radius is gone and 15 already misses.
    const float r = 10 * Platformer::CurRetinaScale();
    EXPECT_EQ(Find(Screen({9 + r, 0})), GameObject::Find("A")) << "within the touch radius of 10 pixels";
    EXPECT_EQ(Find(Screen({11 + r, 0})), nullptr);
    IM().SetRaycastMode(InputManager::RaycastModeType::RayCast);
    EXPECT_EQ(Find(Screen({15, 0})), nullptr);
    EXPECT_EQ(Find(Screen({5, 0})), GameObject::Find("A"));
    IM().SetRaycastMode(InputManager::RaycastModeType::SphereCast);

    Cam(scene)->SetRect({0.5f, 0, 0.5f, 1});  // the right half of the screen
    Cam(scene)->SetOrthographicSize(384);
    EXPECT_EQ(Find({200, 384}), nullptr) << "outside the viewport";
    EXPECT_EQ(Find({std::nanf(""), 384}), nullptr);
}

TEST_F(HitTests, PerspectiveProbesInOrderOnlyInSphereMode) {
    SceneLayersManager& layers = *InstancesManager::SceneLayersManager();
    // The fixture's orthographic scene has to go, and a frame has to pass, before the perspective
    // layer replaces it. Target() and Cam(scene) then work on the new layer.
    layers.DestroyAllLayers();
    Frames(1);
    scene = MakeLayer("Persp", SceneLayer::LayerType::Scene, false, true);
    // 90 degrees at distance 10: the 768 pixel high screen spans 20 units; 10 pixels are 0.26 units.
    auto* right = Target("Right", {0.3f, 0}, 0.1f);
    // Both boxes start 0.25 units from the centre (0.3 minus half of 0.1), so a ray through the
    // centre misses them while a probe offset by 0.26 hits.
    auto* up = Target("Up", {0, 0.3f}, 0.1f);
    const Vector2 centre{512, 384};
    GameObject* found = nullptr;
    ASSERT_TRUE(IM().RaysCastObject(Cam(scene), centre, found));
    EXPECT_EQ(found, right) << "the probe (r, 0) comes first";
    right->SetActive(false);
    ASSERT_TRUE(IM().RaysCastObject(Cam(scene), centre, found));
    EXPECT_EQ(found, up);
    IM().SetRaycastMode(InputManager::RaycastModeType::RayCast);
    EXPECT_FALSE(IM().RaysCastObject(Cam(scene), centre, found));
}

TEST_F(HitTests, CamerasWithoutMaskOrDisabledAreSkippedAndTheFirstHitWins) {
    auto* a = Target("A", {0, 0});
    SceneLayer* normal = MakeLayer("Normal", SceneLayer::LayerType::Normal, false);
    auto* b = Target("B", {0, 0}, 100, normal);
    EXPECT_EQ(IM().SimulateTouch(Screen({0, 0})), a) << "the scene layer was registered first";
    // With a mask of 0 this camera is passed over and the next one finds B. The mask is set back
    // to 1 below, which leaves the disabled camera as the sole reason for the second skip.
    Cam(scene)->SetCullingMask(0);
    EXPECT_EQ(IM().SimulateTouch(Screen({0, 0})), b);
    Cam(scene)->SetCullingMask(1);
    Cam(scene)->SetEnabled(false);
    Touch(0, {0, 0}, TouchPhase::Began);
    EXPECT_EQ(Frame(), (Events{"Enter:B", "Down:B"}));
}

// ---- handlers that change the world during the dispatch

TEST_F(Dispatch, HandlersThatDestroyLockOrLeaveNeverTouchTheDeadObject) {
    auto* a = Target("A", {0, 0});
    auto* b = Target("B", {200, 0});
    // A dies inside its own Down and B locks the input inside its Enter, both in one frame, while
    // the manager is still working through the touches.
    a->GetComponent<InputSink>()->OnDown.Add([](GameObject* go) { GameObject::DestroyImmediate(go); });
    b->GetComponent<InputSink>()->OnEnter.Add([](GameObject*) { InputHelper::SwitchOFF(); });
    Touch(0, {0, 0}, TouchPhase::Began);
    Touch(1, {200, 0}, TouchPhase::Began);
    Frame();
    EXPECT_FALSE(engine::Ref<GameObject>(GameObject::Find("A")));
    EXPECT_TRUE(IM().BlockInputManager());
    EXPECT_TRUE(IM().pressedObjectsSet.empty()) << "locking forgot the presses";
    InputHelper::SwitchON();
    Touch(0, {0, 0}, TouchPhase::Ended);
    Touch(1, {200, 0}, TouchPhase::Ended);
    EXPECT_EQ(Frame(), Events{}) << "B was pressed when the lock started: no release, no click";

    auto* c = Target("C", {-200, 0});
    // Both requests are deferred: C lives on through the dispatch and still gets Exit and
    // UpOutside after Up, and the scene changes later.
    c->GetComponent<InputSink>()->OnUp.Add([](GameObject*) { engine::Application::Current()->LoadScene("Map"); });
    c->GetComponent<InputSink>()->OnUp.Add([](GameObject* go) { GameObject::Destroy(go); });
    Touch(3, {-200, 0}, TouchPhase::Began);
    Touch(3, {-200, 0}, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Frame(), (Events{"Up:C", "Exit:C", "UpOutside:C"}));
    Frames(2);  // the scene the handler asked for replaces the layer
    EXPECT_FALSE(engine::Ref<GameObject>(GameObject::Find("Scene")));
}

}  // namespace
