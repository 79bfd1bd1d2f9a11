/*
 * Checks convex polygon geometry on shapes whose results can be worked out by hand. The overlap
 * table sends a pair of shapes through the area, the clipped polygon and the yes/no test, so the
 * three calls have to agree with each other. The remaining tests take segment crossings, area,
 * convexity, containment, pooling and ordering one at a time.
 */
#include "minigames/pairs/geometry/ConvexPolygon2D.h"

#include <gtest/gtest.h>

namespace {

using Geometry::Poligon::ConvexPolygon2D;
using Geometry::Poligon::Point2D;

// Corners run counter-clockwise from (x, y), so the edges come as bottom, right, top, left. The
// order of crossings checked in SegmentCrossings rests on this.
ConvexPolygon2D Square(float x, float y, float side = 1.f) {
    return ConvexPolygon2D({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

}  // namespace

TEST(ConvexPolygon2DTest, OverlapAreaOfSquares) {
    struct Case {
        const char* name;
        ConvexPolygon2D a, b;
        float area;
        bool intersects;
    };
    // The offset squares share [0.5, 1] x [0.5, 1], so 0.5 * 0.5 = 0.25. The bars of the cross
    // share [1, 2] x [1, 2], area 1, though neither has a corner inside the other, so a check of
    // corners alone would miss them.
    for (const Case& c : {
             Case{"offset half", Square(0, 0), Square(0.5f, 0.5f), 0.25f, true},
             Case{"apart", Square(0, 0), Square(2, 0), 0.f, false},
             Case{"inner", Square(0, 0, 4), Square(1, 1, 2), 4.f, true},
             Case{"outer", Square(1, 1, 2), Square(0, 0, 4), 4.f, true},
             Case{"cross without corners inside", ConvexPolygon2D({{0, 1}, {3, 1}, {3, 2}, {0, 2}}),
                  ConvexPolygon2D({{1, 0}, {2, 0}, {2, 3}, {1, 3}}), 1.f, true},
         }) {
        EXPECT_NEAR(ConvexPolygon2D::GetIntersectionArea(c.a, c.b), c.area, 1e-5f) << c.name;
        EXPECT_NEAR(ConvexPolygon2D::GetIntersectionOfPolygons(c.a, c.b).Area(), c.area, 1e-5f) << c.name;
        EXPECT_EQ(ConvexPolygon2D::IsPolygonsIntersects(c.a, c.b), c.intersects) << c.name;
    }
}

TEST(ConvexPolygon2DTest, SegmentCrossings) {
    // Parallel segments never cross, also when they lie on one line and overlap.
    EXPECT_FALSE(ConvexPolygon2D::GetIntersectionPoint({0, 0}, {2, 0}, {0, 1}, {2, 1}));
    EXPECT_FALSE(ConvexPolygon2D::GetIntersectionPoint({0, 0}, {2, 0}, {1, 0}, {3, 0}));
    // Lines that cross outside one of the segments.
    EXPECT_FALSE(ConvexPolygon2D::GetIntersectionPoint({0, 0}, {1, 0}, {2, -1}, {2, 1}));
    auto p = ConvexPolygon2D::GetIntersectionPoint({0, 0}, {2, 2}, {0, 2}, {2, 0});
    // Stops here when there is no crossing, because the next lines dereference the result.
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->X, 1.f);
    EXPECT_FLOAT_EQ(p->Y, 1.f);
    const auto& crossings = ConvexPolygon2D::GetIntersectionPoints({-1, 0.5f}, {2, 0.5f}, Square(0, 0));
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_FLOAT_EQ(crossings[0].X, 1.f);  // edge order: the right edge comes before the left
    EXPECT_FLOAT_EQ(crossings[1].X, 0.f);
}

TEST(ConvexPolygon2DTest, AreaConvexityAndPoints) {
    EXPECT_FLOAT_EQ(Square(3, -2, 2).Area(), 4.f);
    EXPECT_FLOAT_EQ(ConvexPolygon2D({{0, 0}, {1, 0}}).Area(), 0.f);
    EXPECT_TRUE(Square(0, 0).IsConvex());
    // A collinear point is ignored; a dent is not convex.
    EXPECT_TRUE(ConvexPolygon2D({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}).IsConvex());
    EXPECT_FALSE(ConvexPolygon2D({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}).IsConvex());
    EXPECT_TRUE(ConvexPolygon2D::IsPointInsidePoly({0.5f, 0.5f}, Square(0, 0)));
    EXPECT_FALSE(ConvexPolygon2D::IsPointInsidePoly({1.5f, 0.5f}, Square(0, 0)));
    std::vector<Point2D> pool;
    // The repeated (1, 1) is skipped within one call, so three points in leave two.
    ConvexPolygon2D::AddPoints(pool, {{1, 1}, {1, 1}, {1, 2}});
    EXPECT_EQ(pool.size(), 2u);
    // Taken as given, these corners have the cross terms 0, 0, 1 and -1, which cancel; a proper
    // order around the square gives 1.
    const auto ordered = ConvexPolygon2D::OrderClockwise({{1, 1}, {0, 0}, {1, 0}, {0, 1}});
    EXPECT_NEAR(ConvexPolygon2D::Area(ordered), 1.f, 1e-6f);  // a crossed order would give 0
}
