/*
 * Checks the helpers around the scene's cameras: switching colliders off and back on, converting
 * between world units and pixels, picking the first camera, copying one camera's size to another
 * and keeping a camera's view in the saved game. The managers, the loading state and VXHelper's
 * target height outlive a single test, so the fixture resets them around each one. The saved-state
 * tests add a game state on top and go through BaseGameController, with a small owner class that
 * records what is applied to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/timers/BaseGameController.h"
#include "core/state/CurrentGameState.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LogThread.h"
#include "core/state/QuillmereCGS.h"
#include "core/startup/Settings.h"
#include "scene/BlockSceneCollider.h"
#include "scene/CameraReplicator.h"
#include "scene/CameraZoomer.h"
#include "scene/CamerasFinder.h"
#include "scene/ColliderWorker.h"
#include "scene/SceneLayersManager.h"
#include "scene/VXHelper.h"
#include "support/TestSupport.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class CameraTools : public qmtest::AppTest {
protected:
    // Layers are destroyed first and one frame is run after that, so the test body starts with the
    // destruction carried out. targetHeight is static; putting it back to -1 keeps a value from an
    // earlier test's reference height out of this one.
    CameraTools() {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        InstancesManager::SceneLayersManager()->DestroyAllLayers();
        Frames(1);
        VXHelper::targetHeight = -1;
    }
    ~CameraTools() override {
        CurrentGameState::Dispose();
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        LevelsManager::ResetForTests();
    }
    // The size is half the view's height in world units, so 384 shows 768 units from top to
    // bottom.
    static Camera* Ortho(const std::string& name, Vector3 at, float size) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(size);
        return cam;
    }
};

// ---- collider switching

TEST_F(CameraTools, DisablingAndEnablingRestoresExactlyWhatWasOn) {
    auto* root = GameObject::Create("Board");
    auto* on1 = GameObject::Create("A", root->transform())->AddComponent<engine::BoxCollider>();
    auto* off = GameObject::Create("B", root->transform())->AddComponent<engine::BoxCollider>();
    auto* on2 = GameObject::Create("C", root->transform())->AddComponent<engine::BoxCollider2D>();
    auto* kept = GameObject::Create("D", root->transform())->AddComponent<engine::BoxCollider>();
    auto* gone = GameObject::Create("E", root->transform())->AddComponent<engine::MeshCollider>();
    off->SetEnabled(false);
    // Three of the five are listed: B was already off and D is the exception. The list follows the
    // hierarchy's order and mixes 2D, box and mesh colliders, so E comes last.
    auto list = ColliderWorker::DisableAllObjectsColliders(root, kept);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Get(), on1);
    EXPECT_EQ(list[2].Get(), gone);
    EXPECT_FALSE(on1->enabled());
    EXPECT_TRUE(kept->enabled());
    // A collider may go away between the two calls, so the list has to notice dead entries instead
    // of touching them.
    GameObject::Destroy(gone->gameObject());
    Frames(1);
    ColliderWorker::EnableColliders(list);  // the destroyed one is skipped
    EXPECT_TRUE(on1->enabled());
    EXPECT_TRUE(on2->enabled());
    EXPECT_FALSE(off->enabled());

    // With no exception given, D is switched off too. B is still off from before, so it is not in
    // this list either and stays off after the restore.
    const auto all = ColliderWorker::DisableAllSceneColliders(nullptr);
    EXPECT_FALSE(kept->enabled());
    ColliderWorker::EnableColliders(all);
    EXPECT_TRUE(kept->enabled());
    EXPECT_FALSE(off->enabled());
}

TEST_F(CameraTools, TwoDimensionalBoundsCentreOnTheOffset) {
    auto* go = GameObject::Create("Flat");
    go->transform()->SetPosition({10, 0, 5});
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->offset = {1, 2};
    c->size = {4, 6};
    // The bounds are local: the centre is the offset alone, (1, 2), without the object's position
    // (10, 0, 5), and the depth is 0.
    const engine::Bounds b = ColliderWorker::GetBoundsFromCollider(c);
    EXPECT_EQ(b.center, (Vector3{1, 2, 0}));
    EXPECT_EQ(b.size(), (Vector3{4, 6, 0}));
    EXPECT_FALSE(ColliderWorker::GetBoundsFromColliders(nullptr).has_value());
}

TEST_F(CameraTools, BlockerStartsOffAndSetActiveWithoutOneDoesNothing) {
    BlockSceneCollider::SetActive(true);  // no blocker yet
    auto* go = GameObject::Create("Blocker");
    // The object stays inactive while it is put together, so that the blocker starts with its
    // collider already in place.
    go->SetActive(false);
    auto* col = go->AddComponent<engine::BoxCollider>();
    go->AddComponent<BlockSceneCollider>();
    go->SetActive(true);
    EXPECT_FALSE(col->enabled());
    BlockSceneCollider::SetActive(true);
    EXPECT_TRUE(col->enabled());
    GameObject::Destroy(go);
    Frames(1);
    // Destroying the blocker must clear the static Instance; the call after it would otherwise
    // reach a dead object.
    EXPECT_FALSE(BlockSceneCollider::Instance);
    BlockSceneCollider::SetActive(false);
}

// ---- units

TEST_F(CameraTools, UnitsAndPixels) {
    InstancesManager::Settings()->gameReferenceResolution.height = 768;
    // The view is 2 * 384 = 768 units high on a reference height of 768 pixels, so one unit is one
    // pixel and the numbers below show only offsets and rounding.
    Camera* cam = Ortho("Cam", {100, 50, -10}, 384);
    EXPECT_FLOAT_EQ(VXHelper::returnPPUFromDepth(cam, 0), 1);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_FLOAT_EQ(VXHelper::returnPixelsFromUnitsInDepth(cam, 2.5f, 0), 2);
    EXPECT_FLOAT_EQ(VXHelper::returnPixelsFromUnitsInDepth(cam, 3.5f, 0), 4);
    // The two-coordinate form measures from the camera: 102.5 - 100 = 2.5 and 53.5 - 50 = 3.5,
    // which then round to 2 and 4. The reverse adds the camera's position and takes the depth as
    // z.
    EXPECT_EQ(VXHelper::returnPixelsFromUnitsInDepth(cam, 102.5f, 53.5f, 0), (Vector2{2, 4}));
    EXPECT_EQ(VXHelper::returnUnitsFromPixelsInDepth(cam, 3, -4, 7), (Vector3{103, 46, 7}));
    // The precise form converts a size, so it neither subtracts the camera's position nor rounds.
    EXPECT_EQ(VXHelper::returnSizeInPixelsFromUnitsInDepthPrecise(cam, 2.5f, 1, 0), (Vector2{2.5f, 1}));

    auto* persp = GameObject::Create("P")->AddComponent<Camera>();
    persp->transform()->SetPosition({0, 0, -10});
    // Half the view's height at distance 10 is 10 * tan(45 degrees) = 10.
    persp->SetFieldOfView(90);
    EXPECT_NEAR(VXHelper::returnScaleFromDepth(persp, 0), 10, 1e-4);

    // Without a camera the scale falls back to 1 and an error is logged. The other value is twice
    // the scale over the reference height, hence 2 / 768.
    EXPECT_FLOAT_EQ(VXHelper::returnScaleFromDepth(nullptr, 0), 1);
    EXPECT_TRUE(log_.Contains("Camera is not found : "));
    EXPECT_FLOAT_EQ(VXHelper::returnPPUFromDepth(nullptr, 0), 2.f / 768);
    log_.Clear();
}

TEST_F(CameraTools, ReferenceHeightThatIsNotPositiveFallsBackTo768) {
    // A height of 0 would be a divisor. With 768 in its place the result is 2 * 384 / 768 = 1, and
    // the log names the fallback.
    InstancesManager::Settings()->gameReferenceResolution.height = 0;
    Camera* cam = Ortho("Cam", {}, 384);
    EXPECT_FLOAT_EQ(VXHelper::returnPPUFromDepth(cam, 0), 1);
    EXPECT_TRUE(log_.Contains("768"));
    log_.Clear();
}

// ---- finder and replicator

TEST_F(CameraTools, FirstCameraIsTheSmallestZEarlierOnATie) {
    EXPECT_EQ(CamerasFinder::FirstCamera(), nullptr);
    // B and C tie at z = -3, so B wins as the earlier one; A at z = 5 is behind both.
    Camera* a = Ortho("A", {0, 0, 5}, 1);
    Camera* b = Ortho("B", {0, 0, -3}, 1);
    Camera* c = Ortho("C", {0, 0, -3}, 1);
    EXPECT_EQ(CamerasFinder::FirstCamera(), b);
    a->SetEnabled(false);
    EXPECT_EQ(CamerasFinder::ActiveCamera(), b);
    (void)c;
}

TEST_F(CameraTools, ReplicatorWaitsForTheLoadAndCopiesOnceWithoutAZoomer) {
    auto* sceneRoot = GameObject::Create("Map");
    // The root is switched on only after the layer has its style, so the layer starts up as a
    // Scene layer and its camera can be found as the source.
    sceneRoot->SetActive(false);
    auto* source = GameObject::Create("Main", sceneRoot->transform())->AddComponent<Camera>();
    source->SetOrthographicSize(300);
    sceneRoot->AddComponent<SceneLayer>()->style = SceneLayer::LayerType::Scene;
    sceneRoot->SetActive(true);

    LevelsManager::levelLoadingState = LevelsManager::LoadingState::LevelPhysicallyLoading;
    auto* own = Ortho("Extra", {}, 10);
    auto* rep = own->gameObject()->AddComponent<CameraReplicator>();
    Frames(2);
    EXPECT_FLOAT_EQ(own->orthographicSize(), 10) << "the first frame does not act during a physical load";
    LevelsManager::levelLoadingState = LevelsManager::LoadingState::Idle;
    // The copy happens inside the event itself: the size is checked right after it, with no frame
    // in between. The state is set to Idle first, so the handler no longer sees a load in
    // progress.
    LevelsManager::OnLevelLoaded.Raise();
    EXPECT_FLOAT_EQ(own->orthographicSize(), 300);
    EXPECT_EQ(rep->sourceCamera.Get(), source);
    // No zoomer sits on the source, so a later change of its size is not followed.
    source->SetOrthographicSize(200);
    Frames(1);
    EXPECT_FLOAT_EQ(own->orthographicSize(), 300) << "copied once";
}

TEST_F(CameraTools, ReplicatorJoinsTheZoomersList) {
    auto* sceneRoot = GameObject::Create("Map");
    sceneRoot->SetActive(false);
    auto* source = GameObject::Create("Main", sceneRoot->transform())->AddComponent<Camera>();
    source->SetOrthographicSize(300);
    auto* zoomer = source->gameObject()->AddComponent<CameraZoomer>();
    sceneRoot->AddComponent<SceneLayer>()->style = SceneLayer::LayerType::Scene;
    sceneRoot->SetActive(true);
    auto* own = Ortho("Extra", {}, 10);
    own->gameObject()->AddComponent<CameraReplicator>();
    Frames(1);
    // With a zoomer on the source the replicator adds its camera to the zoomer's list, exactly
    // once, and still takes over the present size.
    ASSERT_EQ(zoomer->copyToCameras.size(), 1u);
    EXPECT_FLOAT_EQ(own->orthographicSize(), 300);
}

// ---- saved state

class StateOwner : public ICameraStateOwner {
public:
    // The id becomes part of the record's key: "Map" is stored as "CameraState_Map".
    std::string id = "Map";
    Vector2 pos{12, -4};
    float zoom = 75;
    Vector2 appliedPos;
    float appliedZoom = 0;
    void Save() override {}
    std::string StateID() const override { return id; }
    Vector2 StatePosition() const override { return pos; }
    float StateZoom() const override { return zoom; }
    // Only records its arguments, so a test can tell a refused restore by appliedZoom keeping its
    // old value.
    void ApplyState(Vector2 p, float z) override {
        appliedPos = p;
        appliedZoom = z;
    }
};

class CameraStates : public CameraTools {
protected:
    // The base fixture's constructor has already reset the managers when this runs, so the game
    // state is built on fresh ones.
    CameraStates() {
        game = std::make_shared<QuillmereCGS>();
        game->Init(false);
    }
    std::shared_ptr<GenericDataStorageModel> Generic() { return game->GenericDataStorage(); }
    std::shared_ptr<QuillmereCGS> game;
};

TEST_F(CameraStates, SavedUnderTheIdWithJustPositionAndZoom) {
    StateOwner z;
    // Nothing is stored yet, so there is nothing to restore and the owner is left alone.
    EXPECT_FALSE(BaseGameController::RestoreCameraState(&z));
    BaseGameController::SaveCameraState(&z);
    auto first = Generic()->GetData<CameraState>("CameraState_Map");
    ASSERT_TRUE(first);
    z.pos = {1, 2};
    BaseGameController::SaveCameraState(&z);
    EXPECT_EQ(Generic()->GetData<CameraState>("CameraState_Map"), first) << "updated in place";
    // An ordered_json comparison also looks at the order of the keys, so this fixes the saved
    // layout: position, then currentZoom, and nothing else.
    const auto json = nlohmann::ordered_json::parse(engine::serial::ToJson(*first, false));
    EXPECT_EQ(json, nlohmann::ordered_json::parse(R"({"position": {"x": 1, "y": 2}, "currentZoom": 75})"));
    ASSERT_TRUE(BaseGameController::RestoreCameraState(&z));
    EXPECT_EQ(z.appliedPos, (Vector2{1, 2}));
    EXPECT_FLOAT_EQ(z.appliedZoom, 75);
}

TEST_F(CameraStates, ForeignDatumIsReplacedAndDamagedStatesRefused) {
    StateOwner z;
    // An int under the same key cannot be read as a CameraState; saving must replace it and log
    // that, not fail.
    Generic()->AddData("CameraState_Map", engine::serial::Any::Box(42));
    BaseGameController::SaveCameraState(&z);
    EXPECT_TRUE(Generic()->GetData<CameraState>("CameraState_Map"));
    EXPECT_TRUE(log_.Contains("CameraState_Map held another type"));

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector2 pos;
        float zoom;
    };
    // A restore needs a finite position and a finite zoom above 0. Each case breaks one of these
    // and sets both fields, so nothing carries over from the case before.
    for (const Case& c :
         {Case{{nan, 0}, 100}, Case{{0, inf}, 100}, Case{{0, 0}, 0}, Case{{0, 0}, -5}, Case{{0, 0}, nan}}) {
        // The storage hands out the shared record itself, so these writes damage the stored state
        // directly.
        auto state = Generic()->GetData<CameraState>("CameraState_Map");
        state->position = {c.pos.x, c.pos.y};
        state->currentZoom = c.zoom;
        z.appliedZoom = 0;
        EXPECT_FALSE(BaseGameController::RestoreCameraState(&z)) << c.zoom;
        EXPECT_FLOAT_EQ(z.appliedZoom, 0);
    }
    EXPECT_TRUE(log_.Contains("CameraState_Map is damaged"));
    log_.Clear();
}

}  // namespace
