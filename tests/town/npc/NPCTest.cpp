// The walkers: placing, walking at a constant speed, arrival, depth, the eight directions and the frame window of
// the 64-frame clip, a missing clip, and spawning where there is nowhere to stand.
#include "TownNpcTest.h"

#include <cmath>
#include <numbers>
#include <set>

#include "town/npc/WalkerRandom.h"

namespace {

// Drives walkers over tiny maps and checks where they stand, where they head and which part of
// their clip is shown. A walker is placed on a way point, takes that point as its first target,
// and so picks a real neighbour on its first frame and moves from the second. Its heading selects
// one of eight directions, each owning eight consecutive frames of the clip. The random source is
// seeded where a result depends on it.
class NPCTest : public qmtest::TownNpcTest {
protected:
    static engine::Vector3 At(NPC* w) { return w->transform()->position(); }
};

TEST_F(NPCTest, TheFirstFramePicksARealTargetThenItWalksAThirdOfAUnitAFrame) {
    MakeMap({P(0, 0, {1}), P(10, 0, {0})});
    WalkerRandom::InitState(1);
    auto* w = Place();
    w->MakeFirstStep({0.2f, 0.1f, 0});
    EXPECT_EQ(At(w), (engine::Vector3{0, 0, 1000})) << "on the nearest point";
    EXPECT_EQ(w->TargetPoint()->index, 0);
    // The target is still the point it stands on, so this frame counts as an arrival: a new target
    // is chosen and nothing moves.
    Frame();
    EXPECT_EQ(w->TargetPoint()->index, 1);
    EXPECT_EQ(At(w).x, 0.f);
    Frame(3);
    EXPECT_NEAR(At(w).x, 1.f, 1e-4f);
    EXPECT_EQ(At(w).z, 1000.f);
}

TEST_F(NPCTest, ArrivalIsWithinOneUnitInThePlaneWhateverTheDepth) {
    // The second point lies 10 deeper than the walker, so a distance that included depth could
    // never fall below one unit and the walker would never arrive.
    MakeMap({P(0, 0, {1}), P(3, 0, {0}, 0, 1010)});
    auto* w = Place();
    w->MakeFirstStep({0, 0, 0});
    Frame();  // turns toward point 1
    ASSERT_EQ(w->TargetPoint()->index, 1);
    int frames = 0;
    // The limit ends the loop if the walker never arrives; the check after it then fails instead
    // of the test hanging.
    while (w->TargetPoint()->index == 1 && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(w->TargetPoint()->index, 0);
    EXPECT_GT(At(w).x, 2.f);
    EXPECT_LT(At(w).x, 3.f) << "arrived short of the point, within one unit";
    EXPECT_EQ(At(w).z, 1000.f) << "its depth is its own height's";
}

TEST_F(NPCTest, ADepthDifferenceShortensTheStepInThePlane) {
    MakeMap({P(0, 0, {1}), P(100, 0, {0}, 0, 1100)});
    auto* w = Place();
    w->MakeFirstStep({0, 0, 0});
    Frame(2);
    // The step of a third of a unit is split over all three axes: 100 across and 100 deep make a
    // length of about 141.4, which leaves about 0.236 in the plane.
    EXPECT_NEAR(At(w).x, (1.f / 3) * 100 / std::sqrt(100.f * 100 + 100 * 100), 1e-4f);
}

TEST_F(NPCTest, APointWithoutNeighboursSendsTheWalkerToPointZero) {
    MakeMap({P(0, 0, {1}), P(50, 0, {})});
    auto* w = Place();
    w->MakeFirstStep({50, 0, 0});
    Frame();
    EXPECT_EQ(w->PrevPoint()->index, 1);
    EXPECT_EQ(w->TargetPoint()->index, 0);
}

TEST_F(NPCTest, DirectionsByHeadingWithHalvesToEven) {
    MakeMap({P(0, 0, {}), P(10, 0, {}), P(0, 10, {}), P(0, -10, {}), P(-10, -10, {})});
    auto* w = Place();
    w->MakeFirstStep({0, 0, 0});
    struct Case {
        int target, direction;
    };
    // Right is 2, up is 4, down is 0 and down-left is 7, so direction 2 plays frames 16 up to, but
    // not including, 24.
    for (const Case& c : {Case{1, 2}, Case{2, 4}, Case{3, 0}, Case{4, 7}}) {
        w->targetPoint = c.target;
        w->UpdateAnimationDirect();
        EXPECT_EQ(w->animDirectIndex, c.direction) << "point " << c.target;
        EXPECT_EQ(w->animStartFrame, c.direction * 8);
        EXPECT_EQ(w->animEndFrame, c.direction * 8 + 8);
    }
    // The heading comes in eighths of a turn; it is rounded, moved on by 2 and wrapped at 8. So
    // 0.5 gives 0 + 2 = 2, 1.5 gives 2 + 2 = 4, and 7.6 gives 8 + 2 = 10, which wraps to 2.
    EXPECT_EQ(NPC::Direction(0.5f), 2);
    EXPECT_EQ(NPC::Direction(1.5f), 4);
    EXPECT_EQ(NPC::Direction(7.6f), 2) << "a full turn";
    EXPECT_EQ(NPC::Direction((std::numbers::pi_v<float> / 8) / std::numbers::pi_v<float> * 4), 2);
}

TEST_F(NPCTest, TheFrameWindowKeepsTheWalkPhaseAcrossTurns) {
    MakeMap({P(0, 0, {1}), P(10, 0, {0})});
    auto* w = Place();
    Frame();  // started: the clip plays
    auto* animator = w->gameObject()->GetComponent<engine::AtlasSpriteAnimator>();
    ASSERT_EQ(animator->FrameCount(), 64);
    w->animDirectIndex = 2;
    w->animStartFrame = 16;
    w->animEndFrame = 24;
    // 24 is the first frame past the window 16 to 23; its phase within eight frames is 0, so it
    // returns to 16.
    animator->SetFrame(24);
    w->UpdateAnimationFrame();
    EXPECT_EQ(animator->CurrentFrame(), 16) << "wrapped past the right-facing window";
    // Frame 5 has phase 5, and the window starting at 24 continues the stride from there: 24 + 5 =
    // 29.
    animator->SetFrame(5);
    w->animStartFrame = 24;
    w->animEndFrame = 32;
    w->UpdateAnimationFrame();
    EXPECT_EQ(animator->CurrentFrame(), 29);
    EXPECT_EQ(w->prevFrame, 29);
    EXPECT_EQ(w->animFrameIndex, 5);
}

TEST_F(NPCTest, WalkingFramesStayInTheDirectionsWindow) {
    MakeMap({P(0, 0, {1}), P(60, 0, {0})});
    auto* w = Place();
    w->MakeFirstStep({0, 0, 0});
    auto* animator = w->gameObject()->GetComponent<engine::AtlasSpriteAnimator>();
    for (int i = 0; i < 120; ++i) {
        Frame();
        ASSERT_GE(animator->CurrentFrame(), w->animStartFrame) << i;
        ASSERT_LT(animator->CurrentFrame(), w->animEndFrame) << i;
    }
    EXPECT_EQ(w->animDirectIndex, 2);
}

TEST_F(NPCTest, TheFigureFadesInOverASecond) {
    MakeMap({P(0, 0, {1}), P(10, 0, {0})});
    auto* w = Place();
    auto* sprite = w->gameObject()->GetComponent<engine::AtlasSprite>();
    EXPECT_EQ(sprite->color().a, 0.f);
    Frames(2, 0.25f);
    EXPECT_GT(sprite->color().a, 0.f);
    EXPECT_LT(sprite->color().a, 1.f);
    // Together with the first two steps this makes 1.25 seconds, a little over the length of the
    // fade.
    Frames(3, 0.25f);
    EXPECT_EQ(sprite->color().a, 1.f);
}

TEST_F(NPCTest, AMissingClipRemovesTheFigureAtOnceAndItNeverWalks) {
    MakeMap({P(0, 0, {1}), P(10, 0, {0})});
    // Other parts of the game (the resource manager an earlier test made) may listen to the frames already.
    const auto listeners = InstancesManager::OnUpdate.Count();
    engine::Ref<Citizen> w = Place("Nobody");
    Frame();
    EXPECT_TRUE(log_.Contains("Nobody animation wasn't found."));
    EXPECT_FALSE(w) << "destroyed";
    EXPECT_EQ(InstancesManager::OnUpdate.Count(), listeners) << "it never listened to the frames";
}

TEST_F(NPCTest, WalkersNeedAPointToSpawnOn) {
    MakeMap({P(0, 0, {1}), P(10, 0, {0})});  // no respawn point
    engine::Ref<NPC> base = Place<NPC>("Man01", "NPC");
    // The figure is switched off at once but destroyed only with the next frame, so the object can
    // still be read here.
    EXPECT_FALSE(base.Get()->gameObject()->activeSelf());
    EXPECT_EQ(log_.Count("has no point to spawn on"), 1);
    Frame();
    EXPECT_FALSE(base);

    // The old map is removed immediately, so that the empty one made next is the map the citizen
    // finds.
    engine::GameObject::DestroyImmediate(IsometricController::Instance()->gameObject());
    MakeMap({});
    engine::Ref<Citizen> citizen = Place();
    Frame();
    EXPECT_FALSE(citizen);
    EXPECT_EQ(log_.Count("has no point to spawn on"), 2);
}

TEST_F(NPCTest, WithoutAWayPointTheWalkerStaysWhereItIsLoggedOnce) {
    MakeMap({});
    // Made without Place, so the walker is not already removed for lack of a spawn point; its
    // model therefore has to be set by hand.
    auto* w = MakeWalker();
    w->model = std::make_shared<NPCModel>("Man01");
    w->MakeFirstStep({5, 5, 3});
    w->MakeFirstStep({5, 5, 3});
    Frame(3);
    EXPECT_EQ(At(w), (engine::Vector3{5, 5, 3}));
    EXPECT_EQ(log_.Count("finds no way point; it stays where it is"), 1);
}

TEST_F(NPCTest, CitizensSpawnOnAnyWayPointAndBaseWalkersOnRespawnPoints) {
    MakeMap({P(0, 0, {1}), P(10, 0, {0, 2}, 1), P(20, 0, {1})});
    std::set<float> citizens, bases;
    // Forty seeds give each of the three points ample chance to come up, while a base walker must
    // land on the one respawn point every time.
    for (int seed = 0; seed < 40; ++seed) {
        WalkerRandom::InitState(seed);
        citizens.insert(At(Place()).x);
        bases.insert(At(Place<NPC>("Man01", "NPC")).x);
    }
    EXPECT_EQ(citizens, (std::set<float>{0, 10, 20}));
    EXPECT_EQ(bases, (std::set<float>{10}));
}

}  // namespace
