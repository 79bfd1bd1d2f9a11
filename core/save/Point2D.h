/*
 * Two values of one type are compared, hashed and described for saving as a unit. Hashing runs
 * from std::hash to GetHashCode, which hashes each half through ValueHash, and that picks its rule
 * from the type at compile time. A pair of pairs works too, because the inner pair supplies its
 * own GetHashCode. Values that compare equal must hash alike, or a lookup in a hashed container
 * would miss its entry.
 */
#pragma once
// A generic pair with value equality and the managed runtime's hash combination (hash(x) * 397 ^ hash(y)),
// so that hashed containers spread pairs the same way the saved data's producer did.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/serial/Schema.h"

namespace point2d_detail {

template <class T>
concept HasGetHashCode = requires(const T& t) { { t.GetHashCode() } -> std::convertible_to<std::int32_t>; };

// The managed runtime's GetHashCode of the built-in types.
template <class T>
std::int32_t ValueHash(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? 1 : 0;
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        // Signed values and the narrower unsigned ones keep their value, while a 32-bit unsigned
        // one keeps its bits: 4294967295 hashes to -1.
        if constexpr (std::is_signed_v<T>) return static_cast<std::int32_t>(v);
        else if constexpr (sizeof(T) < 4) return static_cast<std::int32_t>(v);
        else return std::bit_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        // Both halves of a 64-bit value count, folded by XOR: 1 << 32 hashes to 1, and a signed -1
        // to 0.
        const auto u = static_cast<std::uint64_t>(v);
        return std::bit_cast<std::int32_t>(static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32));
    } else if constexpr (std::is_same_v<T, float>) {
        return v == 0.f ? 0 : std::bit_cast<std::int32_t>(v);  // +0 and -0 are equal, so hash alike
    } else if constexpr (std::is_same_v<T, double>) {
        // -0.0 equals 0.0 but has its sign bit set, so without this test the two would hash
        // differently.
        if (v == 0.0) return 0;
        const auto u = std::bit_cast<std::uint64_t>(v);
        return std::bit_cast<std::int32_t>(static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32));
    } else if constexpr (std::is_enum_v<T>) {
        return ValueHash(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (HasGetHashCode<T>) {
        return v.GetHashCode();
    } else {
        // The last resort keeps the low 32 bits of std::hash, whose values differ between standard
        // libraries.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::hash<T>{}(v)));
    }
}

}  // namespace point2d_detail

template <class T>
struct Point2D {
    T x{};
    T y{};

    constexpr Point2D() = default;
    constexpr Point2D(T x_, T y_) : x(std::move(x_)), y(std::move(y_)) {}

    bool operator==(const Point2D& o) const { return x == o.x && y == o.y; }
    bool Equals(const Point2D& o) const { return *this == o; }
    // Anything that is not a Point2D<T> is unequal.
    template <class U>
    bool Equals(const U&) const { return false; }

    std::int32_t GetHashCode() const {
        // Unsigned arithmetic lets the product wrap, where signed overflow would be undefined. The
        // factor makes order count: (1, 2) gives 397 ^ 2 = 399, but (2, 1) gives 794 ^ 1 = 795.
        const auto hx = static_cast<std::uint32_t>(point2d_detail::ValueHash(x));
        const auto hy = static_cast<std::uint32_t>(point2d_detail::ValueHash(y));
        return std::bit_cast<std::int32_t>((hx * 397u) ^ hy);
    }

    static void Describe(engine::Schema<Point2D>& s) { s.Field("x", &Point2D::x).Field("y", &Point2D::y); }
};

template <class T>
struct std::hash<Point2D<T>> {
    std::size_t operator()(const Point2D<T>& p) const noexcept {
        // Passing through 32 unsigned bits keeps a negative hash from being sign-extended: -1
        // becomes 4294967295.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};
