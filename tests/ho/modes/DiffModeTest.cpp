/*
 * Exercises the differences play: each visual object lies on the layer of one screen half and
 * carries a transparent ghost on the layer of the other, and a tap on either one counts as the
 * find. Start applies the mode chosen in the constructor; with a zoomer made beforehand it also
 * splits the view and begins a camera pan that holds the input lock and a boost. Tick then steps
 * the pan, the fades and the find reports.
 */
#include <gtest/gtest.h>

#include <utility>

#include "ModesSupport.h"
#include "ho/modes/HOGameDiffAddition.h"
#include "ho/modes/HOVisualObjectGhost.h"
#include "ho/modes/RenderColliders.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/LayerMask.h"
#include "scene/ColliderWorker.h"
#include "scene/InputHelper.h"
#include "scene/InputSink.h"

using namespace modestest;

namespace {

class DiffMode : public ModesWorld {
protected:
    DiffMode() {
        sprites = true;
        Mode({SM::HODiffGame});
        // The pan's geometry below is the whole screen's: the HUD's strip narrows it (tested with the viewport).
        hud_ = std::exchange(HOGame::hudScreenAreaRight, nullptr);
    }
    // The HUD area is static and outlives the test, so the value taken out by the constructor is
    // put back for the tests that follow.
    ~DiffMode() override { HOGame::hudScreenAreaRight = std::move(hud_); }
    // Null also when the child is still there but has lost its ghost component, as happens after a
    // find on the empty side; GhostObject returns the child in that case.
    static HOVisualObjectGhost* GhostOf(HOVisualObject* v) {
        auto* t = v->transform()->Find(HOVisualObjectGhost::GhostName);
        return t ? t->gameObject()->GetComponent<HOVisualObjectGhost>() : nullptr;
    }
    static engine::GameObject* GhostObject(HOVisualObject* v) {
        auto* t = v->transform()->Find(HOVisualObjectGhost::GhostName);
        return t ? t->gameObject() : nullptr;
    }
    // Calls the sink directly, without a hit test, so a tap arrives even after the collider is
    // gone. The object must have an InputSink.
    static void Tap(engine::GameObject* go) { go->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM(); }
    bool Locked() const { return InputHelper::State() == InputHelper::StateOfInput::OFF; }
    // A 2048 x 768 picture seen through a 1024 x 768 screen: the split halves see 512 units each.
    OrthoCameraZoomer* WideZoomer() { return MakeZoomer({2048, 768}); }

private:
    decltype(HOGame::hudScreenAreaRight) hud_;
};

TEST_F(DiffMode, EveryObjectIsDrawnOnOneSideWithAnInvisibleGhostOnTheOther) {
    const int left = engine::LayerMask::NameToLayer("HODiffGameLeft");
    const int right = engine::LayerMask::NameToLayer("HODiffGameRight");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    ASSERT_NE(left, right);
    EXPECT_EQ(HOGameDiffAddition::LeftMask(), 1 << left);
    Start(qmtest::GridObjects(8));
    ASSERT_EQ(game->HOVisualObjects().size(), 6u);
    for (auto* v : game->HOVisualObjects()) {
        const int side = v->gameObject()->layer();
        EXPECT_TRUE(side == left || side == right) << v->name();
        auto* ghost = GhostOf(v);
        ASSERT_NE(ghost, nullptr) << v->name();
        EXPECT_EQ(ghost->gameObject()->layer(), side == left ? right : left);
        EXPECT_EQ(ghost->gameObject()->GetComponent<HOVisualObject>(), nullptr);
        EXPECT_FLOAT_EQ(ghost->GetSprite()->color().a, 0);
        EXPECT_EQ(ghost->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(ghost->visualObject.Get(), v);
    }
    // Both sides about equally often over many seeded plays.
    int lefts = 0;
    for (int seed = 1; seed <= 2000; ++seed) {
        Randomizer::InitState(seed);
        // The seeds are fixed, so the count does not vary from run to run. A fair draw spreads by
        // about 22 around 1000 (the root of 2000 x 0.25), which puts the limit of 100 beyond four
        // spreads.
        lefts += HOGameDiffAddition::RandomLayer() == left ? 1 : 0;
    }
    EXPECT_NEAR(lefts, 1000, 100);
}

TEST_F(DiffMode, SplitsThenPansAcrossAndBackWithInputLockedAndTheBoostHeld) {
    WideZoomer();
    Start(qmtest::GridObjects(4));
    auto* diff = Addition<HOGameDiffAddition>();
    ASSERT_TRUE(diff && diff->leftCamera && diff->rightCamera);
    EXPECT_NE(diff->leftCamera->cullingMask() & HOGameDiffAddition::LeftMask(), 0);
    EXPECT_EQ(diff->leftCamera->cullingMask() & HOGameDiffAddition::RightMask(), 0);
    EXPECT_NE(diff->rightCamera->cullingMask() & HOGameDiffAddition::RightMask(), 0);
    EXPECT_EQ(diff->rightCamera->cullingMask() & HOGameDiffAddition::LeftMask(), 0);
    EXPECT_NE(diff->leftCamera->gameObject()->GetComponent<RenderColliders>(), nullptr);
    EXPECT_NE(diff->rightCamera->gameObject()->GetComponent<RenderColliders>(), nullptr);

    // From the left edge to the right one in 2 s at an even pace.
    EXPECT_NEAR(CamPos().x, -768, 1e-2);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Boosts(), 1);
    Tick(20);
    // Each half sees 512 of the 2048 units, so its centre can go from -1024 + 256 = -768 to 768.
    // Twenty frames of 0.05 s are half of the 2 s and bring it to 0.
    EXPECT_NEAR(CamPos().x, 0, 1);
    Tick(20);
    EXPECT_NEAR(CamPos().x, 768, 1);
    // Back to the centre over 1 s, ease-out circular (it starts in the frame after the pan's last).
    Tick(11);
    // Ten of the eleven frames count, half of the second: ease-out circular has then covered
    // sqrt(1 - 0.25) = 0.866 of the way, leaving about 103 of 768.
    EXPECT_NEAR(CamPos().x, 768 * (1 - std::sqrt(0.75f)), 2);
    EXPECT_TRUE(Locked());
    Tick(10);
    EXPECT_NEAR(CamPos().x, 0, 1e-2);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Boosts(), 0);
    EXPECT_FALSE(diff->Panning());
}

TEST_F(DiffMode, ATouchDuringThePanReturnsToTheCentreInHalfASecond) {
    WideZoomer();
    Start(qmtest::GridObjects(4));
    Tick(10);
    const float at = CamPos().x;
    // Half a second is a quarter of the pan: -768 + 1536 / 4 = -384.
    EXPECT_NEAR(at, -384, 1);
    engine::Input::InjectTouch(0, {500, 300}, engine::TouchPhase::Began);
    Tick(1);
    engine::Input::InjectTouch(0, {500, 300}, engine::TouchPhase::Ended);
    Tick(9);
    // Ten frames after the touch the return is not quite done, as it starts in the frame after the
    // one that sees the touch; the eleventh completes its 0.5 s.
    EXPECT_TRUE(Locked());
    EXPECT_GT(std::abs(CamPos().x), 0.5f);
    Tick(1);
    EXPECT_NEAR(CamPos().x, 0, 1e-2);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Boosts(), 0);
}

TEST_F(DiffMode, APlayLeftDuringThePanUnlocksStopsTheCameraAndGivesTheBoostBack) {
    WideZoomer();
    // The end windows the play makes ahead are kept for the next play: counted before it starts.
    if (HOGame::preloadWindows) HOGame::preloadWindows();
    // The handler count before the play; Dispose must bring it back to this number, so that no
    // handler of the play stays on the static event.
    const auto handlers = InstancesManager::OnUpdate.Count();
    Start(qmtest::GridObjects(4));
    Tick(5);
    EXPECT_GT(InstancesManager::OnUpdate.Count(), handlers);
    game->Dispose();
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Boosts(), 0);
    EXPECT_EQ(InstancesManager::OnUpdate.Count(), handlers);
    const float x = CamPos().x;
    // Two seconds, as long as a full sweep, so a pan still running would show in the exact
    // comparison.
    Tick(40);
    EXPECT_EQ(CamPos().x, x);
}

TEST_F(DiffMode, ATutorialSceneGetsSidesButNeitherSplitNorPan) {
    auto* z = WideZoomer();
    auto* previous = app().activeScene();
    app().CreateScene("HODiffTutorial");
    Start(qmtest::GridObjects(4));
    EXPECT_TRUE(z->copyToCameras.empty());
    EXPECT_FALSE(Locked());
    EXPECT_NEAR(CamPos().x, 0, 1e-3);
    for (auto* v : game->HOVisualObjects()) EXPECT_NE(GhostOf(v), nullptr);
    game->Dispose();
    app().SetActiveScene(previous);
}

TEST_F(DiffMode, TappingEitherSideFindsTheObjectAndTheGhostShowsWhereItWasMissing) {
    Start(qmtest::GridObjects(4));
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<qmtest::TestFindPanel>();
    game->HOPanelViewController = panel;
    int starts = 0, ends = 0;
    game->OnObjectStartAction.Add([&](HOObject*) { ++starts; });
    game->OnObjectEndAction.Add([&](HOObject*) { ++ends; });
    // A copy, so the indexes 0 to 2 used below stay put whatever the finds do to the play's own
    // list.
    const auto visuals = game->HOVisualObjects();
    ASSERT_GE(visuals.size(), 3u);

    // The drawn object: its empty place goes inert and it flies as usual.
    auto* drawn = visuals[0];
    auto* drawnGhost = GhostObject(drawn);
    Tap(drawn->gameObject());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ColliderWorker::GetCollider(drawnGhost), nullptr);
    // The collider is already gone; tapping the sink by hand shows that the refusal does not rest
    // on the collider alone.
    Tap(drawnGhost);
    EXPECT_EQ(starts, 1) << "the empty place of an object in flight does nothing";

    // The empty place: the copy fades in over 0.3 s and the find is reported without a flight.
    auto* missing = visuals[1];
    auto* ghostObject = GhostObject(missing);
    // The Ref notices when the object is destroyed, which the raw pointer cannot; the check after
    // the panel change needs that.
    engine::Ref<engine::GameObject> kept(ghostObject);
    auto* ghostSprite = ghostObject->GetComponent<engine::AtlasSprite>();
    Tap(ghostObject);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ColliderWorker::GetCollider(ghostObject), nullptr);
    Tick(3);
    EXPECT_GT(ghostSprite->color().a, 0.2f);
    EXPECT_LT(ghostSprite->color().a, 0.8f);
    Tick(3);
    EXPECT_FLOAT_EQ(ghostSprite->color().a, 1);
    Tick(12);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(missing->RemovableObject) << "no flying copy";
    Tick(1);
    ASSERT_TRUE(missing->transform()->Find(HOVisualObjectGhost::GhostName));
    EXPECT_EQ(ghostObject->GetComponent<HOVisualObjectGhost>(), nullptr);
    EXPECT_FLOAT_EQ(ghostSprite->color().a, 1);
    game->OnObjectChangedFromGUI(missing->MyHOObject());
    Tick(1);
    ASSERT_TRUE(kept) << "the shown copy stays in the scene";
    EXPECT_FLOAT_EQ(kept->GetComponent<engine::AtlasSprite>()->color().a, 1);

    // A ghost forwards no tap while its object is already being taken.
    auto* third = visuals[2];
    // The flag is set by hand, so the ghost's refusal is checked without a pickup under way.
    third->objectInPickupProcess = true;
    Tap(GhostObject(third));
    EXPECT_EQ(starts, 2);
}

}  // namespace
