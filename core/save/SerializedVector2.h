#pragma once
// A saved 2D vector: the engine's vector as a plain record of two floats.
#include "platform/base/Math.h"
#include "platform/serial/Schema.h"

struct SerializedVector2 {
    float x = 0;
    float y = 0;

    constexpr SerializedVector2() = default;
    constexpr SerializedVector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr SerializedVector2 zero() { return {0, 0}; }
    static constexpr SerializedVector2 one() { return {1, 1}; }
    static constexpr SerializedVector2 FromVector2(engine::Vector2 v) { return {v.x, v.y}; }
    // Drops z.
    static constexpr SerializedVector2 FromVector3(engine::Vector3 v) { return {v.x, v.y}; }
    constexpr engine::Vector2 ToVector2() const { return {x, y}; }
    constexpr operator engine::Vector2() const { return ToVector2(); }  // NOLINT: converts like the engine type

    constexpr bool operator==(const SerializedVector2&) const = default;

    static void Describe(engine::Schema<SerializedVector2>& s);
};
