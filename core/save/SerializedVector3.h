#pragma once
// A saved 3D vector: the engine's vector as a plain record of three floats.
#include "platform/base/Math.h"
#include "platform/serial/Schema.h"

struct SerializedVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr SerializedVector3() = default;
    constexpr SerializedVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr SerializedVector3 zero() { return {0, 0, 0}; }
    static constexpr SerializedVector3 one() { return {1, 1, 1}; }
    static constexpr SerializedVector3 FromVector3(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    constexpr engine::Vector3 ToVector3() const { return {x, y, z}; }
    constexpr operator engine::Vector3() const { return ToVector3(); }  // NOLINT: converts like the engine type

    constexpr bool operator==(const SerializedVector3&) const = default;

    static void Describe(engine::Schema<SerializedVector3>& s);
};
