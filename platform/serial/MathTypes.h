#pragma once
// Written forms of the engine's value types, member by member (component templates and records use them).
// Templates may give them as arrays in member order: [x, y, z], [r, g, b, a]; colours also as "#RRGGBB" or
// "#RRGGBBAA" (the "#" may be left out).
#include <string_view>

#include "platform/base/Math.h"
#include "platform/serial/Schema.h"

namespace engine::serial {

template <>
struct Describer<Vector2> {
    static void Describe(Schema<Vector2>& s) { s.ReadsArrays().Field("x", &Vector2::x).Field("y", &Vector2::y); }
};
template <>
struct Describer<Vector3> {
    static void Describe(Schema<Vector3>& s) {
        s.ReadsArrays().Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    }
};
// False for text that is not six or eight hex digits; `out` is then unchanged.
bool ColorFromHex(Color& out, std::string_view text);

template <>
struct Describer<Color> {
    static void Describe(Schema<Color>& s) {
        s.ReadsText(&ColorFromHex)
            .ReadsArrays()
            .Field("r", &Color::r)
            .Field("g", &Color::g)
            .Field("b", &Color::b)
            .Field("a", &Color::a);
    }
};
template <>
struct Describer<Rect> {
    static void Describe(Schema<Rect>& s) {
        s.ReadsArrays()
            .Field("x", &Rect::x)
            .Field("y", &Rect::y)
            .Field("width", &Rect::width)
            .Field("height", &Rect::height);
    }
};

}  // namespace engine::serial
