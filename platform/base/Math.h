/*
 * Small structs of floats with no shared state; operators return new values, and only the compound
 * assignments and Encapsulate change an object in place. A Vector2 turns into a Vector3 with z 0
 * by itself, while the way back needs xy(). Equality compares members exactly, so computed values
 * call for mathf::Approximately. The Lerp of the vectors and of Color takes t as given, whereas
 * mathf::Lerp limits it to 0..1.
 */
#pragma once
// Value types of the 2D scene: vectors, colours, rectangles, bounds and rotations.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // A t outside 0..1 runs past the ends: from (0,0) to (10,0), 1.5 gives (15,0).
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Multiplies component by component; operator* takes only a single factor.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is multiplied as well, so two half-transparent colours give 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Rectangle by its lower-left corner and size, like the engine's.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The lower and left edges belong to the rectangle, the upper and right ones do not: a 10 by
    // 10 rectangle at the origin holds (0,0) but not (10,5). Rectangles side by side thus never
    // both claim a point on their common edge.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    // Rectangles that merely touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box by centre and extents.
struct Bounds {
    Vector3 center, extents;
    constexpr Bounds() = default;
    // Takes the full size but stores half of it: a size of 4 becomes extents of 2. Code that
    // writes extents directly must halve the size itself.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    constexpr Vector3 size() const { return extents * 2.f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Unlike Rect, all faces count as inside, so a flat box with z extent 0 still holds points at
    // exactly its own z.
    constexpr bool Contains(Vector3 p) const {
        return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y && p.z >= min().z && p.z <= max().z;
    }
    // Boxes that only touch do intersect, and z must meet too: flat boxes at different z never do.
    constexpr bool Intersects(const Bounds& o) const {
        return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y &&
               min().z <= o.max().z && max().z >= o.min().z;
    }
    // Both corners are worked out before center is written, because min() and max() read center
    // and extents. On one axis, center 0 with extent 1 and a point at 5 give corners -1 and 5, so
    // center 2 and extent 3. A default box is a point at the origin, so growing one keeps the
    // origin inside.
    void Encapsulate(Vector3 p) {
        Vector3 lo{std::min(min().x, p.x), std::min(min().y, p.y), std::min(min().z, p.z)};
        Vector3 hi{std::max(max().x, p.x), std::max(max().y, p.y), std::max(max().z, p.z)};
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

// Rotation kept as Euler angles in degrees; the 2D scene turns about z.
struct Quaternion {
    Vector3 euler;
    static constexpr Quaternion Identity() { return {}; }
    static constexpr Quaternion Euler(float x, float y, float z) { return Quaternion{{x, y, z}}; }
    // Compares the angles as stored, so 0 and 360 degrees about z are unequal.
    constexpr bool operator==(const Quaternion&) const = default;
};

namespace mathf {
inline constexpr float PI = 3.14159265358979f;
// If lo is above hi the result is lo. A NaN comes out as hi, since std::min keeps its first
// argument when the comparison fails.
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is a millionth of the larger magnitude: at 1000 it is 0.001, so 1000.0005 matches
// and 1000.01 does not. The tiny fixed floor lets two zeros pass the strict comparison; 0 and
// 0.000001 still differ.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8);
}
// Rounds halves to the even neighbour.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace mathf

}  // namespace engine
