/*
 * Finds whether two convex polygons meet and how large their overlap is. Clip gathers the
 * overlap's corners from contained corners and edge crossings, then sorts them around their mean
 * so that Area can measure them. The yes-or-no test uses the same two primitives but stops at the
 * first hit. The scratch lists are shared by the whole file, so area queries must not run at the
 * same time.
 */
#include "minigames/pairs/geometry/ConvexPolygon2D.h"

#include <algorithm>
#include <cmath>

namespace Geometry::Poligon {

namespace {
// Shared scratch lists so that the per-pair queries of the table allocate nothing once warm.
std::vector<Point2D> intersectionPoints;
std::vector<Point2D> clippedPoints;
}  // namespace

bool ConvexPolygon2D::IsEqual(float d1, float d2) { return std::fabs(d1 - d2) <= EquityTolerance; }

// Writes each line as A*x + B*y = C and solves the pair by determinants. (0,0)-(2,2) with
// (0,2)-(2,0) gives det -8, x = -8 / -8 = 1 and y = 1.
std::optional<Point2D> ConvexPolygon2D::GetIntersectionPoint(Point2D l1p1, Point2D l1p2, Point2D l2p1, Point2D l2p2) {
    float A1 = l1p2.Y - l1p1.Y, B1 = l1p1.X - l1p2.X, C1 = A1 * l1p1.X + B1 * l1p1.Y;
    float A2 = l2p2.Y - l2p1.Y, B2 = l2p1.X - l2p2.X, C2 = A2 * l2p1.X + B2 * l2p1.Y;
    float det = A1 * B2 - B1 * A2;
    if (det == 0.f) return std::nullopt;
    float x = (B2 * C1 - B1 * C2) / det, y = (A1 * C2 - A2 * C1) / det;
    auto within = [](float v, float a, float b) { return std::min(a, b) <= v && v <= std::max(a, b); };
    if (within(x, l1p1.X, l1p2.X) && within(y, l1p1.Y, l1p2.Y) && within(x, l2p1.X, l2p2.X) &&
        within(y, l2p1.Y, l2p2.Y))
        return Point2D{x, y};
    return std::nullopt;
}

bool ConvexPolygon2D::IsPointInsidePoly(Point2D point, const ConvexPolygon2D& poly) {
    const auto& P = poly.Points;
    bool inside = false;
    // For an empty polygon j wraps round to a huge value, but the loop does not run and the answer
    // is false.
    for (std::size_t i = 0, j = P.size() - 1; i < P.size(); j = i++) {
        // When both ends have the same y the two comparisons agree, so no division by zero is reached.
        if ((point.Y < P[j].Y) != (P[i].Y > point.Y) &&
            point.X < (P[j].X - P[i].X) * (point.Y - P[i].Y) / (P[j].Y - P[i].Y) + P[i].X)
            inside = !inside;
    }
    return inside;
}

const std::vector<Point2D>& ConvexPolygon2D::GetIntersectionPoints(Point2D l1p1, Point2D l1p2,
                                                                   const ConvexPolygon2D& poly) {
    intersectionPoints.clear();
    const auto& P = poly.Points;
    for (std::size_t i = 0; i < P.size(); ++i)
        if (auto p = GetIntersectionPoint(l1p1, l1p2, P[i], P[(i + 1) % P.size()])) intersectionPoints.push_back(*p);
    return intersectionPoints;
}

bool ConvexPolygon2D::IsIntersectionPoints(Point2D l1p1, Point2D l1p2, const ConvexPolygon2D& poly) {
    const auto& P = poly.Points;
    for (std::size_t i = 0; i < P.size(); ++i)
        if (GetIntersectionPoint(l1p1, l1p2, P[i], P[(i + 1) % P.size()])) return true;
    return false;
}

// Around the mean point of a convex polygon's corners, angle order is edge order. Ascending angles
// run counterclockwise with y up; Area drops the sign, so the direction does not matter to it.
void ConvexPolygon2D::OrderClockwiseInPlace(std::vector<Point2D>& points) {
    if (points.empty()) return;
    float mx = 0, my = 0;
    for (const auto& p : points) mx += p.X, my += p.Y;
    mx /= float(points.size());
    my /= float(points.size());
    std::sort(points.begin(), points.end(), [mx, my](const Point2D& a, const Point2D& b) {
        return std::atan2(a.Y - my, a.X - mx) < std::atan2(b.Y - my, b.X - mx);
    });
}

std::vector<Point2D> ConvexPolygon2D::OrderClockwise(const std::vector<Point2D>& points) {
    std::vector<Point2D> out = points;
    OrderClockwiseInPlace(out);
    return out;
}

void ConvexPolygon2D::AddPoint(std::vector<Point2D>& pool, Point2D newPoint) {
    for (const auto& p : pool)
        if (p.X == newPoint.X && p.Y == newPoint.Y) return;
    pool.push_back(newPoint);
}

void ConvexPolygon2D::AddPoints(std::vector<Point2D>& pool, const std::vector<Point2D>& newPoints) {
    for (const auto& p : newPoints) AddPoint(pool, p);
}

// Squares from 0 to 2 and from 1 to 3 give the contained corners (2,2) and (1,1) and the crossings
// (2,1) and (1,2), an overlap of area 1. pool must not be intersectionPoints, which is refilled
// for each edge while pool grows.
void ConvexPolygon2D::Clip(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2, std::vector<Point2D>& pool) {
    pool.clear();
    for (const auto& p : poly1.Points)
        if (IsPointInsidePoly(p, poly2)) AddPoint(pool, p);
    for (const auto& p : poly2.Points)
        if (IsPointInsidePoly(p, poly1)) AddPoint(pool, p);
    const auto& P = poly1.Points;
    for (std::size_t i = 0; i < P.size(); ++i)
        AddPoints(pool, GetIntersectionPoints(P[i], P[(i + 1) % P.size()], poly2));
    OrderClockwiseInPlace(pool);
}

ConvexPolygon2D ConvexPolygon2D::GetIntersectionOfPolygons(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2) {
    std::vector<Point2D> pool;
    Clip(poly1, poly2, pool);
    return ConvexPolygon2D(std::move(pool));
}

float ConvexPolygon2D::GetIntersectionArea(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2) {
    Clip(poly1, poly2, clippedPoints);
    return Area(clippedPoints);
}

float ConvexPolygon2D::Area(const std::vector<Point2D>& P) {
    if (P.size() < 3) return 0.f;
    float sum = 0;
    for (std::size_t i = 0; i < P.size(); ++i) {
        const Point2D& a = P[i];
        const Point2D& b = P[(i + 1) % P.size()];
        // Signed area between the edge and the x axis. For the square (0,0), (2,0), (2,2), (0,2)
        // the terms are 0, 0, -4, 0, and fabs makes 4.
        sum += (b.X - a.X) * (b.Y + a.Y) / 2.f;
    }
    return std::fabs(sum);
}

bool ConvexPolygon2D::IsPolygonsIntersects(const ConvexPolygon2D& poly1, const ConvexPolygon2D& poly2) {
    for (const auto& p : poly1.Points)
        if (IsPointInsidePoly(p, poly2)) return true;
    for (const auto& p : poly2.Points)
        if (IsPointInsidePoly(p, poly1)) return true;
    // Needed for bars laid crosswise, where edges cross but neither holds a corner of the other.
    // The corner tests above catch a polygon wholly inside, where no edges cross.
    const auto& P = poly1.Points;
    for (std::size_t i = 0; i < P.size(); ++i)
        if (IsIntersectionPoints(P[i], P[(i + 1) % P.size()], poly2)) return true;
    return false;
}

// The z part of (A - B) x (C - B), with its sign: (0,0), (1,0), (1,1), a left turn with y up,
// gives -1.
float ConvexPolygon2D::CrossProductLength(float Ax, float Ay, float Bx, float By, float Cx, float Cy) {
    return (Ax - Bx) * (Cy - By) - (Ay - By) * (Cx - Bx);
}

bool ConvexPolygon2D::IsConvex() const {
    const auto& P = Points;
    const std::size_t n = P.size();
    bool negative = false, positive = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2D &a = P[i], &b = P[(i + 1) % n], &c = P[(i + 2) % n];
        float cross = CrossProductLength(a.X, a.Y, b.X, b.Y, c.X, c.Y);
        if (cross < 0) negative = true;
        if (cross > 0) positive = true;
        if (negative && positive) return false;
    }
    return true;
}

}  // namespace Geometry::Poligon
