#pragma once
// Geometry shared by the widget toolkit: pivots, four-float regions, widget bounds, rectangle
// constraining and the spring arithmetic of scrolling.
#include <array>

#include "platform/base/Math.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// Four floats; a clip region is (centre x, centre y, width, height).
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

// The point of a rectangle that stays put when it is resized; numbered like the data formats expect.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// (0, 0) is the bottom-left corner, (1, 1) the top-right one.
Vector2 PivotOffset(Pivot pivot);

// Corners in the order bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<Vector3, 4>;

namespace uimath {

// Union of the corners of every widget at or below `content` (active ones unless `considerInactive`),
// in the local space of `relativeTo` (world space when null). A zero box at the origin when none counts.
Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content, bool considerInactive = false,
                                     bool considerChildren = true);
Bounds CalculateAbsoluteWidgetBounds(const Transform* content);

// The offset that moves the rectangle [contentMin, contentMax] so that it covers the area when it is larger
// than the area and lies inside it when smaller; zero when it already does.
Vector2 ConstrainOffset(Vector2 contentMin, Vector2 contentMax, Vector2 areaMin, Vector2 areaMax);

// Lets a velocity (units per 1/60 s) decay at `strength` per second for `deltaTime` seconds: returns the
// distance it still covers and leaves the remaining velocity in `velocity`.
Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime);
// Moves `from` toward `to`: the share covered in `deltaTime` grows with `strength`.
Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);

// A world-space offset expressed in the local space of `t` (its parent chain's scale and rotation undone).
Vector3 WorldToLocalDelta(const Transform* t, Vector3 worldDelta);

}  // namespace uimath
}  // namespace engine::ui
