/*
 * Follows a mesh collider on its way to convex polygons in the world and then to queries between
 * items. The fixture builds a two-sided mesh from an outline, and the adapter turns the front face
 * into polygons that are compared by area, count and overlap. Intersection areas are cached per
 * adapter, so the collision test calls UpdatePolygonsPosition by hand after a move. The controller
 * test asks about items under one table by depth, and the last test checks on its own the
 * triangulation that the fixture relies on.
 */
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"

#include <gtest/gtest.h>

#include "minigames/pairs/geometry/PolygonsController.h"
#include "platform/atlas/AtlasColliderMesh.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Geometry::Poligon::MeshColliderToPolygonsAdapter;
using Geometry::Poligon::PolygonsController;

constexpr float kAdapterZ = MeshColliderToPolygonsAdapter::ColliderZ;

class PolygonsAdapter : public qmtest::AppTest {
protected:
    // An object with a mesh collider of the outline's triangles (front face) plus a back-face copy, and an
    // adapter that reads it on waking.
    MeshColliderToPolygonsAdapter* Item(const std::vector<Vector2>& outline, Vector3 at = {},
                                        engine::Transform* parent = nullptr) {
        auto* go = GameObject::Create("Item", parent);
        go->transform()->SetLocalPosition(at);
        auto* mc = go->AddComponent<engine::MeshCollider>();
        const std::vector<int> tris = engine::TriangulateOutline(outline);
        const int n = int(outline.size());
        // The front face fills vertices 0 to n - 1 and the back face n to 2n - 1, which is why the
        // back triangles below reuse the same indices with n added.
        for (float z : {kAdapterZ, 0.1f})
            for (Vector2 p : outline) mc->vertices.push_back({p.x, p.y, z});
        mc->triangles = tris;
        for (int i : tris) mc->triangles.push_back(n + i);
        // The adapter goes on last: the vertices and triangles have to be in place when it wakes
        // and reads them.
        return go->AddComponent<MeshColliderToPolygonsAdapter>();
    }
    static std::vector<Vector2> Square(float side = 1.f) { return {{0, 0}, {side, 0}, {side, side}, {0, side}}; }
};

}  // namespace

TEST_F(PolygonsAdapter, MeshFrontFaceMergesIntoFewConvexPolygons) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float area;
        bool onePolygon;
    };
    for (const Case& c : {
             Case{"quad", Square(2), 4.f, true},
             Case{"hexagon", {{1, 0}, {2, 0}, {3, 1}, {2, 2}, {1, 2}, {0, 1}}, 4.f, true},
             Case{"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.f, false},
         }) {
        // Expected areas by hand: the hexagon is a 1 x 2 middle block plus two side triangles of
        // area 1, so 4; the L is a 2 x 2 square less one unit cell, so 3. Counting the back face
        // too would double them.
        auto* a = Item(c.outline);
        EXPECT_NEAR(a->Area(), c.area, 1e-5f) << c.name << ": the back face is not counted";
        // The L has an inward corner at (1, 1), so no single convex polygon can cover it.
        EXPECT_EQ(a->Polygons().size() == 1, c.onePolygon) << c.name;
        for (const auto& p : a->Polygons()) EXPECT_TRUE(p.IsConvex()) << c.name;
        if (c.onePolygon) {
            // As many points as the outline means the merge left no inner diagonal and no doubled
            // corner behind.
            EXPECT_EQ(a->Polygons()[0].Points.size(), c.outline.size()) << c.name;
        }
        EXPECT_EQ(a->Polygons().size(), a->Points().size()) << c.name;
    }
}

TEST_F(PolygonsAdapter, OnlyTheFrontFaceCounts) {
    auto* go = GameObject::Create("Back");
    auto* mc = go->AddComponent<engine::MeshCollider>();
    // The first triangle lies wholly at the back depth. The second has two corners at the front
    // depth and one at 0, so a single corner off the front is enough to drop a triangle.
    mc->vertices = {{0, 0, 0.1f}, {1, 0, 0.1f}, {0, 1, 0.1f}, {0, 0, kAdapterZ}, {1, 0, kAdapterZ}, {1, 1, 0.f}};
    mc->triangles = {0, 1, 2, 3, 4, 5};
    auto* a = go->AddComponent<MeshColliderToPolygonsAdapter>();
    EXPECT_TRUE(a->Polygons().empty());
    EXPECT_EQ(a->Area(), 0.f);
}

TEST_F(PolygonsAdapter, FollowsItsObjectAndCollidesInTheWorld) {
    // The depths differ on purpose: overlap is measured in x and y alone, where a and b share a
    // square of side 0.5.
    auto* a = Item(Square(), {0, 0, -1});
    auto* b = Item(Square(), {0.5f, 0.5f, -2});
    auto* far = Item(Square(), {5, 0, -3});
    // An item does not collide with itself, although its outline covers itself completely.
    EXPECT_FALSE(a->CheckCollision(a));
    EXPECT_TRUE(a->CheckCollision(b));
    EXPECT_FALSE(a->CheckCollision(far));
    EXPECT_NEAR(a->GetIntersectionArea(b), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(a->Z, -1.f);

    // The cache answers until its owner updates; only the owner's cache is emptied.
    b->transform()->SetLocalPosition({2, 0, -2});
    // b now spans x from 2 to 3 and no longer touches a. Refreshing b empties b's cache, so b
    // computes 0 while a still answers with the old 0.25 until its own refresh.
    b->UpdatePolygonsPosition();
    EXPECT_NEAR(a->GetIntersectionArea(b), 0.25f, 1e-5f) << "a's cached value stays";
    EXPECT_NEAR(b->GetIntersectionArea(a), 0.f, 1e-5f);
    a->UpdatePolygonsPosition();
    EXPECT_NEAR(a->GetIntersectionArea(b), 0.f, 1e-5f);

    // Turned by 90 degrees about its origin the square's local box is [-1, 0] x [0, 1].
    a->transform()->SetLocalEulerAngles({0, 0, 90});
    // The turn sends (x, y) to (-y, x), so corner (1, 1) lands on (-1, 1). Nothing refreshes the
    // polygons between the turn and this read, so the bounds have to reflect the rotation by
    // themselves.
    const engine::Bounds lb = a->GetLocalBounds();
    EXPECT_NEAR(lb.min().x, -1.f, 1e-5f);
    EXPECT_NEAR(lb.max().x, 0.f, 1e-5f);
    EXPECT_NEAR(lb.max().y, 1.f, 1e-5f);
}

TEST_F(PolygonsAdapter, ControllerQueriesCountItemsInFront) {
    auto* table = GameObject::Create("Table");
    auto* back = Item(Square(), {0, 0, -1}, table->transform());
    // Shares the strip from x = 0.5 to 1 with the back item and lies in front of it, since a lower
    // z is nearer.
    auto* front = Item(Square(), {0.5f, 0, -2}, table->transform());
    auto* alone = Item(Square(), {5, 5, -3}, table->transform());
    // The controller is added after its items, so it has to pick up the three that already hang
    // under the table. Adding it is also what makes it the instance.
    auto* c = table->AddComponent<PolygonsController>();
    ASSERT_EQ(PolygonsController::Instance(), c);
    EXPECT_EQ(c->Items().size(), 3u);
    EXPECT_TRUE(c->CheckCollision(back));
    EXPECT_FALSE(c->CheckCollision(alone));
    EXPECT_TRUE(c->CheckCollisionWithZOrder(back, nullptr));
    EXPECT_FALSE(c->CheckCollisionWithZOrder(back, front)) << "the excluded item does not count";
    EXPECT_FALSE(c->CheckCollisionWithZOrder(front, nullptr)) << "nothing lies in front of it";
    // The count is read a frame after the destroy; by then the controller must have let go of the
    // item, or it would still hide the back one.
    GameObject::Destroy(front->gameObject());
    Frames(1);
    EXPECT_FALSE(c->CheckCollisionWithZOrder(back, nullptr));
    EXPECT_EQ(c->Items().size(), 2u);
}

TEST(AtlasColliderMeshTest, OutlinesTriangulateToTheirArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float area;
    };
    // Both windings of the square must give the same area, and outlines that enclose nothing must
    // give 0 instead of failing.
    for (const Case& c : {
             Case{"square ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.f},
             Case{"square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.f},
             Case{"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.f},
             Case{"collinear point", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2.f},
             Case{"two points", {{0, 0}, {1, 0}}, 0.f},
             Case{"flat", {{0, 0}, {1, 0}, {2, 0}}, 0.f},
         }) {
        const auto tris = engine::TriangulateOutline(c.outline);
        // Whole triples keep the reads at i + 1 and i + 2 below inside the list.
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        float area = 0;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            const Vector2 a = c.outline[std::size_t(tris[i])], b = c.outline[std::size_t(tris[i + 1])],
                          d = c.outline[std::size_t(tris[i + 2])];
            // Half the absolute cross product, so the winding of a triangle does not matter.
            // Triangles that overlap or reach outside the outline push the sum above the expected
            // area instead of cancelling out.
            area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
        }
        EXPECT_NEAR(area, c.area, 1e-5f) << c.name;
    }
}
