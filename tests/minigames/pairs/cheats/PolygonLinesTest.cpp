// The developer view of a pairs table's polygons: one closed line per polygon, along its world edges, drawn
// again in place and gone when hidden; the collider view of the developer window switches them.
#include "minigames/pairs/cheats/PolygonLines.h"

#include <gtest/gtest.h>

#include "ho/cheats/CheatHooks.h"
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "minigames/pairs/geometry/PolygonsController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/LineRenderer.h"
#include "platform/engine/physics/Collider.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Geometry::Poligon;

constexpr float kLinesZ = MeshColliderToPolygonsAdapter::ColliderZ;

class PolygonLinesTest : public qmtest::AppTest {
protected:
    // A 10-unit square item at (x, 0, 4) under `table`.
    MeshColliderToPolygonsAdapter* Square(engine::Transform* table, float x) {
        auto* go = GameObject::Create("Item", table);
        // The depth of 4 and the offset in x make world coordinates differ from those of the mesh,
        // so lines drawn in local space would fail the checks.
        go->transform()->SetLocalPosition({x, 0, 4});
        auto* mc = go->AddComponent<engine::MeshCollider>();
        mc->vertices = {{0, 0, kLinesZ}, {10, 0, kLinesZ}, {10, 10, kLinesZ}, {0, 10, kLinesZ}};
        mc->triangles = {0, 1, 2, 0, 2, 3};
        return go->AddComponent<MeshColliderToPolygonsAdapter>();
    }
    static std::vector<engine::LineRenderer*> Lines(MeshColliderToPolygonsAdapter& a) {
        // Lines hang under a child found by name. Without that child the list is empty, so hidden
        // lines and lines never drawn look the same.
        auto* holder = a.transform()->Find(PolygonLinesName);
        return holder ? holder->gameObject()->GetComponentsInChildren<engine::LineRenderer>()
                      : std::vector<engine::LineRenderer*>{};
    }
};

TEST_F(PolygonLinesTest, EachPolygonIsAClosedLineAlongItsWorldEdgesInFrontOfTheItem) {
    auto* table = GameObject::Create("Table");
    auto* item = Square(table->transform(), 30);
    // The two triangles must come out as one polygon, since the checks below look at the first one
    // alone.
    ASSERT_EQ(item->Polygons().size(), 1u);
    DrawLines(*item);
    auto lines = Lines(*item);
    ASSERT_EQ(lines.size(), 1u);
    const auto& points = item->Polygons()[0].Points;
    // An outline of four points needs five positions, the last one closing the line.
    ASSERT_EQ(lines[0]->positionCount(), static_cast<int>(points.size()) + 1) << "closed: the first point again";
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The item stands at x 30, so its world edges run from 30 to 40, while the mesh runs from
        // 0 to 10.
        EXPECT_FLOAT_EQ(lines[0]->GetPosition(static_cast<int>(i)).x, points[i].X);
        EXPECT_FLOAT_EQ(lines[0]->GetPosition(static_cast<int>(i)).y, points[i].Y);
    }
    EXPECT_FLOAT_EQ(lines[0]->GetPosition(static_cast<int>(points.size())).x, points[0].X);
    // A smaller z is nearer the viewer.
    EXPECT_LT(lines[0]->GetPosition(0).z, item->transform()->position().z) << "in front of the picture";

    DrawLines(*item);
    EXPECT_EQ(Lines(*item).size(), 1u) << "drawn again in place, not twice";
    HideLines(*item);
    EXPECT_TRUE(Lines(*item).empty());
    // A single point has no edge to draw, so the result is null and not an empty line object.
    EXPECT_EQ(DrawLines(ConvexPolygon2D({Point2D(1, 1)}), table->transform(), 0), nullptr) << "one point: no line";
}

TEST_F(PolygonLinesTest, TheColliderViewSwitchesTheLinesOfTheRunningTable) {
    auto* table = GameObject::Create("Table");
    auto* a = Square(table->transform(), 0);
    auto* b = Square(table->transform(), 40);
    // The switch below takes no table, so the lines of both squares must be reached through the
    // scene. The controller is added once both squares are in place.
    table->AddComponent<PolygonsController>();
    CheatHooks::showColliders(true);
    EXPECT_EQ(Lines(*a).size(), 1u);
    EXPECT_EQ(Lines(*b).size(), 1u);
    // Hiding must clear both items, and it also leaves the view switched off when the test ends.
    CheatHooks::showColliders(false);
    EXPECT_TRUE(Lines(*a).empty());
    EXPECT_TRUE(Lines(*b).empty());
}

}  // namespace
