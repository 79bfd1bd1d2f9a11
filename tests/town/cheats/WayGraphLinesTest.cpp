// The developer drawing of the way-point graph: the collider view draws a ring per point and a segment per line
// in front of the streets, and takes them away again.
#include "town/npc/TownNpcTest.h"

#include "ho/cheats/CheatHooks.h"
#include "platform/engine/objects/LineRenderer.h"
#include "town/cheats/WayGraphLines.h"

namespace {

class WayGraphLinesTest : public qmtest::TownNpcTest {};

TEST_F(WayGraphLinesTest, TheColliderViewDrawsEachPointAndEachLineOnceAndHidesThem) {
    MakeMap({P(0, 0, {1, 2}), P(40, 0, {0, 2}, 1), P(40, 40, {0, 1, 7})});  // 7: no such point
    auto* graph = Graph();
    graph->WPGizmosSize = 5;
    CheatHooks::showColliders(true);
    auto* holder = graph->transform()->Find(WayGraphLines::HolderName);
    ASSERT_NE(holder, nullptr);
    int rings = 0, segments = 0;
    float z = 1e9f;
    for (auto* line : holder->gameObject()->GetComponentsInChildren<engine::LineRenderer>(true)) {
        (line->gameObject()->name() == "Point" ? rings : segments) += 1;
        z = std::min(z, line->GetPosition(0).z);
    }
    EXPECT_EQ(rings, 3);
    EXPECT_EQ(segments, 3) << "three lines, each drawn once; the broken neighbour none";
    for (const auto& p : graph->WayPoints) EXPECT_LT(z, p.position.z) << "in front of the streets";
    auto* first = holder->GetChild(0)->gameObject()->GetComponent<engine::LineRenderer>();
    EXPECT_FLOAT_EQ(first->GetPosition(0).x, 5) << "the ring's radius";

    CheatHooks::showColliders(true);  // drawn again, not twice
    int holders = 0;
    for (int i = 0; i < graph->transform()->childCount(); ++i)
        holders += graph->transform()->GetChild(i)->gameObject()->name() == WayGraphLines::HolderName;
    EXPECT_EQ(holders, 1);
    CheatHooks::showColliders(false);
    EXPECT_EQ(graph->transform()->Find(WayGraphLines::HolderName), nullptr);
}

}  // namespace
