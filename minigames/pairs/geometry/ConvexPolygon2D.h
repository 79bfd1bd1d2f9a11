#pragma once
// Convex polygons in the plane of the screen: point-in-polygon, segment crossings, the intersection test and
// the clipped overlap area the pairs table uses to tell how much of an item the items in front of it cover.
// Only x and y count; coordinates are world units.
#include <optional>
#include <vector>

namespace Geometry::Poligon {

struct Point2D {
    float X = 0, Y = 0;
    Point2D() = default;
    Point2D(float x, float y) : X(x), Y(y) {}
};

class ConvexPolygon2D {
public:
    static constexpr float EquityTolerance = 0.0001f;

    std::vector<Point2D> Points;  // in order around the polygon

    ConvexPolygon2D() = default;
    explicit ConvexPolygon2D(std::vector<Point2D> points) : Points(std::move(points)) {}

    ConvexPolygon2D Clone() const { return *this; }

    static bool IsEqual(float d1, float d2);
    // The crossing of segments l1 and l2; none when they are parallel (also when they overlap) or when the
    // crossing of their lines lies outside either segment.
    static std::optional<Point2D> GetIntersectionPoint(Point2D l1p1, Point2D l1p2, Point2D l2p1, Point2D l2p2);
    // Crossing-number test; a point on an edge may fall either way.
    static bool IsPointInsidePoly(Point2D point, const ConvexPolygon2D& poly);
    // The crossings of the segment with each edge of poly in edge order. The list is shared scratch: valid
    // until the next call (main thread only).
    static const std::vector<Point2D>& GetIntersectionPoints(Point2D l1p1, Point2D l1p2, const ConvexPolygon2D& poly);
    static bool IsIntersectionPoints(Point2D l1p1, Point2D l1p2, const ConvexPolygon2D& poly);
    // Points sorted by their angle around their mean point, ascending.
    static std::vector<Point2D> OrderClockwise(const std::vector<Point2D>& points);
    static void OrderClockwiseInPlace(std::vector<Point2D>& points);
    // Appends each point unless one with exactly the same X and Y is already in the pool.
    static void AddPoints(std::vector<Point2D>& pool, const std::vector<Point2D>& newPoints);
    static void AddPoint(std::vector<Point2D>& pool, Point2D newPoint);
    // The overlap of two convex polygons, as a new polygon (empty when they do not overlap).
    static ConvexPolygon2D GetIntersectionOfPolygons(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2);
    // Square world units; 0 when they do not overlap. Uses the shared scratch list.
    static float GetIntersectionArea(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2);
    // Shoelace area of the points taken in order; 0 for fewer than three.
    static float Area(const std::vector<Point2D>& points);
    float Area() const { return Area(Points); }
    static bool IsPolygonsIntersects(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2);
    // Zero turns are ignored: collinear points do not make a polygon concave.
    bool IsConvex() const;
    static float CrossProductLength(float Ax, float Ay, float Bx, float By, float Cx, float Cy);

private:
    static void Clip(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2, std::vector<Point2D>& pool);
};

}  // namespace Geometry::Poligon
