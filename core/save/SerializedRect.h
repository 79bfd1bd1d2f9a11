#pragma once
// A saved rectangle: position and size of the engine's rectangle as four floats.
#include "platform/base/Math.h"
#include "platform/serial/Schema.h"

struct SerializedRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr SerializedRect() = default;
    constexpr SerializedRect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    static constexpr SerializedRect zero() { return {}; }
    static constexpr SerializedRect FromRect(const engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }
    constexpr engine::Rect ToRect() const { return {x, y, width, height}; }
    constexpr operator engine::Rect() const { return ToRect(); }  // NOLINT: converts like the engine type

    constexpr bool operator==(const SerializedRect&) const = default;

    static void Describe(engine::Schema<SerializedRect>& s);
};
