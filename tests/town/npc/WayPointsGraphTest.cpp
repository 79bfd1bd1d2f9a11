// The way-point graph: the nearest point, baking and unbaking the authoring objects, the editing operations and
// baked data that names points outside the graph.
#include "TownNpcTest.h"

#include "town/npc/WayPoint.h"

namespace {

using Type = WayPointData::PointType;

// The graph has two forms: baked records that name their neighbours by index, and authoring
// objects, points and lines, kept as its children. SaveWayPoints turns the objects into records
// and removes them, and EditWayPoints makes objects from the records again. The tests start from
// either form, edit or convert it, and compare the indices, neighbours and line positions that
// come out.
class WayPointsGraphTest : public qmtest::TownNpcTest {
protected:
    // Points become children in the order of the calls, and baking numbers them in that order, so
    // the first one made gets index 0.
    WayPoint* Point(WayPointsGraph* g, engine::Vector3 at, Type type = Type::WayPoint) {
        auto* go = engine::GameObject::Create("wp", g->transform());
        go->transform()->SetPosition(at);
        auto* wp = go->AddComponent<WayPoint>();
        wp->Type = type;
        return wp;
    }
    // Tests pick lines by their place in this list, so they depend on its order as well as its
    // size.
    static std::vector<WayLine*> Lines(WayPointsGraph* g) {
        return g->gameObject()->GetComponentsInChildren<WayLine>(true);
    }
};

TEST_F(WayPointsGraphTest, NearestPointIgnoresDepthAndTiesGoToTheLowestIndex) {
    // Point 1 has depth -500 while the others are near 1000. From (8, 0) it is 2 away in the plane
    // and point 0 is 8 away, so it wins only if depth is left out.
    MakeMap({P(0, 0, {}), P(10, 0, {}, 0, -500), P(-10, 0, {}), P(4, 4, {})});
    const auto* g = Graph();
    EXPECT_EQ(g->FindNearestPoint({8, 0})->index, 1) << "depth ignored";
    // Points 0 and 2 are both 5 away, and the lower index is taken.
    EXPECT_EQ(g->FindNearestPoint({-5, 0})->index, 0) << "a tie with point 2";
    EXPECT_EQ(g->FindNearestPoint({3, 5})->index, 3);
    EXPECT_EQ(WayPointsGraph().FindNearestPoint({0, 0}), nullptr) << "an empty graph";
}

TEST_F(WayPointsGraphTest, BakingNumbersPointsInChildOrderAndJoinsEachLineOnce) {
    MakeMap({});
    auto* g = Graph();
    auto* a = Point(g, {0, 0, 0}, Type::RespawnPoint);
    auto* b = Point(g, {10, 0, 0});
    auto* c = Point(g, {10, 10, 0}, Type::RespawnPoint);
    ASSERT_NE(g->AddWPLine(a, b), nullptr);
    // This line is drawn from c to b, yet b must still list c: a line joins both ways, whichever
    // end came first.
    ASSERT_NE(g->AddWPLine(c, b), nullptr);
    EXPECT_EQ(g->AddWPLine(b, a), nullptr) << "already joined the other way";
    EXPECT_EQ(g->AddWPLine(a, b), nullptr);
    g->SaveWayPoints();
    ASSERT_EQ(g->WayPoints.size(), 3u);
    EXPECT_EQ(g->WayPoints[0].next, std::vector<int>({1}));
    EXPECT_EQ(g->WayPoints[1].next, std::vector<int>({0, 2}));
    EXPECT_EQ(g->WayPoints[2].next, std::vector<int>({1}));
    EXPECT_EQ(g->WayPoints[2].position, (engine::Vector3{10, 10, 0}));
    ASSERT_EQ(g->RespawnPoints.size(), 2u);
    EXPECT_EQ(g->RespawnPoints[0].index, 0);
    // A respawn record keeps its index in the whole graph, so the second respawn point has index
    // 2, not 1.
    EXPECT_EQ(g->RespawnPoints[1].index, 2);
    EXPECT_EQ(g->transform()->childCount(), 0) << "only the baked data is left";
}

TEST_F(WayPointsGraphTest, UnbakingMakesAPointPerRecordAndALinePerJoinedPairThenBakesBackTheSame) {
    MakeMap({P(0, 0, {1, 2}, 1), P(10, 0, {0, 2}), P(10, 10, {1, 0})});
    auto* g = Graph();
    // A copy is needed, because SaveWayPoints writes the records anew.
    const auto baked = g->WayPoints;
    g->EditWayPoints();
    EXPECT_TRUE(g->IsEditMode);
    EXPECT_EQ(g->gameObject()->GetComponentsInChildren<WayPoint>(true).size(), 3u);
    const auto lines = Lines(g);
    // The six neighbour entries describe three pairs, each named from both ends, and each pair
    // gets one line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->transform()->position(), (engine::Vector3{5, 0, 1000})) << "at the midpoint";
    g->SaveWayPoints();
    ASSERT_EQ(g->WayPoints.size(), 3u);
    for (std::size_t i = 0; i < baked.size(); ++i) {
        EXPECT_EQ(g->WayPoints[i].position, baked[i].position) << i;
        EXPECT_EQ(g->WayPoints[i].type, baked[i].type) << i;
        // The order of neighbours may change on the way through the objects, so sorted copies are
        // compared; point 2, for one, was given as {1, 0}.
        auto next = g->WayPoints[i].next, was = baked[i].next;
        std::sort(next.begin(), next.end());
        std::sort(was.begin(), was.end());
        EXPECT_EQ(next, was) << i;
    }
}

TEST_F(WayPointsGraphTest, SplittingALineLeavesBothEndsJoinedToTheNewPointAndRecentred) {
    MakeMap({});
    auto* g = Graph();
    auto* a = Point(g, {0, 0, 0});
    auto* b = Point(g, {20, 0, 0});
    auto* line = g->AddWPLine(a, b);
    // The new point goes to the middle of the line, (0 + 20) / 2 = 10, and the two halves are then
    // centred at 5 and 15.
    auto* made = g->AddWPAtLine(line);
    ASSERT_NE(made, nullptr);
    auto* mid = made->GetComponent<WayPoint>();
    EXPECT_EQ(made->transform()->position(), (engine::Vector3{10, 0, 0}));
    const auto lines = Lines(g);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]->Joins(a, mid));
    EXPECT_TRUE(lines[1]->Joins(b, mid));
    EXPECT_EQ(lines[0]->transform()->position(), (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(lines[1]->transform()->position(), (engine::Vector3{15, 0, 0}));
    mid->transform()->SetPosition({10, 10, 0});
    // After the move both lines must be centred again: (0, 0) and (10, 10) give (5, 5), and (20,
    // 0) and (10, 10) give (15, 5).
    g->UpdateWP(mid);
    EXPECT_EQ(lines[0]->transform()->position(), (engine::Vector3{5, 5, 0}));
    EXPECT_EQ(lines[1]->transform()->position(), (engine::Vector3{15, 5, 0}));
}

TEST_F(WayPointsGraphTest, LinesWithAMissingEndAreDestroyed) {
    MakeMap({});
    auto* g = Graph();
    auto* a = Point(g, {0, 0, 0});
    auto* b = Point(g, {10, 0, 0});
    auto* c = Point(g, {0, 10, 0});
    g->AddWPLine(a, b);
    g->AddWPLine(a, c);
    // The point is destroyed at once, without waiting for a frame, so UpdateChildInfo already
    // finds its line with an end missing.
    engine::GameObject::DestroyImmediate(b->gameObject());
    g->UpdateChildInfo();
    const auto lines = Lines(g);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->Joins(a, c));
}

TEST_F(WayPointsGraphTest, BakedNeighboursOutsideTheGraphAreDroppedWhenTheMapLoads) {
    // With 2 points the valid indices are 0 and 1. Both 7 and -1 fall outside, which makes the 2
    // in the log, and the valid neighbour 1 is kept.
    MakeMap({P(0, 0, {1, 7, -1}), P(10, 0, {0})});
    EXPECT_EQ(Graph()->WayPoints[0].next, std::vector<int>({1}));
    EXPECT_TRUE(log_.Contains("2 neighbour indices outside its 2 points were dropped"));
}

}  // namespace
